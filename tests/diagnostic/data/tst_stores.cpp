// The stores over the program's one connection: what each step returns, and
// the outcome every step reports to whoever tells the student.
#include "Database.h"
#include "SharedConnection.h"
#include "Stores.h"
#include "TestSupport.h"

#include <QTest>

class StoresTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void signInPreparesTheNextTestOnce();
    void failuresComeBackAsValues_data();
    void failuresComeBackAsValues();
    void deletedTestTakesItsScoreAlong();

private:
    std::unique_ptr<ProgramFolder> mFolder;
    std::unique_ptr<SharedConnection> mConnection;
    std::unique_ptr<Stores> mStores;
    QStringList mOutcomes;
};

void StoresTest::init()
{
    mFolder = std::make_unique<ProgramFolder>();
    mConnection = std::make_unique<SharedConnection>(mFolder->path(), "CvonlineDB.sqlite");
    mStores = std::make_unique<Stores>(*mConnection);
    mOutcomes.clear();
    mStores->watch([this](const QString &problem) { mOutcomes << problem; });
    QVERIFY(mConnection->open().problem().isEmpty());
}

void StoresTest::cleanup()
{
    mStores.reset();
    mConnection.reset();
    mFolder.reset();
}

// The sign-in records the student and prepares the next test in one go; the
// home window that follows it has nothing left to prepare, the one after
// that prepares again.
void StoresTest::signInPreparesTheNextTestOnce()
{
    mFolder->exec("INSERT INTO SqlReports (QNumber) VALUES ('Q01')");
    mFolder->exec("UPDATE Questions SET SChoice = 'x' WHERE QNumber = 'Q01'");
    QCOMPARE(mStores->signIn.signIn("kim@example.org"), QStringList());
    QCOMPARE(mStores->signIn.signedInEmail(), QStringLiteral("kim@example.org"));
    QCOMPARE(mFolder->value("SELECT count(*) FROM SqlReports"), QStringLiteral("0"));
    QCOMPARE(
        mFolder->value("SELECT count(*) FROM Questions WHERE SChoice <> ''"), QStringLiteral("0"));
    QCOMPARE(mOutcomes.last(), QString());

    mFolder->exec("INSERT INTO SqlReports (QNumber) VALUES ('Q02')");
    QCOMPARE(mStores->signIn.prepareForTest(), QString());
    QCOMPARE(mFolder->value("SELECT count(*) FROM SqlReports"), QStringLiteral("1"));
    QCOMPARE(mStores->signIn.prepareForTest(), QString());
    QCOMPARE(mFolder->value("SELECT count(*) FROM SqlReports"), QStringLiteral("0"));
}

// A statement that fails comes back as its problem, naming the file; the
// watcher hears it, and hears the next step that works.
void StoresTest::failuresComeBackAsValues_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("message");
    QTest::newRow("stored tests") << "Students"
                                  << "no such table: Students";
    QTest::newRow("report table") << "SqlReports"
                                  << "no such table: SqlReports";
    QTest::newRow("question bank") << "Questions"
                                   << "no such table: Questions";
}

void StoresTest::failuresComeBackAsValues()
{
    QFETCH(QString, table);
    QFETCH(QString, message);
    mFolder->exec("ALTER TABLE " + table + " RENAME TO Away");

    QString problem;
    if (table == QLatin1String("Students"))
        problem = mStores->tests.insert(TestRecord { .code = "F" });
    else if (table == QLatin1String("SqlReports"))
        problem = mStores->report.handOver("Fractions", {}, "F");
    else
        problem = mStores->bank.passages("QWelcome").error;
    QVERIFY2(problem.startsWith(message), qPrintable(problem));
    QVERIFY2(problem.contains(mFolder->file("CvonlineDB.sqlite")), qPrintable(problem));
    QCOMPARE(mOutcomes.last(), problem);

    mFolder->exec("ALTER TABLE Away RENAME TO " + table);
    QVERIFY(mStores->tests.listed().error.isEmpty());
    QCOMPARE(mOutcomes.last(), QString());
}

void StoresTest::deletedTestTakesItsScoreAlong()
{
    QVERIFY(mStores->tests.insert(TestRecord { .code = "F" }).isEmpty());
    const qint64 id = mFolder->value("SELECT max(ID) FROM Students").toLongLong();
    const QString bank = QStringLiteral("1 bank");
    QVERIFY(mStores->scores.kept(bank).has_value());
    QVERIFY(mStores->scores.update({}, { { id, results::Score { 1, 2 } } }));
    QCOMPARE(mStores->scores.kept(bank)->value(id), (results::Score { 1, 2 }));

    QCOMPARE(mStores->tests.remove(id), QString());
    QVERIFY(!mStores->tests.record(id).value);
    QVERIFY(mStores->scores.kept(bank)->isEmpty());
}

QTEST_GUILESS_MAIN(StoresTest)
#include "tst_stores.moc"
