#include "Stores.h"

#include "Judge.h"
#include "StoreConnection.h"

#include <QElapsedTimer>

#include <utility>

Stores::Stores(SharedConnection &shared)
    : mConnection(std::make_unique<StoreConnection>(shared))
{
}

Stores::~Stores() = default;

void Stores::watch(std::function<void(const QString &problem)> watcher)
{
    mConnection->watch(std::move(watcher));
}

Scoring::Scoring(Stores &stores, const Judge &judge, const QList<TestRecord> &records)
    : mStores(stores)
    , mJudge(judge)
    , mTotal(records.size())
{
    // The bank is read at every listing: its version decides whether the
    // kept scores still hold. The records may be one student's: only their
    // own kept scores are read.
    mQuestions = stores.bank.everySection();
    QList<qint64> ids;
    ids.reserve(records.size());
    for (const TestRecord &record : records)
        ids << record.id;
    const std::optional<qint64> userVersion = stores.bank.userVersion();
    const std::optional<QHash<qint64, results::Score>> kept = userVersion
        ? stores.scores.kept(QuestionBank::version(*userVersion, mQuestions), ids)
        : std::nullopt;
    mKeeping = kept.has_value();

    mScores.reserve(records.size());
    for (const TestRecord &record : records) {
        if (kept) {
            if (const auto score = kept->constFind(record.id); score != kept->cend()) {
                mScores.insert(record.id, *score);
                continue;
            }
        }
        mUnjudged << record.id;
    }
    // Written only when something changed, so an ordinary listing takes no
    // write lock and waits for nobody. A kept score goes only with its test,
    // not because another student's list left it out.
    if (kept)
        mGone = stores.scores.orphaned();
}

QList<qint64> Scoring::judge(std::chrono::milliseconds budget, qsizetype minimum)
{
    QElapsedTimer clock;
    clock.start();
    QList<qint64> ids;
    while (mNext < mUnjudged.size() && (ids.size() < minimum || clock.elapsed() < budget.count())) {
        const qint64 id = mUnjudged.at(mNext++);
        // The list reads no answers: a test is read whole once, to be judged.
        const std::optional<TestRecord> record = mStores.tests.record(id).value;
        if (!record)
            continue;
        const results::Score score = results::score(
            results::marks(mJudge, *record, mQuestions.value(record->code.toUpper())));
        mScores.insert(id, score);
        ids << id;
    }
    mUnkept << ids;
    return ids;
}

QList<qint64> Scoring::keep()
{
    QList<std::pair<qint64, results::Score>> judged;
    judged.reserve(mUnkept.size());
    for (const qint64 id : std::as_const(mUnkept)) {
        const results::Score &score = mScores[id];
        // A provisional score is shown, marked, and judged again next time.
        if (!score.provisional)
            judged.append({ id, score });
    }
    if (mKeeping && (!mGone.isEmpty() || !judged.isEmpty()))
        mStores.scores.update(mGone, judged);
    mGone.clear();
    return std::exchange(mUnkept, {});
}

QHash<qint64, results::Score> scoresOf(
    Stores &stores, const Judge &judge, const QList<TestRecord> &records)
{
    Scoring scoring(stores, judge, records);
    scoring.judge(std::chrono::milliseconds::max(), scoring.left());
    scoring.keep();
    return scoring.scores();
}

Fetched<QList<progress::Test>> progressTests(Stores &stores, const Judge &judge)
{
    const Fetched<QList<TestRecord>> records = stores.tests.listed();
    const QHash<qint64, results::Score> found = scoresOf(stores, judge, records.value);
    Fetched<QList<progress::Test>> tests;
    tests.error = records.error;
    for (const TestRecord &record : records.value) {
        if (const auto score = found.constFind(record.id); score != found.cend())
            tests.value << progress::Test { record.code, record.testDate, *score };
    }
    return tests;
}
