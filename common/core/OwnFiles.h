#pragma once

#include <QString>

// Folders and files that hold one user's data: theirs alone. Another user who
// can put a link or a file of their own in such a place can read what the
// program writes there, or have it written into a file of theirs.
namespace ownfiles {

// The login name of user `uid`, or their number when the system has no name
// for them.
QString userName(unsigned uid);

// What keeps the existing file or folder at `path` from holding the user's
// data, naming the path and what to do: it is a symbolic link, belongs to
// another user, or others may change it (all users, or a group that is not
// the user's own private group). Empty when it is the user's own, or when
// nothing is there.
QString refusal(const QString &path);

// Makes the folder `path` with every folder missing above it, each new one
// open to the user alone whatever the process's file mode mask; folders that
// exist are left as they are. Empty, or what went wrong naming the folder.
QString makeFolder(const QString &path);

} // namespace ownfiles
