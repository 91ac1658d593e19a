#pragma once

#include <QList>
#include <QString>

#include "TestRecord.h"

#include <optional>

// The per-question report of one stored test: one row per saved answer, with
// the seconds the answer took, whether its question was flagged, and the
// correct answer beside the student's. Judging and counting are elsewhere
// (Results.h); the report keeps what was saved.
namespace report {

// A test record's lists, in their stored form, are what a report is built from.
using Record = TestRecord;

struct Row
{
    QString questionNumber;
    std::optional<qint64> seconds; // none in an untimed test
    QString flag; // "f" when flagged, otherwise empty
    QString answer;
    QString choice;

    bool operator==(const Row &) const = default;
};

// A countdown reading "mm:ss" in seconds: the leading number before the ":"
// as minutes, the leading number after it as seconds; 0 for an empty reading.
qint64 readingSeconds(const QString &reading);

// Where a test's countdown started, in seconds: the record's TimeAllowed where
// it holds a timed allowance, otherwise the section's allowance row (its DName
// text), counted in whole minutes as the countdown does. None for an untimed
// test: neither holds an allowance of a minute or more.
std::optional<qint64> countdownStart(
    const QString &timeAllowed, const std::optional<QString> &sectionAllowance);

// The report rows of a record, one per question-list entry, in saving order.
// A row's time is the countdown time that passed from the save before it (for
// the first row, from `start`) to its own save. An empty reading is a save
// before the first tick: no time has passed. A reading higher than the one
// before it (the allowance was raised during the test) gives 0 seconds, never
// a negative time, and the next row counts from it. Without a start (an
// untimed test) no row has a time. A row is flagged when its question number
// is anywhere in the flag list. Lists shorter than the question list give
// empty text and no time passed.
QList<Row> rows(const Record &record, std::optional<qint64> start);

// Seconds of the countdown the test used: all of them when the time ran out
// (ending "Used full Time"), otherwise those up to the last save, the sum of
// the rows' times; none for an untimed test.
std::optional<qint64> secondsUsed(
    const Record &record, const QList<Row> &rows, std::optional<qint64> start);

// A statement of a report rebuild that failed (ReportStore): the problem as
// the student is told it (Database::problem), and the report row it was to
// store; -1 for the statements of the whole table (emptying it, the commit).
struct Failure
{
    QString problem;
    qsizetype row = -1;

    bool operator==(const Failure &) const = default;
};

// The distinct problems of a rebuild, in order, each with how many of the
// report's rows it kept out of the table.
struct Problem
{
    QString problem;
    qsizetype rows = 0;
};
QList<Problem> distinctProblems(const QList<Failure> &failures);

} // namespace report
