#pragma once

#include <QString>

// File systems a test arranges around a folder: what a student's computer
// has and a test folder has not (a folder nobody may write, a disk that is
// nearly full).

// Whether the tests run as the system's administrator, who may write into
// any folder and mount file systems.
bool runAsRoot();

// A folder that cannot be written while the object lives, as a locked USB
// stick or an installed program's folder. The administrator may write into
// any folder, so for them the folder is covered by a read-only view of itself
// (a bind mount); otherwise the write rights of the folder and its files are
// taken away and given back at the end.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

private:
    QString mPath;
    bool mMounted = false;
};

// A small disk of its own (tmpfs), mounted on an empty folder for as long as
// the object lives, open to its owner alone. Needs the administrator: without
// them isMounted() is false, and the test uses a fault-injecting layer.
class SmallDisk
{
public:
    SmallDisk(const QString &path, qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isMounted() const { return mMounted; }
    // Gives the disk `bytes` in all, as a student freeing space does.
    bool resize(qint64 bytes);

private:
    QString mPath;
    bool mMounted = false;
};
