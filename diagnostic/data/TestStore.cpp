/*
 * Reads and writes the Students table for the signed-in student. insert and listed first run
 * studentColumns, which adds the StudentEmail and StudentKey columns when they are missing. insert
 * then writes the row, its owner and, where the outbox tables exist, an outbox entry, all in one
 * transaction. record and remove work on a single row by ID. Each call reports its problem through
 * StoreConnection::outcome.
 */
#include "TestStore.h"

#include "Database.h"
#include "Outbox.h"
#include "ScoreStore.h"
#include "SignInStore.h"
#include "StoreConnection.h"
#include "Student.h"

namespace {

// Eleven placeholders, bound in insert in this same column order.
const QString insertRecordSql = QStringLiteral(
    "INSERT INTO Students (Fname, Lname, TimeAllowed, PRQuestion, PRChoice, PRTime, PRAnswer, "
    "section, diagnostic, flagged, testdate)  values (?,  ?,   ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// What the list shows of a stored test: all but its lists.
TestRecord listedRecord(const Database::Result &row)
{
    // The five list fields stay empty. StudentEmail is read only where the column exists, since a
    // file that could not take the student columns lacks it.
    TestRecord record;
    record.id = row.integer(QStringLiteral("ID"));
    record.code = row.text(QStringLiteral("Fname"));
    record.ending = row.text(QStringLiteral("Lname"));
    record.timeAllowed = row.text(QStringLiteral("TimeAllowed"));
    record.section = row.text(QStringLiteral("section"));
    record.testDate = row.text(QStringLiteral("testdate"));
    record.diagnostic = row.text(QStringLiteral("diagnostic"));
    if (row.hasColumn(QStringLiteral("StudentEmail")))
        record.student = row.text(QStringLiteral("StudentEmail"));
    return record;
}

} // namespace

TestRecord TestStore::wholeRecord(const Database::Result &row)
{
    // Adds the five list columns to what listedRecord reads; listed() leaves them out to keep the
    // list small.
    TestRecord record = listedRecord(row);
    record.questions = row.text(QStringLiteral("PRQuestion"));
    record.choices = row.text(QStringLiteral("PRChoice"));
    record.answers = row.text(QStringLiteral("PRAnswer"));
    record.times = row.text(QStringLiteral("PRTime"));
    record.flags = row.text(QStringLiteral("flagged"));
    return record;
}

TestStore::TestStore(StoreConnection &connection, ScoreStore &scores, SignInStore &signIn)
    : mConnection(connection)
    , mScores(scores)
    , mSignIn(signIn)
{
}

bool TestStore::studentColumns(Database &connection)
{
    Database::Result columns = connection.select(QStringLiteral("PRAGMA table_info(Students)"));
    if (!columns)
        return false;
    bool email = false;
    bool key = false;
    while (columns.next()) {
        const QString name = columns.text(QStringLiteral("name"));
        // Compared without case, as SQLite treats column names.
        email = email || name.compare(QLatin1String("StudentEmail"), Qt::CaseInsensitive) == 0;
        key = key || name.compare(QLatin1String("StudentKey"), Qt::CaseInsensitive) == 0;
    }
    columns.close();
    // When both columns exist nothing is written, so a file that cannot be written still answers
    // true.
    if (email && key)
        return true;
    Database::Transaction transaction(connection);
    // Each ALTER runs only for a missing column, and NOT NULL DEFAULT '' gives every existing row
    // the empty key, owned by no one. After a failed step nothing further runs and commit is never
    // reached.
    return transaction.isActive()
        && (email
            || connection.execute(QStringLiteral(
                "ALTER TABLE Students ADD COLUMN StudentEmail TEXT NOT NULL DEFAULT ''")))
        && (key
            || connection.execute(QStringLiteral(
                "ALTER TABLE Students ADD COLUMN StudentKey TEXT NOT NULL DEFAULT ''")))
        && connection.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS StudentsByKey ON "
                                             "Students (StudentKey, Fname, testdate)"))
        && transaction.commit();
}

QString TestStore::insert(const TestRecord &record, qint64 *storedId)
{
    Database &connection = mConnection.db();
    const QString student = mSignIn.student();
    // Without the student columns the test is stored with no owner and nothing goes to the outbox,
    // since sent needs hasStudent.
    const bool hasStudent = studentColumns(connection);
    const bool sent = hasStudent && outbox::tables(connection);
    TestRecord owned = record;
    // The outbox copy carries the trimmed address; the row itself is written from record.
    owned.student = student.trimmed();
    const QString uuid = outbox::newUuid();
    // The test, whose it is and its place in the outbox, with one wait for
    // the disk.
    Database::Transaction transaction(connection);
    qint64 id = 0;
    // Each step runs only if the ones before succeeded. The comma expression captures the new ID
    // and yields true so the chain goes on, and the UUID ties the row to its outbox entry.
    const bool stored = connection.execute(insertRecordSql,
                            { record.code, record.ending, record.timeAllowed, record.questions,
                                record.choices, record.times, record.answers, record.section,
                                record.diagnostic, record.flags, record.testDate })
        && (id = connection.lastInsertId(), true)
        && (!hasStudent
            || connection.execute(QStringLiteral("UPDATE Students SET StudentEmail = ?, "
                                                 "StudentKey = ? WHERE ID = ?"),
                { student, student::key(student), id }))
        && (!sent
            || (connection.execute(
                    QStringLiteral("UPDATE Students SET TestUuid = ? WHERE ID = ?"), { uuid, id })
                && outbox::putTest(connection, uuid, owned)))
        && transaction.commit();
    // storedId and onOutbox are touched only after a commit, so a failed write leaves the caller's
    // ID as it was and signals nothing.
    if (stored && storedId)
        *storedId = id;
    if (stored && sent && onOutbox)
        onOutbox();
    // The connection's problem is passed on only when the chain failed; otherwise outcome gets an
    // empty string.
    return mConnection.outcome(stored ? QString() : connection.problem());
}

Fetched<QList<TestRecord>> TestStore::listed()
{
    Database &connection = mConnection.db();
    // With the columns, rows with this student's key or the empty key come back in ID order;
    // without them every row is listed.
    const bool owned = studentColumns(connection);
    Fetched<QList<TestRecord>> found = owned
        ? fetchAll(connection,
            QStringLiteral("SELECT * FROM Students WHERE StudentKey = ? OR StudentKey = '' "
                           "ORDER BY ID"),
            { student::key(mSignIn.student()) }, listedRecord)
        : fetchAll(connection, QStringLiteral("SELECT * FROM Students"), {}, listedRecord);
    // Taken after the read, so a statement that fails midway keeps the rows already fetched along
    // with its problem.
    found.error = mConnection.outcome(connection);
    return found;
}

Fetched<std::optional<TestRecord>> TestStore::record(qint64 id)
{
    Fetched<std::optional<TestRecord>> found;
    Database &connection = mConnection.db();
    Database::Result result
        = connection.select(QStringLiteral("SELECT * FROM Students WHERE ID = ?"), { id });
    // When no row comes back, value stays none, meaning there is no such test.
    if (result.next())
        found.value = wholeRecord(result);
    found.error = mConnection.outcome(connection);
    return found;
}

QString TestStore::remove(qint64 id)
{
    Database &connection = mConnection.db();
    // The result of execute is not checked here; outcome(connection) reports any failure.
    connection.execute(QStringLiteral("DELETE FROM Students WHERE ID = ?;"), { id });
    if (const QString problem = mConnection.outcome(connection); !problem.isEmpty())
        return problem;
    // The kept score is forgotten only after the delete reported no problem.
    mScores.forget(id);
    return {};
}
