#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// One program at a time on a database file: a lock file beside the database
// ("CvonlineDB.sqlite.lock"), held for as long as the program runs. A lock
// left by a program that has ended (its process is gone) is taken over; a lock
// is never thought stale for its age alone, since a test can run for hours.
class DatabaseLock
{
public:
    enum class Outcome {
        Taken, // this program holds the lock
        HeldElsewhere, // a running program holds it
        Unavailable, // no lock file can be made there (a read-only folder)
    };

    // Takes the lock of the database file at `databasePath`.
    static DatabaseLock take(const QString &databasePath);

    Outcome outcome() const { return mOutcome; }
    // The lock file's full path.
    QString filePath() const { return mFilePath; }

private:
    DatabaseLock(Outcome outcome, QString filePath, std::unique_ptr<QLockFile> file);

    Outcome mOutcome;
    QString mFilePath;
    std::unique_ptr<QLockFile> mFile;
};
