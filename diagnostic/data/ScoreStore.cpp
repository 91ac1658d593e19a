/*
 * Keeps judged test scores in StudentScores under a single stamp row in StudentScoresMarking,
 * which holds the marking generation and the bank version. Every read goes through stampedAnew. It
 * makes the tables if they are missing and checks the stamp. When the stamp differs, it wipes all
 * scores and writes the new stamp in one transaction, so the caller gets an empty map and judges
 * every test again. update() writes the judged scores back in one transaction, and orphaned() and
 * forget() deal with tests removed from Students. Failures come back as nullopt or false, not as
 * problem text.
 */
#include "ScoreStore.h"

#include "Database.h"
#include "Judge.h"
#include "StoreConnection.h"

ScoreStore::ScoreStore(StoreConnection &connection)
    : mConnection(connection)
{
}

std::optional<bool> ScoreStore::stamped(const QString &bank)
{
    Database &connection = mConnection.db();
    // The tables are made on first use; if either cannot be made, there is no answer.
    if (!connection.execute(
            QStringLiteral("CREATE TABLE IF NOT EXISTS StudentScores (StudentID INTEGER PRIMARY "
                           "KEY, RightAnswers INTEGER NOT NULL, Questions INTEGER NOT NULL)"))
        || !connection.execute(
            QStringLiteral("CREATE TABLE IF NOT EXISTS StudentScoresMarking (Marking INTEGER NOT "
                           "NULL, Bank TEXT NOT NULL DEFAULT '')")))
        return std::nullopt;
    // SELECT * is used so that the presence of the Bank column can be tested on the result.
    Database::Result stamp
        = connection.select(QStringLiteral("SELECT * FROM StudentScoresMarking"));
    if (!stamp)
        return std::nullopt;
    // A file kept by an earlier program has the marking alone: it gains the
    // bank's version in place (its scores are judged anew, as of no bank).
    const bool hasBank = stamp.hasColumn(QStringLiteral("Bank"));
    // The stamp is current only when its first row has both today's marking and this bank; a file
    // without a Bank column is never current.
    bool current = stamp.next() && stamp.integer(QStringLiteral("Marking")) == judge::marking
        && hasBank && stamp.text(QStringLiteral("Bank")) == bank;
    // A second stamp row also makes it not current, so a table with two rows is replaced whole.
    current = current && !stamp.next();
    // The read is closed before the same table may be altered below.
    stamp.close();
    // Old rows get the default empty Bank; they were already judged not current, so stampedAnew
    // restamps them.
    if (!hasBank
        && !connection.execute(QStringLiteral(
            "ALTER TABLE StudentScoresMarking ADD COLUMN Bank TEXT NOT NULL DEFAULT ''")))
        return std::nullopt;
    return current;
}

std::optional<bool> ScoreStore::stampedAnew(const QString &bank)
{
    const std::optional<bool> current = stamped(bank);
    // A stamp that could not be read (nullopt), or one that is current (true), passes straight
    // through.
    if (!current || *current)
        return current;
    // Scores of other marking rules or of another bank are not this bank's:
    // all go at once with the new stamp, so a listing cut short never mixes
    // the two.
    Database &connection = mConnection.db();
    Database::Transaction transaction(connection);
    // The && chain stops at the first statement that fails, and the transaction is then never
    // committed, so the scores and the stamp change together or not at all.
    const bool restamped = transaction.isActive()
        && connection.execute(QStringLiteral("DELETE FROM StudentScores"))
        && connection.execute(QStringLiteral("DELETE FROM StudentScoresMarking"))
        && connection.execute(
            QStringLiteral("INSERT INTO StudentScoresMarking (Marking, Bank) VALUES (?, ?)"),
            { judge::marking, bank })
        && transaction.commit();
    if (!restamped)
        return std::nullopt;
    // false tells the caller that nothing is kept now, not that the call failed.
    return false;
}

std::optional<QHash<qint64, results::Score>> ScoreStore::keptWhere(
    const QString &bank, const QString &where, const QVariantList &values)
{
    const std::optional<bool> current = stampedAnew(bank);
    if (!current)
        return std::nullopt;
    QHash<qint64, results::Score> scores;
    // After a restamp the table is empty, so no read is needed.
    if (!*current)
        return scores;
    // `where` is appended to the fixed query as it stands, so it must start with a space or be
    // empty.
    Database::Result result = mConnection.db().select(
        QStringLiteral("SELECT StudentID, RightAnswers, Questions FROM StudentScores") + where,
        values);
    while (result.next()) {
        // Scores read back are never provisional, because only scores judged with the answer judge
        // are written.
        scores.insert(result.integer(QStringLiteral("StudentID")),
            { result.integer(QStringLiteral("RightAnswers")),
                result.integer(QStringLiteral("Questions")) });
    }
    return scores;
}

std::optional<QHash<qint64, results::Score>> ScoreStore::kept(const QString &bank)
{
    // An empty clause with no values selects every row.
    return keptWhere(bank, {}, {});
}

std::optional<QHash<qint64, results::Score>> ScoreStore::kept(
    const QString &bank, const QList<qint64> &ids)
{
    // The IDs travel as one bound JSON array.
    QStringList numbers;
    numbers.reserve(ids.size());
    for (const qint64 id : ids)
        numbers << QString::number(id);
    // Uses SQLite's json_each, so any number of IDs binds as one parameter; for example {4, 17}
    // becomes "[4,17]", and an empty list becomes "[]", which matches no rows.
    return keptWhere(bank, QStringLiteral(" WHERE StudentID IN (SELECT value FROM json_each(?))"),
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
    // Deletes run before the inserts; INSERT OR REPLACE then overwrites any earlier score of the
    // same test.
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
    // Commits only when every write succeeded.
    return keeping && transaction.commit();
}

bool ScoreStore::tables()
{
    // The bank passed here is irrelevant: only whether the tables could be made and the stamp read
    // matters, so the value is discarded.
    return stamped(QString()).has_value();
}

QList<qint64> ScoreStore::orphaned()
{
    Database &connection = mConnection.db();
    QList<qint64> ids;
    // The join below runs only when the scores outnumber the stored tests; for example, 12 scores
    // against 10 tests runs it, and 10 against 12 returns at once.
    Database::Result more = connection.select(
        QStringLiteral("SELECT (SELECT count(*) FROM StudentScores) > (SELECT count(*) FROM "
                       "Students) AS Orphans"));
    // A failed count query also gives an empty list.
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
    // The result is ignored: a missing table or a failed delete leaves nothing to report.
    mConnection.db().execute(
        QStringLiteral("DELETE FROM StudentScores WHERE StudentID = ?"), { id });
}
