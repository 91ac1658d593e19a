#include "App.h"

#include "DesktopServices.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(plugins, "corvanta.plugins")

// A plugin's problem, told once on the terminal: the program goes on without it.
template<typename Interface> Interface *loaded(ProgramPlugin<Interface> &plugin)
{
    Interface *instance = plugin.instance();
    if (!instance && plugin.firstTelling())
        qCWarning(plugins, "%s", qPrintable(plugin.problem()));
    return instance;
}

} // namespace

judge::Result LoadedJudge::judge(const judge::Asked &asked, const QString &typed) const
{
    if (const Judge *loadedJudge = loaded(mPlugin))
        return loadedJudge->judge(asked, typed);
    return mText.judge(asked, typed);
}

QString LoadedJudge::readAs(const judge::Asked &asked, const QString &typed) const
{
    if (const Judge *loadedJudge = loaded(mPlugin))
        return loadedJudge->readAs(asked, typed);
    return mText.readAs(asked, typed);
}

bool LoadedJudge::comparesText() const
{
    return !mPlugin.instance();
}

App::App(DesktopServices &services, QString programFolder)
    : AppBase(services, std::move(programFolder))
    , DB(this->programFolder(), databaseName)
{
    DB.setBusyTimeout(SharedConnection::programBusyTimeoutMs);
}

void App::tell(QWidget *window, const QString &problem, const QString &prefix)
{
    if (mStore.isNews(problem))
        services().message(window, prefix + problem);
}

ProgressPlot *App::progressPlot()
{
    return loaded(mProgressPlot);
}

void App::setPluginFolder(const QString &folder)
{
    mJudge.plugin().setFolder(folder);
    mProgressPlot.setFolder(folder);
}

QStringList App::loadPlugins()
{
    QStringList problems;
    if (!mJudge.plugin().instance())
        problems << mJudge.plugin().problem();
    if (!mProgressPlot.instance())
        problems << mProgressPlot.problem();
    return problems;
}
