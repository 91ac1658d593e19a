/*
 * Gives the tutor's window a Program whose stores sit on a mirror database beside the program's,
 * and hands every other call on to the App. reconnect() first reopens the program's own database,
 * then loads the server plugin, reads the centre's tests, drops the mirror and builds it again
 * from the program's database and those tests, and only then opens it. A tutor's clearing in the
 * mirror is sent to the server in the calling thread, not by the App's sending thread.
 */
#include "CentreView.h"

#include "App.h"
#include "CentreMirror.h"
#include "CentreSender.h"

namespace {
const QString mirrorName = QStringLiteral("Centre.sqlite");
} // namespace

CentreView::CentreView(App &app)
    : mApp(app)
    , mMirror(app.connection().folder(), mirrorName)
{
    // The mirror waits on a locked file as long as the program's own connection does.
    mMirror.setBusyTimeout(SharedConnection::programBusyTimeoutMs);
    // This replaces the tutor store's outbox callback on the mirror; the App's asks its sending
    // thread for a round soon, while this one sends everything now and waits for the outcome.
    mStores.tutor.onOutbox = [this] {
        // The tutor's clearing reaches the server before the window reads
        // the class again.
        if (const CentreServer *server = mApp.centreServer()) {
            CentreSender sender(mMirror.filePath(), *server, mApp.serverConninfo());
            const CentreSender::Outcome outcome = sender.sendAll();
            // A failed send is only written to the log; the tutor is not shown it.
            if (!outcome.problem.isEmpty())
                qWarning("The clearing did not reach the centre's server: %s",
                    qPrintable(outcome.problem));
        }
    };
}

QString CentreView::reconnect()
{
    // The program's database is reopened first because the mirror is built from it, so a problem
    // there stops the reconnect before the server is asked.
    if (const QString problem = mApp.reconnect(); !problem.isEmpty())
        return problem;
    const CentreServer *server = mApp.centreServer();
    if (!server)
        return mApp.centreProblem();
    const std::unique_ptr<CentreConnection> connection = server->connect(mApp.serverConninfo());
    const std::optional<QList<centre::Stored>> tests = connection->results();
    // An empty optional means the read failed; the mirror has not been dropped yet and is left as
    // it was.
    if (!tests)
        return QStringLiteral("Cannot read the centre's server: ") + connection->problem();
    // Dropped only once the server's tests are in hand.
    mMirror.drop();
    if (const QString problem = centremirror::build(mApp.db(), mMirror.filePath(), *tests);
        !problem.isEmpty())
        return problem;
    // Empty when the rebuilt mirror opens.
    return mMirror.open().problem();
}

DesktopServices &CentreView::services() const
{
    return mApp.services();
}

Moves &CentreView::moves()
{
    return mApp.moves();
}

const Judge &CentreView::judge() const
{
    return mApp.judge();
}

ProgressPlot *CentreView::progressPlot()
{
    return mApp.progressPlot();
}

const QPixmap &CentreView::picture(const QString &name)
{
    return mApp.picture(name);
}

std::unique_ptr<QSettings> CentreView::settings() const
{
    return mApp.settings();
}

TutorLock &CentreView::tutorLock()
{
    return mApp.tutorLock();
}

CentreSending *CentreView::sending()
{
    return mApp.sending();
}

QString CentreView::reconnectTo(const QString &path)
{
    return mApp.reconnectTo(path);
}

// Answers for the mirror, not for the program's database, unlike most of the calls handed on to
// the App.
bool CentreView::holdsConnection() const
{
    return mMirror.isHeld();
}

QString CentreView::databasePath() const
{
    return mApp.databasePath();
}

QString CentreView::practiceProgram() const
{
    return mApp.practiceProgram();
}

QString CentreView::databaseFileName()
{
    return mApp.databaseFileName();
}

bool CentreView::databaseExists() const
{
    return mApp.databaseExists();
}

void CentreView::tell(
    QWidget *window, const QString &problem, const QString &prefix, const QString &suffix)
{
    mApp.tell(window, problem, prefix, suffix);
}

void CentreView::told(const QString &problem)
{
    mApp.told(problem);
}
