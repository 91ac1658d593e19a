#include "CentreMirror.h"

#include "Database.h"
#include "Outbox.h"
#include "Student.h"
#include "TestStore.h"

#include <QFile>

namespace centremirror {

QString build(Database &program, const QString &mirrorPath, const QList<centre::Stored> &tests)
{
    QFile::remove(mirrorPath);
    // A whole, consistent copy of the open database, whatever else is open.
    if (!program.execute(QStringLiteral("VACUUM INTO ?"), { mirrorPath }))
        return program.problem();
    Database mirror(mirrorPath);
    if (!mirror.connect() || !TestStore::studentColumns(mirror) || !outbox::tables(mirror))
        return mirror.problem();
    Database::Result scores = mirror.select(
        QStringLiteral("SELECT count(*) AS Found FROM sqlite_master WHERE name = 'StudentScores'"));
    const bool hasScores = scores.next() && scores.integer(QStringLiteral("Found")) > 0;
    scores.close();
    Database::Transaction transaction(mirror);
    bool done = transaction.isActive() && mirror.execute(QStringLiteral("DELETE FROM Students"))
        && mirror.execute(QStringLiteral("DELETE FROM ResultsOutbox"))
        && (!hasScores || mirror.execute(QStringLiteral("DELETE FROM StudentScores")));
    for (qsizetype i = 0; done && i < tests.size(); ++i) {
        const TestRecord &r = tests.at(i).record;
        done = mirror.insertRecord(QStringLiteral("Students"),
            { { QStringLiteral("ID"), r.id }, { QStringLiteral("Fname"), r.code },
                { QStringLiteral("Lname"), r.ending },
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
    done = done && transaction.commit();
    return done ? QString() : mirror.problem();
}

} // namespace centremirror
