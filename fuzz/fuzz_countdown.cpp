// The countdown. Any allowance text and any number of ticks give a reading
// the report reads back as the seconds left, a count that falls by one a
// tick, an end that comes once and stays, and "00:01" at the tick that ends
// a test counted down to the end. Too short an allowance is untimed.

#include "Countdown.h"
#include "FuzzSupport.h"
#include "Report.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const qint64 ticks = input.ConsumeIntegralInRange<qint64>(0, qint64(1) << 40);
    const qint64 seconds = input.ConsumeIntegral<qint64>();
    const QString text = fuzz::text(input);

    // Any count of seconds, even a negative one from a lowered allowance.
    const QString shown = countdown::reading(seconds);
    static const QRegularExpression form(QStringLiteral("^[0-9]{2,}:[0-5][0-9]$"));
    FUZZ_REQUIRE(form.match(shown).hasMatch());
    FUZZ_REQUIRE_EQUAL(report::readingSeconds(shown), std::max<qint64>(seconds, 0));

    const qint64 allowance = countdown::allowance(text);
    const countdown::Tick tick = countdown::at(allowance, ticks);
    if (!countdown::timed(allowance)) {
        FUZZ_REQUIRE(allowance < countdown::shortestAllowance);
        FUZZ_REQUIRE(!tick.timed && !tick.ends && tick.reading.isEmpty());
        return 0;
    }
    FUZZ_REQUIRE(tick.timed);
    FUZZ_REQUIRE_EQUAL(tick.secondsLeft, 60 * (allowance / 60) - ticks);
    FUZZ_REQUIRE_EQUAL(tick.reading, countdown::reading(tick.secondsLeft));
    FUZZ_REQUIRE_EQUAL(tick.ends, tick.secondsLeft <= 1);

    const countdown::Tick next = countdown::at(allowance, ticks + 1);
    FUZZ_REQUIRE_EQUAL(next.secondsLeft, tick.secondsLeft - 1);
    FUZZ_REQUIRE(!tick.ends || next.ends);
    if (ticks > 0 && tick.ends && !countdown::at(allowance, ticks - 1).ends)
        FUZZ_REQUIRE_EQUAL(tick.reading, QStringLiteral("00:01"));

    // An allowance written as a whole number and anything not a digit after it.
    const qint64 whole
        = input.ConsumeIntegralInRange<qint64>(0, std::numeric_limits<qint64>::max());
    const QString rest = fuzz::text(input);
    if (rest.isEmpty() || !rest.front().isDigit())
        FUZZ_REQUIRE_EQUAL(countdown::allowance(QString::number(whole) + rest), whole);
    return 0;
}
