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

// The score of each of the given stored tests, by ID. Each test is judged
// once, by `judge`: its score is kept (ScoreStore), scores of tests no longer
// stored are dropped. On a file that cannot be written, or is locked by
// another program, the tests are judged all the same and what could not be
// kept is judged again at the next listing, as is a provisional score (one
// judged without the answer judge).
QHash<qint64, results::Score> scoresOf(
    Stores &stores, const Judge &judge, const QList<TestRecord> &records);
// Every stored test with its score, for the progress over time.
Fetched<QList<progress::Test>> progressTests(Stores &stores, const Judge &judge);
