#include "App.h"

App::App(DesktopServices &services, QString programFolder)
    : AppBase(services, std::move(programFolder))
    , mIntroSound(services, filePath(QStringLiteral("resources/tolvarintro.mp3")))
    , DB(this->programFolder(), databaseName, Database::Access::ReadOnly)
{
    DB.setBusyTimeout(SharedConnection::programBusyTimeoutMs);
}
