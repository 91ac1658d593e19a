#pragma once

#include "RecordingServices.h"
#include "TestSupport.h"

#include <QStringList>

// One program for one test: fresh copies of the delivered databases in a
// temporary folder of its own, the recording desktop services, and the
// program's application object pointed at both. Where the program keeps
// settings, its settings file lies in the folder too, so the user's real
// settings are never touched.
template<typename AppType> struct TestProgram
{
    explicit TestProgram(const QStringList &databases = { QStringLiteral("CvonlineDB.sqlite") })
        : folder(databases)
    {
        if constexpr (requires(AppType & a) { a.settingsFile; })
            app.settingsFile = folder.file(QStringLiteral("settings.ini"));
        // The student's data folders lie in the test's folder too.
        if constexpr (requires(AppType & a) { a.dataFolder; })
            app.dataFolder = folder.file(QStringLiteral("data/practice"));
        if constexpr (requires(AppType & a) { a.diagnosticDataFolder; })
            app.diagnosticDataFolder = folder.file(QStringLiteral("data/diagnostic"));
        if constexpr (requires(AppType & a) { a.practiceAttemptsFile; })
            app.practiceAttemptsFile = folder.file(QStringLiteral("data/practice/Attempts.sqlite"));
        // The plugins as the program loads them, from the build's program folder.
        if constexpr (requires(AppType & a) { a.setPluginFolder(QString()); })
            app.setPluginFolder(programPlugins());
    }
    TestProgram(const TestProgram &) = delete;
    TestProgram &operator=(const TestProgram &) = delete;

    ProgramFolder folder;
    RecordingServices services;
    AppType app { services, folder.path() };
};
