/*
 * Gives the tutor views over every student's stored tests and ways to change who owns them. It
 * lists tests with their kept scores, lists them by section, reads whole records, counts tests per
 * key, clears one student's tests and gives unowned tests to a student. Each method first runs
 * TestStore::studentColumns and, when the columns cannot be had, returns only the connection's
 * outcome. student::key turns an address into the key rows are matched by, and an empty key makes
 * the methods that take an address do nothing.
 */
#include "TutorStore.h"

#include "Database.h"
#include "Outbox.h"
#include "ScoreStore.h"
#include "StoreConnection.h"
#include "Student.h"
#include "TestStore.h"

namespace {

// Reads only the ID, code, date and address; every query that uses it selects StudentEmail.
TestRecord owned(const Database::Result &row)
{
    TestRecord record;
    record.id = row.integer(QStringLiteral("ID"));
    record.code = row.text(QStringLiteral("Fname"));
    record.testDate = row.text(QStringLiteral("testdate"));
    record.student = row.text(QStringLiteral("StudentEmail"));
    return record;
}

} // namespace

TutorStore::TutorStore(StoreConnection &connection, ScoreStore &scores)
    : mConnection(connection)
    , mScores(scores)
{
}

Fetched<QList<TutorStore::Listed>> TutorStore::everyTest()
{
    Database &connection = mConnection.db();
    Fetched<QList<Listed>> found;
    // The query joins StudentScores, so it runs only when mScores.tables() also holds.
    if (!TestStore::studentColumns(connection) || !mScores.tables()) {
        found.error = mConnection.outcome(connection);
        return found;
    }
    // The LEFT JOIN keeps tests with no kept score; for those, the score columns come back empty.
    found = fetchAll(connection,
        QStringLiteral("SELECT Students.ID, Students.Fname, Students.testdate, "
                       "Students.StudentEmail, StudentScores.RightAnswers, "
                       "StudentScores.Questions FROM Students LEFT JOIN StudentScores ON "
                       "StudentScores.StudentID = Students.ID"),
        {}, [](const Database::Result &row) {
            Listed listed { owned(row), std::nullopt };
            // kept is set only where Questions reads as non-empty text, so a test with no kept
            // score shows none rather than 0 of 0.
            if (!row.text(QStringLiteral("Questions")).isEmpty()) {
                listed.kept = results::Score { row.integer(QStringLiteral("RightAnswers")),
                    row.integer(QStringLiteral("Questions")) };
            }
            return listed;
        });
    found.error = mConnection.outcome(connection);
    return found;
}

Fetched<QList<TestRecord>> TutorStore::sectionTests(const QString &code)
{
    Database &connection = mConnection.db();
    if (!TestStore::studentColumns(connection))
        return { {}, mConnection.outcome(connection) };
    // Only owned tests (a key other than '') of the section; the code is compared with both sides
    // upper-cased.
    Fetched<QList<TestRecord>> found = fetchAll(connection,
        QStringLiteral("SELECT ID, Fname, testdate, StudentEmail FROM Students WHERE "
                       "StudentKey <> '' AND upper(Fname) = ?"),
        { code.toUpper() }, owned);
    found.error = mConnection.outcome(connection);
    return found;
}

Fetched<QList<TestRecord>> TutorStore::everyRecord()
{
    Database &connection = mConnection.db();
    if (!TestStore::studentColumns(connection))
        return { {}, mConnection.outcome(connection) };
    Fetched<QList<TestRecord>> found = fetchAll(connection,
        QStringLiteral("SELECT * FROM Students ORDER BY ID"), {}, TestStore::wholeRecord);
    found.error = mConnection.outcome(connection);
    return found;
}

namespace {

Fetched<qsizetype> countWhere(StoreConnection &store, const QString &key)
{
    Database &connection = store.db();
    Fetched<qsizetype> found;
    // Without the student columns no count is taken and value stays at its default.
    if (TestStore::studentColumns(connection)) {
        Database::Result result = connection.select(
            QStringLiteral("SELECT count(*) AS Tests FROM Students WHERE StudentKey = ?"), { key });
        if (result.next())
            found.value = result.integer(QStringLiteral("Tests"));
    }
    found.error = store.outcome(connection);
    return found;
}

} // namespace

Fetched<qsizetype> TutorStore::countOf(const QString &email)
{
    const QString key = student::key(email);
    if (key.isEmpty())
        return {};
    return countWhere(mConnection, key);
}

QString TutorStore::clear(const QString &email)
{
    const QString key = student::key(email);
    if (key.isEmpty())
        return {};
    Database &connection = mConnection.db();
    if (!TestStore::studentColumns(connection))
        return mConnection.outcome(connection);
    // A file without kept scores has none to delete.
    const bool scores = mScores.tables();
    const bool sent = outbox::tables(connection);
    Database::Transaction transaction(connection);
    // The clearing goes to the centre's server with the tests it deletes.
    const auto putClearing = [&] {
        const Fetched<QList<QString>> uuids = fetchAll(connection,
            QStringLiteral("SELECT TestUuid FROM Students WHERE StudentKey = ? ORDER BY ID"),
            { key },
            [](const Database::Result &row) { return row.text(QStringLiteral("TestUuid")); });
        return !uuids.failed() && outbox::putClear(connection, key, uuids.value);
    };
    // Order matters: the UUIDs are read before the rows go, and scores are deleted before their
    // Students rows because the subquery finds them through those rows' IDs. After a failed step
    // the rest and the commit are skipped.
    const bool cleared = transaction.isActive() && (!sent || putClearing())
        && (!scores
            || connection.execute(QStringLiteral("DELETE FROM StudentScores WHERE StudentID IN "
                                                 "(SELECT ID FROM Students WHERE StudentKey = ?)"),
                { key }))
        && connection.execute(QStringLiteral("DELETE FROM Students WHERE StudentKey = ?"), { key })
        && transaction.commit();
    // onOutbox is called only after a committed clearing that queued an outbox entry.
    if (cleared && sent && onOutbox)
        onOutbox();
    return mConnection.outcome(cleared ? QString() : connection.problem());
}

Fetched<qsizetype> TutorStore::unownedCount()
{
    // The empty key counts the tests that belong to no one.
    return countWhere(mConnection, QString());
}

QString TutorStore::give(const QString &email)
{
    const QString key = student::key(email);
    if (key.isEmpty())
        return {};
    Database &connection = mConnection.db();
    if (!TestStore::studentColumns(connection))
        return mConnection.outcome(connection);
    // One statement: every such test goes, or none.
    const bool given = connection.execute(
        QStringLiteral(
            "UPDATE Students SET StudentEmail = ?, StudentKey = ? WHERE StudentKey = ''"),
        { email.trimmed(), key });
    return mConnection.outcome(given ? QString() : connection.problem());
}
