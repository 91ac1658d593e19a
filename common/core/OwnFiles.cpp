/*
 * Checks and makes the places where one user's data is kept. The check goes by the entry itself: a
 * link, another owner, or write rights held by others each refuse it, in that order, with a
 * message the student can act on. Folders are made from the top down with owner-only rights. Write
 * rights through a group count as the user's own only when the group is the user's private group.
 */
#include "OwnFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ownfiles {

QString userName(unsigned uid)
{
    // A missing entry or a missing name falls back to the number, so the result is never empty.
    if (const passwd *entry = ::getpwuid(uid_t(uid)); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(uid);
}

namespace {

// A group of the user alone, as many systems give each user (named after
// them, their primary group, no other member): its write right reaches
// nobody else.
bool isPrivateGroup(gid_t gid)
{
    const passwd *user = ::getpwuid(::geteuid());
    // Only the effective user's primary group can qualify.
    if (!user || !user->pw_name || user->pw_gid != gid)
        return false;
    const QByteArray name(user->pw_name);
    const group *entry = ::getgrgid(gid);
    if (!entry || !entry->gr_name || name != entry->gr_name)
        return false;
    // Every listed member must be the user, and an empty member list also passes.
    for (char **member = entry->gr_mem; member && *member; ++member)
        if (name != *member)
            return false;
    return true;
}

} // namespace

QString refusal(const QString &path)
{
    struct stat status = {};
    // lstat reads the link itself rather than its target. Any failure, including nothing being
    // there, gives no refusal.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    const QString shown = QDir::toNativeSeparators(path);
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("%1 is a link to another place, so your tests could end up in "
                              "another user's file. Delete the link, then start the program "
                              "again.")
            .arg(shown);
    // Owner is checked before rights, so another user's file is refused even if no one else may
    // write to it.
    if (status.st_uid != ::geteuid())
        return QStringLiteral("%1 belongs to the user %2, so that user could read or change "
                              "your tests. Ask the computer's administrator to remove it, then "
                              "start the program again.")
            .arg(shown, userName(status.st_uid));
    // Writing by all users is always refused. Group writing is refused unless the group is the
    // user's private one. The advice names 700 for a folder and 600 for a file.
    if ((status.st_mode & S_IWOTH)
        || ((status.st_mode & S_IWGRP) && !isPrivateGroup(status.st_gid)))
        return QStringLiteral("Other users can change %1, so they could read or change your "
                              "tests. Make it yours alone (chmod %2 %1), then start the program "
                              "again.")
            .arg(shown, S_ISDIR(status.st_mode) ? QStringLiteral("700") : QStringLiteral("600"));
    return {};
}

QString makeFolder(const QString &path)
{
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    // Each folder from the top down; only missing ones are made.
    qsizetype end = 0;
    while (end < absolute.size()) {
        // The search starts after the leading "/" and the root is never made. For "/home/a/tests"
        // it tries "/home", then "/home/a", then the whole path.
        end = absolute.indexOf(QLatin1Char('/'), end + 1);
        if (end < 0)
            end = absolute.size();
        const QByteArray folder = QFile::encodeName(absolute.left(end));
        // An existing folder fails with EEXIST and is passed over. Any other failure stops the
        // walk.
        if (::mkdir(folder.constData(), S_IRWXU) == 0) {
            // The mask may have taken the owner's own rights away.
            if (::chmod(folder.constData(), S_IRWXU) != 0)
                break;
        } else if (errno != EEXIST) {
            break;
        }
    }
    // Success is judged only by the final folder being there. A stop part way reports the errno
    // left by the failing call.
    if (QFileInfo(absolute).isDir())
        return {};
    return QStringLiteral("Could not make the folder %1 for your tests: %2. Check that you may "
                          "write into the folder above it, then start the program again.")
        .arg(QDir::toNativeSeparators(absolute), QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace ownfiles
