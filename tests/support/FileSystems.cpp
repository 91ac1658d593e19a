/*
 * Gives tests a read-only folder or a small disk, choosing the means by whether the process runs
 * as root. As root, ReadOnlyFolder bind-mounts the folder onto itself and remounts that view
 * read-only, which binds root too; otherwise it clears write bits, which only bind other users.
 * SmallDisk mounts a size-limited tmpfs only as root and otherwise does nothing. Each destructor
 * undoes what its constructor set up.
 */
#include "FileSystems.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <sys/mount.h>
#include <unistd.h>

namespace {

// Every write bit is cleared, but restoring gives back only owner and user.
constexpr auto writeRights
    = QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;

void setWritable(const QString &path, bool writable)
{
    const auto rights = QFile::permissions(path);
    QFile::setPermissions(
        path, writable ? rights | QFile::WriteOwner | QFile::WriteUser : rights & ~writeRights);
}

} // namespace

bool runAsRoot()
{
    return ::geteuid() == 0;
}

ReadOnlyFolder::ReadOnlyFolder(const QString &path)
    : mPath(path)
{
    const QByteArray name = QFile::encodeName(path);
    if (runAsRoot()) {
        // The bind creates a separate view that can be remounted read-only without touching the
        // folder itself.
        if (::mount(name.constData(), name.constData(), nullptr, MS_BIND, nullptr) != 0)
            qFatal("cannot mount a view of %s", name.constData());
        mMounted = true;
        if (::mount(nullptr, name.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr)
            != 0)
            qFatal("cannot make the view of %s read-only", name.constData());
        return;
    }
    // Only plain files directly inside the folder; subfolders and their contents keep their
    // rights.
    QDirIterator files(path, QDir::Files);
    while (files.hasNext())
        setWritable(files.next(), false);
    // The folder comes last; once it is not writable, entries in it cannot be created or removed.
    setWritable(path, false);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (mMounted) {
        ::umount2(QFile::encodeName(mPath).constData(), MNT_DETACH);
        return;
    }
    setWritable(mPath, true);
    QDirIterator files(mPath, QDir::Files);
    while (files.hasNext())
        setWritable(files.next(), true);
}

SmallDisk::SmallDisk(const QString &path, qint64 bytes)
    : mPath(path)
{
    // Without root nothing is mounted, mMounted stays false, resize() returns false and the
    // destructor does nothing.
    if (!runAsRoot())
        return;
    QDir().mkpath(path);
    const QByteArray options = "mode=0700,size=" + QByteArray::number(bytes);
    mMounted
        = ::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", 0, options.constData())
        == 0;
}

SmallDisk::~SmallDisk()
{
    if (mMounted)
        ::umount2(QFile::encodeName(mPath).constData(), MNT_DETACH);
}

// Changes the size limit of the mounted tmpfs in place; false when nothing is mounted or the
// remount fails.
bool SmallDisk::resize(qint64 bytes)
{
    const QByteArray options = "size=" + QByteArray::number(bytes);
    return mMounted
        && ::mount("tmpfs", QFile::encodeName(mPath).constData(), "tmpfs", MS_REMOUNT,
               options.constData())
        == 0;
}
