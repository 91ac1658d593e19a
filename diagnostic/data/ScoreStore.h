#pragma once

#include "Results.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

class StoreConnection;

// The kept scores of stored tests (table StudentScores, beside Students, made
// when the file has none, so an older file works as it is). They hold under
// one stamp (table StudentScoresMarking): the marking rules' generation
// (judge::marking) and the question bank's version (QuestionBank::version).
// Scores kept under another stamp are dropped, and the tests judged anew.
class ScoreStore
{
public:
    explicit ScoreStore(StoreConnection &connection);

    // Every kept score by test ID that holds for the bank of version `bank`
    // under today's marking rules; scores kept under another stamp are
    // dropped first and the new stamp written, in one transaction. None when
    // the tables can neither be found nor made nor stamped (a file that cannot
    // be written, locked by another program).
    std::optional<QHash<qint64, results::Score>> kept(const QString &bank);
    // The same for the tests with the given IDs only: one student's list
    // among thousands of tests reads its own scores.
    std::optional<QHash<qint64, results::Score>> kept(
        const QString &bank, const QList<qint64> &ids);
    // Drops the scores of tests no longer stored and keeps the new ones, in one
    // transaction; false when the file did not take them (they are judged
    // again next time).
    bool update(const QList<qint64> &gone, const QList<std::pair<qint64, results::Score>> &judged);
    // Whether the kept scores' tables are there (made when missing); false
    // when the file can take neither.
    bool tables();
    // The tests whose scores are kept but which are no longer stored: none to
    // look for while no more scores are kept than tests are stored.
    QList<qint64> orphaned();
    // Drops one test's kept score; a file that never kept one has nothing to drop.
    void forget(qint64 id);

private:
    // Whether the stamp is that of `bank` under today's marking rules; none
    // when it cannot be read.
    std::optional<bool> stamped(const QString &bank);
    // The same, with another stamp replaced by that of `bank` and its scores
    // dropped: false then; none when the file takes neither.
    std::optional<bool> stampedAnew(const QString &bank);
    // The kept scores of `bank` in the rows `where` selects.
    std::optional<QHash<qint64, results::Score>> keptWhere(
        const QString &bank, const QString &where, const QVariantList &values);

    StoreConnection &mConnection;
};
