#pragma once

#include <QString>

// The test window's countdown. The allowance counts in whole minutes only: with
// A seconds allowed and n ticks counted, r = 60 * (A div 60) - n seconds are
// left, shown as minutes (at least two digits) and seconds, and the test ends at
// the tick that shows 00:01. An allowance under one minute, or none at all,
// makes the test untimed: nothing is shown and nothing ends by time.
namespace countdown {

// The shortest allowance that is counted down.
inline constexpr qint64 shortestAllowance = 60;

struct Tick
{
    bool timed = false;
    qint64 secondsLeft = 0;
    // The reading shown and listed at a save; empty when untimed.
    QString reading;
    bool ends = false;
};

// The allowance held in the time row: the leading whole number of seconds of
// the text ("1830.5" is 1830); 0 when the text does not start with a number.
qint64 allowance(const QString &text);

// Whether an allowance is counted down at all.
bool timed(qint64 allowance);

// "29:59", "09:05", "00:01", "100:00"; never negative (0 shows as "00:00").
QString reading(qint64 secondsLeft);

// The countdown after `ticks` ticks with the given allowance. If the allowance
// has been lowered below the time already counted, the test ends at that tick
// with the reading 00:00 rather than counting into negative time.
Tick at(qint64 allowance, qint64 ticks);

} // namespace countdown
