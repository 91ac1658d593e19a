#pragma once

#include "AppBase.h"

// The diagnostic program's application object.
class App : public AppBase
{
public:
    using AppBase::AppBase;

    static inline const QString databaseName = QStringLiteral("CvonlineDB.sqlite");

    bool databaseExists() const { return fileExists(databaseName); }
    // Replaces DB by a new connection on the database file and connects it.
    Database &openDatabase() { return reconnect(databaseName); }
};
