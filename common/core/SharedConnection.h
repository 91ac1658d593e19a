#pragma once

#include "Database.h"

#include <QString>

#include <memory>

// The program's one shared connection to its database file beside the
// program. A step that opens the database replaces the connection with a new
// one; statements run on whichever connection is held, and on none they fail
// with the reason the last open gave.
class SharedConnection
{
public:
    SharedConnection(
        QString folder, QString fileName, Database::Access access = Database::Access::ReadWrite);

    QString folder() const { return mFolder; }
    QString fileName() const { return mFileName; }
    // The database file's full path.
    QString filePath() const;
    bool fileExists() const;

    // Replaces the connection by a new one on the database file and connects
    // it; check error() of the result for the outcome.
    Database &open();
    // The same on another file, named by its full path.
    Database &openFile(const QString &path);
    // The connection held; with none held, one that never connected, so
    // statements fail and report it. A connection whose open failed (the file
    // was missing, locked or damaged at the time) is opened again first, so
    // the next step that needs the database finds it once it is back.
    Database &db();
    // Whether a connection is held at all, connected or not.
    bool isHeld() const { return static_cast<bool>(mDb); }
    // Closes the held connection, leaving it in place.
    void close();
    // Lets go of the connection altogether.
    void drop() { mDb.reset(); }

    // How long statements wait for another program's lock; taken by the next
    // open. Each program sets it once, to programBusyTimeoutMs.
    void setBusyTimeout(int milliseconds) { mBusyTimeoutMs = milliseconds; }
    // The programs' wait: a lock held by another program is reported after a
    // brief wait instead of freezing the window for seconds per statement.
    static constexpr int programBusyTimeoutMs = 300;
    int busyTimeout() const { return mBusyTimeoutMs; }

private:
    QString mFolder;
    QString mFileName;
    Database::Access mAccess;
    int mBusyTimeoutMs = Database::defaultBusyTimeoutMs;
    std::unique_ptr<Database> mDb;
    Database mNoConnection { QString() };
};
