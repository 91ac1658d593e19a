/*
 * Parses a leading number and cuts long database text for display.
 */
#include "Text.h"

#include <limits>

namespace text {

qint64 leadingNumber(const QString &value)
{
    int i = 0;
    // Only spaces are skipped. A tab before the digits gives 0.
    while (i < value.size() && value.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < value.size() && (value.at(i) == QLatin1Char('-') || value.at(i) == QLatin1Char('+'))) {
        negative = value.at(i) == QLatin1Char('-');
        ++i;
    }
    constexpr qint64 limit = std::numeric_limits<qint64>::max();
    qint64 number = 0;
    for (; i < value.size() && value.at(i) >= QLatin1Char('0') && value.at(i) <= QLatin1Char('9');
         ++i) {
        const int digit = value.at(i).unicode() - '0';
        // Stops before number * 10 + digit would pass the 64-bit maximum. A negative number
        // saturates to minus that maximum, not to the type's minimum.
        if (number > (limit - digit) / 10)
            return negative ? -limit : limit;
        number = number * 10 + digit;
    }
    return negative ? -number : number;
}

QString shown(const QString &value)
{
    if (value.size() <= shownLength)
        return value;
    QString cut = value.left(shownLength);
    // Never split a character written as a surrogate pair.
    if (cut.back().isHighSurrogate())
        cut.chop(1);
    return cut + QChar(0x2026);
}

} // namespace text
