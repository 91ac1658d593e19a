/*
 * Keeps the student's checked answers in a database file of the program's own and reads them back.
 * open makes the folder and the table when they are missing, and both record and attempts call it
 * first, so the connection is opened once and then kept in mDb. record writes an attempt and its
 * outbox row in one transaction. Verdicts are stored as the words in verdictNames, and times as
 * text in one fixed format used both to write and to parse.
 */
#include "Attempts.h"

#include "Database.h"
#include "Outbox.h"
#include "OwnFiles.h"
#include "Student.h"

#include <QDir>
#include <QJsonObject>

namespace {

// Written by record and parsed by attempts: a change here leaves earlier rows reading back as
// invalid times, because QDateTime::fromString gives an invalid time on a mismatch.
const QString timeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

struct VerdictName
{
    judge::Verdict verdict;
    const char *name;
};
// One table serves both directions: a verdict missing from it is written as an empty text and read
// back as NotJudged.
constexpr VerdictName verdictNames[] = {
    { judge::Verdict::Right, "right" },
    { judge::Verdict::Wrong, "wrong" },
    { judge::Verdict::NotAnswered, "not answered" },
    { judge::Verdict::NotJudged, "not judged" },
};

} // namespace

QString verdictText(judge::Verdict verdict)
{
    for (const VerdictName &v : verdictNames)
        if (v.verdict == verdict)
            return QString::fromLatin1(v.name);
    return {};
}

// Any text not in the table, an empty one included, reads as NotJudged.
judge::Verdict verdictOf(const QString &text)
{
    for (const VerdictName &v : verdictNames)
        if (text == QLatin1String(v.name))
            return v.verdict;
    return judge::Verdict::NotJudged;
}

AttemptStore::AttemptStore(QString folder)
    : mFolder(std::move(folder))
{
}

AttemptStore::~AttemptStore() = default;

QString AttemptStore::filePath() const
{
    return QDir(mFolder).filePath(fileName);
}

QString AttemptStore::open()
{
    // Already connected: nothing to do, so every call after the first costs only this check.
    if (mDb && mDb->isConnected())
        return {};
    // The folder comes first, then ownfiles' refusal of the file itself; either problem is
    // returned before any connection is tried.
    if (QString failed = ownfiles::makeFolder(mFolder); !failed.isEmpty())
        return failed;
    if (QString refused = ownfiles::refusal(filePath()); !refused.isEmpty())
        return refused;
    // A new Database replaces any left behind by an earlier failed open.
    mDb = std::make_unique<Database>(filePath(), Database::Access::OwnData);
    // The Attempts table is made only when it is missing. A failure to connect, to make it or to
    // make the outbox tables closes the connection and returns its problem.
    if (!mDb->connect()
        || !mDb->execute(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS Attempts (ID INTEGER PRIMARY KEY, Student TEXT NOT NULL, "
            "ProbeID TEXT NOT NULL, Seed INTEGER NOT NULL, Answer TEXT NOT NULL, "
            "Verdict TEXT NOT NULL, Try INTEGER NOT NULL, Seconds INTEGER NOT NULL, "
            "CheckedAt TEXT NOT NULL)"))
        || !outbox::tables(*mDb)) {
        const QString problem = mDb->problem();
        mDb->close();
        return problem;
    }
    return {};
}

QString AttemptStore::record(const Attempt &attempt)
{
    if (QString problem = open(); !problem.isEmpty())
        return problem;
    // The attempt and its row in the outbox for a centre's server, together
    // or not at all.
    Database::Transaction transaction(*mDb);
    // One text serves both the row and the outbox entry, so the two agree.
    const QString checkedAt = attempt.at.toString(timeFormat);
    // Each step runs only when the one before it succeeded; when any fails, commit is never
    // reached.
    const bool kept = transaction.isActive()
        && mDb->insertRecord(QStringLiteral("Attempts"),
            { { QStringLiteral("Student"), attempt.student },
                { QStringLiteral("ProbeID"), attempt.probeId },
                { QStringLiteral("Seed"), qint64(attempt.seed) },
                { QStringLiteral("Answer"), attempt.answer },
                { QStringLiteral("Verdict"), verdictText(attempt.verdict) },
                { QStringLiteral("Try"), attempt.tryNumber },
                { QStringLiteral("Seconds"), attempt.seconds },
                { QStringLiteral("CheckedAt"), checkedAt } })
        && outbox::putAttempt(*mDb, outbox::newUuid(), student::key(attempt.student),
            QJsonObject { { QStringLiteral("problem"), attempt.probeId },
                { QStringLiteral("seed"), qint64(attempt.seed) },
                { QStringLiteral("answer"), attempt.answer },
                { QStringLiteral("verdict"), verdictText(attempt.verdict) },
                { QStringLiteral("try"), attempt.tryNumber },
                { QStringLiteral("seconds"), qint64(attempt.seconds) },
                { QStringLiteral("checkedAt"), checkedAt } })
        && transaction.commit();
    // The problem of whichever step failed, as the database reports it.
    return kept ? QString() : mDb->problem();
}

Fetched<QList<Attempt>> AttemptStore::attempts(const QString &student)
{
    if (QString problem = open(); !problem.isEmpty())
        return { {}, problem };
    // ORDER BY ID gives the insert order, oldest first.
    return fetchAll(*mDb, QStringLiteral("SELECT * FROM Attempts WHERE Student = ? ORDER BY ID"),
        { student }, [](const Database::Result &row) {
            Attempt a;
            a.student = row.text(QStringLiteral("Student"));
            a.probeId = row.text(QStringLiteral("ProbeID"));
            // Stored as a 64-bit integer so the whole quint32 range fits, and cut back to quint32
            // here.
            a.seed = quint32(row.integer(QStringLiteral("Seed")));
            a.answer = row.text(QStringLiteral("Answer"));
            a.verdict = verdictOf(row.text(QStringLiteral("Verdict")));
            a.tryNumber = int(row.integer(QStringLiteral("Try")));
            a.seconds = row.integer(QStringLiteral("Seconds"));
            // Parsed with the same format record wrote it in.
            a.at = QDateTime::fromString(row.text(QStringLiteral("CheckedAt")), timeFormat);
            return a;
        });
}
