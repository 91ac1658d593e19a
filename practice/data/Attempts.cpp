#include "Attempts.h"

#include "Database.h"
#include "OwnFiles.h"

#include <QDir>

namespace {

const QString timeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

struct VerdictName
{
    judge::Verdict verdict;
    const char *name;
};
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
    if (mDb && mDb->isConnected())
        return {};
    if (QString failed = ownfiles::makeFolder(mFolder); !failed.isEmpty())
        return failed;
    if (QString refused = ownfiles::refusal(filePath()); !refused.isEmpty())
        return refused;
    mDb = std::make_unique<Database>(filePath(), Database::Access::OwnData);
    if (!mDb->connect()
        || !mDb->execute(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS Attempts (ID INTEGER PRIMARY KEY, Student TEXT NOT NULL, "
            "ProbeID TEXT NOT NULL, Seed INTEGER NOT NULL, Answer TEXT NOT NULL, "
            "Verdict TEXT NOT NULL, Try INTEGER NOT NULL, Seconds INTEGER NOT NULL, "
            "CheckedAt TEXT NOT NULL)"))) {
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
    mDb->insertRecord(QStringLiteral("Attempts"),
        { { QStringLiteral("Student"), attempt.student },
            { QStringLiteral("ProbeID"), attempt.probeId },
            { QStringLiteral("Seed"), qint64(attempt.seed) },
            { QStringLiteral("Answer"), attempt.answer },
            { QStringLiteral("Verdict"), verdictText(attempt.verdict) },
            { QStringLiteral("Try"), attempt.tryNumber },
            { QStringLiteral("Seconds"), attempt.seconds },
            { QStringLiteral("CheckedAt"), attempt.at.toString(timeFormat) } });
    return mDb->problem();
}

Fetched<QList<Attempt>> AttemptStore::attempts(const QString &student)
{
    if (QString problem = open(); !problem.isEmpty())
        return { {}, problem };
    return fetchAll(*mDb, QStringLiteral("SELECT * FROM Attempts WHERE Student = ? ORDER BY ID"),
        { student }, [](const Database::Result &row) {
            Attempt a;
            a.student = row.text(QStringLiteral("Student"));
            a.probeId = row.text(QStringLiteral("ProbeID"));
            a.seed = quint32(row.integer(QStringLiteral("Seed")));
            a.answer = row.text(QStringLiteral("Answer"));
            a.verdict = verdictOf(row.text(QStringLiteral("Verdict")));
            a.tryNumber = int(row.integer(QStringLiteral("Try")));
            a.seconds = row.integer(QStringLiteral("Seconds"));
            a.at = QDateTime::fromString(row.text(QStringLiteral("CheckedAt")), timeFormat);
            return a;
        });
}
