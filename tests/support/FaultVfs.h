#pragma once

#include <QByteArray>
#include <QFile>

// A wrapper of SQLite's default file layer that counts every write and sync
// reaching a database or journal file and ends the process at a chosen one:
// the program killed in the middle of a commit, at any step of it. Meant for
// a forked child; the parent then opens the file as the program would.
namespace faultvfs {

// Whether the chosen write or sync has reached the file when the process ends.
enum class Moment { Before, After };

// The exit code of a process ended by the wrapper.
inline constexpr int killedExitCode = 86;

// Makes the wrapper the default file layer of this process. The `at`-th write
// or sync from now on (counting from 1) ends the process, before or after it
// reaches the file; with `at` 0 it only counts.
void install(int at, Moment moment);

// The writes and syncs counted since install().
int operations();

// Opens the database file at `path` (its full path) read-only for every
// connection this process makes to it from now on, as the system does for a
// file the user may not write, whoever runs the tests; an empty path ends it.
// Installs the wrapper (counting only) when it is not yet installed.
void makeReadOnly(const QByteArray &path);

// A disk with room for `bytes` in each file from now on: a write reaching past
// it fails as on a full disk (SQLITE_FULL), with nothing written; 0 gives the
// room back. Installs the wrapper (counting only) when it is not yet installed.
void limitDisk(qint64 bytes);

// A database file read-only for as long as the object lives.
class ReadOnlyDatabase
{
public:
    explicit ReadOnlyDatabase(const QString &path) { makeReadOnly(QFile::encodeName(path)); }
    ~ReadOnlyDatabase() { makeReadOnly({}); }
    ReadOnlyDatabase(const ReadOnlyDatabase &) = delete;
    ReadOnlyDatabase &operator=(const ReadOnlyDatabase &) = delete;
};

} // namespace faultvfs
