#include "App.h"

#include "DataLocation.h"
#include "DesktopServices.h"

#include <QCoreApplication>
#include <QDir>

App::App(DesktopServices &services, QString programFolder)
    : AppBase(services, std::move(programFolder))
    , DB(this->programFolder(), databaseName)
    , mTutorLock([this] { return this->services().now(); })
{
    // Where the practice program keeps them (its data folder, its file name).
    practiceAttemptsFile
        = QDir(DataLocation::studentFolder(qEnvironmentVariable("HOME"),
                   qEnvironmentVariable("XDG_DATA_HOME"), QStringLiteral("Corvanta/practice"))
                   .folder)
              .filePath(QStringLiteral("Attempts.sqlite"));
    DB.setBusyTimeout(SharedConnection::programBusyTimeoutMs);
    // A step of the stores that works makes every problem news again.
    mStores.watch([this](const QString &problem) {
        if (problem.isEmpty())
            mToldProblem.clear();
    });
}

QString App::reconnect()
{
    const QString problem = DB.open().problem();
    if (problem.isEmpty())
        mToldProblem.clear();
    return problem;
}

QString App::reconnectTo(const QString &path)
{
    const QString problem = DB.openFile(path).problem();
    if (problem.isEmpty())
        mToldProblem.clear();
    return problem;
}

void App::tell(
    QWidget *window, const QString &problem, const QString &prefix, const QString &suffix)
{
    // A problem is news unless it is the one told last.
    if (problem.isEmpty() || problem == mToldProblem)
        return;
    mToldProblem = problem;
    services().message(window, prefix + problem + suffix);
}

ProgressPlot *App::progressPlot()
{
    return mProgressPlot.use();
}

void App::setPluginFolder(const QString &folder)
{
    mJudge.plugin().setFolder(folder);
    mProgressPlot.setFolder(folder);
    mCentreServer.setFolder(folder);
}

QString App::serverConninfo() const
{
    return settings()->value(QStringLiteral("server/conninfo")).toString().trimmed();
}

QString App::startSending()
{
    const QString conninfo = serverConninfo();
    if (conninfo.isEmpty() || mSending)
        return {};
    // A server that does not answer holds a round (and the program's end,
    // which waits for the round) ten seconds at most, unless the connection
    // string or the environment says otherwise.
    if (!qEnvironmentVariableIsSet("PGCONNECT_TIMEOUT"))
        qputenv("PGCONNECT_TIMEOUT", "10");
    const CentreServer *server = mCentreServer.use();
    if (!server)
        return mCentreServer.problem();
    // Every few minutes; a save or a clearing asks for a round at once.
    const int seconds
        = qBound(5, settings()->value(QStringLiteral("server/interval"), 180).toInt(), 3600);
    mSending = std::make_unique<CentreSending>(DB.filePath(), *server, conninfo,
        std::chrono::seconds(seconds), QStringList { practiceAttemptsFile });
    const auto soon = [this] { mSending->sendSoon(); };
    mStores.tests.onOutbox = soon;
    mStores.tutor.onOutbox = soon;
    return {};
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

QString App::practiceProgram() const
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("practice"));
}
