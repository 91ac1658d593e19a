/*
 * Forwards each connection question to the shared connection it was built on, and passes every
 * step's outcome to the watcher, when one is set, before returning it unchanged.
 */
#include "StoreConnection.h"

#include "SharedConnection.h"

StoreConnection::StoreConnection(SharedConnection &shared)
    : mShared(shared)
{
}

Database &StoreConnection::db()
{
    return mShared.db();
}

QString StoreConnection::filePath() const
{
    return mShared.filePath();
}

bool StoreConnection::fileExists() const
{
    return mShared.fileExists();
}

int StoreConnection::busyTimeout() const
{
    return mShared.busyTimeout();
}

QString StoreConnection::outcome(Database &connection)
{
    return outcome(connection.problem());
}

QString StoreConnection::outcome(const QString &problem)
{
    if (mWatcher)
        mWatcher(problem);
    return problem;
}
