/*
 * Keeps a file beside the program's database whose Students table mirrors the server's tests.
 * build reuses the file when its user_version equals the program's and it already has
 * ResultsOutbox. Otherwise copyAnew remakes it from the program's database with VACUUM INTO and
 * empties Students, ResultsOutbox and, where present, StudentScores. build then reads which UUIDs
 * the file holds and, in one transaction, deletes the rows whose UUID the server no longer lists,
 * with their scores, and inserts the tests it lacks. Rows held on both sides are left untouched,
 * so scores worked out for them earlier stay.
 */
#include "CentreMirror.h"

#include "Database.h"
#include "Outbox.h"
#include "Student.h"
#include "TestStore.h"

#include <QFile>
#include <QHash>
#include <QSet>

namespace centremirror {

namespace {

qint64 bankVersion(Database &db)
{
    // -1 when no row is returned.
    Database::Result version = db.select(QStringLiteral("PRAGMA user_version"));
    return version.next() ? version.integer(QStringLiteral("user_version")) : -1;
}

bool hasTable(Database &db, const QString &name)
{
    // Counts any schema entry with that name, whatever its type.
    Database::Result found = db.select(
        QStringLiteral("SELECT count(*) AS Found FROM sqlite_master WHERE name = ?"), { name });
    return found.next() && found.integer(QStringLiteral("Found")) > 0;
}

// A fresh copy of the program's database with no tests, no kept scores and
// an empty outbox.
QString copyAnew(Database &program, const QString &mirrorPath)
{
    // VACUUM INTO needs a target that does not exist or is empty, so the old file goes first; a
    // failed removal shows up as VACUUM INTO's error.
    QFile::remove(mirrorPath);
    // A whole, consistent copy of the open database, whatever else is open.
    if (!program.execute(QStringLiteral("VACUUM INTO ?"), { mirrorPath }))
        return program.problem();
    Database mirror(mirrorPath);
    if (!mirror.connect() || !TestStore::studentColumns(mirror) || !outbox::tables(mirror))
        return mirror.problem();
    // StudentScores may be absent, so its DELETE runs only when the table is found; the && chain
    // stops at the first failing step and the uncommitted transaction is rolled back.
    const bool scores = hasTable(mirror, QStringLiteral("StudentScores"));
    Database::Transaction transaction(mirror);
    const bool emptied = transaction.isActive()
        && mirror.execute(QStringLiteral("DELETE FROM Students"))
        && mirror.execute(QStringLiteral("DELETE FROM ResultsOutbox"))
        && (!scores || mirror.execute(QStringLiteral("DELETE FROM StudentScores")))
        && transaction.commit();
    return emptied ? QString() : mirror.problem();
}

} // namespace

QString build(Database &program, const QString &mirrorPath, const QList<centre::Stored> &tests)
{
    // Kept between openings, so that the scores judged once stay kept; made
    // anew when the program's question bank is another.
    bool usable = false;
    if (QFile::exists(mirrorPath)) {
        // The connection is scoped to this block, so it is closed before copyAnew removes the
        // file.
        Database mirror(mirrorPath);
        usable = mirror.connect() && bankVersion(mirror) == bankVersion(program)
            && hasTable(mirror, QStringLiteral("ResultsOutbox"));
    }
    if (!usable) {
        if (const QString problem = copyAnew(program, mirrorPath); !problem.isEmpty())
            return problem;
    }
    Database mirror(mirrorPath);
    if (!mirror.connect())
        return mirror.problem();
    const bool scores = hasTable(mirror, QStringLiteral("StudentScores"));
    // Maps each held UUID to its Students ID; where a UUID appears twice, the ID read last is
    // kept.
    QHash<QString, qint64> held;
    Database::Result rows = mirror.select(QStringLiteral("SELECT ID, TestUuid FROM Students"));
    while (rows.next())
        held.insert(rows.text(QStringLiteral("TestUuid")), rows.integer(QStringLiteral("ID")));
    rows.close();
    // Checked after reading so that a failed read is not taken for an empty table, which would
    // insert every test again.
    if (mirror.error())
        return mirror.problem();

    // Tests the server no longer has go, with their kept scores; tests new
    // to this copy come in, in the server's order.
    QSet<QString> onServer;
    onServer.reserve(tests.size());
    for (const centre::Stored &test : tests)
        onServer.insert(test.uuid);
    Database::Transaction transaction(mirror);
    bool done = transaction.isActive();
    for (auto at = held.cbegin(); done && at != held.cend(); ++at) {
        if (onServer.contains(at.key()))
            continue;
        // Scores are deleted by the same row ID, and only where the table exists.
        done = mirror.execute(QStringLiteral("DELETE FROM Students WHERE ID = ?"), { at.value() })
            && (!scores
                || mirror.execute(QStringLiteral("DELETE FROM StudentScores WHERE StudentID = ?"),
                    { at.value() }));
    }
    // Inserted in the list's order; a test already held is skipped, not updated.
    for (qsizetype i = 0; done && i < tests.size(); ++i) {
        if (held.contains(tests.at(i).uuid))
            continue;
        const TestRecord &r = tests.at(i).record;
        // The record's code goes into Fname and its ending into Lname; StudentKey is worked out
        // from the student's address by student::key.
        done = mirror.insertRecord(QStringLiteral("Students"),
            { { QStringLiteral("Fname"), r.code }, { QStringLiteral("Lname"), r.ending },
                { QStringLiteral("TimeAllowed"), r.timeAllowed },
                { QStringLiteral("PRQuestion"), r.questions },
                { QStringLiteral("PRChoice"), r.choices }, { QStringLiteral("PRTime"), r.times },
                { QStringLiteral("PRAnswer"), r.answers }, { QStringLiteral("section"), r.section },
                { QStringLiteral("diagnostic"), r.diagnostic },
                { QStringLiteral("flagged"), r.flags }, { QStringLiteral("testdate"), r.testDate },
                { QStringLiteral("StudentEmail"), r.student },
                { QStringLiteral("StudentKey"), student::key(r.student) },
                { QStringLiteral("TestUuid"), tests.at(i).uuid } });
    }
    // Commit runs only when every step succeeded; otherwise the transaction rolls back when it
    // goes.
    done = done && transaction.commit();
    return done ? QString() : mirror.problem();
}

} // namespace centremirror
