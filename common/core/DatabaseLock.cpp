#include "DatabaseLock.h"

#include <QFileInfo>

DatabaseLock::DatabaseLock(Outcome outcome, QString filePath, std::unique_ptr<QLockFile> file)
    : mOutcome(outcome)
    , mFilePath(std::move(filePath))
    , mFile(std::move(file))
{
}

DatabaseLock DatabaseLock::take(const QString &databasePath)
{
    const QString path = QFileInfo(databasePath).absoluteFilePath() + QStringLiteral(".lock");
    auto file = std::make_unique<QLockFile>(path);
    // Stale only when its program has ended, never by age.
    file->setStaleLockTime(0);
    if (file->tryLock(0))
        return DatabaseLock(Outcome::Taken, path, std::move(file));
    const Outcome outcome = file->error() == QLockFile::LockFailedError ? Outcome::HeldElsewhere
                                                                        : Outcome::Unavailable;
    return DatabaseLock(outcome, path, nullptr);
}
