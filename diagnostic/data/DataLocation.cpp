#include "DataLocation.h"

#include "BankUpgrade.h"
#include "OwnFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The data folder and the maker's folder above it: the student's alone. A
// link or another user's folder is refused before anything is made in it.
QString ownFolder(const QString &folder)
{
    const QStringList checked { QFileInfo(folder).absolutePath(), folder };
    for (const QString &path : checked)
        if (QString refused = ownfiles::refusal(path); !refused.isEmpty())
            return refused;
    if (QString failed = ownfiles::makeFolder(folder); !failed.isEmpty())
        return failed;
    for (const QString &path : checked)
        if (QString refused = ownfiles::refusal(path); !refused.isEmpty())
            return refused;
    return {};
}

bool syncFile(const QString &path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Writes the delivered database into `part` and checks it (bankupgrade),
// then syncs it. Why it failed, or empty.
QString writeCopy(const QString &deliveredFile, const QString &part, int version)
{
    if (QString why = bankupgrade::writeCopy(deliveredFile, part, version); !why.isEmpty())
        return why;
    if (!syncFile(part, O_RDONLY))
        return systemError();
    return {};
}

// Copies the delivered file under a temporary name and renames it into place
// once it is whole and on the disk, so an interrupted or short copy never
// leaves a cut-off database under the real name; the next start tries again.
QString copyDelivered(const QString &deliveredFile, const QString &copy, int version)
{
    const QString part = copy + QStringLiteral(".part");
    const QByteArray partName = QFile::encodeName(part);
    // Left by a start that was cut short.
    ::unlink(partName.constData());
    QString why;
    const int fd = ::open(partName.constData(),
        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    // Read and written by the student alone, whatever the file mode mask.
    if (fd < 0 || ::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        why = systemError();
        if (fd >= 0)
            ::close(fd);
    } else {
        ::close(fd);
        why = writeCopy(deliveredFile, part, version);
        if (why.isEmpty()
            && ::rename(partName.constData(), QFile::encodeName(copy).constData()) != 0)
            why = systemError();
    }
    const QString folder = QFileInfo(copy).absolutePath();
    if (why.isEmpty()) {
        // The new name is on the disk only once its folder is.
        syncFile(folder, O_RDONLY | O_DIRECTORY);
        return {};
    }
    ::unlink(partName.constData());
    const qint64 needed = QFileInfo(deliveredFile).size();
    const QString toDo = QStorageInfo(folder).bytesAvailable() < needed
        ? QStringLiteral("The disk that holds it is full: make room on it (the copy needs "
                         "%1 KB), then start the program again.")
              .arg((needed + 1023) / 1024)
        : QStringLiteral("Check that you may write into %1 and that its disk has room, then "
                         "start the program again.")
              .arg(shown(folder));
    return QStringLiteral("Could not make your own copy of the program's database:\n%1\n"
                          "(%2)\n%3 The copy is made again at the next start.")
        .arg(shown(copy), why, toDo);
}

// Takes the lock of `database` for the start; false (with the student told
// why) when another program holds it or an ended one left it to another user.
bool takeLock(DataLocation::Start &start, const QString &database)
{
    auto lock = std::make_shared<DatabaseLock>(DatabaseLock::take(database));
    switch (lock->outcome()) {
    case DatabaseLock::Outcome::Taken:
    case DatabaseLock::Outcome::Unavailable:
        start.lock = std::move(lock);
        return true;
    case DatabaseLock::Outcome::HeldElsewhere:
        start.messages << QStringLiteral(
            "The diagnostic program is already open for this database:\n%1\n"
            "Use the program that is open, or close it, then start this one again.")
                              .arg(shown(database));
        break;
    case DatabaseLock::Outcome::LeftBehind:
        start.messages << QStringLiteral(
            "The diagnostic program of the user %2 ended without letting go of this "
            "database:\n%1\nIts lock file, %3, belongs to %2, so this program may not take "
            "it over. Delete that file, or ask %2 or the computer's administrator to delete "
            "it, then start the program again.")
                              .arg(shown(database), lock->owner(), shown(lock->filePath()));
        break;
    }
    start.canRun = false;
    return false;
}

} // namespace

DataLocation::Start DataLocation::start(
    const QString &name, const QString &programFolder, const Place &studentFolder)
{
    Start start;
    const QFileInfo beside(QDir(programFolder).filePath(name));
    if (!beside.isFile() || (beside.isWritable() && QFileInfo(programFolder).isWritable())) {
        start.folder = programFolder;
        takeLock(start, beside.filePath());
        return start;
    }
    start.folder = studentFolder.folder;
    if (!studentFolder.error.isEmpty()) {
        start.messages << studentFolder.error;
        start.canRun = false;
        return start;
    }
    const QString copy = QDir(studentFolder.folder).filePath(name);
    // The lock beside the copy, before the copy or its questions are touched.
    if (const QString refused = ownFolder(studentFolder.folder); !refused.isEmpty()) {
        start.messages << refused;
        start.canRun = false;
        return start;
    }
    if (!takeLock(start, copy))
        return start;
    const Place copied = studentCopy(beside.filePath(), studentFolder.folder);
    if (!copied.error.isEmpty())
        start.messages << copied.error;
    start.canRun = QFileInfo(copy).isFile() && ownfiles::refusal(copy).isEmpty();
    if (start.canRun && !isInstalled(programFolder)) {
        const QString readOnly = QFileInfo(programFolder).isWritable()
            ? QStringLiteral("The database %1 is read-only").arg(shown(beside.filePath()))
            : QStringLiteral("The folder %1 is read-only").arg(shown(programFolder));
        start.messages.prepend(
            QStringLiteral("%1; your tests are kept in %2.").arg(readOnly, shown(copy)));
    }
    return start;
}

DataLocation::Start DataLocation::start(const QString &name)
{
    return start(name, QCoreApplication::applicationDirPath(),
        studentFolder(qEnvironmentVariable("HOME"), qEnvironmentVariable("XDG_DATA_HOME"),
            QCoreApplication::organizationName() + QLatin1Char('/')
                + QCoreApplication::applicationName()));
}

DataLocation::Place DataLocation::studentFolder(
    const QString &home, const QString &dataHome, const QString &subfolder)
{
    // A relative data home would depend on the folder the program was started from.
    if (QDir::isAbsolutePath(dataHome))
        return { QDir::cleanPath(dataHome + QLatin1Char('/') + subfolder), {} };
    if (QDir::isAbsolutePath(home))
        return { QDir::cleanPath(home + QStringLiteral("/.local/share/") + subfolder), {} };
    const QString missing = home.isEmpty()
        ? QStringLiteral("HOME is not set")
        : QStringLiteral("HOME (%1) is not a full path").arg(home);
    return { {},
        QStringLiteral("There is no folder for your tests: %1, so your home folder is not "
                       "known. Start the program in your own session, or set HOME to your home "
                       "folder (or XDG_DATA_HOME to a full path), then start it again.")
            .arg(missing) };
}

bool DataLocation::isInstalled(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    struct stat status = {};
    struct statvfs disk = {};
    return ::stat(path.constData(), &status) == 0 && status.st_uid != ::geteuid()
        && ::statvfs(path.constData(), &disk) == 0 && !(disk.f_flag & ST_RDONLY);
}

DataLocation::Place DataLocation::studentCopy(
    const QString &deliveredFile, const QString &studentFolder)
{
    Place place { studentFolder, ownFolder(studentFolder) };
    if (!place.error.isEmpty())
        return place;
    const QString copy = QDir(studentFolder).filePath(QFileInfo(deliveredFile).fileName());
    place.error = ownfiles::refusal(copy);
    if (!place.error.isEmpty())
        return place;
    const auto delivered = bankVersion(deliveredFile, &place.error, Opened::ReadOnly);
    if (!delivered)
        return place;
    if (!QFileInfo::exists(copy)) {
        place.error = copyDelivered(deliveredFile, copy, *delivered);
        return place;
    }
    // Any other version, also a negative one, is not the delivered bank.
    const auto own = bankVersion(copy, &place.error);
    if (own && *own != *delivered) {
        const QString problem = bankupgrade::bringQuestions(deliveredFile, copy, *delivered);
        if (!problem.isEmpty())
            place.error = QStringLiteral("Could not bring the questions of %1 into %2: %3. "
                                         "The stored tests are kept.")
                              .arg(deliveredFile, copy, problem);
    }
    return place;
}

std::optional<int> DataLocation::bankVersion(const QString &file, QString *error, Opened opened)
{
    QString problem;
    const std::optional<int> version = bankupgrade::version(file, &problem, opened);
    if (!version && error)
        *error = QStringLiteral("Could not read %1: %2").arg(file, problem);
    return version;
}
