/*
 * Drives a throwaway PostgreSQL cluster through its command-line programs. The constructor picks
 * the newest installed server binaries and, under root, an unprivileged user. start() runs initdb
 * once on the temporary folder's data subfolder and then calls restart(), which launches pg_ctl
 * with a socket-only configuration. Every program goes through run(), which merges its output,
 * enforces a timeout and stores the failure text in mProblem, so callers read problem() after a
 * false return. psql(), psqlFile() and value() connect through conninfo(), whose host is the
 * temporary folder, so libpq uses the Unix socket there.
 */
#include "PgServer.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

#include <algorithm>

namespace {

// The user a server started by root runs as: PostgreSQL refuses to run as
// root. `nobody` exists on every Debian system.
const QString unprivileged = QStringLiteral("nobody");

} // namespace

PgServer::PgServer()
    : mBin(binaries())
{
    // The cluster, the log and the socket go with the temporary folder; the destructor body stops
    // the server before the member is destroyed.
    mDir.setAutoRemove(true);
    // Effective user 0 is root; only then is mUser set, and run() then wraps the server programs
    // in runuser.
    if (geteuid() == 0)
        mUser = unprivileged;
}

PgServer::~PgServer()
{
    // mRunning keeps a never-started or already-stopped server from being stopped again.
    if (mRunning)
        stop();
}

QString PgServer::binaries()
{
    QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QStringList found = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // A numeric collator orders versions by value: folders 9.6, 13 and 16 sort as 9.6, 13, 16
    // rather than as the text order 13, 16, 9.6, and the loop below walks from the end.
    QCollator numeric;
    numeric.setNumericMode(true);
    std::sort(found.begin(), found.end(), numeric);
    for (auto version = found.crbegin(); version != found.crend(); ++version) {
        const QString bin = versions.filePath(*version + QStringLiteral("/bin"));
        // A version counts only when both initdb and pg_ctl are executable; psql is not checked.
        if (QFileInfo(bin + QStringLiteral("/initdb")).isExecutable()
            && QFileInfo(bin + QStringLiteral("/pg_ctl")).isExecutable())
            return bin;
    }
    // Empty when nothing qualifies; start() turns this into its problem text.
    return {};
}

QString PgServer::dataFolder() const
{
    return mDir.filePath(QStringLiteral("data"));
}

bool PgServer::run(
    const QString &program, const QStringList &arguments, QString *output, int timeoutMs) const
{
    QProcess process;
    // With merged channels, readAll() returns stdout and stderr together, for both the output and
    // the failure text.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(mDir.path());
    const QString path = QDir(mBin).filePath(program);
    // psql runs as the test's own user even under root; only initdb and pg_ctl go through runuser,
    // so the server processes run as mUser.
    if (mUser.isEmpty() || program == QLatin1String("psql")) {
        process.start(path, arguments);
    } else {
        process.start(QStringLiteral("runuser"),
            QStringList { QStringLiteral("-u"), mUser, QStringLiteral("--"), path } + arguments);
    }
    // A program that fails to start, runs past timeoutMs, crashes or exits non-zero counts as
    // failed; the output read so far is still handed back.
    const bool finished = process.waitForFinished(timeoutMs);
    const QString said = QString::fromLocal8Bit(process.readAll());
    if (output)
        *output = said;
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // The failure text names the program and carries its own output, so problem() shows
        // initdb's or pg_ctl's complaint.
        const_cast<PgServer *>(this)->mProblem = program + QStringLiteral(" failed: ")
            + process.errorString() + QLatin1Char('\n') + said;
        return false;
    }
    return true;
}

bool PgServer::start()
{
    if (mBin.isEmpty()) {
        mProblem = QStringLiteral("no PostgreSQL server programs under /usr/lib/postgresql");
        return false;
    }
    if (!mDir.isValid()) {
        mProblem = QStringLiteral("no temporary folder");
        return false;
    }
    if (!mUser.isEmpty()) {
        // The cluster's folder belongs to the user the server runs as, and
        // only to it.
        QProcess::execute(QStringLiteral("chown"), { mUser, mDir.path() });
    }
    // initdb runs only when the data folder is absent, so a second start() reuses the cluster. Its
    // superuser is centre, with trust authentication, UTF8 encoding and the C.UTF-8 locale, and
    // --no-sync skips flushing the new files.
    if (!QFileInfo::exists(dataFolder())
        && !run(QStringLiteral("initdb"),
            { QStringLiteral("-D"), dataFolder(), QStringLiteral("-U"), QStringLiteral("centre"),
                QStringLiteral("--auth=trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                QStringLiteral("--no-sync"), QStringLiteral("--locale=C.UTF-8") }))
        return false;
    return restart();
}

bool PgServer::restart()
{
    // Unix socket in the test's folder only.
    const QString options
        = QStringLiteral("-c listen_addresses='' -k %1 -c fsync=%2 "
                         "-c max_connections=200")
              .arg(mDir.path(), mDurable ? QStringLiteral("on") : QStringLiteral("off"));
    // -w makes pg_ctl wait until the server is up before returning. mDurable is read only here, so
    // setDurable() takes effect at the next start or restart.
    mRunning = run(QStringLiteral("pg_ctl"),
        { QStringLiteral("-D"), dataFolder(), QStringLiteral("-w"), QStringLiteral("-l"),
            mDir.filePath(QStringLiteral("server.log")), QStringLiteral("-o"), options,
            QStringLiteral("start") });
    return mRunning;
}

bool PgServer::stop()
{
    // Immediate mode ends the server without a clean shutdown, so the next start recovers as it
    // would after a crash.
    const bool stopped = run(QStringLiteral("pg_ctl"),
        { QStringLiteral("-D"), dataFolder(), QStringLiteral("-w"), QStringLiteral("-m"),
            QStringLiteral("immediate"), QStringLiteral("stop") });
    // mRunning drops only when pg_ctl succeeded; after a failed stop it stays set, and the
    // destructor tries again.
    mRunning = mRunning && !stopped;
    return stopped;
}

QString PgServer::conninfo(const QString &user, const QString &name) const
{
    // A host given as a folder path makes libpq connect through the Unix socket in that folder.
    return QStringLiteral("host=%1 dbname=%2 user=%3 sslmode=disable").arg(mDir.path(), name, user);
}

bool PgServer::psql(
    const QString &sql, QString *output, const QString &user, const QString &name) const
{
    // -X skips any psqlrc, and -q -A -t print unaligned rows without headers, so the output holds
    // bare values. ON_ERROR_STOP turns the first SQL error into a non-zero exit, which run()
    // treats as failure.
    return run(QStringLiteral("psql"),
        { QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"), QStringLiteral("-t"),
            QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"),
            conninfo(user, name), QStringLiteral("-c"), sql },
        output);
}

bool PgServer::psqlFile(const QString &file, QString *output, const QString &name) const
{
    // Unlike psql(), this keeps aligned output with headers and always connects as centre.
    return run(QStringLiteral("psql"),
        { QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
            QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"),
            conninfo(QStringLiteral("centre"), name), QStringLiteral("-f"), file },
        output);
}

QString PgServer::value(const QString &sql, const QString &name) const
{
    QString output;
    // The success flag is dropped: after a failed query the caller gets whatever psql printed,
    // trimmed.
    psql(sql, &output, QStringLiteral("centre"), name);
    return output.trimmed();
}
