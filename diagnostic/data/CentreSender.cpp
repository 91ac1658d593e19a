/*
 * Carries the outbox rows of the program's database and of the extra files to the centre's server,
 * and runs that on a thread of its own. In a round, sendAll visits the files in turn through
 * sendFrom. sendFrom counts the waiting rows and connects and checks the schema through ready()
 * only when there are some. It then fetches up to `batch` rows, sends them and removes their IDs
 * locally, over and over until none remain or a step fails. The connection stays in mConnection
 * across the files of a round and is dropped at its end, while mSchemaReady stays set once the
 * schema matched. CentreSending's worker owns the sender and a timer on the sending thread and
 * passes each Outcome back through a queued call.
 */
#include "CentreSender.h"

#include "Outbox.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QThread>
#include <QTimer>

CentreSender::CentreSender(
    QString databasePath, const CentreServer &server, QString conninfo, const QStringList &alsoFrom)
    : mDatabase(std::move(databasePath))
    , mServer(server)
    , mConninfo(std::move(conninfo))
{
    // The extra files are only opened here; they are connected in sendFrom, once they exist.
    for (const QString &path : alsoFrom)
        mAlso.push_back(std::make_unique<Database>(path, Database::Access::OwnData));
}

// 0 gives "All results sent", 1 the singular, 7 gives "7 results waiting for the centre's server".
QString CentreSender::stateText(qsizetype waiting)
{
    if (waiting == 0)
        return QStringLiteral("All results sent");
    if (waiting == 1)
        return QStringLiteral("1 result waiting for the centre's server");
    return QStringLiteral("%1 results waiting for the centre's server").arg(waiting);
}

bool CentreSender::ready(QString *problem)
{
    // Reconnects when there is no connection yet or it has broken; `problem` must not be null.
    if (!mConnection || !mConnection->isOpen()) {
        mConnection = mServer.connect(mConninfo);
        if (!mConnection->isOpen()) {
            *problem = mConnection->problem();
            return false;
        }
    }
    // Done once per sender: mSchemaReady is not cleared when sendAll drops the connection.
    if (!mSchemaReady) {
        // Made or brought up to date where the role may; a role that may
        // only insert finds it ready or is told the version it found.
        const bool upgraded = mConnection->upgrade(centre::schemaVersion);
        // Taken right after upgrade, before schemaVersion() can replace it. For example, a server
        // at version 1 whose role cannot upgrade gives "…has the schema of version 1; this program
        // needs version 2. " with upgrade's message; trimmed() drops the trailing space when
        // upgrade succeeded.
        const QString why = mConnection->problem();
        const int version = mConnection->schemaVersion();
        if (version != centre::schemaVersion) {
            *problem = version < 0
                ? mConnection->problem()
                : QStringLiteral("The centre's server has the schema of version %1; this "
                                 "program needs version %2. %3")
                      .arg(version)
                      .arg(centre::schemaVersion)
                      .arg(upgraded ? QString() : why)
                      .trimmed();
            return false;
        }
        mSchemaReady = true;
    }
    return true;
}

CentreSender::Outcome CentreSender::sendAll(int batch)
{
    Outcome outcome;
    // Starts at 0 rather than the default -1 so that each file's remaining count can be added to
    // it.
    outcome.waiting = 0;
    bool goOn = sendFrom(mDatabase, batch, outcome);
    for (const auto &file : mAlso) {
        // A file that is not there yet has nothing waiting.
        if (!goOn || !QFileInfo::exists(file->path()))
            continue;
        goOn = sendFrom(*file, batch, outcome);
    }
    // Between rounds a computer holds no connection: a centre of many
    // computers holds only those of the rounds under way.
    mConnection.reset();
    return outcome;
}

bool CentreSender::sendFrom(Database &file, int batch, Outcome &outcome)
{
    // Marks the waiting count as unknown and stops the round.
    const auto unknown = [&outcome](const QString &problem) {
        outcome.problem = problem;
        outcome.waiting = -1;
        return false;
    };
    if (!file.isConnected() && !file.connect())
        return unknown(file.problem());
    if (!outbox::tables(file))
        return unknown(file.problem());
    // Nothing waiting, nothing to connect for: a computer reaches the
    // server only when it has something to send.
    const Fetched<qsizetype> waiting = outbox::count(file);
    // Returns true so the round moves on; a failed count does not stop it here but goes on to
    // connect.
    if (!waiting.failed() && waiting.value == 0)
        return true;
    // Stays false when ready() fails or any step breaks off, which stops the round in sendAll.
    bool sentAll = false;
    if (ready(&outcome.problem)) {
        for (;;) {
            const Fetched<QList<centre::Item>> items = outbox::waiting(file, batch);
            if (items.failed()) {
                outcome.problem = items.error;
                break;
            }
            if (items.value.isEmpty()) {
                sentAll = true;
                break;
            }
            // IDs are removed only after send() returned true, that is, once the server has
            // committed the batch.
            if (!mConnection->send(items.value)) {
                outcome.problem = mConnection->problem();
                break;
            }
            QList<qint64> ids;
            ids.reserve(items.value.size());
            for (const centre::Item &item : items.value)
                ids << item.id;
            if (!outbox::remove(file, ids)) {
                outcome.problem = file.problem();
                break;
            }
            outcome.sent += items.value.size();
            // The count passed on runs across all files of the round.
            if (afterBatch)
                afterBatch(outcome.sent);
        }
    }
    // Counted again whatever happened; once any file's count failed, waiting stays -1, otherwise
    // files with 3 and 0 rows left give 3.
    const Fetched<qsizetype> left = outbox::count(file);
    if (left.failed() || outcome.waiting < 0)
        outcome.waiting = -1;
    else
        outcome.waiting += left.value;
    return sentAll;
}

