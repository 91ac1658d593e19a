/*
 * Sets up the practice program's application object and works out who the student is. Data folders
 * come from HOME and XDG_DATA_HOME, the practice database opens read-only, and delivered problems
 * are the default source. The attempts store is made on first use. The student is the diagnostic
 * database's sign-in (read once), else the settings value, else one question whose answer, even
 * empty, is stored.
 */
#include "App.h"

#include "DataLocation.h"
#include "DeliveredProblems.h"
#include "DesktopServices.h"
#include "Diagnosis.h"

#include <QCoreApplication>

#include <utility>

namespace {

const QString emailKey = QStringLiteral("practice/email");

// The data folder of one of the programs, as the diagnostic program finds its own.
QString dataFolderOf(const QString &program)
{
    return DataLocation::studentFolder(qEnvironmentVariable("HOME"),
        qEnvironmentVariable("XDG_DATA_HOME"), QStringLiteral("Corvanta/") + program)
        .folder;
}

} // namespace

App::App(DesktopServices &services, QString programFolder)
    : AppBase(services, std::move(programFolder))
    , dataFolder(dataFolderOf(QStringLiteral("practice")))
    , diagnosticDataFolder(dataFolderOf(QStringLiteral("diagnostic")))
    , mIntroSound(services, filePath(QStringLiteral("resources/tolvarintro.mp3")))
    , DB(this->programFolder(), databaseName, Database::Access::ReadOnly)
    , mSource(std::make_unique<DeliveredProblems>(filePath(databaseName)))
{
    DB.setBusyTimeout(SharedConnection::programBusyTimeoutMs);
}

void App::setPluginFolder(const QString &folder)
{
    mJudge.plugin().setFolder(folder);
    // Only a source still of the default kind gets the folder; once setProblemSource has replaced
    // it, only the judge's folder changes.
    if (auto *delivered = dynamic_cast<DeliveredProblems *>(mSource.get()))
        delivered->plugin().setFolder(folder);
}

void App::setProblemSource(std::unique_ptr<practice::ProblemSource> source)
{
    // A null source is ignored, keeping the current one for problemSource() to dereference.
    if (source)
        mSource = std::move(source);
}

std::unique_ptr<QSettings> App::settings() const
{
    if (settingsFile.isEmpty())
        return std::make_unique<QSettings>();
    return std::make_unique<QSettings>(settingsFile, QSettings::IniFormat);
}

AttemptStore &App::attempts()
{
    if (!mAttempts)
        mAttempts = std::make_unique<AttemptStore>(dataFolder);
    return *mAttempts;
}

QString App::diagnosisFile() const
{
    return diagnosis::databaseFile(programFolder(), diagnosticDataFolder);
}

QString App::knownStudent()
{
    if (mStudentKnown)
        return mStudent;
    // std::exchange marks the diagnostic database read first, so it is read at most once even when
    // it holds no sign-in.
    if (!std::exchange(mDiagnosisRead, true))
        mStudent = diagnosis::signedIn(diagnosisFile());
    if (mStudent.isEmpty()) {
        const std::unique_ptr<QSettings> kept = settings();
        // Without the key mStudentKnown stays false, so student() goes on to ask.
        if (!kept->contains(emailKey))
            return {};
        mStudent = kept->value(emailKey).toString().trimmed();
    }
    mStudentKnown = true;
    return mStudent;
}

QString App::student(QWidget *window)
{
    // A stored empty answer leaves the student known but empty; the second test stops a second
    // question.
    if (!knownStudent().isEmpty() || mStudentKnown)
        return mStudent;
    mStudent = services()
                   .askText(window,
                       QStringLiteral("Your e-mail address, so that your practice is kept as "
                                      "yours:"))
                   .trimmed();
    // Asked once: an answer is remembered, and so is none.
    const std::unique_ptr<QSettings> kept = settings();
    kept->setValue(emailKey, mStudent);
    kept->sync();
    mStudentKnown = true;
    return mStudent;
}

void App::tell(QWidget *window, const QString &problem)
{
    // Only a repeat of the last problem is held back: telling A, B, A shows all three.
    if (problem.isEmpty() || problem == mToldProblem)
        return;
    mToldProblem = problem;
    services().message(window, problem);
}
