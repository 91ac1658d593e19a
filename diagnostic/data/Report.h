#pragma once

#include <QList>
#include <QString>

#include "TestRecord.h"

#include <functional>

class Database;

// The per-question report of one stored test: one row per saved answer, with
// the seconds the answer took, whether its question was flagged, and the
// correct answer beside the student's. Nothing is judged or counted.
namespace report {

// A test record's lists, in their stored form, are what a report is built from.
using Record = TestRecord;

struct Row
{
    QString questionNumber;
    qint64 seconds = 0;
    QString flag; // "f" when flagged, otherwise empty
    QString answer;
    QString choice;

    bool operator==(const Row &) const = default;
};

// A countdown reading "mm:ss" in seconds: the leading number before the ":"
// as minutes, the leading number after it as seconds; 0 for an empty reading.
qint64 readingSeconds(const QString &reading);

// The report rows of a record, one per question-list entry, in saving order.
// A row's time is its reading less the next one's (the whole reading for the
// last row); it is flagged when its question number is anywhere in the flag
// list. Lists shorter than the question list give empty text and 0 seconds.
QList<Row> rows(const Record &record);

// Replaces the report table SqlReports by the rows of `record`, in one
// transaction. Each failing statement hands its error text to `failed`, and
// the next rows are still tried.
void store(Database &db, const Record &record, const std::function<void(const QString &)> &failed);

} // namespace report
