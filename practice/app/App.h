#pragma once

#include "AppBase.h"
#include "Catalogue.h"
#include "Flow.h"
#include "IntroSound.h"
#include "SharedConnection.h"

// The practice program's application object: the program folder, the desktop
// services, the one shared connection `DB` to the practice database (only ever
// read) with the catalogue's statements over it, the window flow and the intro
// sound.
class App : public AppBase
{
public:
    explicit App(DesktopServices &services, QString programFolder = {});

    static inline const QString databaseName = QStringLiteral("PracticeDB.sqlite");

    // The catalogue's statements, over the shared connection.
    Catalogue &catalogue() { return mCatalogue; }
    SharedConnection &connection() { return DB; }
    Database &db() { return DB.db(); }
    Flow &flow() { return mFlow; }

    // Plays the intro sound from the resources folder beside the program.
    void playIntroSound() { mIntroSound.play(); }
    // The same, once `window` is on the screen.
    void playIntroSoundOnceShown(QWidget *window) { mIntroSound.playOnceShown(window); }

private:
    IntroSound mIntroSound;
    // The program only reads the practice database, so it never opens it for writing.
    SharedConnection DB;
    Catalogue mCatalogue { DB };
    Flow mFlow { *this };
};
