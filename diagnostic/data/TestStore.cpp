#include "TestStore.h"

#include "Database.h"
#include "ScoreStore.h"
#include "StoreConnection.h"

namespace {

const QString insertRecordSql = QStringLiteral(
    "INSERT INTO Students (Fname, Lname, TimeAllowed, PRQuestion, PRChoice, PRTime, PRAnswer, "
    "section, diagnostic, flagged, testdate)  values (?,  ?,   ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// What the list shows of a stored test: all but its lists.
TestRecord listedRecord(const Database::Result &row)
{
    TestRecord record;
    record.id = row.integer(QStringLiteral("ID"));
    record.code = row.text(QStringLiteral("Fname"));
    record.ending = row.text(QStringLiteral("Lname"));
    record.timeAllowed = row.text(QStringLiteral("TimeAllowed"));
    record.section = row.text(QStringLiteral("section"));
    record.testDate = row.text(QStringLiteral("testdate"));
    record.diagnostic = row.text(QStringLiteral("diagnostic"));
    return record;
}

} // namespace

TestStore::TestStore(StoreConnection &connection, ScoreStore &scores)
    : mConnection(connection)
    , mScores(scores)
{
}

QString TestStore::insert(const TestRecord &record, qint64 *storedId)
{
    Database &connection = mConnection.db();
    connection.execute(insertRecordSql,
        { record.code, record.ending, record.timeAllowed, record.questions, record.choices,
            record.times, record.answers, record.section, record.diagnostic, record.flags,
            record.testDate });
    QString problem = mConnection.outcome(connection);
    if (problem.isEmpty() && storedId)
        *storedId = connection.lastInsertId();
    return problem;
}

Fetched<QList<TestRecord>> TestStore::listed()
{
    Database &connection = mConnection.db();
    Fetched<QList<TestRecord>> found
        = fetchAll(connection, QStringLiteral("SELECT * FROM Students"), {}, listedRecord);
    found.error = mConnection.outcome(connection);
    return found;
}

Fetched<std::optional<TestRecord>> TestStore::record(qint64 id)
{
    Fetched<std::optional<TestRecord>> found;
    Database &connection = mConnection.db();
    Database::Result result
        = connection.select(QStringLiteral("SELECT * FROM Students WHERE ID = ?"), { id });
    if (result.next()) {
        TestRecord record = listedRecord(result);
        record.questions = result.text(QStringLiteral("PRQuestion"));
        record.choices = result.text(QStringLiteral("PRChoice"));
        record.answers = result.text(QStringLiteral("PRAnswer"));
        record.times = result.text(QStringLiteral("PRTime"));
        record.flags = result.text(QStringLiteral("flagged"));
        found.value = record;
    }
    found.error = mConnection.outcome(connection);
    return found;
}

QString TestStore::remove(qint64 id)
{
    Database &connection = mConnection.db();
    connection.execute(QStringLiteral("DELETE FROM Students WHERE ID = ?;"), { id });
    if (const QString problem = mConnection.outcome(connection); !problem.isEmpty())
        return problem;
    mScores.forget(id);
    return {};
}
