/*
 * Registers, as this process's default SQLite file layer, a wrapper around the layer that was
 * default before, passing every call through to it. Each file the wrapper opens holds its own
 * sqlite3_file header followed by the real layer's file, and every method reaches the real one by
 * stepping past that header. Writes and syncs of all files share one counter, reset by install(),
 * and the process exits with killedExitCode at the chosen count, before or after that operation.
 * The same shared state lets writes past a byte limit fail with SQLITE_FULL and forces one
 * database path read-only.
 */
#include "FaultVfs.h"

#include <sqlite3.h>

#include <unistd.h>

namespace faultvfs {
namespace {

// The layer that was default when install() first ran; once set it stays set, so later installs
// only move the kill point.
sqlite3_vfs *real = nullptr;
// SQLite keeps this address after registration, so it has to outlive every connection that uses
// it.
sqlite3_vfs wrapper;
// Counting starts at 1, so a killAt of 0 never matches and the wrapper only counts.
int killAt = 0;
Moment killMoment = Moment::Before;
int counted = 0;
// Compared byte for byte with the name SQLite passes to xOpen; empty means no file is forced
// read-only.
QByteArray readOnlyPath;
// Zero means no limit; with 4096, a 1024-byte write at offset 3584 reaches 4608 and is refused.
qint64 diskRoom = 0;

// The real file lives right behind the wrapper's own part.
sqlite3_file *inner(sqlite3_file *file)
{
    // Pointer arithmetic on sqlite3_file steps exactly one header; install() sizes szOsFile to
    // leave room for the real file there.
    return reinterpret_cast<sqlite3_file *>(file + 1);
}

// _exit skips destructors and atexit handlers, so nothing is flushed or closed and the files stay
// as a killed process leaves them.
template<typename Operation> int counting(Operation operation)
{
    const int number = ++counted;
    if (number == killAt && killMoment == Moment::Before)
        _exit(killedExitCode);
    const int rc = operation();
    if (number == killAt && killMoment == Moment::After)
        _exit(killedExitCode);
    return rc;
}

int fileWrite(sqlite3_file *file, const void *data, int amount, sqlite3_int64 offset)
{
    // Tested before counting, so a refused write reaches no file, adds nothing to the count and
    // cannot trigger the kill.
    if (diskRoom > 0 && offset + amount > diskRoom)
        return SQLITE_FULL;
    return counting(
        [&] { return inner(file)->pMethods->xWrite(inner(file), data, amount, offset); });
}

int fileSync(sqlite3_file *file, int flags)
{
    return counting([&] { return inner(file)->pMethods->xSync(inner(file), flags); });
}

// Everything else goes straight to the real file.
int fileClose(sqlite3_file *file)
{
    // Closing is not counted, so only writes and syncs decide where the process ends.
    return inner(file)->pMethods->xClose(inner(file));
}
int fileRead(sqlite3_file *file, void *data, int amount, sqlite3_int64 offset)
{
    return inner(file)->pMethods->xRead(inner(file), data, amount, offset);
}
int fileTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    return inner(file)->pMethods->xTruncate(inner(file), size);
}
int fileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    return inner(file)->pMethods->xFileSize(inner(file), size);
}
int fileLock(sqlite3_file *file, int level)
{
    return inner(file)->pMethods->xLock(inner(file), level);
}
int fileUnlock(sqlite3_file *file, int level)
{
    return inner(file)->pMethods->xUnlock(inner(file), level);
}
int fileCheckReservedLock(sqlite3_file *file, int *reserved)
{
    return inner(file)->pMethods->xCheckReservedLock(inner(file), reserved);
}
int fileControl(sqlite3_file *file, int op, void *argument)
{
    return inner(file)->pMethods->xFileControl(inner(file), op, argument);
}
int fileSectorSize(sqlite3_file *file)
{
    return inner(file)->pMethods->xSectorSize(inner(file));
}
int fileDeviceCharacteristics(sqlite3_file *file)
{
    return inner(file)->pMethods->xDeviceCharacteristics(inner(file));
}
int fileShmMap(sqlite3_file *file, int region, int size, int extend, void volatile **memory)
{
    return inner(file)->pMethods->xShmMap(inner(file), region, size, extend, memory);
}
int fileShmLock(sqlite3_file *file, int offset, int n, int flags)
{
    return inner(file)->pMethods->xShmLock(inner(file), offset, n, flags);
}
void fileShmBarrier(sqlite3_file *file)
{
    inner(file)->pMethods->xShmBarrier(inner(file));
}
int fileShmUnmap(sqlite3_file *file, int deleteFlag)
{
    return inner(file)->pMethods->xShmUnmap(inner(file), deleteFlag);
}
int fileFetch(sqlite3_file *file, sqlite3_int64 offset, int amount, void **pages)
{
    return inner(file)->pMethods->xFetch(inner(file), offset, amount, pages);
}
int fileUnfetch(sqlite3_file *file, sqlite3_int64 offset, void *pages)
{
    return inner(file)->pMethods->xUnfetch(inner(file), offset, pages);
}