// The same steps as ready(), but reported in words; `ok` is false unless the version read matches.
QString checkServer(const CentreServer &server, const QString &conninfo, bool *ok)
{
    *ok = false;
    const std::unique_ptr<CentreConnection> connection = server.connect(conninfo);
    if (!connection->isOpen())
        return QStringLiteral("Cannot connect to the centre's server: %1")
            .arg(connection->problem());
    const bool upgraded = connection->upgrade(centre::schemaVersion);
    const QString why = connection->problem();
    const int version = connection->schemaVersion();
    if (version < 0)
        return QStringLiteral("Connected to the centre's server, but cannot read its schema "
                              "version: %1")
            .arg(connection->problem());
    if (version == centre::schemaVersion) {
        *ok = true;
        return QStringLiteral("Connected to the centre's server: schema version %1, as this "
                              "program needs.")
            .arg(version);
    }
    return QStringLiteral("Connected to the centre's server: schema version %1, this program "
                          "needs version %2%3")
        .arg(version)
        .arg(centre::schemaVersion)
        .arg(upgraded ? QStringLiteral(".") : QStringLiteral(" and could not upgrade it: ") + why);
}

namespace {

// The sender and its timer, living on the sending thread.
class SendingWorker final : public QObject
{
public:
    // The sender's connections are made only in sendFrom, so they open on the sending thread after
    // the move.
    SendingWorker(QString databasePath, const CentreServer &server, QString conninfo,
        std::chrono::milliseconds interval, const QStringList &alsoFrom,
        std::function<void(const CentreSender::Outcome &)> report)
        : mSender(std::move(databasePath), server, std::move(conninfo), alsoFrom)
        , mInterval(interval)
        , mReport(std::move(report))
    {
    }

    void started()
    {
        // Made here, on the sending thread, as the timer's child, so it fires there; the first
        // round runs at once rather than after one interval.
        mTimer = new QTimer(this);
        mTimer->setInterval(mInterval);
        connect(mTimer, &QTimer::timeout, this, &SendingWorker::send);
        mTimer->start();
        send();
    }

    void send()
    {
        // Asks that came while a round ran are answered by one more round.
        mReport(mSender.sendAll());
    }

private:
    CentreSender mSender;
    std::chrono::milliseconds mInterval;
    std::function<void(const CentreSender::Outcome &)> mReport;
    QTimer *mTimer = nullptr;
};

} // namespace

CentreSending::CentreSending(QString databasePath, const CentreServer &server, QString conninfo,
    std::chrono::milliseconds interval, const QStringList &alsoFrom)
    : mThread(new QThread(this))
{
    // The report runs on the sending thread; invokeMethod with `this` as context queues it to this
    // object's thread, and `outcome` is captured by value.
    auto *worker = new SendingWorker(std::move(databasePath), server, std::move(conninfo), interval,
        alsoFrom, [this](const CentreSender::Outcome &outcome) {
            QMetaObject::invokeMethod(this, [this, outcome] {
                mLast = outcome;
                ++mRounds;
                // While the outbox cannot be read the state stays as it was.
                if (outcome.waiting >= 0)
                    mText = CentreSender::stateText(outcome.waiting);
                emit changed(mText);
            });
        });
    mWorker = worker;
    worker->moveToThread(mThread);
    connect(mThread, &QThread::started, worker, &SendingWorker::started);
    // The worker, with the sender and timer it owns, is deleted on its own thread when the thread
    // ends.
    connect(mThread, &QThread::finished, worker, &QObject::deleteLater);
    mThread->setObjectName(QStringLiteral("centre sender"));
    mThread->start();
}

CentreSending::~CentreSending()
{
    // Waits until the thread has ended, so no round is still running once this object goes.
    mThread->quit();
    mThread->wait();
}

void CentreSending::sendSoon()
{
    // Queued to the worker's thread, so it runs after any round under way and this call returns at
    // once.
    QMetaObject::invokeMethod(
        mWorker, [worker = static_cast<SendingWorker *>(mWorker)] { worker->send(); });
}
