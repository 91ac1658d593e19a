#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// One program at a time on a database file: a lock file beside the database
// ("CvonlineDB.sqlite.lock"), held for as long as the program runs. A lock
// left by a program that has ended (its process is gone) is taken over; a lock
// is never thought stale for its age alone, since a test can run for hours.
//
// In a folder shared by a group of users (the folder grants its group write
// access) the lock file is given to that group with write access too, so that
// another member can take over a lock that a crash left behind.
class DatabaseLock
{
public:
    enum class Outcome {
        Taken, // this program holds the lock
        HeldElsewhere, // a running program holds it
        // A program that has ended left it, and this user may not take it
        // over: the file is another user's and not open to them.
        LeftBehind,
        Unavailable, // no lock file can be made there (a read-only folder)
    };

    // Takes the lock of the database file at `databasePath`.
    static DatabaseLock take(const QString &databasePath);

    Outcome outcome() const { return mOutcome; }
    // The lock file's full path.
    QString filePath() const { return mFilePath; }
    // For a lock left behind: the user whose program left it (their login
    // name, or their number when the system has no name for them).
    QString owner() const { return mOwner; }

private:
    DatabaseLock(Outcome outcome, QString filePath, std::unique_ptr<QLockFile> file);

    Outcome mOutcome;
    QString mFilePath;
    QString mOwner;
    std::unique_ptr<QLockFile> mFile;
};
