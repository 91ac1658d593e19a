#pragma once

#include "Fetched.h"
#include "Progress.h"
#include "QuestionBank.h"
#include "ReportStore.h"
#include "Results.h"
#include "ScoreStore.h"
#include "SignInStore.h"
#include "TestStore.h"
#include "TutorStore.h"

#include <QHash>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class Judge;
class SharedConnection;
class StoreConnection;

// The diagnostic program's stores, one per concern, over its one connection.
// Each step is one call that returns what it found and the problem of the
// statement that failed (Database::problem: SQLite's message, then the file's
// full path and, for a fault of the file, what to do); the windows decide what
// the student is told.
struct Stores
{
    explicit Stores(SharedConnection &shared);
    ~Stores();
    Stores(const Stores &) = delete;
    Stores &operator=(const Stores &) = delete;

    // Every step's outcome (the problem of its statement that failed, empty
    // when it worked) goes to `watcher` as well.
    void watch(std::function<void(const QString &problem)> watcher);

private:
    // What the stores share; the windows never see it.
    std::unique_ptr<StoreConnection> mConnection;

public:
    SignInStore signIn { *mConnection };
    QuestionBank bank { *mConnection };
    ScoreStore scores { *mConnection };
    TestStore tests { *mConnection, scores, signIn };
    ReportStore report { *mConnection };
    TutorStore tutor { *mConnection, scores };
};

// The scores of stored tests, judged a slice at a time so that a window keeps
// painting and answering between slices. Each test is judged once, by
// `judge`: the scores kept (ScoreStore) are known at once, the others are
// judged by judge() and kept by keep() slice by slice, so a program ended part
// way keeps what was judged. Scores of tests no longer stored are dropped. On a file
// that cannot be written, or is locked by another program, the tests are
// judged all the same and what could not be kept is judged again at the next
// listing, as is a provisional score (one judged without the answer judge).
class Scoring
{
public:
    Scoring(Stores &stores, const Judge &judge, const QList<TestRecord> &records);

    // Every score known so far, by test ID.
    const QHash<qint64, results::Score> &scores() const { return mScores; }
    // The tests still to be judged, of `total()` listed.
    qsizetype left() const { return mUnjudged.size() - mNext; }
    qsizetype total() const { return mTotal; }
    bool done() const { return left() == 0 && !hasUnkept(); }

    // Judges the next tests until `budget` has passed (at least `minimum` of
    // them, while any are left): the IDs of the tests judged. Their scores
    // are known at once and kept by the next keep().
    QList<qint64> judge(std::chrono::milliseconds budget, qsizetype minimum = 1);
    // Keeps the scores judged since the last keep in one transaction (and
    // drops those of tests no longer stored): the IDs of the tests kept.
    QList<qint64> keep();
    bool hasUnkept() const { return !mUnkept.isEmpty() || !mGone.isEmpty(); }

private:
    Stores &mStores;
    const Judge &mJudge;
    QHash<QString, SectionQuestions> mQuestions;
    QHash<qint64, results::Score> mScores;
    QList<qint64> mUnjudged;
    qsizetype mNext = 0;
    qsizetype mTotal = 0;
    QList<qint64> mGone;
    QList<qint64> mUnkept;
    bool mKeeping = false;
};

// The score of each of the given stored tests, by ID, judged all at once (a
// Scoring run to its end).
QHash<qint64, results::Score> scoresOf(
    Stores &stores, const Judge &judge, const QList<TestRecord> &records);
// Every stored test with its score, for the progress over time.
Fetched<QList<progress::Test>> progressTests(Stores &stores, const Judge &judge);
