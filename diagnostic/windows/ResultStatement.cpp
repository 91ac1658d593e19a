/*
 * Builds the one-line result statement from a score, the flagged count and two optional durations,
 * using a local helper that writes seconds as minutes and seconds.
 */
#include "ResultStatement.h"

namespace {

// "18 min 20 s", "25 min", "40 s".
QString duration(qint64 seconds)
{
    // For example, 1100 seconds gives 18 minutes with a rest of 20, so "18 min 20 s"; 1500 gives
    // "25 min".
    const qint64 minutes = seconds / 60;
    const qint64 rest = seconds % 60;
    if (minutes == 0)
        return QStringLiteral("%1 s").arg(rest);
    if (rest == 0)
        return QStringLiteral("%1 min").arg(minutes);
    return QStringLiteral("%1 min %2 s").arg(minutes).arg(rest);
}

} // namespace

QString resultStatement(const results::Score &score, qsizetype flagged,
    std::optional<qint64> secondsUsed, std::optional<qint64> start)
{
    QString text = QStringLiteral("%1 of %2 right · %3 flagged")
                       .arg(score.right)
                       .arg(score.questions)
                       .arg(flagged);
    // The time part needs both durations, so if either is missing it is left out.
    if (secondsUsed && start)
        text += QStringLiteral(" · %1 used of %2").arg(duration(*secondsUsed), duration(*start));
    if (score.provisional)
        text += QStringLiteral(" · ? not judged: the answer judge is missing");
    return text;
}
