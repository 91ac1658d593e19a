// The start of the diagnostic program, before its first window: one program
// per database file. A second one on the same file would clear the first's
// saved answers at its sign-in and store the first's test with its own
// section, so it says so and ends without touching the file; a newer
// package started beside a running test does not change its questions.

#include "App.h"
#include "DataLocation.h"
#include "DatabaseLock.h"
#include "FileSystems.h"
#include "OwnFiles.h"
#include "TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>

#include <csignal>

#include <grp.h>
#include <sys/stat.h>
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

// A start from a portable folder, whose database is used where it is.
DataLocation::Start startIn(const QString &folder)
{
    return DataLocation::start(App::databaseName, folder, {});
}

// Two users of one computer, members of one group that shares a folder.
constexpr gid_t sharingGroup = 60000;
constexpr uid_t userA = 60001;
constexpr uid_t userB = 60002;

// What a start in a child process found, as that child reports it.
struct Told
{
    bool canRun = false;
    QStringList messages;
};

// Runs a start from `folder` in a child process as `user`; when `then` is
// set the child does it after the start and before it ends (or waits to be
// ended, with `stay`, holding its lock).
class StartAs
{
public:
    enum class Then { End, LeaveLockClosed, Stay };

    StartAs(uid_t user, const QString &folder, Then then)
    {
        int channel[2];
        if (::pipe(channel) != 0)
            qFatal("no pipe");
        mPid = fork();
        if (mPid == 0) {
            ::close(channel[0]);
            const gid_t groups[] = { sharingGroup };
            if (::setgroups(1, groups) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0)
                _exit(2);
            ::umask(022);
            const auto start = startIn(folder);
            const QByteArray report
                = QByteArray(start.canRun ? "1" : "0") + start.messages.join(QChar(0x1f)).toUtf8();
            if (then == Then::LeaveLockClosed && start.lock)
                ::chmod(QFile::encodeName(start.lock->filePath()).constData(), 0644);
            if (::write(channel[1], report.constData(), size_t(report.size())) != report.size())
                _exit(3);
            ::close(channel[1]);
            if (then == Then::Stay)
                for (;;)
                    ::pause();
            // Ends without letting go of its lock, as a crash does.
            _exit(0);
        }
        ::close(channel[1]);
        QByteArray report;
        char buffer[512];
        for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
            report.append(buffer, got);
        ::close(channel[0]);
        if (!report.isEmpty()) {
            mTold.canRun = report.at(0) == '1';
            const QString messages = QString::fromUtf8(report.mid(1));
            if (!messages.isEmpty())
                mTold.messages = messages.split(QChar(0x1f));
        }
        if (then != Then::Stay)
            end();
    }
    ~StartAs() { end(); }
    StartAs(const StartAs &) = delete;
    StartAs &operator=(const StartAs &) = delete;

    const Told &told() const { return mTold; }

private:
    void end()
    {
        if (mPid <= 0)
            return;
        ::kill(mPid, SIGKILL);
        ::waitpid(mPid, nullptr, 0);
        mPid = 0;
    }

    pid_t mPid = 0;
    Told mTold;
};

} // namespace

class ProgramStartTest : public QObject
{
    Q_OBJECT
private slots:
    void secondProgramOnTheSameDatabaseEnds()
    {
        ProgramFolder folder;
        const QString database = folder.file(App::databaseName);
        const auto first = startIn(folder.path());
        QVERIFY(first.canRun);
        QCOMPARE(first.messages, QStringList());
        const QByteArray before = contents(database);

        const auto second = startIn(folder.path());
        QVERIFY(!second.canRun);
        QCOMPARE(second.messages.size(), 1);
        const QString message = second.messages.at(0);
        QVERIFY2(message.startsWith(alreadyOpen + QDir::toNativeSeparators(database) + '\n'),
            qPrintable(message));
        // Not touched: no write, no journal.
        QCOMPARE(contents(database), before);
        QVERIFY(!QFile::exists(database + QStringLiteral("-journal")));
    }

    void programsOnOtherDatabasesRunSideBySide()
    {
        ProgramFolder one, other;
        const auto first = startIn(one.path());
        const auto second = startIn(other.path());
        QVERIFY(first.canRun && second.canRun);
        QCOMPARE(first.messages + second.messages, QStringList());
    }

