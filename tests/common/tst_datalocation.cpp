/*
 * Tests of how the program finds its database folder and how a student's private copy of the
 * delivered database is made and kept up to date. Before each test, init() builds two fresh
 * folders: an empty home, and an installed folder holding the delivered file.
 * DataLocation::forDatabase decides between the installed folder and the student's data folder.
 * DataLocation::studentCopy creates the copy or brings it up to date, and bankVersion reports the
 * number that tells the two files apart. The helpers read and write the copy through the home
 * folder at copyInHome, so each check looks at the file the student actually uses.
 */
#include "DataLocation.h"
#include "Database.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// An installed program folder holds the delivered database, read-only; each
// student works on a copy of their own in their data folder.
class DataLocationTest : public QObject
{
    Q_OBJECT
private:
    static inline const QString name = QStringLiteral("CvonlineDB.sqlite");
    static inline const QString allQuestions
        = QStringLiteral("SELECT * FROM Questions ORDER BY ID");

    // The student's home: an empty folder.
    std::unique_ptr<ProgramFolder> mHome;
    std::unique_ptr<ProgramFolder> mInstalled;
    static constexpr int othersMask = 0x0077; // group and others in QFile::Permissions

    // A data folder two levels below the home, as the platform's usually is.
    static inline const QString copyInHome = QStringLiteral("share/diagnostic/CvonlineDB.sqlite");
    QString studentFolder() const { return mHome->file(QStringLiteral("share/diagnostic")); }
    // Relative to the home folder, this is the same file that forDatabase and studentCopy build
    // from studentFolder() and name.
    QString studentCopy() const { return mHome->file(copyInHome); }
    QString delivered() const { return mInstalled->file(name); }
    QList<QStringList> copyRows(const QString &sql) const { return mHome->rows(sql, copyInHome); }
    QString copyValue(const QString &sql) const { return mHome->value(sql, copyInHome); }
    void copyExec(const QString &sql) const { mHome->exec(sql, {}, copyInHome); }

    // A stored test, the signed-in student and a report row, as the programs leave them.
    void storeATest()
    {
        // These rows go into three tables that the update must leave alone; studentRows() reads
        // back exactly those three tables.
        copyExec("INSERT INTO Students (Fname, section, PRAnswer, testdate) "
                 "VALUES ('ann@example.org', 'F', '1/2|3', '2026-01-05')");
        copyExec("UPDATE Diagnostics SET Level = 'ann@example.org'");
        copyExec("INSERT INTO SqlReports (FName, QNumber) VALUES ('ann@example.org', 'F01')");
    }
    QList<QStringList> studentRows() const
    {
        // The rows come in a fixed order (Students, Diagnostics, SqlReports), so one QCOMPARE of
        // before against after shows that every stored row survived unchanged.
        return copyRows("SELECT * FROM Students") + copyRows("SELECT * FROM Diagnostics")
            + copyRows("SELECT * FROM SqlReports");
    }

