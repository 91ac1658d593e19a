/*
 * Keeps the local ResultsOutbox table of items waiting for the server, and gives stored tests
 * UUIDs. tables prepares the schema, upgrading an older file by adding Students.TestUuid and
 * queueing each earlier test. putTest, putClear and putAttempt each insert one row with a kind tag
 * and a JSON payload. waiting reads rows back by ID and maps the tag to centre::Kind, count
 * reports the backlog, and remove deletes sent rows. The put functions run inside the caller's
 * transaction; tables opens its own for the upgrade.
 */
#include "Outbox.h"

#include "Database.h"
#include "Student.h"
#include "TestStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

namespace outbox {

namespace {

// The text stored in the Kind column; waiting reads any other text back as a test.
const QString kindTest = QStringLiteral("test");
const QString kindClear = QStringLiteral("clear");
const QString kindAttempt = QStringLiteral("attempt");

QString json(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Returns the statement's outcome, which the callers pass on unchanged.
bool put(Database &connection, const QString &kind, const QString &uuid, const QString &payload)
{
    return connection.execute(
        QStringLiteral("INSERT INTO ResultsOutbox (Kind, Uuid, Payload) VALUES (?, ?, ?)"),
        { kind, uuid, payload });
}

bool hasUuidColumn(Database &connection, bool *failed)
{
    Database::Result columns = connection.select(QStringLiteral("PRAGMA table_info(Students)"));
    *failed = !columns;
    bool found = false;
    while (columns.next()) {
        found = found
            || columns.text(QStringLiteral("name"))
                    .compare(QLatin1String("TestUuid"), Qt::CaseInsensitive)
                == 0;
    }
    return found;
}

// Gives every test stored before a UUID, and puts it in the outbox.
bool fillOlder(Database &connection)
{
    // Rows left with the empty default that the ALTER in tables gives the new column, oldest ID
    // first.
    const Fetched<QList<TestRecord>> older = fetchAll(connection,
        QStringLiteral("SELECT * FROM Students WHERE TestUuid = '' ORDER BY ID"), {},
        TestStore::wholeRecord);
    if (older.failed())
        return false;
    // The first failing UPDATE or insert returns false, so tables never reaches its commit.
    for (const TestRecord &record : older.value) {
        const QString uuid = newUuid();
        if (!connection.execute(QStringLiteral("UPDATE Students SET TestUuid = ? WHERE ID = ?"),
                { uuid, record.id })
            || !putTest(connection, uuid, record))
            return false;
    }
    return true;
}

} // namespace

bool tables(Database &connection)
{
    // A file of practice attempts has the outbox alone: no stored tests to
    // give UUIDs to.
    Database::Result students = connection.select(QStringLiteral(
        "SELECT count(*) AS Tables FROM sqlite_master WHERE type = 'table' AND name = 'Students'"));
    // No row at all means the query failed, not that the table is missing.
    if (!students.next())
        return false;
    const bool holdsTests = students.integer(QStringLiteral("Tables")) > 0;
    students.close();
    if (!holdsTests)
        return connection.execute(
            QStringLiteral("CREATE TABLE IF NOT EXISTS ResultsOutbox (ID INTEGER PRIMARY KEY, "
                           "Kind TEXT NOT NULL, Uuid TEXT NOT NULL, Payload TEXT NOT NULL)"));
    bool failed = false;
    // Finding the column means an earlier upgrade completed, because the column and the outbox are
    // added in one transaction.
    if (hasUuidColumn(connection, &failed))
        return true;
    if (failed)
        return false;
    Database::Transaction transaction(connection);
    // The && chain stops at the first failure, so commit runs only once every step has succeeded.
    return transaction.isActive()
        && connection.execute(
            QStringLiteral("CREATE TABLE IF NOT EXISTS ResultsOutbox (ID INTEGER PRIMARY KEY, "
                           "Kind TEXT NOT NULL, Uuid TEXT NOT NULL, Payload TEXT NOT NULL)"))
        && connection.execute(
            QStringLiteral("ALTER TABLE Students ADD COLUMN TestUuid TEXT NOT NULL DEFAULT ''"))
        && fillOlder(connection) && transaction.commit();
}

QString newUuid()
{
    // WithoutBraces gives the bare 36-character hyphenated form.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString testPayload(const TestRecord &record)
{
    // The address is sent trimmed, alongside the key from student::key that tells students apart.
    return json(QJsonObject {
        { QStringLiteral("student"), record.student.trimmed() },
        { QStringLiteral("studentKey"), student::key(record.student) },
        { QStringLiteral("code"), record.code },
        { QStringLiteral("section"), record.section },
        { QStringLiteral("ending"), record.ending },
        { QStringLiteral("timeAllowed"), record.timeAllowed },
        { QStringLiteral("questions"), record.questions },
        { QStringLiteral("choices"), record.choices },
        { QStringLiteral("answers"), record.answers },
        { QStringLiteral("times"), record.times },
        { QStringLiteral("flags"), record.flags },
        { QStringLiteral("diagnostic"), record.diagnostic },
        { QStringLiteral("testDate"), record.testDate },
    });
}

bool putTest(Database &connection, const QString &uuid, const TestRecord &record)
{
    return put(connection, kindTest, uuid, testPayload(record));
}

bool putClear(Database &connection, const QString &studentKey, const QStringList &testUuids)
{
    // A clearing gets a fresh UUID of its own, apart from the UUIDs of the tests it lists.
    return put(connection, kindClear, newUuid(),
        json({ { QStringLiteral("studentKey"), studentKey },
            { QStringLiteral("tests"), QJsonArray::fromStringList(testUuids) } }));
}

bool putAttempt(Database &connection, const QString &uuid, const QString &studentKey,
    const QJsonObject &attempt)
{
    // Works on a copy, so the caller's object is unchanged; an existing "studentKey" in it is
    // overwritten.
    QJsonObject sent = attempt;
    sent.insert(QStringLiteral("studentKey"), studentKey);
    return put(connection, kindAttempt, uuid, json(sent));
}

Fetched<QList<centre::Item>> waiting(Database &connection, int limit)
{
    return fetchAll(connection,
        QStringLiteral("SELECT ID, Kind, Uuid, Payload FROM ResultsOutbox ORDER BY ID LIMIT ?"),
        { limit }, [](const Database::Result &row) {
            const QString kind = row.text(QStringLiteral("Kind"));
            return centre::Item { row.integer(QStringLiteral("ID")),
                kind == kindClear         ? centre::Kind::Clear
                    : kind == kindAttempt ? centre::Kind::Attempt
                                          : centre::Kind::Test,
                row.text(QStringLiteral("Uuid")), row.text(QStringLiteral("Payload")) };
        });
}

Fetched<qsizetype> count(Database &connection)
{
    Fetched<qsizetype> found;
    // found.value stays at its default when no row comes back; the error is read from the
    // connection afterwards.
    Database::Result result
        = connection.select(QStringLiteral("SELECT count(*) AS Waiting FROM ResultsOutbox"));
    if (result.next())
        found.value = result.integer(QStringLiteral("Waiting"));
    found.error = connection.problem();
    return found;
}

bool remove(Database &connection, const QList<qint64> &ids)
{
    // An empty list succeeds without running any statement.
    if (ids.isEmpty())
        return true;
    QJsonArray list;
    for (qint64 id : ids)
        list << id;
    // The IDs bound as one JSON array, whatever their number.
    return connection.execute(QStringLiteral("DELETE FROM ResultsOutbox WHERE ID IN "
                                             "(SELECT value FROM json_each(?))"),
        { QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)) });
}

} // namespace outbox
