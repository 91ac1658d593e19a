#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

// One practice program per user. The first one started listens on a local
// socket whose name is the user's own; a later start hands its problem (or
// nothing, to bring the running one forward) to it and ends.
class SingleProgram : public QObject
{
    Q_OBJECT
public:
    // The socket's name for the user running the program from its folder
    // (empty: this program's).
    static QString userSocketName(const QString &programFolder = {});
    explicit SingleProgram(QString socketName = userSocketName(), QObject *parent = nullptr);
    ~SingleProgram() override;

    // Hands `probeId` (empty: only "come forward") to a running program;
    // false when none answers.
    bool handOver(const QString &probeId) const;
    // Becomes the running program; false (with the reason in error()) when
    // the socket cannot be made.
    bool listen();
    QString error() const { return mError; }

    // Whether `probeId` has the form of a problem type ("FR1204"): only
    // such a text is ever acted on, from the command line or a socket.
    static bool isProblemType(const QString &probeId);

signals:
    // A later start asked for `probeId` (empty: only to come forward).
    void asked(const QString &probeId);

private:
    QString mName;
    QLocalServer *mServer = nullptr;
    QString mError;
};
