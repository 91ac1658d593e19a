#pragma once

#include "CentreServer.h"
#include "Database.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QThread;
class QTimer;

// Sends a program's outbox to the centre's server over connections of its
// own (the database file's and the server's), oldest first, a batch per
// server transaction. It connects to the server only when something waits,
// and lets go of the connection at the end of each round. A batch leaves the outbox only after the
// server has committed it; a batch the server committed whose removal then failed is sent again
// next time, and the server, storing each UUID once, keeps one.
class CentreSender
{
public:
    // `alsoFrom`: more files whose outbox goes the same way (the practice
    // program's attempts), each sent once it exists.
    CentreSender(QString databasePath, const CentreServer &server, QString conninfo,
        const QStringList &alsoFrom = {});

    struct Outcome
    {
        qsizetype sent = 0; // rows the server committed in this round
        qsizetype waiting = -1; // rows left in the outbox; -1 when unknown
        QString problem; // why the round stopped early, empty when it did not
    };
    // Sends everything waiting, `batch` rows per transaction.
    Outcome sendAll(int batch = 250);

    // Called after each batch has left the outbox, with the rows sent so far.
    std::function<void(qsizetype sent)> afterBatch;

    // The state as the home window shows it: "All results sent", "3 results
    // waiting for the centre's server".
    static QString stateText(qsizetype waiting);

private:
    bool ready(QString *problem);
    // One file's outbox, into `outcome`; whether the round may go on.
    bool sendFrom(Database &file, int batch, Outcome &outcome);

    Database mDatabase;
    std::vector<std::unique_ptr<Database>> mAlso;
    const CentreServer &mServer;
    QString mConninfo;
    std::unique_ptr<CentreConnection> mConnection;
    bool mSchemaReady = false;
};

// What `--check-server` says of the server at `conninfo`: it connects,
// creates or upgrades the schema where the role may, and reads the schema's
// version. `ok` tells whether this program can send there.
QString checkServer(const CentreServer &server, const QString &conninfo, bool *ok);

// The sender on a thread of its own: at start, whenever asked (after each
// save) and every `interval`. The window thread never waits for it: it asks
// with sendSoon() and hears the outcome through changed().
class CentreSending final : public QObject
{
    Q_OBJECT

public:
    CentreSending(QString databasePath, const CentreServer &server, QString conninfo,
        std::chrono::milliseconds interval, const QStringList &alsoFrom = {});
    ~CentreSending() override;

    // Asks for a round as soon as the sender is free; returns at once.
    void sendSoon();
    // The last outcome's state ("All results sent", ...); empty before the
    // first round ended.
    QString text() const { return mText; }
    const CentreSender::Outcome &last() const { return mLast; }
    // How many rounds have ended.
    int rounds() const { return mRounds; }

signals:
    void changed(const QString &text);

private:
    QThread *mThread;
    QObject *mWorker;
    QString mText;
    CentreSender::Outcome mLast;
    int mRounds = 0;
};
