/*
 * Checks where the program keeps its database and how it makes that place ready. A writable
 * program folder that is not installed is used in place; otherwise each student gets a private
 * copy of the delivered database in a data folder, built from HOME and a data home. The tests
 * cover the copy's rights, refusing links, other users' files and folders others can write, a full
 * disk, a crash journal, and bringing a newer question bank into the copy while keeping stored
 * tests. init() gives each test fresh folders: mHome starts empty, and mInstalled holds the
 * delivered database. ReadOnlyFolder locks the program folder for its scope, so start() has to
 * turn to the student's copy.
 */
#include "DataLocation.h"
#include "Database.h"
#include "FaultVfs.h"
#include "FileSystems.h"
#include "OwnFiles.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// An installed program folder holds the delivered database, read-only; each
// student works on a copy of their own in their data folder.
class DataLocationTest : public QObject
{
    Q_OBJECT
private:
    // File name of the database, the same in the program folder and in the student's data folder.
    static inline const QString name = QStringLiteral("CvonlineDB.sqlite");
    static inline const QString allQuestions
        = QStringLiteral("SELECT * FROM Questions ORDER BY ID");

    // The student's home: an empty folder.
    std::unique_ptr<ProgramFolder> mHome;
    // The program folder; tests read, change, remove or damage the delivered database in it.
    std::unique_ptr<ProgramFolder> mInstalled;
    // A value of 0 after masking a file's permissions means neither the group nor others have any
    // right to it.
    static constexpr int othersMask = 0x0077; // group and others in QFile::Permissions
    // A user who is not the one running the tests.
    static constexpr uid_t otherUser = 60001;

