/*
 * Chooses the day's rows in three passes, each capped: test problems missed and not right on a
 * first try since, types that SM-2 says are due, then types from subjects not yet in the list. The
 * add lambda lets each probe in at most once, and only rows it takes count toward a cap. The mixed
 * rows come from the types practised least recently, or, for a student with no attempts and no
 * rows, from the catalogue. interleaved then spreads subjects apart. subjectName and daysAgo give
 * the words of each row's reason.
 */
#include "Today.h"

#include "Subjects.h"

#include <QHash>
#include <QLocale>
#include <QSet>

namespace today {

QString subjectName(const QString &probeId)
{
    const QString subject = subjects::subjectOfProbe(probeId);
    // "3. Fractions" gives "Fractions"; a subject with no ". " is returned whole, including an
    // empty one.
    const qsizetype dot = subject.indexOf(QStringLiteral(". "));
    return dot < 0 ? subject : subject.mid(dot + 2);
}

QString daysAgo(const QDate &day, const QDate &today)
{
    const qint64 days = day.daysTo(today);
    // A day after today, and an invalid date (daysTo gives 0), both read "today".
    if (days <= 0)
        return QStringLiteral("today");
    if (days == 1)
        return QStringLiteral("yesterday");
    return QStringLiteral("%1 days ago").arg(days);
}

namespace {

// Orders rows so that two of one subject follow each other only where no
// other subject is left: each row goes to the first place after which its
// subject's previous row is not its neighbour, keeping the rows' priority
// otherwise.
QList<TodayRow> interleaved(const QList<TodayRow> &rows)
{
    QList<TodayRow> left = rows;
    QList<TodayRow> ordered;
    QString lastSubject;
    // Subjects A, A, B come out as A, B, A: the second A waits until B has been placed.
    while (!left.isEmpty()) {
        // When every row left shares the last subject, the first row left is taken.
        qsizetype pick = 0;
        for (qsizetype k = 0; k < left.size(); ++k)
            if (subjects::subjectOfProbe(left[k].probeId) != lastSubject) {
                pick = k;
                break;
            }
        lastSubject = subjects::subjectOfProbe(left[pick].probeId);
        ordered << left.takeAt(pick);
    }
    return ordered;
}

} // namespace

QList<TodayRow> rows(const QList<WeakProblem> &weak, const QList<Attempt> &attempts,
    const QStringList &catalogue, const QDate &today)
{
    QList<TodayRow> chosen;
    QSet<QString> taken;
    const auto add = [&](const QString &probe, TodayRow::Kind kind, const QString &why) {
        if (probe.isEmpty() || taken.contains(probe))
            return false;
        taken.insert(probe);
        chosen << TodayRow { probe, kind, why };
        return true;
    };

    // The day each type was last right on the first try.
    QHash<QString, QDate> rightFirst;
    QHash<QString, QDate> lastPractised;
    // A later attempt in the list overwrites an earlier day, so the days hold only if attempts
    // come in time order.
    for (const Attempt &a : attempts) {
        lastPractised[a.probeId] = a.at.date();
        if (a.tryNumber == 1 && a.verdict == judge::Verdict::Right)
            rightFirst[a.probeId] = a.at.date();
    }

    int missed = 0;
    for (const WeakProblem &w : weak) {
        if (missed == missedRows)
            break;
        const QDate right = rightFirst.value(w.probeId);
        // A right first try on the test day itself also clears the missed problem.
        if (right.isValid() && right >= w.testDay)
            continue;
        const QString name = subjectName(w.probeId);
        // The C locale keeps month names in English whatever the system locale.
        const QString day = QLocale::c().toString(w.testDay, QStringLiteral("d MMMM"));
        if (add(w.probeId, TodayRow::Kind::Missed,
                QStringLiteral("missed in %1, %2").arg(name.isEmpty() ? w.probeId : name, day)))
            ++missed;
    }

    int due = 0;
    // Due types come longest overdue first, so the cap keeps the most overdue.
    for (const Scheduled &s : dueOn(schedule(attempts), today)) {
        if (due == dueRows)
            break;
        const QString when = daysAgo(s.lastReview, today);
        if (add(s.probeId, TodayRow::Kind::Due,
                s.lastRight ? QStringLiteral("due again: last right %1").arg(when)
                            : QStringLiteral("due again: missed %1").arg(when)))
            ++due;
    }

    // Mixed in: subjects the rows so far leave out.
    QSet<QString> subjectsIn;
    for (const TodayRow &row : chosen)
        subjectsIn.insert(subjects::subjectOfProbe(row.probeId));
    QList<QString> practised = lastPractised.keys();
    // Least recently practised comes first; ties are broken by probe ID so the order is stable.
    std::sort(practised.begin(), practised.end(), [&](const QString &a, const QString &b) {
        return lastPractised[a] != lastPractised[b] ? lastPractised[a] < lastPractised[b] : a < b;
    });
    // Rows from weak problems alone make no new student, and with no attempts practised is empty,
    // so no mixed rows are added.
    const bool newStudent = attempts.isEmpty() && chosen.isEmpty();
    const QStringList &pool = newStudent ? catalogue : practised;
    int mixed = 0;
    for (const QString &probe : pool) {
        if (mixed == mixedRows)
            break;
        const QString subject = subjects::subjectOfProbe(probe);
        // A probe with no subject is never mixed in.
        if (subject.isEmpty() || subjectsIn.contains(subject))
            continue;
        const QString why = newStudent
            ? QStringLiteral("to begin: %1").arg(subjectName(probe))
            : QStringLiteral("mixed in: %1, last practised %2")
                  .arg(subjectName(probe), daysAgo(lastPractised[probe], today));
        if (add(probe, TodayRow::Kind::Mixed, why)) {
            // The subject is marked only once its row is added, so each subject gives at most one
            // mixed row.
            subjectsIn.insert(subject);
            ++mixed;
        }
    }
    return interleaved(chosen);
}

} // namespace today
