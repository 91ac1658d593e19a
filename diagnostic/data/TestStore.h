#pragma once

#include "Database.h"
#include "Fetched.h"
#include "TestRecord.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class ScoreStore;
class SignInStore;
class StoreConnection;

// The stored tests (table Students): one row per finished test, each the
// signed-in student's (StudentEmail as typed, StudentKey = student::key).
// A file made before tests were told apart gains those two columns at the
// first use, in one transaction; its tests belong to no one ('').
class TestStore
{
public:
    // A deleted test's kept score goes with it (`scores`); tests are stored
    // and listed for the student `signIn` holds.
    TestStore(StoreConnection &connection, ScoreStore &scores, SignInStore &signIn);

    // Stores a finished test as the signed-in student's, one durable write;
    // the write's problem, empty when it was stored. `storedId`, where given,
    // takes the stored row's ID.
    QString insert(const TestRecord &record, qint64 *storedId = nullptr);
    // The signed-in student's stored tests and those that belong to no one,
    // in the table's order, as the list shows them: its ID and the columns
    // before its lists, which stay empty (record() reads one whole), so ten
    // thousand tests take a few megabytes. A statement that fails while the
    // rows are read keeps the rows read before, and its problem.
    Fetched<QList<TestRecord>> listed();
    // One stored test whole, its lists included; none when it is not there.
    Fetched<std::optional<TestRecord>> record(qint64 id);
    // Deletes a stored test and its kept score; the delete's problem, empty
    // when it went.
    QString remove(qint64 id);

    // Whether Students has the student columns, adding them (and their
    // index) in one transaction when it has not; false when the file cannot
    // take them (read-only, locked), and then every test belongs to no one.
    static bool studentColumns(Database &connection);
    // A Students row (SELECT *) whole, its lists and its student included.
    static TestRecord wholeRecord(const Database::Result &row);

    // Called once a stored test has been put in the outbox for the centre's
    // server.
    std::function<void()> onOutbox;

private:
    StoreConnection &mConnection;
    ScoreStore &mScores;
    SignInStore &mSignIn;
};
