#pragma once

#include <QString>

#include <functional>

class Database;
class SharedConnection;

// The one connection the diagnostic program's stores share, owned by the
// program's application object. A store runs its statements here and turns
// each step's outcome into a value: the problem of the statement that failed
// (Database::problem), empty when it worked. Whoever tells the student about
// problems watches every outcome; the stores never decide what is told.
class StoreConnection
{
public:
    explicit StoreConnection(SharedConnection &shared);

    // The connection held now (SharedConnection::db).
    Database &db();
    // The database file's full path, and whether the file is there.
    QString filePath() const;
    bool fileExists() const;
    // How long a statement waits for another program's lock.
    int busyTimeout() const;

    // The outcome of the step that just ran on `connection`, passed to the
    // watcher as well.
    QString outcome(Database &connection);
    // The same for a step whose outcome is known already.
    QString outcome(const QString &problem);
    using Watcher = std::function<void(const QString &problem)>;
    void watch(Watcher watcher) { mWatcher = std::move(watcher); }

private:
    SharedConnection &mShared;
    Watcher mWatcher;
};