    // A data folder two levels below the home, as the platform's usually is.
    static inline const QString copyInHome = QStringLiteral("share/diagnostic/CvonlineDB.sqlite");
    // Only a path: nothing here creates the folder, so tests can check whether start() made it.
    QString studentFolder() const { return mHome->file(QStringLiteral("share/diagnostic")); }
    QString studentCopy() const { return mHome->file(copyInHome); }
    QString delivered() const { return mInstalled->file(name); }
    DataLocation::Start start() const
    {
        // The place is passed with an empty error, as a ready student folder;
        // studentFolderFromTheEnvironment passes a place that carries an error instead.
        return DataLocation::start(name, mInstalled->path(), { studentFolder(), {} });
    }
    // These three open the copy at copyInHome inside mHome, whichever folder start() chose.
    QList<QStringList> copyRows(const QString &sql) const { return mHome->rows(sql, copyInHome); }
    QString copyValue(const QString &sql) const { return mHome->value(sql, copyInHome); }
    void copyExec(const QString &sql) const { mHome->exec(sql, {}, copyInHome); }
    int version(const QString &file) const
    {
        // A file whose version cannot be read gives the lowest int, so "version > 0" fails and
        // comparisons with a real version differ.
        return DataLocation::bankVersion(file).value_or(std::numeric_limits<int>::min());
    }
    QStringList folderEntries() const
    {
        // Hidden and system entries are listed too, so a leftover such as a lock or a partial copy
        // shows up.
        return QDir(studentFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    // A stored test, the signed-in student and a report row, as the programs leave them.
    void storeATest()
    {
        // Rows in each of the three tables studentRows() reads, so any table an update loses or
        // rewrites fails the later comparison.
        copyExec("INSERT INTO Students (Fname, section, PRAnswer, testdate) "
                 "VALUES ('ann@example.org', 'F', '1/2|3', '2026-01-05')");
        // No WHERE clause: every Diagnostics row gets the student's address.
        copyExec("UPDATE Diagnostics SET Level = 'ann@example.org'");
        copyExec("INSERT INTO SqlReports (FName, QNumber) VALUES ('ann@example.org', 'F01')");
    }
    QList<QStringList> studentRows() const
    {
        // The rows of all three tables in one list, taken before and after an update and compared
        // whole.
        return copyRows("SELECT * FROM Students") + copyRows("SELECT * FROM Diagnostics")
            + copyRows("SELECT * FROM SqlReports");
    }

    // The delivered file of a newer program: one question reworded, one added.
    void deliverNewerBank(int version)
    {
        // The reworded passage and the new F99 make the copy's questions differ from the bank's
        // until an update brings them in.
        mInstalled->exec("UPDATE Questions SET passage = 'Reworded' WHERE QNumber = 'F01'");
        mInstalled->exec(
            "INSERT INTO Questions (QNumber, DName, passage) VALUES ('F99', 'F', 'New')");
        // The bank version is the database's user_version, as
        // newerBankBringsItsQuestionsAndKeepsTheTests shows by setting one and reading it back
        // through version().
        mInstalled->exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
    }

private slots:
    void init()
    {
        // The empty list gives a folder with no database, the student's empty home.
        mHome = std::make_unique<ProgramFolder>(QStringList());
        mInstalled = std::make_unique<ProgramFolder>();
    }

    // Later tests raise this version to deliver a newer bank, so it must be readable and positive.
    void deliveredBankHasAVersion() { QVERIFY(version(delivered()) > 0); }

    void writableFolderBesideTheProgramIsUsedInPlace()
    {
        // The program folder is writable and belongs to the tester, so start() uses it as is, says
        // nothing and makes no student folder.
        const auto started = start();
        QCOMPARE(started.folder, mInstalled->path());
        QCOMPARE(started.messages, QStringList());
        QVERIFY(started.canRun);
        QVERIFY(!QFileInfo::exists(studentFolder()));
    }

    void withoutADatabaseTheProgramFolderReportsItMissing()
    {
        // Even without the database, start() still picks the writable program folder and lets the
        // program run.
        QVERIFY(QFile::remove(delivered()));
        const auto started = start();
        QCOMPARE(started.folder, mInstalled->path());
        QVERIFY(started.canRun);
        QVERIFY(!QFileInfo::exists(studentFolder()));
    }

    // A locked stick, a folder on a disk that cannot be written: the student
    // is told which database is used and why, once, before the first window.
    void readOnlyPortableFolderSaysWhereTheTestsAreKept()
    {
        // The lock lasts until the end of this test, so every start() below sees a read-only
        // folder.
        const ReadOnlyFolder locked(mInstalled->path());
        QVERIFY(!QFileInfo(mInstalled->path()).isWritable());
        // The folder is the tester's own, so it counts as portable, not installed, and the message
        // speaks of a read-only folder.
        QVERIFY(!DataLocation::isInstalled(mInstalled->path()));
        // Paths are shown with native separators, as the message shows them to the student.
        const QStringList told { QStringLiteral(
            "The folder %1 is read-only; your tests are kept in %2.")
                                     .arg(QDir::toNativeSeparators(mInstalled->path()),
                                         QDir::toNativeSeparators(studentCopy())) };
        {
            const auto started = start();
            QCOMPARE(started.folder, studentFolder());
            QVERIFY(started.canRun);
            QCOMPARE(started.messages, told);
        }
        // The copy made at that start holds exactly the delivered questions.
        QCOMPARE(copyRows(allQuestions), mInstalled->rows(allQuestions));
        // The next start says it again: each start uses that copy.
        QCOMPARE(start().messages, told);
    }

    // An installed folder is the system's, not the student's own.
    void installedFolderIsAnotherUsersOnAWritableDisk()
    {
        // A folder of the tester's own is not installed, even before it is given away.
        QVERIFY(!DataLocation::isInstalled(mInstalled->path()));
        if (!runAsRoot())
            QSKIP("giving a folder to another user needs the administrator");
        // Giving the folder to another user is all that changes between this check and the next.
        QVERIFY(
            ::chown(QFile::encodeName(mInstalled->path()).constData(), otherUser, otherUser) == 0);
        QVERIFY(DataLocation::isInstalled(mInstalled->path()));
    }

    void studentFolderFromTheEnvironment_data()
    {
        // HOME, the data home and the expected folder or error for each row; an empty string means
        // the variable is unset.
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("dataHome");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("error");
        const QString sub = QStringLiteral("Corvanta/diagnostic");
        // With no data home the folder is HOME/.local/share/ plus the subfolder:
        // /home/ann/.local/share/Corvanta/diagnostic.
        QTest::newRow("home only") << "/home/ann"
                                   << ""
                                   << "/home/ann/.local/share/" + sub << "";
        QTest::newRow("data home") << "/home/ann"
                                   << "/data/ann"
                                   << "/data/ann/" + sub << "";
        // A relative data home is ignored and the HOME rule applies, as if it were unset.
        QTest::newRow("relative data home counts for nothing")
            << "/home/ann"
            << "data"
            << "/home/ann/.local/share/" + sub << "";
        // A full data home needs no HOME at all.
        QTest::newRow("data home without home") << ""
                                                << "/data/ann"
                                                << "/data/ann/" + sub << "";
        QTest::newRow("no home") << ""
                                 << ""
                                 << ""
                                 << "HOME is not set";
        // A relative data home cannot rescue a missing HOME: the error is about HOME.
        QTest::newRow("no home, relative data home") << ""
                                                     << "data"
                                                     << ""
                                                     << "HOME is not set";
        QTest::newRow("relative home") << "ann"
                                       << ""
                                       << ""
                                       << "HOME (ann) is not a full path";
    }
    void studentFolderFromTheEnvironment()
    {
        QFETCH(QString, home);
        QFETCH(QString, dataHome);
        QFETCH(QString, folder);
        QFETCH(QString, error);
        const auto place
            = DataLocation::studentFolder(home, dataHome, QStringLiteral("Corvanta/diagnostic"));
        QCOMPARE(place.folder, folder);
        if (error.isEmpty()) {
            QCOMPARE(place.error, QString());
            return;
        }
        // The error must name the cause and tell the student to start again.
        QVERIFY2(place.error.contains(error) && place.error.contains("start it again"),
            qPrintable(place.error));
        // Without a folder the program cannot keep a test: it ends, having said why.
        const ReadOnlyFolder installed(mInstalled->path());
        const auto started = DataLocation::start(name, mInstalled->path(), place);
        QVERIFY(!started.canRun);
        // The program stops, and the error from the place is the only message.
        QCOMPARE(started.messages, QStringList { place.error });
    }

    void firstStartCopiesTheDeliveredFileForTheStudentAlone()
    {
        // The student folder does not exist yet: this call makes it and the copy.
        const auto place = DataLocation::studentCopy(delivered(), studentFolder());
        QCOMPARE(place.folder, studentFolder());
        QCOMPARE(place.error, QString());
        QCOMPARE(copyRows(allQuestions), mInstalled->rows(allQuestions));
        // The copy carries the delivered bank's version, so no update is needed at the next start.
        QCOMPARE(version(studentCopy()), version(delivered()));
        // Nobody but the student may read the copy or look into the folder.
        for (const QString &path : { studentCopy(), studentFolder() })
            QCOMPARE(int(QFileInfo(path).permissions() & othersMask), 0);
        // Both owner flags must be set: the student reads and writes the copy.
        QVERIFY(
            QFileInfo(studentCopy()).permissions().testFlags(QFile::ReadOwner | QFile::WriteOwner));
        // Only the database remains, so no lock, partial copy or journal is left behind.
        QCOMPARE(folderEntries(), QStringList { name }); // no leftovers
    }

    // Whatever the file mode mask, the folders made are the student's alone,
    // and the student may use them.
    void foldersAreMadeForTheStudentAloneWhateverTheMask_data()
    {
        QTest::addColumn<int>("mask");
        QTest::newRow("nothing masked") << 0;
        QTest::newRow("usual") << 022;
        // Mask 0777 would leave a folder made with mode 0700 with no rights at all, yet the owner
        // must still get them.
        QTest::newRow("owner's own rights masked") << 0777;
    }
    void foldersAreMadeForTheStudentAloneWhateverTheMask()
    {
        QFETCH(int, mask);
        // The mask is changed only around the call and put back at once, so other tests keep the
        // usual one.
        const mode_t before = ::umask(mode_t(mask));
        const auto place = DataLocation::studentCopy(delivered(), studentFolder());
        ::umask(before);
        QCOMPARE(place.error, QString());
        for (const QString &folder : { mHome->file("share"), studentFolder() }) {
            struct stat status = {};
            QVERIFY(::stat(QFile::encodeName(folder).constData(), &status) == 0);
            // Both the share folder and the data folder must be exactly 0700, with no set-id or
            // sticky bits.
            QCOMPARE(status.st_mode & 07777, mode_t(S_IRWXU));
        }
        QCOMPARE(copyRows(allQuestions), mInstalled->rows(allQuestions));
    }

    // Another user who can put a link or a file of their own where the
    // student's data goes could read it, or have it written into their file.
    void foreignOrOpenDataIsRefused_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("told");
        // Three places times four faults give twelve rows; the group and open faults expect the
        // same words.
        for (const QString place : { "maker's folder", "data folder", "database" }) {
            QTest::addRow("%s is a link", qPrintable(place)) << place << "link"
                                                             << "a link";
            QTest::addRow("%s is another user's", qPrintable(place)) << place << "foreign"
                                                                     << "belongs to the user 60001";
            QTest::addRow("%s is open to others", qPrintable(place)) << place << "open"
                                                                     << "Other users can change";
            QTest::addRow("%s is open to a shared group", qPrintable(place))
                << place << "group"
                << "Other users can change";
        }
    }
    void foreignOrOpenDataIsRefused()
    {
        QFETCH(QString, place);
        QFETCH(QString, fault);
        QFETCH(QString, told);
        // chown to another user or group needs root; the link and open faults run as anyone.
        if ((fault == "foreign" || fault == "group") && !runAsRoot())
            QSKIP("giving a file to another user or group needs the administrator");
        // A student who has used the program, and a file elsewhere.
        QVERIFY(DataLocation::studentCopy(delivered(), studentFolder()).error.isEmpty());
        storeATest();
        // The maker's folder is share, the parent of the data folder.
        const QString path = place == "database" ? studentCopy()
            : place == "data folder"             ? studentFolder()
                                                 : mHome->file("share");
        const QTemporaryDir elsewhere;
        const QString planted = elsewhere.filePath(QFileInfo(path).fileName());
        if (fault == "link") {
            // The real file or folder moves elsewhere and a link takes its place, so writing
            // through the path would reach the moved one.
            QVERIFY(QFile::rename(path, planted));
            QVERIFY(QFile::link(planted, path));
        } else if (fault == "foreign") {
            QVERIFY(::chown(QFile::encodeName(path).constData(), otherUser, otherUser) == 0);
        } else if (fault == "group") {
            // An owner of -1 leaves the owner as it is and changes only the group, which 0770 then
            // lets write.
            QVERIFY(::chown(QFile::encodeName(path).constData(), uid_t(-1), otherUser) == 0);
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0770) == 0);
        } else {
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0777) == 0);
        }
        // For a link the content now lives at the planted path; otherwise it stays at the path.
        const QString target = fault == "link" ? planted : path;
        // A folder has no bytes to compare, so its snapshot stays empty and the final check skips
        // it.
        const QByteArray before = QFileInfo(target).isDir() ? QByteArray() : [&] {
            QFile file(target);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();

        // With the program folder locked, start() must use the student's data and meet the fault.
        const ReadOnlyFolder installed(mInstalled->path());
        const auto started = start();
        QVERIFY(!started.canRun);
        QCOMPARE(started.messages.size(), 1);
        const QString message = started.messages.at(0);
        // One message naming the faulty path, the reason and how to go on.
        QVERIFY2(message.contains(QDir::toNativeSeparators(path)) && message.contains(told)
                && message.contains("start the program again"),
            qPrintable(message));
        if (!QFileInfo(target).isDir()) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // Refusing leaves the file's bytes exactly as they were: nothing read it into a write.
            QCOMPARE(file.readAll(), before);
        }
    }

    // Where each user has a group of their own, folders made with the
    // group's write right are still the user's alone.
    void groupOfTheUserAloneMayWrite()
    {
        const passwd *user = ::getpwuid(::geteuid());
        const group *own = user ? ::getgrgid(user->pw_gid) : nullptr;
        // Skipped unless the user's primary group has the user's name and no member but, at most,
        // the user; gr_mem ends with a null entry.
        if (!own || QByteArray(own->gr_name) != user->pw_name
            || (own->gr_mem && own->gr_mem[0]
                && (QByteArray(own->gr_mem[0]) != user->pw_name || own->gr_mem[1])))
            QSKIP("this user has no group of their own");
        const gid_t ownGroup = user->pw_gid;
        QVERIFY(DataLocation::studentCopy(delivered(), studentFolder()).error.isEmpty());
        storeATest();
        const auto stored = studentRows();
        for (const QString &path : { mHome->file("share"), studentFolder(), studentCopy() }) {
            const QByteArray name = QFile::encodeName(path);
            QVERIFY(::chown(name.constData(), uid_t(-1), ownGroup) == 0);
            // Group write rights, 0660 on the copy and 0770 on the folders, with a group only this
            // user is in.
            QVERIFY(::chmod(name.constData(), path == studentCopy() ? 0660 : 0770) == 0);
        }
        const ReadOnlyFolder installed(mInstalled->path());
        const auto started = start();
        QVERIFY(started.canRun);
        // A group of the user alone is no other user, so no complaint of other users appears.
        QVERIFY2(!started.messages.join('\n').contains("Other users"),
            qPrintable(started.messages.join('\n')));
        QCOMPARE(studentRows(), stored);
    }

    void restartKeepsTheStoredTests()
    {
        QVERIFY(DataLocation::studentCopy(delivered(), studentFolder()).error.isEmpty());
        storeATest();
        const auto stored = studentRows();
        // A second call finds the copy in place and must not overwrite the stored tests with the
        // delivered file.
        QVERIFY(DataLocation::studentCopy(delivered(), studentFolder()).error.isEmpty());
        QCOMPARE(studentRows(), stored);
    }

    // A nearly full disk: the copy stops short, is never put in place, the
    // student is told which file and what to do, and the next start with room
    // makes it whole.
    void firstCopyOnAFullDiskIsMadeAtTheNextStart()
    {
        const qint64 deliveredSize = QFileInfo(delivered()).size();
        // The delivered file must be bigger than the 64 KiB disk, or the copy would fit.
        QVERIFY(deliveredSize > 64 * 1024);
        SmallDisk disk(mHome->file("share"), 64 * 1024);
        if (!disk.isMounted())
            faultvfs::limitDisk(deliveredSize / 2);
        // The lambda ends the lock as soon as start() returns, before the checks and the later
        // copy.
        const auto started = [&] {
            const ReadOnlyFolder installed(mInstalled->path());
            return start();
        }();
        // Called with 0 once start() returns, so the copy below can be made.
        faultvfs::limitDisk(0);
        QVERIFY(!started.canRun);
        QCOMPARE(started.messages.size(), 1);
        const QString message = started.messages.at(0);
        QVERIFY2(message.contains(QDir::toNativeSeparators(studentCopy()))
                && message.contains("start the program again"),
            qPrintable(message));
        if (disk.isMounted())
            QVERIFY2(message.contains("full: make room on it"), qPrintable(message));
        QVERIFY(!QFileInfo::exists(studentCopy()));
        // Only the lock is left: no partial copy stands under the database's name.
        QCOMPARE(folderEntries(), QStringList { name + QStringLiteral(".lock") });

        if (disk.isMounted())
            QVERIFY(disk.resize(4 * 1024 * 1024));
        const auto place = DataLocation::studentCopy(delivered(), studentFolder());
        QCOMPARE(place.error, QString());
        // The retried copy must be a sound database, not the stopped one made whole by chance.
        QCOMPARE(copyValue("PRAGMA integrity_check"), "ok");
        QCOMPARE(copyRows(allQuestions), mInstalled->rows(allQuestions));
        QCOMPARE(version(studentCopy()), version(delivered()));
        QVERIFY(!folderEntries().contains(name + QStringLiteral(".part")));
    }

    void newerBankBringsItsQuestionsAndKeepsTheTests_data()
    {
        QTest::addColumn<int>("ownVersion");
        // Each own version is below the 8 delivered below, so each copy counts as older and is
        // updated.
        QTest::newRow("copy of an older bank") << 7;
        QTest::newRow("copy from before banks had versions") << 0;
        QTest::newRow("copy with a negative version") << -3;
    }
    void newerBankBringsItsQuestionsAndKeepsTheTests()
    {
        QFETCH(int, ownVersion);
        QVERIFY(DataLocation::studentCopy(delivered(), studentFolder()).error.isEmpty());
        // Sets the copy's own version directly, as an older or unversioned program would have left
        // it.
        copyExec(QStringLiteral("PRAGMA user_version = %1").arg(ownVersion));
        QCOMPARE(version(studentCopy()), ownVersion);
        storeATest();
        const auto stored = studentRows();
        deliverNewerBank(8);

        const auto place = DataLocation::studentCopy(delivered(), studentFolder());
        QCOMPARE(place.error, QString());
        QCOMPARE(copyRows(allQuestions), mInstalled->rows(allQuestions));
        QCOMPARE(copyValue("SELECT passage FROM Questions WHERE QNumber = 'F99'"), "New");
        QCOMPARE(studentRows(), stored);
        QCOMPARE(version(studentCopy()), 8);
        // A later test still gets a key never used before.
        copyExec("INSERT INTO Students (Fname) VALUES ('ann@example.org')");
        // storeATest's row took ID 1; the next one gets 2, so the update kept the key sequence
        // rather than resetting it.
        QCOMPARE(copyValue("SELECT max(ID) FROM Students"), "2");
    }

    // The program killed while storing a test leaves a journal beside the
    // copy. The next start rolls it back without a word, as SQLite means it
    // to, and still brings in a newer question bank.
    void journalLeftByACrashIsRolledBackAndTheBankStillComes()
    {
        QVERIFY(DataLocation::studentCopy(delivered(), studentFolder()).error.isEmpty());
        storeATest();
        const auto stored = studentRows();
        deliverNewerBank(version(delivered()) + 1);
        // The first kill in the middle of a write that leaves a journal that
        // only a connection that may write can roll back.
        const QByteArray pristine = [&] {
            QFile file(studentCopy());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        bool journalLeft = false;
        // Tries kill points 1 to 19 in turn, stopping at the first that leaves a journal.
        for (int at = 1; at < 20 && !journalLeft; ++at) {
            QFile::remove(studentCopy() + "-journal");
            QFile copy(studentCopy());
            QVERIFY(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
            copy.write(pristine);
            copy.close();
            const pid_t child = fork();
            if (child == 0) {
                // In the child, the fault layer ends the process at write number at; the parent
                // sees it by its exit code.
                faultvfs::install(at, faultvfs::Moment::After);
                Database db(studentCopy());
                // _exit leaves the forked child without running the parent's exit handlers or Qt's
                // cleanup.
                _exit(db.connect() && db.execute("DELETE FROM Students") ? 0 : 1);
            }
            int status = 0;
            QCOMPARE(waitpid(child, &status, 0), child);
            // A journal is left when the child was killed by the fault and a read-only open cannot
            // read the version.
            journalLeft = WIFEXITED(status) && WEXITSTATUS(status) == faultvfs::killedExitCode
                && !DataLocation::bankVersion(
                    studentCopy(), nullptr, DataLocation::Opened::ReadOnly);
        }
        QVERIFY(journalLeft);

        const auto place = DataLocation::studentCopy(delivered(), studentFolder());
        QCOMPARE(place.error, QString());
        // The rollback undoes the half-done delete, so every stored row is back.
        QCOMPARE(studentRows(), stored);
        QCOMPARE(copyRows(allQuestions), mInstalled->rows(allQuestions));
        QCOMPARE(version(studentCopy()), version(delivered()));
        // The journal is gone once a connection that may write has rolled it back.
        QVERIFY(!QFileInfo::exists(studentCopy() + "-journal"));
    }

    // A copy made before the bank had the answer forms and common mistakes
    // gets their columns with the questions.
    void copyOfAnEarlierSchemaGetsTheNewerColumns()
    {
        QVERIFY(DataLocation::studentCopy(delivered(), studentFolder()).error.isEmpty());
        // Dropping the two columns turns the copy into one made before the bank had them.
        copyExec("ALTER TABLE Questions DROP COLUMN Mistakes");
        copyExec("ALTER TABLE Questions DROP COLUMN AnswerForm");
        storeATest();
        const auto stored = studentRows();
        deliverNewerBank(8);

        const auto place = DataLocation::studentCopy(delivered(), studentFolder());
        QCOMPARE(place.error, QString());
        QCOMPARE(copyRows(allQuestions), mInstalled->rows(allQuestions));
        // The copy gains Mistakes with the same contents as the bank, not just an empty column.
        QCOMPARE(copyValue("SELECT count(*) FROM Questions WHERE Mistakes <> ''"),
            mInstalled->value("SELECT count(*) FROM Questions WHERE Mistakes <> ''"));
        QCOMPARE(studentRows(), stored);
    }

    void failedUpdateLeavesTheCopyAsItWas()
    {
        QVERIFY(DataLocation::studentCopy(delivered(), studentFolder()).error.isEmpty());
        storeATest();
        const auto questions = copyRows(allQuestions);
        const auto stored = studentRows();
        const int before = version(studentCopy());
        // A bank whose rows do not fit the copy's table.
        mInstalled->exec("DROP TABLE Questions");
        // A Questions table whose columns do not fit the copy's, so bringing its rows in fails.
        mInstalled->exec("CREATE TABLE Questions (ID TEXT, QNumber TEXT)");
        mInstalled->exec("INSERT INTO Questions VALUES ('first', 'F01')");
        // One version above the copy's, so the update is tried.
        mInstalled->exec(QStringLiteral("PRAGMA user_version = %1").arg(before + 1));

        const auto place = DataLocation::studentCopy(delivered(), studentFolder());
        QCOMPARE(place.folder, studentFolder());
        // The error names both the delivered file and the copy.
        QVERIFY2(place.error.contains(delivered()) && place.error.contains(studentCopy()),
            qPrintable(place.error));
        QCOMPARE(copyRows(allQuestions), questions);
        QCOMPARE(studentRows(), stored);
        // The copy keeps its old version, so the next start sees the bank as newer and tries
        // again.
        QCOMPARE(version(studentCopy()), before); // tried again next start
        // The program goes on with the copy as it was, after saying so.
        const ReadOnlyFolder installed(mInstalled->path());
        const auto started = start();
        QVERIFY(started.canRun);
        // The program runs on with the old copy, and its messages include the update error.
        QVERIFY(started.messages.contains(place.error));
    }

    void faultsNameTheFile_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("data folder cannot be made") << "folder";
        QTest::newRow("delivered file damaged") << "delivered";
        QTest::newRow("student's copy damaged") << "copy";
    }
    void faultsNameTheFile()
    {
        QFETCH(QString, fault);
        const auto damage = [](const QString &path) {
            // 4096 bytes of 'x' replace the file's contents, so it is no longer an SQLite
            // database.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QByteArray(4096, 'x'));
        };
        QString named;
        if (fault == "folder") {
            // A plain file where the share folder should be, so the data folder below it cannot be
            // made.
            damage(mHome->file("share")); // a file where the folder should be
            named = studentFolder();
        } else {
            // The copy is made first, so the damage hits files that already exist.
            QVERIFY(DataLocation::studentCopy(delivered(), studentFolder()).error.isEmpty());
            named = fault == "delivered" ? delivered() : studentCopy();
            damage(named);
        }
        const auto place = DataLocation::studentCopy(delivered(), studentFolder());
        QCOMPARE(place.folder, studentFolder());
        // The error names the folder or file at fault, whichever it is.
        QVERIFY2(place.error.contains(named), qPrintable(place.error));
    }
};

// No GUI: the tests need only files and databases.
QTEST_GUILESS_MAIN(DataLocationTest)
#include "tst_datalocation.moc"
