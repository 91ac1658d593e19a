/*
 * Holds at most one database connection, made from a folder and file name and replaced at each
 * open.
 */
#include "SharedConnection.h"

#include <QDir>
#include <QFileInfo>

SharedConnection::SharedConnection(QString folder, QString fileName, Database::Access access)
    : mFolder(std::move(folder))
    , mFileName(std::move(fileName))
    , mAccess(access)
{
}

QString SharedConnection::filePath() const
{
    return QDir(mFolder).filePath(mFileName);
}

bool SharedConnection::fileExists() const
{
    return QFileInfo(filePath()).isFile();
}

Database &SharedConnection::open()
{
    return openFile(filePath());
}

Database &SharedConnection::openFile(const QString &path)
{
    // The new connection takes the busy timeout as it is now. Replacing the pointer destroys the
    // previous connection, so references that earlier opens returned no longer refer to a live
    // object.
    mDb = std::make_unique<Database>(path, mAccess, mBusyTimeoutMs);
    mDb->connect();
    return *mDb;
}

Database &SharedConnection::db()
{
    if (!mDb)
        return mNoConnection;
    // Reconnects in place, so the same object comes back.
    if (mDb->openFailed())
        mDb->connect();
    return *mDb;
}

void SharedConnection::close()
{
    if (mDb)
        mDb->close();
}
