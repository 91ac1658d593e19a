/*
 * Turns an allowance and a tick count into what the countdown shows, and decides when the test
 * ends.
 */
#include "Countdown.h"

#include "Text.h"

#include <algorithm>

namespace countdown {

qint64 allowance(const QString &text)
{
    return text::leadingNumber(text);
}

bool timed(qint64 allowance)
{
    return allowance >= shortestAllowance;
}

QString reading(qint64 secondsLeft)
{
    const qint64 r = std::max<qint64>(secondsLeft, 0);
    return QStringLiteral("%1:%2")
        .arg(r / 60, 2, 10, QLatin1Char('0'))
        .arg(r % 60, 2, 10, QLatin1Char('0'));
}

Tick at(qint64 allowance, qint64 ticks)
{
    Tick tick;
    if (!timed(allowance))
        return tick;
    tick.timed = true;
    // Integer division drops any part minute: with an allowance of 1830 and 1 tick, 60 × 30 − 1 =
    // 1799 seconds remain, shown as "29:59".
    tick.secondsLeft = 60 * (allowance / 60) - ticks;
    tick.reading = reading(tick.secondsLeft);
    // Using "<= 1" rather than "== 1" also ends a test whose allowance was lowered below the ticks
    // already counted.
    tick.ends = tick.secondsLeft <= 1;
    return tick;
}

} // namespace countdown
