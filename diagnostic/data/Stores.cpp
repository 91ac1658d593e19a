#include "Stores.h"

#include "Judge.h"
#include "StoreConnection.h"

Stores::Stores(SharedConnection &shared)
    : mConnection(std::make_unique<StoreConnection>(shared))
{
}

Stores::~Stores() = default;

void Stores::watch(std::function<void(const QString &problem)> watcher)
{
    mConnection->watch(std::move(watcher));
}

QHash<qint64, results::Score> scoresOf(
    Stores &stores, const Judge &judge, const QList<TestRecord> &records)
{
    QList<qint64> ids;
    ids.reserve(records.size());
    for (const TestRecord &record : records)
        ids << record.id;
    const std::optional<QHash<qint64, results::Score>> kept = stores.scores.kept(ids);

    QHash<qint64, results::Score> found;
    found.reserve(records.size());
    QList<qint64> unjudged;
    for (const TestRecord &record : records) {
        if (kept) {
            if (const auto score = kept->constFind(record.id); score != kept->cend()) {
                found.insert(record.id, *score);
                continue;
            }
        }
        unjudged << record.id;
    }
    // Written only when something changed, so an ordinary listing takes no
    // write lock and waits for nobody. The records may be one student's: a
    // kept score goes only with its test, not because another student's
    // list left it out.
    QList<qint64> gone;
    if (kept)
        gone = stores.scores.orphaned();
    if (gone.isEmpty() && unjudged.isEmpty())
        return found;

    const QHash<QString, SectionQuestions> questions
        = unjudged.isEmpty() ? decltype(questions) {} : stores.bank.everySection();
    QList<std::pair<qint64, results::Score>> judged;
    for (const qint64 id : unjudged) {
        // The list reads no answers: a test is read whole once, to be judged.
        const std::optional<TestRecord> record = stores.tests.record(id).value;
        if (!record)
            continue;
        const results::Score score = results::score(
            results::marks(judge, *record, questions.value(record->code.toUpper())), judge);
        found.insert(record->id, score);
        // A provisional score is shown, marked, and judged again next time.
        if (!score.provisional)
            judged.append({ record->id, score });
    }
    if (kept && (!gone.isEmpty() || !judged.isEmpty()))
        stores.scores.update(gone, judged);
    return found;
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
