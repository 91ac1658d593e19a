#pragma once

#include "Results.h"

#include <QHash>
#include <QList>

#include <optional>
#include <utility>

class StoreConnection;

// The kept scores of stored tests (table StudentScores, beside Students, made
// when the file has none, so an older file works as it is).
class ScoreStore
{
public:
    explicit ScoreStore(StoreConnection &connection);

    // Every kept score by test ID; none when the table can neither be found
    // nor made (a file that cannot be written, locked by another program).
    std::optional<QHash<qint64, results::Score>> kept();
    // The same for the tests with the given IDs only: one student's list
    // among thousands of tests reads its own scores.
    std::optional<QHash<qint64, results::Score>> kept(const QList<qint64> &ids);
    // Whether the table is there and its scores are of the current marking
    // rules (those of earlier ones are dropped first, once); false when the
    // file can take neither.
    bool current();
    // Drops the scores of tests no longer stored and keeps the new ones, in one
    // transaction; false when the file did not take them (they are judged
    // again next time).
    bool update(const QList<qint64> &gone, const QList<std::pair<qint64, results::Score>> &judged);
    // The tests whose scores are kept but which are no longer stored: none to
    // look for while no more scores are kept than tests are stored.
    QList<qint64> orphaned();
    // Drops one test's kept score; a file that never kept one has nothing to drop.
    void forget(qint64 id);

private:
    StoreConnection &mConnection;
};
