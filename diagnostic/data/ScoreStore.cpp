#include "ScoreStore.h"

#include "Database.h"
#include "Judge.h"
#include "StoreConnection.h"

ScoreStore::ScoreStore(StoreConnection &connection)
    : mConnection(connection)
{
}

bool ScoreStore::current()
{
    Database &connection = mConnection.db();
    if (!connection.execute(
            QStringLiteral("CREATE TABLE IF NOT EXISTS StudentScores (StudentID INTEGER PRIMARY "
                           "KEY, RightAnswers INTEGER NOT NULL, Questions INTEGER NOT NULL)"))
        || !connection.execute(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS StudentScoresMarking (Marking INTEGER NOT NULL)")))
        return false;
    // Scores kept under earlier marking rules are dropped, once, so that every
    // test is judged anew under the current ones.
    Database::Result marking
        = connection.select(QStringLiteral("SELECT Marking FROM StudentScoresMarking"));
    const bool current
        = marking.next() && marking.integer(QStringLiteral("Marking")) == judge::marking;
    marking.close();
    if (current)
        return true;
    Database::Transaction transaction(connection);
    return transaction.isActive() && connection.execute(QStringLiteral("DELETE FROM StudentScores"))
        && connection.execute(QStringLiteral("DELETE FROM StudentScoresMarking"))
        && connection.execute(
            QStringLiteral("INSERT INTO StudentScoresMarking (Marking) VALUES (?)"),
            { judge::marking })
        && transaction.commit();
}

namespace {

std::optional<QHash<qint64, results::Score>> keptWhere(
    Database &connection, const QString &sql, const QVariantList &values)
{
    QHash<qint64, results::Score> scores;
    Database::Result result = connection.select(sql, values);
    while (result.next()) {
        scores.insert(result.integer(QStringLiteral("StudentID")),
            { result.integer(QStringLiteral("RightAnswers")),
                result.integer(QStringLiteral("Questions")) });
    }
    return scores;
}

} // namespace

std::optional<QHash<qint64, results::Score>> ScoreStore::kept()
{
    if (!current())
        return std::nullopt;
    return keptWhere(mConnection.db(),
        QStringLiteral("SELECT StudentID, RightAnswers, Questions FROM StudentScores"), {});
}

std::optional<QHash<qint64, results::Score>> ScoreStore::kept(const QList<qint64> &ids)
{
    if (!current())
        return std::nullopt;
    // The IDs travel as one bound JSON array.
    QStringList numbers;
    numbers.reserve(ids.size());
    for (const qint64 id : ids)
        numbers << QString::number(id);
    return keptWhere(mConnection.db(),
        QStringLiteral("SELECT StudentID, RightAnswers, Questions FROM StudentScores WHERE "
                       "StudentID IN (SELECT value FROM json_each(?))"),
        { QLatin1Char('[') + numbers.join(QLatin1Char(',')) + QLatin1Char(']') });
}

bool ScoreStore::update(
    const QList<qint64> &gone, const QList<std::pair<qint64, results::Score>> &judged)
{
    Database &connection = mConnection.db();
    Database::Transaction transaction(connection);
    // The first write that fails (a file locked by another program, or one
    // that cannot be written) ends the writing: each further one would wait
    // out the busy timeout again.
    bool keeping = transaction.isActive();
    for (const qint64 id : gone) {
        keeping = keeping
            && connection.execute(
                QStringLiteral("DELETE FROM StudentScores WHERE StudentID = ?"), { id });
    }
    for (const auto &[id, score] : judged) {
        keeping = keeping
            && connection.execute(QStringLiteral("INSERT OR REPLACE INTO StudentScores "
                                                 "(StudentID, RightAnswers, Questions) VALUES "
                                                 "(?, ?, ?)"),
                { id, score.right, score.questions });
    }
    return keeping && transaction.commit();
}

QList<qint64> ScoreStore::orphaned()
{
    Database &connection = mConnection.db();
    QList<qint64> ids;
    Database::Result more = connection.select(
        QStringLiteral("SELECT (SELECT count(*) FROM StudentScores) > (SELECT count(*) FROM "
                       "Students) AS Orphans"));
    if (!more.next() || more.integer(QStringLiteral("Orphans")) == 0)
        return ids;
    more.close();
    Database::Result result = connection.select(
        QStringLiteral("SELECT StudentScores.StudentID FROM StudentScores LEFT JOIN Students ON "
                       "Students.ID = StudentScores.StudentID WHERE Students.ID IS NULL"));
    while (result.next())
        ids << result.integer(QStringLiteral("StudentID"));
    return ids;
}

void ScoreStore::forget(qint64 id)
{
    mConnection.db().execute(
        QStringLiteral("DELETE FROM StudentScores WHERE StudentID = ?"), { id });
}
