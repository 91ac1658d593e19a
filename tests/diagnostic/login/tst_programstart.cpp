// The start of the diagnostic program, before its first window: one program
// per database file. A second one on the same file would clear the first's
// saved answers at its sign-in and store the first's test with its own
// section, so it says so and ends without touching the file.

#include "App.h"
#include "DatabaseLock.h"
#include "RecordingServices.h"
#include "TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly)
        ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
        : QByteArray();
}

const QString alreadyOpen
    = QStringLiteral("The diagnostic program is already open for this database:\n");

} // namespace

class ProgramStartTest : public QObject
{
    Q_OBJECT
private slots:
    void secondProgramOnTheSameDatabaseEnds()
    {
        ProgramFolder folder;
        const QString database = folder.file(App::databaseName);
        RecordingServices firstServices, secondServices;
        App first(firstServices, folder.path());
        QVERIFY(first.takeDatabaseLock());
        QVERIFY(firstServices.messages.isEmpty());
        const QByteArray before = contents(database);

        App second(secondServices, folder.path());
        QVERIFY(!second.takeDatabaseLock());
        QCOMPARE(secondServices.messages.size(), 1);
        const QString message = secondServices.messages.at(0);
        QVERIFY2(message.startsWith(alreadyOpen + QDir::toNativeSeparators(database) + '\n'),
            qPrintable(message));
        // Not touched: no write, no journal.
        QCOMPARE(contents(database), before);
        QVERIFY(!QFile::exists(database + QStringLiteral("-journal")));
    }

    void programsOnOtherDatabasesRunSideBySide()
    {
        ProgramFolder one, other;
        RecordingServices services;
        App first(services, one.path());
        App second(services, other.path());
        QVERIFY(first.takeDatabaseLock());
        QVERIFY(second.takeDatabaseLock());
        QVERIFY(services.messages.isEmpty());
    }

    // The lock goes with the program; a lock left by a program that ended
    // without letting go of it (killed, crashed) is taken over.
    void lockOfAnEndedProgramIsTakenOver()
    {
        ProgramFolder folder;
        RecordingServices services;
        {
            App ended(services, folder.path());
            QVERIFY(ended.takeDatabaseLock());
        }
        const QString database = folder.file(App::databaseName);
        const pid_t child = fork();
        if (child == 0) {
            // Ends at once, leaving its lock file behind.
            const DatabaseLock lock = DatabaseLock::take(database);
            _exit(lock.outcome() == DatabaseLock::Outcome::Taken ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QVERIFY(QFile::exists(database + QStringLiteral(".lock")));

        App next(services, folder.path());
        QVERIFY(next.takeDatabaseLock());
        QVERIFY(services.messages.isEmpty());
    }

    // A test can run for hours: a lock is never thought stale for its age.
    void oldLockOfARunningProgramHolds()
    {
        ProgramFolder folder;
        RecordingServices services;
        App first(services, folder.path());
        QVERIFY(first.takeDatabaseLock());
        QFile lockFile(folder.file(App::databaseName + QStringLiteral(".lock")));
        QVERIFY(lockFile.open(QIODevice::ReadWrite));
        QVERIFY(lockFile.setFileTime(
            QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
        lockFile.close();

        App second(services, folder.path());
        QVERIFY(!second.takeDatabaseLock());
        QCOMPARE(services.messages.size(), 1);
    }
};

QTEST_GUILESS_MAIN(ProgramStartTest)
#include "tst_programstart.moc"
