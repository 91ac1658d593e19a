#pragma once

#include "CentreServer.h"
#include "Fetched.h"
#include "TestRecord.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

class Database;

// What waits to be sent to the centre's server (table ResultsOutbox), and
// the UUID of every stored test (Students.TestUuid) that the server knows it
// by. A row is put in the outbox in the same local transaction as the change
// it carries, and leaves only once the server has committed it, so a result
// is never lost offline and, the server storing each UUID once, never stored
// twice.
namespace outbox {

// Whether the file has the outbox and the UUID column, adding both in one
// transaction when it has not: every test stored before gets its UUID then,
// and goes into the outbox with it. A file without stored tests (the practice
// program's attempts) gains the outbox alone. False when the file cannot take
// them (read-only, locked).
bool tables(Database &connection);

// A new UUID as the server stores it: "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
QString newUuid();

// A stored test as it is sent: every column, the student's address as typed
// and the key students are told apart by.
QString testPayload(const TestRecord &record);

// Puts a stored test in the outbox; the statement's outcome. The caller
// holds the transaction that stores the test.
bool putTest(Database &connection, const QString &uuid, const TestRecord &record);
// Puts the clearing of a student's tests (their UUIDs) in the outbox.
bool putClear(Database &connection, const QString &studentKey, const QStringList &testUuids);
// Puts a practice attempt in the outbox, under its own UUID: `attempt` is
// sent as it is, with the student's key added.
bool putAttempt(Database &connection, const QString &uuid, const QString &studentKey,
    const QJsonObject &attempt);

// The first `limit` rows waiting, oldest first.
Fetched<QList<centre::Item>> waiting(Database &connection, int limit);
// How many rows wait.
Fetched<qsizetype> count(Database &connection);
// Takes the rows with those IDs out of the outbox, in one statement.
bool remove(Database &connection, const QList<qint64> &ids);

} // namespace outbox
