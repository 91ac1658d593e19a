/*
 * Grades a student's attempts in each subject as none, attempted, familiar or proficient, each
 * with a line that says why. Only first tries judged right or wrong count. Proficient needs the
 * last proficientRun of them right, across at least proficientTypes problem types. Familiar needs
 * at least familiarFrom tries with at least familiarPercent of them right.
 */
#include "Levels.h"

#include "Subjects.h"

#include <QSet>

namespace levels {

QString name(Level level)
{
    switch (level) {
    case Level::None:
        return QStringLiteral("none");
    case Level::Attempted:
        return QStringLiteral("attempted");
    case Level::Familiar:
        return QStringLiteral("familiar");
    case Level::Proficient:
        return QStringLiteral("proficient");
    }
    return {};
}

SubjectLevel of(const QString &subject, const QList<Attempt> &attempts)
{
    SubjectLevel found { subject, Level::None, QStringLiteral("not practised yet") };
    QList<const Attempt *> firstTries;
    bool practised = false;
    // The order of `attempts` is kept, so the "last" tries below are the last in the list given.
    for (const Attempt &a : attempts) {
        if (subjects::subjectOfProbe(a.probeId) != subject)
            continue;
        practised = true;
        // Later tries, and verdicts other than right or wrong, mark the subject as practised but
        // are not counted.
        if (a.tryNumber == 1
            && (a.verdict == judge::Verdict::Right || a.verdict == judge::Verdict::Wrong))
            firstTries << &a;
    }
    if (!practised)
        return found;

    const qsizetype tries = firstTries.size();
    if (tries >= proficientRun) {
        QSet<QString> types;
        bool allRight = true;
        // For example, with 7 first tries and proficientRun at 5, k runs from 2 to 6.
        for (qsizetype k = tries - proficientRun; k < tries; ++k) {
            allRight = allRight && firstTries[k]->verdict == judge::Verdict::Right;
            types.insert(firstTries[k]->probeId);
        }
        if (allRight && types.size() >= proficientTypes)
            return { subject, Level::Proficient,
                QStringLiteral("the last %1 right on the first try, on %2 types")
                    .arg(proficientRun)
                    .arg(types.size()) };
    }

    qsizetype right = 0;
    for (const Attempt *a : firstTries)
        right += a->verdict == judge::Verdict::Right ? 1 : 0;
    // Practised with no counted first try: attempted, which also keeps the division below from
    // ever dividing by zero.
    if (tries == 0)
        return { subject, Level::Attempted, QStringLiteral("practised, nothing judged yet") };
    const qsizetype percent = (right * 100) / tries;
    const QString share = QStringLiteral("%1 of %2 right on the first try (%3 %)")
                              .arg(right)
                              .arg(tries)
                              .arg(percent);
    // Compared as right*100 against familiarPercent*tries, so the rounding down in `percent`
    // cannot decide the level. For example, 2 right of 3 shows as 66 %, and with familiarPercent
    // at 66 it still passes, since 200 >= 198.
    if (tries >= familiarFrom && right * 100 >= familiarPercent * tries)
        return { subject, Level::Familiar, share };
    return { subject, Level::Attempted,
        share
            + QStringLiteral("; familiar from %1 % of at least %2")
                  .arg(familiarPercent)
                  .arg(familiarFrom) };
}

QList<SubjectLevel> all(const QList<Attempt> &attempts)
{
    QList<SubjectLevel> levels;
    // Subjects come in popupRows order, with headings skipped.
    for (const QString &row : subjects::popupRows())
        if (!subjects::isHeading(row))
            levels << of(row, attempts);
    return levels;
}

} // namespace levels