    // The delivered file of a newer program: one question reworded, one added.
    void deliverNewerBank(int version)
    {
        // Both changes are made to the installed file only, so after an update the copy must show
        // 'Reworded' and the new F99 row.
        mInstalled->exec("UPDATE Questions SET passage = 'Reworded' WHERE QNumber = 'F01'");
        mInstalled->exec(
            "INSERT INTO Questions (QNumber, DName, passage) VALUES ('F99', 'F', 'New')");
        // The tests pass 8, which is above both versions they give the copy (7 and 0), so
        // studentCopy sees the delivered bank as newer.
        mInstalled->exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
    }

private slots:
    void init()
    {
        // init() runs before every test function, so each one starts with an empty home and an
        // untouched delivered file.
        mHome = std::make_unique<ProgramFolder>(QStringList());
        mInstalled = std::make_unique<ProgramFolder>();
    }
    void cleanup()
    {
        // Read-only folders of a test must be removable again.
        QFile::setPermissions(
            mInstalled->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void deliveredBankHasAVersion() { QVERIFY(DataLocation::bankVersion(delivered()) > 0); }

    void writableFolderBesideTheProgramIsUsedInPlace()
    {
        // The installed folder is writable here, so it is used as it is, and the student's folder
        // must not even be created.
        const auto place = DataLocation::forDatabase(name, mInstalled->path(), studentFolder());
        QCOMPARE(place.folder, mInstalled->path());
        QCOMPARE(place.error, QString());
        QVERIFY(!QFileInfo::exists(studentFolder()));
    }

    void withoutADatabaseTheProgramFolderReportsItMissing()
    {
        QVERIFY(QFile::remove(delivered()));
        // A missing file does not send the program to the student's folder; the place stays the
        // program folder.
        const auto place = DataLocation::forDatabase(name, mInstalled->path(), studentFolder());
        QCOMPARE(place.folder, mInstalled->path());
        QVERIFY(!QFileInfo::exists(studentFolder()));
    }

    void readOnlyFolderBesideTheProgramGivesTheStudentsCopy()
    {
        // Both the file and its folder are made read-only for the owner, and other users may still
        // read the file.
        QVERIFY(QFile::setPermissions(delivered(), QFile::ReadOwner | QFile::ReadOther));
        QVERIFY(QFile::setPermissions(mInstalled->path(), QFile::ReadOwner | QFile::ExeOwner));
        // Some accounts can write into any folder whatever its permissions; in that case
        // forDatabase would rightly choose the installed folder, so the test is skipped.
        if (QFileInfo(mInstalled->path()).isWritable())
            QSKIP("this user may write into any folder");
        const auto place = DataLocation::forDatabase(name, mInstalled->path(), studentFolder());
        QCOMPARE(place.folder, studentFolder());
        QCOMPARE(place.error, QString());
        QCOMPARE(copyRows(allQuestions), mInstalled->rows(allQuestions));
    }

    void firstStartCopiesTheDeliveredFileForTheStudentAlone()
    {
        const auto place = DataLocation::studentCopy(delivered(), studentFolder());
        QCOMPARE(place.folder, studentFolder());
        QCOMPARE(place.error, QString());
        QCOMPARE(copyRows(allQuestions), mInstalled->rows(allQuestions));
        QCOMPARE(DataLocation::bankVersion(studentCopy()), DataLocation::bankVersion(delivered()));
        // Nobody but the student may read the copy or look into the folder.
        for (const QString &path : { studentCopy(), studentFolder() })
            QCOMPARE(int(QFileInfo(path).permissions() & othersMask), 0);
        QVERIFY(
            QFileInfo(studentCopy()).permissions().testFlags(QFile::ReadOwner | QFile::WriteOwner));
        // The data folder holds exactly one file, the copy itself; any temporary or partial file
        // left behind would fail this check.
        QVERIFY(
            QDir(studentFolder()).entryList(QDir::Files) == QStringList { name }); // no leftovers
    }

    void restartKeepsTheStoredTests()
    {
        QVERIFY(DataLocation::studentCopy(delivered(), studentFolder()).error.isEmpty());
        storeATest();
        const auto stored = studentRows();
        // A second call finds a copy already in place and must keep it rather than copy the
        // delivered file over it.
        QVERIFY(DataLocation::studentCopy(delivered(), studentFolder()).error.isEmpty());
        QCOMPARE(studentRows(), stored);
    }

    void newerBankBringsItsQuestionsAndKeepsTheTests_data()
    {
        QTest::addColumn<int>("ownVersion");
        QTest::newRow("copy of an older bank") << 7;
        QTest::newRow("copy from before banks had versions") << 0;
    }
    void newerBankBringsItsQuestionsAndKeepsTheTests()
    {
        QFETCH(int, ownVersion);
        QVERIFY(DataLocation::studentCopy(delivered(), studentFolder()).error.isEmpty());
        // The copy's version is lowered first, so the delivered bank of version 8 that follows
        // counts as newer.
        copyExec(QStringLiteral("PRAGMA user_version = %1").arg(ownVersion));
        storeATest();
        const auto stored = studentRows();
        deliverNewerBank(8);

        const auto place = DataLocation::studentCopy(delivered(), studentFolder());
        QCOMPARE(place.error, QString());
        QCOMPARE(copyRows(allQuestions), mInstalled->rows(allQuestions));
        QCOMPARE(copyValue("SELECT passage FROM Questions WHERE QNumber = 'F99'"), "New");
        QCOMPARE(studentRows(), stored);
        QCOMPARE(DataLocation::bankVersion(studentCopy()), 8);
        // A later test still gets a key never used before.
        copyExec("INSERT INTO Students (Fname) VALUES ('ann@example.org')");
        // The stored test took ID 1. Because the update kept the Students rows and their key
        // sequence, the new row gets 2.
        QCOMPARE(copyValue("SELECT max(ID) FROM Students"), "2");
    }

    // A copy made before the bank had the answer forms and common mistakes
    // gets their columns with the questions.
    void copyOfAnEarlierSchemaGetsTheNewerColumns()
    {
        QVERIFY(DataLocation::studentCopy(delivered(), studentFolder()).error.isEmpty());
        // Dropping these two columns makes the copy look like one made from an earlier schema; the
        // update has to add them back and fill them from the delivered bank.
        copyExec("ALTER TABLE Questions DROP COLUMN Mistakes");
        copyExec("ALTER TABLE Questions DROP COLUMN AnswerForm");
        storeATest();
        const auto stored = studentRows();
        deliverNewerBank(8);

        const auto place = DataLocation::studentCopy(delivered(), studentFolder());
        QCOMPARE(place.error, QString());
        QCOMPARE(copyRows(allQuestions), mInstalled->rows(allQuestions));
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
        const int version = DataLocation::bankVersion(studentCopy());
        // A bank whose rows do not fit the copy's table.
        mInstalled->exec("DROP TABLE Questions");
        // This table has a text ID and only two columns, so its rows cannot be moved into the
        // copy's Questions table.
        mInstalled->exec("CREATE TABLE Questions (ID TEXT, QNumber TEXT)");
        mInstalled->exec("INSERT INTO Questions VALUES ('first', 'F01')");
        // The version is raised by one so that studentCopy treats this bank as newer and tries the
        // update.
        mInstalled->exec(QStringLiteral("PRAGMA user_version = %1").arg(version + 1));

        const auto place = DataLocation::studentCopy(delivered(), studentFolder());
        QCOMPARE(place.folder, studentFolder());
        // The message names both the delivered file and the student's copy, so whoever reads it
        // can tell which files were involved.
        QVERIFY2(place.error.contains(delivered()) && place.error.contains(studentCopy()),
            qPrintable(place.error));
        QCOMPARE(copyRows(allQuestions), questions);
        QCOMPARE(studentRows(), stored);
        // Because the version stays unchanged, the copy is still older than the bank and the
        // update is tried again on the next start.
        QCOMPARE(DataLocation::bankVersion(studentCopy()), version); // tried again next start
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
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // 4096 bytes of 'x' make the file unreadable as a database, just as a damaged file
            // would be.
            file.write(QByteArray(4096, 'x'));
        };
        QString named;
        if (fault == "folder") {
            // A plain file called "share" sits where the folder should be, so the data folder
            // "share/diagnostic" cannot be created beneath it.
            damage(mHome->file("share")); // a file where the folder should be
            named = studentFolder();
        } else {
            QVERIFY(DataLocation::studentCopy(delivered(), studentFolder()).error.isEmpty());
            // In the other two cases a good copy is made first, and then one of the two files is
            // damaged.
            named = fault == "delivered" ? delivered() : studentCopy();
            damage(named);
        }
        const auto place = DataLocation::studentCopy(delivered(), studentFolder());
        // Even when studentCopy fails, it still reports the student's folder, and its error names
        // the file or folder that was at fault.
        QCOMPARE(place.folder, studentFolder());
        QVERIFY2(place.error.contains(named), qPrintable(place.error));
    }
};

QTEST_GUILESS_MAIN(DataLocationTest)
#include "tst_datalocation.moc"
