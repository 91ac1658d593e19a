#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A real PostgreSQL server of the test's own: a cluster made by initdb in a
// temporary folder, listening only on a Unix socket in that folder (no TCP
// port), run as an unprivileged user when the test runs as root, and stopped
// and removed when the object goes. Its superuser is `centre` and local
// connections are trusted, so no password is needed anywhere.
class PgServer
{
public:
    PgServer();
    ~PgServer();
    PgServer(const PgServer &) = delete;
    PgServer &operator=(const PgServer &) = delete;

    // The folder of the server's programs (initdb, pg_ctl, psql) of the
    // newest PostgreSQL installed; empty when there is none.
    static QString binaries();

    // Whether the server syncs its commits to the disk, as a centre's does;
    // off by default: a test's server stands for a machine, not for a disk.
    // Taken by the next start.
    void setDurable(bool durable) { mDurable = durable; }

    // Makes the cluster and starts the server; false with problem() set.
    bool start();
    // Stops the server at once, as a server that goes down does, and starts
    // it again on the same cluster.
    bool stop();
    bool restart();
    QString problem() const { return mProblem; }

    // A libpq connection string to the database `name` as `user`.
    QString conninfo(const QString &user = QStringLiteral("centre"),
        const QString &name = QStringLiteral("postgres")) const;
    // Runs SQL through psql as `user` (stopping at the first error); its
    // output, and whether it succeeded.
    bool psql(const QString &sql, QString *output = nullptr,
        const QString &user = QStringLiteral("centre"),
        const QString &name = QStringLiteral("postgres")) const;
    // A file of SQL through psql, as an administrator runs a script.
    bool psqlFile(const QString &file, QString *output = nullptr,
        const QString &name = QStringLiteral("postgres")) const;
    // The one value a query returns, read as the superuser.
    QString value(const QString &sql, const QString &name = QStringLiteral("postgres")) const;

private:
    bool run(const QString &program, const QStringList &arguments, QString *output = nullptr,
        int timeoutMs = 60000) const;
    QString dataFolder() const;

    QTemporaryDir mDir;
    QString mBin;
    QString mUser; // the system user the server runs as, when the test is root
    bool mRunning = false;
    bool mDurable = false;
    QString mProblem;
};
