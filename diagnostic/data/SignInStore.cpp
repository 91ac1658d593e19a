/*
 * Records the signed-in student and clears scratch data for the next test. signIn() replaces the
 * Q01 row and does the clearing in one transaction. It remembers a successful clearing in
 * mPreparedAtSignIn, so the next prepareForTest() skips doing it again. mStudent holds the trimmed
 * address of the latest sign-in in this run.
 */
#include "SignInStore.h"

#include "Database.h"
#include "QuestionBank.h"
#include "ReportStore.h"
#include "StoreConnection.h"

#include <utility>

namespace {

// Empties the report table and clears every saved answer; the emptying's
// problem, empty when it worked (the clearing's is not reported).
QString clearForTest(StoreConnection &store, Database &connection)
{
    QString emptyingProblem;
    // Only a failure to empty the report table is turned into problem text.
    if (!ReportStore::clear(connection))
        emptyingProblem = store.outcome(connection);
    // Any failure to clear the answers is ignored.
    QuestionBank::clearAnswers(connection);
    return emptyingProblem;
}

} // namespace

SignInStore::SignInStore(StoreConnection &connection)
    : mConnection(connection)
{
}

QStringList SignInStore::signIn(const QString &email)
{
    QStringList errors;
    // The flag is reset first, so a failed sign-in leaves the next prepareForTest() to do the
    // clearing.
    mPreparedAtSignIn = false;
    // mStudent is set even if the writes below fail; the address is stored untrimmed in the table.
    mStudent = email.trimmed();
    Database &connection = mConnection.db();
    Database::Transaction transaction(connection);
    // Deleting before inserting leaves one Q01 row.
    if (!connection.execute(QStringLiteral("DELETE FROM Diagnostics WHERE DiagName = 'Q01';")))
        errors << mConnection.outcome(connection);
    if (!connection.insertRecord(QStringLiteral("Diagnostics"),
            { { QStringLiteral("DiagName"), QStringLiteral("Q01") },
                { QStringLiteral("Level"), email } }))
        errors << mConnection.outcome(connection);
    const QString emptyingProblem = clearForTest(mConnection, connection);
    const bool cleared = emptyingProblem.isEmpty();
    // On a failed commit the flag stays false and every problem collected so far is returned.
    if (!transaction.commit()) {
        errors << mConnection.outcome(connection);
        return errors;
    }
    mConnection.outcome(connection);
    // Whatever the preparation could not do, the home window tries again.
    mPreparedAtSignIn = cleared;
    return errors;
}

QString SignInStore::signedInEmail()
{
    Database &connection = mConnection.db();
    Database::Result result = connection.select(QStringLiteral("SELECT * FROM Diagnostics;"));
    // Reads the first row of Diagnostics, whatever its DiagName.
    return result.next() ? result.text(QStringLiteral("Level")) : QString();
}

QString SignInStore::student()
{
    // mStudent is set only once signIn() has run in this program run.
    return mStudent ? *mStudent : signedInEmail().trimmed();
}

QString SignInStore::prepareForTest()
{
    // std::exchange reads and clears the flag in one step, so the skip happens at most once per
    // sign-in.
    if (std::exchange(mPreparedAtSignIn, false))
        return {};
    Database &connection = mConnection.db();
    // Scratch data: one wait for the disk for both statements.
    Database::Transaction transaction(connection);
    QString emptyingProblem = clearForTest(mConnection, connection);
    // A commit failure is reported only when the emptying itself did not already report a problem.
    if (!transaction.commit() && emptyingProblem.isEmpty())
        emptyingProblem = mConnection.outcome(connection);
    return emptyingProblem;
}
