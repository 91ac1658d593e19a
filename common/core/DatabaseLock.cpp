#include "DatabaseLock.h"

#include "OwnFiles.h"

#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The lock file can be opened again by its owner (a mask may have left it
// with no rights at all). A folder whose group may write into it is shared by
// that group: the lock file goes to the folder's group, writable by it.
void setRights(const QString &lockPath, const QString &folder)
{
    const QByteArray path = QFile::encodeName(lockPath);
    struct stat folderStatus = {};
    if (::stat(QFile::encodeName(folder).constData(), &folderStatus) != 0
        || !(folderStatus.st_mode & S_IWGRP)
        // Not a member of the folder's group: the lock stays in ours.
        || (::chown(path.constData(), uid_t(-1), folderStatus.st_gid) != 0
            && folderStatus.st_gid != ::getegid())) {
        struct stat status = {};
        if (::stat(path.constData(), &status) == 0)
            ::chmod(path.constData(), (status.st_mode & 0777) | S_IRUSR | S_IWUSR);
        return;
    }
    ::chmod(path.constData(), S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH);
}

// The owner of a lock that a program of this computer left when it ended,
// when the lock is not ours; empty for a lock that is held, ours, or made on
// another computer (whose programs cannot be seen from here).
QString ownerOfLeftLock(const QLockFile &file, const QString &path)
{
    qint64 pid = 0;
    QString host, application;
    if (!file.getLockInfo(&pid, &host, &application) || pid <= 0
        || host != QSysInfo::machineHostName())
        return {};
    if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
        return {};
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || status.st_uid == ::geteuid())
        return {};
    return ownfiles::userName(status.st_uid);
}

} // namespace

DatabaseLock::DatabaseLock(Outcome outcome, QString filePath, std::unique_ptr<QLockFile> file)
    : mOutcome(outcome)
    , mFilePath(std::move(filePath))
    , mFile(std::move(file))
{
}

DatabaseLock DatabaseLock::take(const QString &databasePath)
{
    const QFileInfo database(databasePath);
    const QString path = database.absoluteFilePath() + QStringLiteral(".lock");
    auto file = std::make_unique<QLockFile>(path);
    // Stale only when its program has ended, never by age.
    file->setStaleLockTime(0);
    if (file->tryLock(0)) {
        setRights(path, database.absolutePath());
        return DatabaseLock(Outcome::Taken, path, std::move(file));
    }
    if (file->error() != QLockFile::LockFailedError)
        return DatabaseLock(Outcome::Unavailable, path, nullptr);
    const QString owner = ownerOfLeftLock(*file, path);
    DatabaseLock lock(
        owner.isEmpty() ? Outcome::HeldElsewhere : Outcome::LeftBehind, path, nullptr);
    lock.mOwner = owner;
    return lock;
}
