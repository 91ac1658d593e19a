#pragma once

#include "AppBase.h"
#include "IntroSound.h"

// The practice program's application object.
class App : public AppBase
{
public:
    explicit App(DesktopServices &services, QString programFolder = {});

    static inline const QString databaseName = QStringLiteral("PracticeDB.sqlite");

    // Replaces DB by a new connection on the practice database and connects it.
    // The program only reads the practice database, so it never opens it for writing.
    Database &openDatabase() { return reconnect(databaseName, Database::Access::ReadOnly); }

    // Plays the intro sound from the resources folder beside the program.
    void playIntroSound() { mIntroSound.play(); }

private:
    IntroSound mIntroSound;
};