    // The lock goes with the program; a lock left by a program that ended
    // without letting go of it (killed, crashed) is taken over.
    void lockOfAnEndedProgramIsTakenOver()
    {
        ProgramFolder folder;
        QVERIFY(startIn(folder.path()).canRun);
        const QString database = folder.file(App::databaseName);
        const pid_t child = fork();
        if (child == 0) {
            // Ends at once, leaving its lock file behind.
            const auto start = startIn(folder.path());
            _exit(start.canRun && start.lock->outcome() == DatabaseLock::Outcome::Taken ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QVERIFY(QFile::exists(database + QStringLiteral(".lock")));

        const auto next = startIn(folder.path());
        QVERIFY(next.canRun);
        QCOMPARE(next.messages, QStringList());
    }

    // A test can run for hours: a lock is never thought stale for its age.
    void oldLockOfARunningProgramHolds()
    {
        ProgramFolder folder;
        const auto first = startIn(folder.path());
        QVERIFY(first.canRun);
        QFile lockFile(folder.file(App::databaseName + QStringLiteral(".lock")));
        QVERIFY(lockFile.open(QIODevice::ReadWrite));
        QVERIFY(lockFile.setFileTime(
            QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
        lockFile.close();

        const auto second = startIn(folder.path());
        QVERIFY(!second.canRun);
        QCOMPARE(second.messages.size(), 1);
    }

    // A newer package started while a test runs on the student's copy: it
    // says the program is open before it touches the copy, so the running
    // test's questions and saved answers stay as they are.
    void newerPackageLeavesTheCopyOfARunningProgramAlone()
    {
        ProgramFolder home { QStringList() }, installed, newer;
        const QString studentFolder = home.file(QStringLiteral("share/diagnostic"));
        const QString copy = QDir(studentFolder).filePath(App::databaseName);
        newer.exec("UPDATE Questions SET Category = 'Changed' WHERE QNumber = 'Q01'");
        newer.exec("PRAGMA user_version = 99");

        const auto running = [&] {
            const ReadOnlyFolder locked(installed.path());
            return DataLocation::start(App::databaseName, installed.path(), { studentFolder, {} });
        }();
        QVERIFY(running.canRun);
        QCOMPARE(running.folder, studentFolder);
        home.exec("UPDATE Questions SET SChoice = '3/4' WHERE QNumber = 'Q01'", {},
            QStringLiteral("share/diagnostic/") + App::databaseName);
        const QByteArray before = contents(copy);

        const ReadOnlyFolder locked(newer.path());
        const auto second
            = DataLocation::start(App::databaseName, newer.path(), { studentFolder, {} });
        QVERIFY(!second.canRun);
        QVERIFY2(second.messages.size() == 1
                && second.messages.at(0).startsWith(
                    alreadyOpen + QDir::toNativeSeparators(copy) + '\n'),
            qPrintable(second.messages.join('\n')));
        QCOMPARE(contents(copy), before);
        QVERIFY(!QFile::exists(copy + QStringLiteral("-journal")));
    }

    // Two users share a portable folder through their group. One's crash
    // leaves a lock the other takes over; a lock left before locks were
    // shared is told apart from one that is held, naming its user and file.
    void twoUsersOnOneSharedFolder_data()
    {
        QTest::addColumn<int>("then");
        QTest::addColumn<bool>("canRun");
        QTest::addColumn<QString>("told");
        QTest::newRow("one user's program crashed") << int(StartAs::Then::End) << true << "";
        QTest::newRow("a lock left that the group may not write")
            << int(StartAs::Then::LeaveLockClosed) << false
            << "The diagnostic program of the user " + ownfiles::userName(userA)
                + " ended without letting go of this database:";
        QTest::newRow("one user's program runs")
            << int(StartAs::Then::Stay) << false << alreadyOpen.chopped(1);
    }
    void twoUsersOnOneSharedFolder()
    {
        QFETCH(int, then);
        QFETCH(bool, canRun);
        QFETCH(QString, told);
        if (!runAsRoot())
            QSKIP("running programs as two users needs the administrator");
        QTemporaryDir top;
        QVERIFY(::chmod(QFile::encodeName(top.path()).constData(), 0711) == 0);
        const QString shared = top.filePath(QStringLiteral("shared"));
        const QByteArray sharedName = QFile::encodeName(shared);
        QVERIFY(QDir().mkdir(shared));
        QVERIFY(::chown(sharedName.constData(), 0, sharingGroup) == 0);
        QVERIFY(::chmod(sharedName.constData(), 02770) == 0);
        const QString database = QDir(shared).filePath(App::databaseName);
        QVERIFY(QFile::copy(QStringLiteral(DELIVERED_DIR "/") + App::databaseName, database));
        QVERIFY(::chown(QFile::encodeName(database).constData(), userA, sharingGroup) == 0);
        QVERIFY(::chmod(QFile::encodeName(database).constData(), 0660) == 0);

        const StartAs first(userA, shared, StartAs::Then(then));
        QVERIFY(first.told().canRun);
        QCOMPARE(first.told().messages, QStringList());
        const QString lock = database + QStringLiteral(".lock");
        struct stat status = {};
        QVERIFY(::stat(QFile::encodeName(lock).constData(), &status) == 0);
        QCOMPARE(status.st_uid, userA);
        QCOMPARE(status.st_gid, sharingGroup);
        if (StartAs::Then(then) != StartAs::Then::LeaveLockClosed)
            QVERIFY(status.st_mode & S_IWGRP);

        const StartAs second(userB, shared, StartAs::Then::End);
        QCOMPARE(second.told().canRun, canRun);
        if (told.isEmpty()) {
            QCOMPARE(second.told().messages, QStringList());
            return;
        }
        QCOMPARE(second.told().messages.size(), 1);
        const QString message = second.told().messages.at(0);
        QVERIFY2(message.startsWith(told + '\n' + QDir::toNativeSeparators(database) + '\n'),
            qPrintable(message));
        if (!canRun && StartAs::Then(then) == StartAs::Then::LeaveLockClosed)
            QVERIFY2(message.contains(QDir::toNativeSeparators(lock))
                    && message.contains("Delete that file"),
                qPrintable(message));
    }
};

QTEST_GUILESS_MAIN(ProgramStartTest)
#include "tst_programstart.moc"
