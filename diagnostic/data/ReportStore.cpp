#include "ReportStore.h"

#include "Database.h"
#include "StoreConnection.h"

namespace {

// A report row as the table holds it.
ReportLine reportLine(const TestRecord &record, const report::Row &row, qint64 id)
{
    ReportLine line;
    line.id = id;
    line.code = record.code;
    line.ending = record.ending;
    line.section = record.section;
    line.number = row.questionNumber;
    line.time = row.seconds ? QString::number(*row.seconds) : QString();
    line.flag = row.flag;
    line.answer = row.answer;
    line.choice = row.choice;
    return line;
}

} // namespace

ReportStore::ReportStore(StoreConnection &connection)
    : mConnection(connection)
{
}

QString ReportStore::handOver(const QString &code, const QString &name, const QString &section)
{
    Database &connection = mConnection.db();
    connection.insertRecord(QStringLiteral("SqlReports"),
        { { QStringLiteral("FName"), code }, { QStringLiteral("LName"), name },
            { QStringLiteral("Section"), section } });
    return mConnection.outcome(connection);
}

bool ReportStore::clear(Database &connection)
{
    return connection.execute(QStringLiteral("DELETE From SqlReports;"));
}

ReportStore::Rebuilt ReportStore::rebuild(const TestRecord &record, const QList<report::Row> &rows)
{
    Rebuilt rebuilt = rebuild(mConnection.db(), record, rows);
    if (rebuilt.stored())
        mConnection.outcome(QString());
    return rebuilt;
}

ReportStore::Rebuilt ReportStore::rebuild(
    Database &connection, const TestRecord &record, const QList<report::Row> &rows)
{
    Rebuilt rebuilt;
    rebuilt.lines.reserve(rows.size());
    // Scratch rows: one sync for the whole report instead of one per row.
    Database::Transaction transaction(connection);

    if (!clear(connection))
        rebuilt.failures.append({ connection.problem() });

    for (qsizetype i = 0; i < rows.size(); ++i) {
        ReportLine line = reportLine(record, rows.at(i), 0);
        connection.insertRecord(QStringLiteral("SqlReports"),
            { { QStringLiteral("FName"), line.code }, { QStringLiteral("LName"), line.ending },
                { QStringLiteral("Section"), line.section },
                { QStringLiteral("QNumber"), line.number }, { QStringLiteral("Time"), line.time },
                { QStringLiteral("Flag"), line.flag }, { QStringLiteral("answer"), line.answer },
                { QStringLiteral("choice"), line.choice } });
        if (connection.error())
            rebuilt.failures.append({ connection.problem(), i });
        else
            line.id = connection.lastInsertId();
        rebuilt.lines << line;
    }

    // A transaction that did not begin refused every statement above, each
    // reported: there is nothing of it to commit.
    if (transaction.isActive() && !transaction.commit())
        rebuilt.failures.append({ connection.problem() });
    // The table does not hold the report: its rows are numbered as a table
    // that held only them would number them.
    if (!rebuilt.stored()) {
        for (qsizetype i = 0; i < rebuilt.lines.size(); ++i)
            rebuilt.lines[i].id = i + 1;
    }
    return rebuilt;
}
