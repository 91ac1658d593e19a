#pragma once

#include "AppBase.h"

#include <QSettings>

#include <memory>

// The diagnostic program's application object.
class App : public AppBase
{
public:
    using AppBase::AppBase;

    static inline const QString databaseName = QStringLiteral("CvonlineDB.sqlite");

    bool databaseExists() const { return fileExists(databaseName); }
    // Replaces DB by a new connection on the database file and connects it.
    Database &openDatabase() { return reconnect(databaseName); }

    // The file the program's settings are kept in; empty for the program's
    // usual place for the user. Tests point it at a file of their own.
    QString settingsFile;
    std::unique_ptr<QSettings> settings() const
    {
        if (settingsFile.isEmpty())
            return std::make_unique<QSettings>();
        return std::make_unique<QSettings>(settingsFile, QSettings::IniFormat);
    }
};
