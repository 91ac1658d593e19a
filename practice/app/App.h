#pragma once

#include "AppBase.h"
#include "Attempts.h"
#include "Catalogue.h"
#include "Flow.h"
#include "IntroSound.h"
#include "LoadedJudge.h"
#include "ProblemSource.h"
#include "SharedConnection.h"

#include <QSettings>

#include <memory>

class QWidget;

// The practice program's application object: the program folder, the desktop
// services, the one shared connection `DB` to the practice database (only ever
// read) with the catalogue's statements over it, the window flow and the intro
// sound; for the practice pane, where problems come from, the answer judge
// (the diagnostic program's plugin), the student's attempts and who the
// student is.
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

    // Where the practice pane's problems come from: the one place it is set.
    // Until another source is given, the problem types of the practice
    // database (DeliveredProblems).
    void setProblemSource(std::unique_ptr<practice::ProblemSource> source);
    const practice::ProblemSource &problemSource() const { return *mSource; }

    // The answer judge, loaded from the plugins folder the first time an
    // answer is checked; where it is looked for, unless the program's own.
    const Judge &judge() const { return mJudge; }
    void setPluginFolder(const QString &folder);

    // The student's own data folder (the attempts database), and the
    // diagnostic program's (its copy of its database in an installed
    // program). Both from the environment; tests point them elsewhere before
    // the first use.
    QString dataFolder;
    QString diagnosticDataFolder;
    // The file the settings are kept in; empty for the user's usual place.
    QString settingsFile;
    std::unique_ptr<QSettings> settings() const;

    AttemptStore &attempts();
    // The diagnostic program's database as that program finds it.
    QString diagnosisFile() const;

    // Who is practising: the e-mail the diagnostic program signed in with;
    // without one, the one asked once over `window` and remembered for this
    // user. Empty when the student gave none.
    QString student(QWidget *window);
    // The same without asking: empty while it is not known.
    QString knownStudent();

    // Shows a problem with a file in a message box over `window`, unless it
    // is the one told last.
    void tell(QWidget *window, const QString &problem);

private:
    IntroSound mIntroSound;
    // The program only reads the practice database, so it never opens it for writing.
    SharedConnection DB;
    Catalogue mCatalogue { DB };
    Flow mFlow { *this };
    std::unique_ptr<practice::ProblemSource> mSource;
    LoadedJudge mJudge;
    std::unique_ptr<AttemptStore> mAttempts;
    QString mStudent;
    bool mStudentKnown = false;
    bool mDiagnosisRead = false;
    QString mToldProblem;
};
