#pragma once

#include "Fetched.h"
#include "Report.h"
#include "TestRecord.h"

#include <QList>
#include <QString>

class Database;
class StoreConnection;

// A row of the report table SqlReports, numbered as the table numbers it.
struct ReportLine
{
    qint64 id = 0;
    QString code; // FName
    QString ending; // LName
    QString section;
    QString number; // QNumber
    QString time;
    QString flag;
    QString answer;
    QString choice;
    QString diagnostic;
    QString response;

    bool operator==(const ReportLine &) const = default;
};

// The scratch table SqlReports: the row that records the section of a test
// being started, and the report of the test under review. Nothing reads the
// table back to learn what the program knows already: the rebuild hands back
// the rows as stored.
class ReportStore
{
public:
    explicit ReportStore(StoreConnection &connection);

    // Records the section of the test being started; the insert's problem.
    QString handOver(const QString &code, const QString &name, const QString &section);
    // Empties the table; false (the connection's error set) when it could not.
    static bool clear(Database &connection);

    // A report rebuilt: its rows as stored, numbered as the table numbered
    // them (or 1, 2, ... when the table could not hold it), and the failures
    // of the rebuild's statements.
    struct Rebuilt
    {
        QList<ReportLine> lines;
        QList<report::Failure> failures;
        bool stored() const { return failures.isEmpty(); }
    };
    // Replaces the table's rows by `rows`, the report of `record`, in one
    // transaction; an untimed row's Time is empty text. Every failing
    // statement is in the failures, in order, and the next rows are still tried.
    Rebuilt rebuild(const TestRecord &record, const QList<report::Row> &rows);
    static Rebuilt rebuild(
        Database &connection, const TestRecord &record, const QList<report::Row> &rows);
    // The same with the rows of `record` counted from `start`.
    static Rebuilt rebuild(
        Database &connection, const TestRecord &record, std::optional<qint64> start)
    {
        return rebuild(connection, record, report::rows(record, start));
    }

private:
    StoreConnection &mConnection;
};
