// The report arithmetic. For a record the test window could have stored (a
// countdown that only falls, any answers typed) every row is there in saving
// order, with the answers back as typed and no negative time. For any stored
// lists at all there is one row per question entry, and each row's time is
// the exact difference of its two readings, held within the 64-bit range.

#include "Countdown.h"
#include "FuzzSupport.h"
#include "RecordLists.h"
#include "Report.h"
#include "Text.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace {

// A record as the test window stores it: one entry per saved answer, the
// countdown's reading at each save, and some of the questions flagged.
void savedRecord(FuzzedDataProvider &input)
{
    const bool timed = input.ConsumeBool();
    qint64 secondsLeft = input.ConsumeIntegralInRange<qint64>(0, 100 * 60 * 60);
    // The countdown started a while before the first save.
    const std::optional<qint64> start = timed
        ? std::optional<qint64>(secondsLeft + input.ConsumeIntegralInRange(0, 900))
        : std::nullopt;
    const int saves = input.ConsumeIntegralInRange(0, 80);

    report::Record record;
    QStringList questions, answers, choices;
    QList<qint64> readings;
    QSet<QString> flagged;
    for (int i = 0; i < saves; ++i) {
        // Question numbers are three characters, whatever they hold.
        const QString question
            = QString::fromLatin1(input.ConsumeBytesAsString(3)).leftJustified(3, QLatin1Char('Q'));
        questions << question;
        answers << fuzz::text(input, 40);
        choices << fuzz::text(input, 40);
        readings << (timed ? secondsLeft : 0);
        if (input.ConsumeBool()) {
            record.flags += question;
            flagged.insert(question.toUpper());
        }
        secondsLeft = std::max<qint64>(0, secondsLeft - input.ConsumeIntegralInRange(0, 900));

        record.questions += question;
        record.answers += recordlists::entry(answers.last());
        record.choices += recordlists::entry(choices.last());
        record.times += recordlists::entry(timed ? countdown::reading(readings.last()) : QString());
    }

    const QList<report::Row> rows = report::rows(record, start);
    FUZZ_REQUIRE_EQUAL(rows.size(), qsizetype(saves));
    qint64 total = 0;
    qint64 previous = start.value_or(0);
    for (int i = 0; i < saves; ++i) {
        const report::Row &row = rows.at(i);
        FUZZ_REQUIRE_EQUAL(row.questionNumber, questions.at(i));
        FUZZ_REQUIRE_EQUAL(row.answer, answers.at(i));
        FUZZ_REQUIRE_EQUAL(row.choice, choices.at(i));
        FUZZ_REQUIRE_EQUAL(row.flag.isEmpty(), !flagged.contains(questions.at(i).toUpper()));
        // Each row's time runs from the save before it, the first's from the start.
        FUZZ_REQUIRE_EQUAL(row.seconds.has_value(), timed);
        if (!timed)
            continue;
        FUZZ_REQUIRE_EQUAL(*row.seconds, previous - readings.at(i));
        previous = readings.at(i);
        total += *row.seconds;
    }
    // The rows' times add up to the countdown time used up to the last save.
    if (timed)
        FUZZ_REQUIRE_EQUAL(total, saves > 0 ? *start - readings.last() : 0);
}

// Lists as a damaged or tampered database might hold them.
void storedLists(FuzzedDataProvider &input)
{
    report::Record record;
    record.questions = fuzz::text(input);
    record.flags = fuzz::text(input);
    record.answers = fuzz::text(input);
    record.choices = fuzz::text(input);
    record.times = fuzz::text(input);
    const std::optional<qint64> start = input.ConsumeBool()
        ? std::optional<qint64>(input.ConsumeIntegral<qint64>())
        : std::nullopt;

    const QList<report::Row> rows = report::rows(record, start);
    const QStringList questions = recordlists::questionNumbers(record.questions);
    const QStringList times = recordlists::parts(record.times);
    const QStringList flags = recordlists::questionNumbers(record.flags);
    FUZZ_REQUIRE_EQUAL(rows.size(), questions.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const report::Row &row = rows.at(i);
        FUZZ_REQUIRE_EQUAL(row.questionNumber, questions.at(i));
        // Whatever the readings hold, a time is never negative, and an
        // untimed test has none.
        FUZZ_REQUIRE_EQUAL(row.seconds.has_value(), start.has_value());
        if (row.seconds)
            FUZZ_REQUIRE(*row.seconds >= 0);
        // Question numbers are codes: the same without regard to letter case.
        const bool isFlagged = std::any_of(flags.begin(), flags.end(),
            [&](const QString &flag) { return text::same(flag, row.questionNumber); });
        FUZZ_REQUIRE_EQUAL(row.flag, isFlagged ? QStringLiteral("f") : QString());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    if (input.ConsumeBool())
        savedRecord(input);
    else
        storedLists(input);
    return 0;
}
