#include "SingleProgram.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>

#include <unistd.h>

namespace {
constexpr int waitMs = 1000;
// "problem FR1204\n", or "problem \n" to come forward.
const QByteArray verb = QByteArrayLiteral("problem ");
constexpr qsizetype longestMessage = 64;
} // namespace

QString SingleProgram::userSocketName(const QString &programFolder)
{
    // One per user and per copy of the programs: the diagnostic program
    // starts the practice program beside it, and two copies (an installed
    // one, a portable one) keep their own attempts apart.
    const QByteArray folder = QFile::encodeName(
        programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder);
    return QStringLiteral("corvanta-practice-%1-%2")
        .arg(::getuid())
        .arg(QString::fromLatin1(
            QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(12)));
}

SingleProgram::SingleProgram(QString socketName, QObject *parent)
    : QObject(parent)
    , mName(std::move(socketName))
{
}

SingleProgram::~SingleProgram() = default;

bool SingleProgram::isProblemType(const QString &probeId)
{
    static const QRegularExpression form(QStringLiteral("^[A-Za-z]{2}[0-9]{2,6}$"));
    return form.match(probeId).hasMatch();
}

bool SingleProgram::handOver(const QString &probeId) const
{
    QLocalSocket socket;
    socket.connectToServer(mName);
    if (!socket.waitForConnected(waitMs))
        return false;
    socket.write(verb + probeId.toLatin1() + '\n');
    if (!socket.waitForBytesWritten(waitMs))
        return false;
    // The running program closes its end once it has read the line.
    socket.waitForDisconnected(waitMs);
    return true;
}

bool SingleProgram::listen()
{
    mServer = new QLocalServer(this);
    // The socket is the user's alone.
    mServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!mServer->listen(mName)) {
        // A socket left by a program that ended without closing it: nobody
        // answers on it, so it is taken over.
        QLocalServer::removeServer(mName);
        if (!mServer->listen(mName)) {
            mError = mServer->errorString();
            return false;
        }
    }
    connect(mServer, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = mServer->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine()) {
                    if (socket->bytesAvailable() > longestMessage)
                        socket->abort();
                    return;
                }
                const QByteArray line = socket->readLine(longestMessage + 1).trimmed();
                socket->disconnectFromServer();
                if (!line.startsWith(verb.trimmed()))
                    return;
                const QString probe = QString::fromLatin1(line.mid(verb.size() - 1)).trimmed();
                if (probe.isEmpty() || isProblemType(probe))
                    emit asked(probe);
            });
        }
    });
    return true;
}
