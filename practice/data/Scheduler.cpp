/*
 * Keeps the SM-2 card update, then rebuilds every type's card from the attempt history. schedule
 * works in two passes: judged attempts, taken in the order given, are grouped into one review per
 * problem and graded. Those reviews are then replayed per type through sm2::review, giving each
 * type its last review day and due date. dueOn filters that list for one day.
 */
#include "Scheduler.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace sm2 {

Card review(Card card, int quality)
{
    quality = std::clamp(quality, 0, 5);
    // Repetitions 2, interval 6 and easiness 2.5 give round(15.0) = 15 days. The interval uses the
    // easiness from before this review.
    if (quality >= 3) {
        card.intervalDays = card.repetitions == 0 ? 1
            : card.repetitions == 1               ? 6
                                    : int(std::lround(card.intervalDays * card.easiness));
        ++card.repetitions;
    } else {
        card.repetitions = 0;
        card.intervalDays = 1;
    }
    const int miss = 5 - quality;
    // Quality 5 adds 0.1, quality 3 takes 0.14 (miss 2: 0.1 - 2 * 0.12), quality 1 takes 0.54
    // (miss 4: 0.1 - 4 * 0.16); 1.3 is the floor.
    card.easiness = std::max(1.3, card.easiness + (0.1 - miss * (0.08 + miss * 0.02)));
    return card;
}

} // namespace sm2

namespace {

enum Quality { NeverRight = 1, RightLater = 3, RightFirst = 5 };

struct Review
{
    QString probeId;
    quint32 seed = 0;
    QDate day;
    int quality = NeverRight;
};

} // namespace

QList<Scheduled> schedule(const QList<Attempt> &attempts)
{
    // The reviews in order: a first try opens one, later tries on the same
    // problem change its quality.
    QList<Review> reviews;
    // Only the probe's latest review stays open; an earlier one can no longer change.
    QHash<QString, qsizetype> open; // probe -> its review in `reviews`
    for (const Attempt &a : attempts) {
        const bool judged
            = a.verdict == judge::Verdict::Right || a.verdict == judge::Verdict::Wrong;
        if (!judged)
            continue;
        const bool right = a.verdict == judge::Verdict::Right;
        const auto current = open.constFind(a.probeId);
        // A new seed opens a new review even when its try number is above 1.
        if (a.tryNumber == 1 || current == open.cend() || reviews[*current].seed != a.seed) {
            open[a.probeId] = reviews.size();
            reviews << Review { a.probeId, a.seed, a.at.date(), right ? RightFirst : NeverRight };
        } else if (right && reviews[*current].quality == NeverRight) {
            reviews[*current].quality = RightLater;
        }
    }

    QList<Scheduled> scheduled;
    QHash<QString, qsizetype> byProbe;
    // Reviews are replayed in the order they were opened, so a type's card goes through its
    // problems in turn.
    for (const Review &r : reviews) {
        auto found = byProbe.constFind(r.probeId);
        if (found == byProbe.cend()) {
            found = byProbe.insert(r.probeId, scheduled.size());
            scheduled << Scheduled { r.probeId, {}, {}, false, {} };
        }
        Scheduled &s = scheduled[*found];
        s.card = sm2::review(s.card, r.quality);
        s.lastReview = r.day;
        s.lastRight = r.quality != NeverRight;
        // Example: a first good review on 3 March gives interval 1, so due 4 March.
        s.due = r.day.addDays(s.card.intervalDays);
    }
    return scheduled;
}

QList<Scheduled> dueOn(const QList<Scheduled> &scheduled, const QDate &today)
{
    QList<Scheduled> due;
    // An invalid due date is never due.
    for (const Scheduled &s : scheduled)
        if (s.due.isValid() && s.due <= today)
            due << s;
    // stable_sort keeps the first-practised order among types due the same day.
    std::stable_sort(due.begin(), due.end(),
        [](const Scheduled &a, const Scheduled &b) { return a.due < b.due; });
    return due;
}
