/*
 * Builds the per-question report of a stored test from its text lists. rows pairs each saved
 * question number with its answer, choice and flag, and walks the countdown readings to find the
 * seconds each save took, starting from countdownStart's value. secondsUsed sums those rows, and
 * distinctProblems groups the failures of a report rebuild. All arithmetic on readings goes
 * through saturating helpers.
 */
#include "Report.h"

#include "Countdown.h"
#include "RecordLists.h"
#include "Text.h"

#include <QSet>
#include <QtNumeric>

#include <algorithm>
#include <limits>

namespace report {
namespace {

// Readings come from stored text: a reading with absurdly many digits must
// give some number, never overflow.
qint64 saturated(qint64 value, bool overflowed, bool towardsMax)
{
    if (!overflowed)
        return value;
    // On overflow the caller says which way the true result went, and that end of the qint64 range
    // is returned.
    return towardsMax ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

qint64 plus(qint64 a, qint64 b)
{
    qint64 sum = 0;
    const bool overflowed = qAddOverflow(a, b, &sum);
    // Adding can only overflow upward when b is positive and downward when it is not.
    return saturated(sum, overflowed, b > 0);
}

qint64 minus(qint64 a, qint64 b)
{
    qint64 difference = 0;
    const bool overflowed = qSubOverflow(a, b, &difference);
    // Subtracting a negative b overflows upward, so the direction is the reverse of plus.
    return saturated(difference, overflowed, b < 0);
}

qint64 timesSixty(qint64 a)
{
    qint64 product = 0;
    const bool overflowed = qMulOverflow(a, qint64(60), &product);
    // Example: "12:05" gives 12 * 60 + 5 = 725; a reading without a colon is taken as minutes
    // only.
    return saturated(product, overflowed, a > 0);
}

} // namespace

qint64 readingSeconds(const QString &reading)
{
    const qsizetype colon = reading.indexOf(QLatin1Char(':'));
    const QString minutes = colon < 0 ? reading : reading.left(colon);
    const QString seconds = colon < 0 ? QString() : reading.mid(colon + 1);
    return plus(timesSixty(text::leadingNumber(minutes)), text::leadingNumber(seconds));
}

std::optional<qint64> countdownStart(
    const QString &timeAllowed, const std::optional<QString> &sectionAllowance)
{
    countdown::Tick start = countdown::at(countdown::allowance(timeAllowed), 0);
    // The record's own TimeAllowed wins; the section's row is tried only when that reading is
    // untimed and a row was found.
    if (!start.timed && sectionAllowance)
        start = countdown::at(countdown::allowance(*sectionAllowance), 0);
    if (!start.timed)
        return std::nullopt;
    return start.secondsLeft;
}

QList<Row> rows(const Record &record, std::optional<qint64> start)
{
    const QStringList questions = recordlists::questionNumbers(record.questions);
    const QStringList choices = recordlists::parts(record.choices);
    const QStringList answers = recordlists::parts(record.answers);
    const QStringList times = recordlists::parts(record.times);

    // Question numbers are codes, the same without regard to letter case
    // (text::same): compared in their case-folded form.
    QSet<QString> flagged;
    for (const QString &entry : recordlists::questionNumbers(record.flags))
        flagged.insert(entry.toCaseFolded());

    QList<Row> result;
    result.reserve(questions.size());
    std::optional<qint64> previous = start;
    for (qsizetype i = 0; i < questions.size(); ++i) {
        Row row;
        row.questionNumber = questions.at(i);
        // Without a start no row gets a time, so seconds stays none.
        if (previous) {
            const QString reading = recordlists::part(times, i);
            // An empty reading leaves previous unchanged, so the next timed row still counts from
            // the last real reading.
            if (reading.isEmpty()) {
                row.seconds = 0;
            } else {
                const qint64 left = readingSeconds(reading);
                // Example: start 600 and reading "09:30" (570) gives 30 seconds; a next reading
                // "09:45" (585) would give minus(570, 585) = -15, clamped to 0, and the following
                // row counts from 585.
                row.seconds = std::max<qint64>(0, minus(*previous, left));
                previous = left;
            }
        }
        // Case folding makes "q07" in the flag list mark question "Q07".
        if (flagged.contains(row.questionNumber.toCaseFolded()))
            row.flag = QStringLiteral("f");
        row.answer = recordlists::part(answers, i);
        row.choice = recordlists::part(choices, i);
        result << row;
    }
    return result;
}

std::optional<qint64> secondsUsed(
    const Record &record, const QList<Row> &rows, std::optional<qint64> start)
{
    if (!start)
        return std::nullopt;
    // An ending that text::same treats as "Used full Time" uses the whole allowance, whatever the
    // rows sum to.
    if (text::same(record.ending, QStringLiteral("Used full Time")))
        return start;
    qint64 used = 0;
    for (const Row &row : rows)
        used = plus(used, row.seconds.value_or(0));
    return used;
}

QList<Problem> distinctProblems(const QList<Failure> &failures)
{
    QList<Problem> problems;
    for (const Failure &failure : failures) {
        // The list is searched linearly, so problems keep the order they first appeared in.
        auto known = std::find_if(problems.begin(), problems.end(),
            [&failure](const Problem &problem) { return problem.problem == failure.problem; });
        if (known == problems.end()) {
            problems.append({ failure.problem, 0 });
            known = problems.end() - 1;
        }
        // Example: failures (A, -1), (B, 2), (B, 5) give A with 0 rows and B with 2; whole-table
        // failures are listed but count no row.
        if (failure.row >= 0)
            ++known->rows;
    }
    return problems;
}

} // namespace report
