#include "App.h"

#include "DesktopServices.h"

#include <QDir>

App::App(DesktopServices &services, QString programFolder)
    : AppBase(services, std::move(programFolder))
    , DB(this->programFolder(), databaseName)
{
    DB.setBusyTimeout(SharedConnection::programBusyTimeoutMs);
}

void App::tell(QWidget *window, const QString &problem, const QString &prefix)
{
    if (mStore.isNews(problem))
        services().message(window, prefix + problem);
}

bool App::takeDatabaseLock()
{
    mDatabaseLock = DatabaseLock::take(DB.filePath());
    if (mDatabaseLock->outcome() != DatabaseLock::Outcome::HeldElsewhere)
        return true;
    services().message(nullptr,
        QStringLiteral("The diagnostic program is already open for this database:\n%1\n"
                       "Use the program that is open, or close it, then start this one again.")
            .arg(QDir::toNativeSeparators(DB.filePath())));
    return false;
}