// The default (unix) file layer's files are of version 3.
const sqlite3_io_methods fileMethods
    = { 3, fileClose, fileRead, fileWrite, fileTruncate, fileSync, fileSize, fileLock, fileUnlock,
          fileCheckReservedLock, fileControl, fileSectorSize, fileDeviceCharacteristics, fileShmMap,
          fileShmLock, fileShmBarrier, fileShmUnmap, fileFetch, fileUnfetch };

// Journals and other files keep their flags; only the main database opened under exactly
// readOnlyPath loses READWRITE and CREATE.
int vfsOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    if (!readOnlyPath.isEmpty() && (flags & SQLITE_OPEN_MAIN_DB) && name && readOnlyPath == name)
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    // The real layer fills the inner file; the outer methods are chosen only after it returns.
    const int rc = real->xOpen(real, name, inner(file), flags, outFlags);
    // SQLite closes a file whose methods are set, even after a failed open.
    file->pMethods = inner(file)->pMethods ? &fileMethods : nullptr;
    return rc;
}
int vfsRemove(sqlite3_vfs *, const char *name, int syncDirectory)
{
    return real->xDelete(real, name, syncDirectory);
}
int vfsAccess(sqlite3_vfs *, const char *name, int flags, int *result)
{
    return real->xAccess(real, name, flags, result);
}
int vfsFullPathname(sqlite3_vfs *, const char *name, int size, char *out)
{
    return real->xFullPathname(real, name, size, out);
}
void *vfsDlOpen(sqlite3_vfs *, const char *name)
{
    return real->xDlOpen(real, name);
}
void vfsDlError(sqlite3_vfs *, int size, char *message)
{
    real->xDlError(real, size, message);
}
void (*vfsDlSym(sqlite3_vfs *, void *library, const char *symbol))(void)
{
    return real->xDlSym(real, library, symbol);
}
void vfsDlClose(sqlite3_vfs *, void *library)
{
    real->xDlClose(real, library);
}
int vfsRandomness(sqlite3_vfs *, int size, char *out)
{
    return real->xRandomness(real, size, out);
}
int vfsSleep(sqlite3_vfs *, int microseconds)
{
    return real->xSleep(real, microseconds);
}
int vfsCurrentTime(sqlite3_vfs *, double *now)
{
    return real->xCurrentTime(real, now);
}
int vfsLastError(sqlite3_vfs *, int size, char *message)
{
    return real->xGetLastError(real, size, message);
}
int vfsCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *now)
{
    return real->xCurrentTimeInt64(real, now);
}

} // namespace

// Every call moves the kill point and restarts the count, even when the wrapper is already
// registered.
void install(int at, Moment moment)
{
    killAt = at;
    killMoment = moment;
    counted = 0;
    if (real)
        return;
    // A null name asks SQLite for its current default layer.
    real = sqlite3_vfs_find(nullptr);
    // Version 2 ends at xCurrentTimeInt64, so the system-call hooks stay null; szOsFile covers the
    // header plus the real file.
    wrapper = { .iVersion = 2,
        .szOsFile = int(sizeof(sqlite3_file)) + real->szOsFile,
        .mxPathname = real->mxPathname,
        .pNext = nullptr,
        .zName = "fault",
        .pAppData = nullptr,
        .xOpen = vfsOpen,
        .xDelete = vfsRemove,
        .xAccess = vfsAccess,
        .xFullPathname = vfsFullPathname,
        .xDlOpen = vfsDlOpen,
        .xDlError = vfsDlError,
        .xDlSym = vfsDlSym,
        .xDlClose = vfsDlClose,
        .xRandomness = vfsRandomness,
        .xSleep = vfsSleep,
        .xCurrentTime = vfsCurrentTime,
        .xGetLastError = vfsLastError,
        .xCurrentTimeInt64 = vfsCurrentTimeInt64,
        .xSetSystemCall = nullptr,
        .xGetSystemCall = nullptr,
        .xNextSystemCall = nullptr };
    // The second argument 1 makes it the default for connections opened afterwards without a named
    // layer.
    sqlite3_vfs_register(&wrapper, 1);
}

// Includes the operation that would have ended the process only when Moment::After ran it.
int operations()
{
    return counted;
}

void limitDisk(qint64 bytes)
{
    // Counting only, with the counter reset; an already installed wrapper keeps its kill point and
    // count.
    if (!real)
        install(0, Moment::Before);
    // Compared with offsets inside each file, so every file gets the same room rather than sharing
    // it.
    diskRoom = bytes;
}

void makeReadOnly(const QByteArray &path)
{
    if (!real)
        install(0, Moment::Before);
    readOnlyPath = path;
}

} // namespace faultvfs
