#pragma once

#include "AppBase.h"
#include "CentreSender.h"
#include "CentreServer.h"
#include "Flow.h"
#include "Judge.h"
#include "LoadedJudge.h"
#include "Program.h"
#include "ProgramPlugin.h"
#include "ProgressPlot.h"
#include "SharedConnection.h"
#include "Stores.h"
#include "TutorCode.h"

#include <QSettings>

#include <memory>

class QWidget;

// The diagnostic program's application object: the program folder, the
// desktop services, the one shared connection `DB` to the database beside the
// program with the stores over it, and the window flow. The windows reach it
// only as a Program.
class App : public AppBase, public Program
{
public:
    explicit App(DesktopServices &services, QString programFolder = {});

    static inline const QString databaseName = QStringLiteral("CvonlineDB.sqlite");

    // The stores, over the shared connection: the one way windows reach it.
    Stores &stores() override { return mStores; }
    // The shared connection itself, for the program's set-up and its tests.
    SharedConnection &connection() { return DB; }
    Database &db() { return DB.db(); }
    Flow &flow() { return mFlow; }
    Moves &moves() override { return mFlow; }

    DesktopServices &services() const override { return AppBase::services(); }
    const QPixmap &picture(const QString &name) override { return AppBase::picture(name); }

    QString reconnect() override;
    QString reconnectTo(const QString &path) override;
    bool holdsConnection() const override { return DB.isHeld(); }
    QString databasePath() const override { return DB.filePath(); }
    QString practiceProgram() const override;
    QString databaseFileName() override { return DB.db().fileName(); }
    bool databaseExists() const override { return DB.fileExists(); }

    // What the program loads from its plugins folder only when first needed:
    // the answer judge (GiNaC), and the progress window's chart (Qt Charts;
    // null when its plugin cannot be loaded).
    const Judge &judge() const override { return mJudge; }
    ProgressPlot *progressPlot() override;
    // Where they are looked for: the program's own plugins folder unless a
    // test or benchmark points elsewhere before they are first needed.
    void setPluginFolder(const QString &folder);
    // Loads every plugin now; the problems of those that cannot be loaded,
    // each naming its file.
    QStringList loadPlugins();

    // Shows a database problem in a message box, between `prefix` and
    // `suffix`, unless it is the one the student was told last and no step of
    // the stores (nor an open) has worked since.
    void tell(QWidget *window, const QString &problem, const QString &prefix = {},
        const QString &suffix = {}) override;
    void told(const QString &problem) override { mToldProblem = problem; }

    // The file the program's settings are kept in; empty for the program's
    // usual place for the user. Tests point it at a file of their own.
    QString settingsFile;
    // The practice program's attempts, in its data folder for this user:
    // their outbox goes to the centre's server with this program's.
    QString practiceAttemptsFile;
    std::unique_ptr<QSettings> settings() const override
    {
        if (settingsFile.isEmpty())
            return std::make_unique<QSettings>();
        return std::make_unique<QSettings>(settingsFile, QSettings::IniFormat);
    }

    TutorLock &tutorLock() override { return mTutorLock; }

    // The centre's server of the settings (`server/conninfo`, a libpq
    // connection string); empty when none is configured.
    QString serverConninfo() const;
    // Starts sending the outbox to the centre's server when one is
    // configured, loading its plugin then; with none, nothing is loaded. The
    // problem when the plugin cannot be loaded.
    QString startSending();
    CentreSending *sending() override { return mSending.get(); }
    // The centre server's plugin, loaded when first asked for; null when it
    // cannot be loaded (centreProblem()).
    const CentreServer *centreServer() { return mCentreServer.use(); }
    QString centreProblem() const { return mCentreServer.problem(); }

private:
    SharedConnection DB;
    LoadedJudge mJudge;
    ProgramPlugin<ProgressPlot> mProgressPlot { QStringLiteral("progress_plot") };
    ProgramPlugin<CentreServer> mCentreServer { QStringLiteral("centre_server") };
    Stores mStores { DB };
    Flow mFlow { *this };
    QString mToldProblem;
    TutorLock mTutorLock;
    // Last, so that it stops before anything it reports to goes.
    std::unique_ptr<CentreSending> mSending;
};
