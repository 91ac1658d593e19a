#pragma once

#include "Fetched.h"
#include "TestRecord.h"

#include <QList>
#include <QString>

#include <optional>

class ScoreStore;
class StoreConnection;

// The stored tests (table Students): one row per finished test.
class TestStore
{
public:
    // A deleted test's kept score goes with it (`scores`).
    TestStore(StoreConnection &connection, ScoreStore &scores);

    // Stores a finished test, one durable insert; the insert's problem, empty
    // when it was stored. `storedId`, where given, takes the stored row's ID.
    QString insert(const TestRecord &record, qint64 *storedId = nullptr);
    // Every stored test, in the table's order, as the list shows it: its ID and
    // the columns before its lists, which stay empty (record() reads one
    // whole), so ten thousand tests take a few megabytes. A statement that
    // fails while the rows are read keeps the rows read before, and its problem.
    Fetched<QList<TestRecord>> listed();
    // One stored test whole, its lists included; none when it is not there.
    Fetched<std::optional<TestRecord>> record(qint64 id);
    // Deletes a stored test and its kept score; the delete's problem, empty
    // when it went.
    QString remove(qint64 id);

private:
    StoreConnection &mConnection;
    ScoreStore &mScores;
};
