#pragma once

#include "AppBase.h"
#include "Flow.h"
#include "Judge.h"
#include "ProgramPlugin.h"
#include "ProgressPlot.h"
#include "SharedConnection.h"
#include "Store.h"

#include <QSettings>

#include <memory>

class QWidget;

// The answer judge from its plugin, loaded the first time an answer is judged;
// without the plugin, answers are compared as text (TextJudge).
class LoadedJudge final : public Judge
{
public:
    judge::Result judge(const judge::Asked &asked, const QString &typed) const override;
    QString readAs(const judge::Asked &asked, const QString &typed) const override;
    bool comparesText() const override;

    // Its plugin, loaded by the first verdict.
    ProgramPlugin<Judge> &plugin() const { return mPlugin; }

private:
    mutable ProgramPlugin<Judge> mPlugin { QStringLiteral("answer_judge") };
    TextJudge mText;
};

// The diagnostic program's application object: the program folder, the
// desktop services, the one shared connection `DB` to the database beside the
// program with the store of every statement over it, and the window flow.
class App : public AppBase
{
public:
    explicit App(DesktopServices &services, QString programFolder = {});

    static inline const QString databaseName = QStringLiteral("CvonlineDB.sqlite");

    // The statements, over the shared connection: the one way windows reach it.
    Store &store() { return mStore; }
    // The shared connection itself, for the program's set-up and its tests.
    SharedConnection &connection() { return DB; }
    Database &db() { return DB.db(); }
    Flow &flow() { return mFlow; }

    // What the program loads from its plugins folder only when first needed:
    // the answer judge (GiNaC), and the progress window's chart (Qt Charts;
    // null when its plugin cannot be loaded).
    const Judge &judge() const { return mJudge; }
    ProgressPlot *progressPlot();
    // Where they are looked for: the program's own plugins folder unless a
    // test or benchmark points elsewhere before they are first needed.
    void setPluginFolder(const QString &folder);
    // Loads every plugin now; the problems of those that cannot be loaded,
    // each naming its file.
    QStringList loadPlugins();

    // Shows a database problem in a message box, after `prefix`, unless the
    // student has just been told the same one (Store::isNews).
    void tell(QWidget *window, const QString &problem, const QString &prefix = {});

    // The file the program's settings are kept in; empty for the program's
    // usual place for the user. Tests point it at a file of their own.
    QString settingsFile;
    std::unique_ptr<QSettings> settings() const
    {
        if (settingsFile.isEmpty())
            return std::make_unique<QSettings>();
        return std::make_unique<QSettings>(settingsFile, QSettings::IniFormat);
    }

private:
    SharedConnection DB;
    LoadedJudge mJudge;
    ProgramPlugin<ProgressPlot> mProgressPlot { QStringLiteral("progress_plot") };
    Store mStore { DB, mJudge };
    Flow mFlow { *this };
};
