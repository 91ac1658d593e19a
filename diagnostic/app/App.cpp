#include "App.h"

App::App(DesktopServices &services, QString programFolder)
    : AppBase(services, std::move(programFolder))
    , DB(this->programFolder(), databaseName)
{
}
