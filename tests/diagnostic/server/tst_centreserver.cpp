// Sending results to a real PostgreSQL server that the test starts: every
// test arrives once, whatever stops part way, whoever sends at the same
// time; the computers' role cannot read results; an older schema is
// upgraded; the home window says quietly what waits.
#include "../review/ReviewTesting.h"
#include "App.h"
#include "Attempts.h"
#include "CentreSender.h"
#include "Database.h"
#include "Outbox.h"
#include "PgServer.h"
#include "SharedConnection.h"
#include "StoredTests.h"
#include "Stores.h"
#include "TestProgram.h"
#include "TestSupport.h"
#include "TutorCode.h"
#include "home/InfoWindow.h"
#include "login/LogWindow.h"

#include <QComboBox>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <thread>

namespace {

// A computer of the centre: its own program folder with its stored tests.
struct Computer
{
    ProgramFolder folder;
    SharedConnection connection { folder.path(), QStringLiteral("CvonlineDB.sqlite") };
    Stores stores { connection };

    Computer() { connection.open(); }

    // Stores `count` tests, from `first` on, each of a student of its own
    // among five.
    void store(int count, int first = 0)
    {
        for (int k = first; k < first + count; ++k) {
            stores.signIn.signIn(QStringLiteral("student%1@example.org").arg(k % 5));
            const QString problem
                = stores.tests.insert(storedtests::record(storedtests::values(k, 6)));
            if (!problem.isEmpty())
                qFatal("%s", qPrintable(problem));
        }
    }
    QString databasePath() const { return folder.file(QStringLiteral("CvonlineDB.sqlite")); }
    QStringList uuids() const
    {
        QStringList found;
        for (const QStringList &row : folder.rows("SELECT TestUuid FROM Students ORDER BY ID"))
            found << row.at(0);
        return found;
    }
    QString waiting() const { return folder.value("SELECT count(*) FROM ResultsOutbox"); }
};

} // namespace

class CentreServerTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void syncOfTests_data();
    void syncOfTests();
    void serverStoppedInTheMiddle();
    void sameOutboxSentTwice();
    void practiceAttemptsArriveOnce();
    void practiceProgramsAttemptsGoWithTheTests();
    void twoComputersAtOnce();
    void computersRoleCannotReadResults();
    void clearingDeletesOnlyThatStudentsTests();
    void upgradeFromThePreviousSchema();
    void checkServerSaysWhatItFound();
    void passwordInTheSettingsRefused();
    void homeWindowShowsWhatWaits();
    void tutorsFiguresFromTheServer();

private:
    QString conninfo(const QString &user = QStringLiteral("centre")) const
    {
        return mServer.conninfo(user, mDatabase);
    }
    QString value(const QString &sql) const { return mServer.value(sql, mDatabase); }

    PgServer mServer;
    const CentreServer *mPlugin = nullptr;
    std::unique_ptr<TestProgram<App>> mPluginHolder;
    QString mDatabase;
    int mDatabases = 0;
};

void CentreServerTest::initTestCase()
{
    if (PgServer::binaries().isEmpty())
        QSKIP("The PostgreSQL server's programs are not installed (Debian package postgresql): "
              "the tests against a real server are skipped.");
    QVERIFY2(mServer.start(), qPrintable(mServer.problem()));
    // The plugin as the program loads it, from the build's program folder.
    mPluginHolder = std::make_unique<TestProgram<App>>();
    mPlugin = mPluginHolder->app.centreServer();
    QVERIFY2(mPlugin, qPrintable(mPluginHolder->app.centreProblem()));
}

// Each test has a database of its own, set up as a centre's: the roles'
// script run in it, the schema made by its owner.
void CentreServerTest::init()
{
    mDatabase = QStringLiteral("centre%1").arg(++mDatabases);
    QVERIFY2(mServer.psql(QStringLiteral("CREATE DATABASE %1").arg(mDatabase)),
        qPrintable(mServer.problem()));
    QString said;
    QVERIFY2(mServer.psqlFile(
                 QStringLiteral(SOURCE_DIR "/packaging/centre-server.sql"), &said, mDatabase),
        qPrintable(mServer.problem()));
}

void CentreServerTest::syncOfTests_data()
{
    QTest::addColumn<int>("tests");
    QTest::addColumn<int>("batch");
    QTest::newRow("one test") << 1 << 250;
    QTest::newRow("a batch exactly") << 40 << 40;
    QTest::newRow("many batches, the last one short") << 130 << 50;
}

// Every stored test arrives once with every column, the outbox is empty
// after, and a round with nothing waiting sends nothing.
void CentreServerTest::syncOfTests()
{
    QFETCH(int, tests);
    QFETCH(int, batch);
    Computer computer;
    computer.store(tests);
    CentreSender sender(computer.databasePath(), *mPlugin, conninfo());
    const CentreSender::Outcome outcome = sender.sendAll(batch);
    QCOMPARE(outcome.problem, QString());
    QCOMPARE(outcome.sent, tests);
    QCOMPARE(outcome.waiting, 0);
    QCOMPARE(computer.waiting(), QStringLiteral("0"));

    QCOMPARE(value("SELECT count(*) FROM results"), QString::number(tests));
    QStringList server = value("SELECT string_agg(uuid::text, ',' ORDER BY uuid) FROM results")
                             .split(QLatin1Char(','));
    QStringList local = computer.uuids();
    local.sort();
    QCOMPARE(server, local);
    const QStringList values = storedtests::values(tests - 1, 6);
    QCOMPARE(value(QStringLiteral("SELECT choices || '|' || test_date || '|' || student_key "
                                  "FROM results WHERE uuid = '%1'")
                       .arg(computer.uuids().last())),
        values.at(4) + QLatin1Char('|') + values.at(10) + QLatin1Char('|')
            + QStringLiteral("student%1@example.org").arg((tests - 1) % 5));

    const CentreSender::Outcome again = sender.sendAll(batch);
    QCOMPARE(again.sent, 0);
    QCOMPARE(again.problem, QString());
}

// The server goes down after two batches: the round stops with the server's
// message, what was committed is on the server and gone from the outbox,
// the rest waits; once the server is back, the rest arrives and nothing is
// there twice.
void CentreServerTest::serverStoppedInTheMiddle()
{
    Computer computer;
    computer.store(100);
    CentreSender sender(computer.databasePath(), *mPlugin, conninfo());
    sender.afterBatch = [this](qsizetype sent) {
        if (sent == 40)
            QVERIFY(mServer.stop());
    };
    const CentreSender::Outcome cut = sender.sendAll(20);
    QCOMPARE(cut.sent, 40);
    QCOMPARE(cut.waiting, 60);
    QVERIFY(!cut.problem.isEmpty());

    // Down: nothing leaves, nothing is lost.
    const CentreSender::Outcome down = sender.sendAll(20);
    QCOMPARE(down.sent, 0);
    QCOMPARE(down.waiting, 60);
    QVERIFY(!down.problem.isEmpty());

    QVERIFY2(mServer.restart(), qPrintable(mServer.problem()));
    QCOMPARE(value("SELECT count(*) FROM results"), QStringLiteral("40"));
    sender.afterBatch = nullptr;
    const CentreSender::Outcome back = sender.sendAll(20);
    QCOMPARE(back.problem, QString());
    QCOMPARE(back.sent, 60);
    QCOMPARE(value("SELECT count(*) || ' ' || count(DISTINCT uuid) FROM results"),
        QStringLiteral("100 100"));
}

// A computer whose outbox was committed by the server but not emptied (a
// crash between the two, here a copy of the file taken before) sends it
// again: the server keeps one of each.
void CentreServerTest::sameOutboxSentTwice()
{
    Computer computer;
    computer.store(30);
    const QString copy = computer.folder.file(QStringLiteral("copy.sqlite"));
    QVERIFY(QFile::copy(computer.databasePath(), copy));
    CentreSender first(computer.databasePath(), *mPlugin, conninfo());
    QCOMPARE(first.sendAll().sent, 30);
    CentreSender second(copy, *mPlugin, conninfo());
    const CentreSender::Outcome again = second.sendAll();
    QCOMPARE(again.problem, QString());
    QCOMPARE(again.sent, 30);
    QCOMPARE(again.waiting, 0);
    QCOMPARE(value("SELECT count(*) FROM results"), QStringLiteral("30"));
}

// Practice attempts put in the outbox go to their own table, once each,
// with the student's key and the attempt as it was given.
void CentreServerTest::practiceAttemptsArriveOnce()
{
    Computer computer;
    computer.store(2);
    {
        Database db(computer.databasePath());
        QVERIFY(db.connect() && outbox::tables(db));
        for (int a = 0; a < 3; ++a) {
            QVERIFY(outbox::putAttempt(db, outbox::newUuid(), QStringLiteral("ana@example.org"),
                QJsonObject { { "problem", QStringLiteral("P%1").arg(a) }, { "right", a != 1 } }));
        }
    }
    const QString copy = computer.folder.file(QStringLiteral("copy.sqlite"));
    QVERIFY(QFile::copy(computer.databasePath(), copy));
    CentreSender first(computer.databasePath(), *mPlugin, conninfo("corvanta_computer"));
    bool ok = false;
    checkServer(*mPlugin, conninfo(), &ok);
    QCOMPARE(first.sendAll().sent, 5);
    CentreSender again(copy, *mPlugin, conninfo("corvanta_computer"));
    QCOMPARE(again.sendAll().problem, QString());
    QCOMPARE(value("SELECT count(*) FROM results"), QStringLiteral("2"));
    QCOMPARE(value("SELECT string_agg(student_key || ' ' || (attempt->>'problem') || ' ' || "
                   "(attempt->>'right'), ',' ORDER BY attempt->>'problem') FROM practice_attempts"),
        QStringLiteral("ana@example.org P0 true,ana@example.org P1 false,ana@example.org P2 true"));
}

// The practice program keeps each attempt with its outbox row in its own
// file; the sender takes that file's outbox with the tests', once the file is
// there, and leaves the attempts themselves in it.
void CentreServerTest::practiceProgramsAttemptsGoWithTheTests()
{
    Computer computer;
    computer.store(2);
    const QString practiceFolder = computer.folder.file(QStringLiteral("data/practice"));
    const QString attemptsFile = QDir(practiceFolder).filePath(AttemptStore::fileName);
    CentreSender sender(computer.databasePath(), *mPlugin, conninfo(), { attemptsFile });
    // No practice yet: the tests go, and no attempts file is made.
    CentreSender::Outcome outcome = sender.sendAll();
    QCOMPARE(outcome.problem, QString());
    QCOMPARE(outcome.sent, 2);
    QCOMPARE(outcome.waiting, 0);
    QVERIFY(!QFile::exists(attemptsFile));

    {
        AttemptStore attempts(practiceFolder);
        for (const char *probe : { "FR1204", "PC2201", "FR1204" }) {
            QCOMPARE(
                attempts.record({ QStringLiteral(" Ana@Example.org"), QString::fromLatin1(probe), 7,
                    QStringLiteral("2/3"), judge::Verdict::Right, 1, 30,
                    QDateTime(QDate(2026, 3, 14), QTime(10, 0)) }),
                QString());
        }
    }
    outcome = sender.sendAll();
    QCOMPARE(outcome.problem, QString());
    QCOMPARE(outcome.sent, 3);
    QCOMPARE(outcome.waiting, 0);
    QCOMPARE(value("SELECT string_agg(student_key || ' ' || (attempt->>'problem') || ' ' || "
                   "(attempt->>'seed'), ',' ORDER BY attempt->>'problem') FROM practice_attempts"),
        QStringLiteral(
            "ana@example.org FR1204 7,ana@example.org FR1204 7,ana@example.org PC2201 7"));
    QCOMPARE(computer.folder.value(QStringLiteral("SELECT count(*) FROM ResultsOutbox"),
                 QStringLiteral("data/practice/Attempts.sqlite")),
        QStringLiteral("0"));
    QCOMPARE(computer.folder.value(QStringLiteral("SELECT count(*) FROM Attempts"),
                 QStringLiteral("data/practice/Attempts.sqlite")),
        QStringLiteral("3"));
    // Sent again, nothing arrives twice.
    QCOMPARE(sender.sendAll().sent, 0);
    QCOMPARE(value("SELECT count(*) FROM practice_attempts"), QStringLiteral("3"));
}

// Two computers, each with its own program folder, send at the same moment
// to a server whose schema neither has made yet: one makes it, both send
// everything.
void CentreServerTest::twoComputersAtOnce()
{
    Computer a;
    Computer b;
    a.store(120);
    b.store(120, 1000);
    CentreSender senderA(a.databasePath(), *mPlugin, conninfo());
    CentreSender senderB(b.databasePath(), *mPlugin, conninfo());
    CentreSender::Outcome outcomeA;
    CentreSender::Outcome outcomeB;
    std::thread threadA([&] { outcomeA = senderA.sendAll(10); });
    std::thread threadB([&] { outcomeB = senderB.sendAll(10); });
    threadA.join();
    threadB.join();
    QCOMPARE(outcomeA.problem, QString());
    QCOMPARE(outcomeB.problem, QString());
    QCOMPARE(outcomeA.sent + outcomeB.sent, 240);
    QCOMPARE(value("SELECT count(*) || ' ' || count(DISTINCT uuid) FROM results"),
        QStringLiteral("240 240"));
    QCOMPARE(value("SELECT version FROM schema_version"), QString::number(centre::schemaVersion));
}

// A computer's role sends its results but may read none, its own included,
// nor delete; the tutor's role reads them all.
void CentreServerTest::computersRoleCannotReadResults()
{
    Computer computer;
    computer.store(3);
    bool ok = false;
    checkServer(*mPlugin, conninfo(), &ok);
    QVERIFY(ok);
    CentreSender sender(computer.databasePath(), *mPlugin, conninfo("corvanta_computer"));
    const CentreSender::Outcome outcome = sender.sendAll();
    QCOMPARE(outcome.problem, QString());
    QCOMPARE(outcome.sent, 3);

    const auto computerReads = mPlugin->connect(conninfo("corvanta_computer"));
    QVERIFY(!computerReads->results());
    QVERIFY2(computerReads->problem().contains("permission denied"),
        qPrintable(computerReads->problem()));
    QVERIFY(
        !mServer.psql("SELECT student_key FROM results", nullptr, "corvanta_computer", mDatabase));
    QVERIFY(!mServer.psql("DELETE FROM results", nullptr, "corvanta_computer", mDatabase));
    QVERIFY(mServer.psql(
        "SELECT version FROM schema_version", nullptr, "corvanta_computer", mDatabase));
    QVERIFY(
        mServer.psql("SELECT version FROM bank_version", nullptr, "corvanta_computer", mDatabase));

    const auto tutorReads = mPlugin->connect(conninfo("corvanta_tutor"));
    const std::optional<QList<centre::Stored>> all = tutorReads->results();
    QVERIFY2(all, qPrintable(tutorReads->problem()));
    QCOMPARE(all->size(), 3);
    QVERIFY(mServer.psql("DELETE FROM results WHERE student_key = 'student0@example.org'", nullptr,
        "corvanta_tutor", mDatabase));
    QCOMPARE(value("SELECT count(*) FROM results"), QStringLiteral("2"));
}

// A tutor's "Clear a student" on one computer deletes at the server that
// student's tests it names, sent by the computers' role; another student's
// tests, and the same student's from another computer, stay.
void CentreServerTest::clearingDeletesOnlyThatStudentsTests()
{
    bool ok = false;
    checkServer(*mPlugin, conninfo(), &ok);
    QVERIFY(ok);
    Computer here;
    Computer there;
    here.store(10); // students 0 to 4, two tests each
    there.store(5, 500);
    CentreSender fromHere(here.databasePath(), *mPlugin, conninfo("corvanta_computer"));
    CentreSender fromThere(there.databasePath(), *mPlugin, conninfo("corvanta_computer"));
    QCOMPARE(fromHere.sendAll().sent, 10);
    QCOMPARE(fromThere.sendAll().sent, 5);

    QCOMPARE(here.stores.tutor.clear(QStringLiteral("Student1@example.org")), QString());
    const CentreSender::Outcome cleared = fromHere.sendAll();
    QCOMPARE(cleared.problem, QString());
    QCOMPARE(cleared.sent, 1);
    QCOMPARE(value("SELECT count(*) FROM results"), QStringLiteral("13"));
    QCOMPARE(value("SELECT count(*) FROM results WHERE student_key = 'student1@example.org'"),
        QStringLiteral("1"));
    QCOMPARE(value("SELECT count(*) FROM clearances"), QStringLiteral("1"));
}

// A server of the previous schema (version 1) is brought to the current one
// by its owner, its results kept; a computer's role that finds it old says
// which version it found and sends nothing.
void CentreServerTest::upgradeFromThePreviousSchema()
{
    const auto owner = mPlugin->connect(conninfo());
    QVERIFY2(owner->upgrade(1), qPrintable(owner->problem()));
    QCOMPARE(owner->schemaVersion(), 1);
    const centre::Item old { 1, centre::Kind::Test, outbox::newUuid(),
        outbox::testPayload(storedtests::record(storedtests::values(3, 4))) };
    QVERIFY2(owner->send({ old }), qPrintable(owner->problem()));

    Computer computer;
    computer.store(4);
    CentreSender early(computer.databasePath(), *mPlugin, conninfo("corvanta_computer"));
    const CentreSender::Outcome refused = early.sendAll();
    QCOMPARE(refused.sent, 0);
    QCOMPARE(refused.waiting, 4);
    QVERIFY2(refused.problem.contains("schema of version 1"), qPrintable(refused.problem));

    QVERIFY2(owner->upgrade(), qPrintable(owner->problem()));
    QCOMPARE(owner->schemaVersion(), centre::schemaVersion);
    QCOMPARE(value("SELECT count(*) FROM results"), QStringLiteral("1"));
    QCOMPARE(value(QStringLiteral("SELECT choices FROM results WHERE uuid = '%1'").arg(old.uuid)),
        storedtests::values(3, 4).at(4));
    QCOMPARE(value("SELECT to_regclass('practice_attempts') IS NOT NULL"), QStringLiteral("t"));

    CentreSender later(computer.databasePath(), *mPlugin, conninfo("corvanta_computer"));
    QCOMPARE(later.sendAll().sent, 4);
    QCOMPARE(value("SELECT count(*) FROM results"), QStringLiteral("5"));
    // Upgrading what is up to date changes nothing.
    QVERIFY(owner->upgrade());
    QCOMPARE(value("SELECT count(*) FROM schema_version"), QStringLiteral("1"));
}

// --check-server's verdict: the owner makes the schema and is told it is
// ready; a computer's role on a database with no schema is told it found
// none and cannot make it; an unreachable server is named as such.
void CentreServerTest::checkServerSaysWhatItFound()
{
    bool ok = true;
    const QString none = checkServer(*mPlugin, conninfo("corvanta_computer"), &ok);
    QVERIFY(!ok);
    QVERIFY2(
        none.contains("schema version 0") && none.contains("permission denied"), qPrintable(none));

    const QString made = checkServer(*mPlugin, conninfo(), &ok);
    QVERIFY(ok);
    QCOMPARE(made,
        QStringLiteral("Connected to the centre's server: schema version %1, as this program "
                       "needs.")
            .arg(centre::schemaVersion));

    const QString unreachable = checkServer(
        *mPlugin, QStringLiteral("host=/nonexistent dbname=x user=y connect_timeout=2"), &ok);
    QVERIFY(!ok);
    QVERIFY2(
        unreachable.startsWith("Cannot connect to the centre's server: "), qPrintable(unreachable));
}

// A connection string with a password is refused before anything is
// connected, and the password is in no message.
void CentreServerTest::passwordInTheSettingsRefused()
{
    const auto connection = mPlugin->connect(conninfo() + QStringLiteral(" password=Sekrit-42"));
    QVERIFY(!connection->isOpen());
    QVERIFY2(connection->problem().contains("~/.pgpass"), qPrintable(connection->problem()));
    QVERIFY(!connection->problem().contains("Sekrit"));
    bool ok = true;
    QVERIFY(!checkServer(*mPlugin, conninfo() + QStringLiteral(" password='Sekrit-42'"), &ok)
                 .contains("Sekrit"));
}

// With a server in the settings the program sends from a thread of its own
// at start and after each save, and the home window's label says what waits,
// without a message box: all sent, then three waiting while the server is
// down, then all sent once it is back.
void CentreServerTest::homeWindowShowsWhatWaits()
{
    TestProgram<App> program;
    {
        QSettings settings(program.app.settingsFile, QSettings::IniFormat);
        settings.setValue("server/conninfo", conninfo());
    }
    program.app.stores().signIn.signIn("ana@example.org");
    QCOMPARE(program.app.startSending(), QString());
    CentreSending *sending = program.app.sending();
    QVERIFY(sending);
    auto *home = new InfoWindow(program.app);
    home->show();
    auto *label = control<QLabel>(home, "ServerStateLabel");
    QTRY_COMPARE(label->text(), QStringLiteral("All results sent"));

    QVERIFY(mServer.stop());
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(program.app.stores().tests.insert(storedtests::record(storedtests::values(k, 5))),
            QString());
    }
    QTRY_COMPARE(label->text(), QStringLiteral("3 results waiting for the centre's server"));
    QCOMPARE(program.services.messages, QStringList());

    QVERIFY(mServer.restart());
    const int rounds = sending->rounds();
    sending->sendSoon();
    QTRY_VERIFY(sending->rounds() > rounds && label->text() == "All results sent");
    QCOMPARE(value("SELECT count(*) FROM results"), QStringLiteral("3"));
    delete home;
}

namespace {

// What a table of the tutor's window shows, row by row.
QList<QStringList> tableTexts(QWidget *window, const char *name)
{
    auto *table = control<QTableWidget>(window, name);
    QList<QStringList> rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < table->columnCount(); ++c)
            row << (table->item(r, c) ? table->item(r, c)->text() : QString());
        rows << row;
    }
    return rows;
}

// The tutor's window of `program` through the sign-in window's "Tutor" and
// the code, with the students' grid and the questions of Fractions.
struct TutorFigures
{
    QList<QStringList> students;
    QList<QStringList> questions;
    QString alpha;
};

TutorFigures tutorFigures(TestProgram<App> &program)
{
    {
        QSettings settings(program.app.settingsFile, QSettings::IniFormat);
        TutorCode(settings).choose(QStringLiteral("Staffroom 12"));
    }
    auto *login = new LogWindow(program.app);
    login->show();
    TutorFigures found;
    if (!click(login, "TutorButton"))
        return found;
    settle();
    QWidget *tutor = visibleWindow("TutorWindow");
    if (!tutor || !typeInto(tutor, "CodeField", QStringLiteral("Staffroom 12"))
        || !click(tutor, "CodeButton"))
        return found;
    settle();
    control<QComboBox>(tutor, "SectionChooser")->setCurrentText(QStringLiteral("Fractions"));
    settle();
    found = { tableTexts(tutor, "StudentsTable"), tableTexts(tutor, "ItemTable"),
        control<QLabel>(tutor, "AlphaLabel")->text() };
    closeAllWindows();
    return found;
}

} // namespace

// The tutor's window on a computer whose settings name the centre's server
// (as the tutor's role) shows the tests every computer sent: the students'
// grid and a section's figures are those the computer that stored all of
// them works out from its own file.
void CentreServerTest::tutorsFiguresFromTheServer()
{
    TestProgram<App> computer;
    QVERIFY(computer.app.reconnect().isEmpty());
    const QStringList students = { "ana@example.org", "Ben@example.org", "cy@example.org",
        "dee@example.org", "eli@example.org", "fay@example.org" };
    for (int i = 0; i < 18; ++i) {
        const QString code = i % 3 == 2 ? QStringLiteral("A") : QStringLiteral("F");
        StoredTest test = deliveredTest(computer.folder, code, (i * 7) % 16);
        test.date = QStringLiteral("2026-03-%1 10:00:00").arg(10 + i, 2, 10, QLatin1Char('0'));
        const TestRecord record = testRecord(test);
        computer.app.stores().signIn.signIn(students.at(i % students.size()));
        QCOMPARE(computer.app.stores().tests.insert(record), QString());
    }
    bool ok = false;
    checkServer(*mPlugin, conninfo(), &ok);
    CentreSender sender(
        computer.folder.file("CvonlineDB.sqlite"), *mPlugin, conninfo("corvanta_computer"));
    QCOMPARE(sender.sendAll().sent, 18);
    const TutorFigures local = tutorFigures(computer);
    QCOMPARE(local.students.size(), students.size());
    QVERIFY(!local.questions.isEmpty());

    TestProgram<App> tutorsComputer;
    {
        QSettings settings(tutorsComputer.app.settingsFile, QSettings::IniFormat);
        settings.setValue("server/conninfo", conninfo("corvanta_tutor"));
    }
    tutorsComputer.folder.exec("DELETE FROM Students");
    const TutorFigures centre = tutorFigures(tutorsComputer);
    QCOMPARE(centre.students, local.students);
    QCOMPARE(centre.questions, local.questions);
    QCOMPARE(centre.alpha, local.alpha);
    QCOMPARE(tutorsComputer.services.messages, QStringList());

    // The copy kept from the first opening takes in what reached the server
    // since, and lets go of what left it.
    QVERIFY(mServer.psql(
        "DELETE FROM results WHERE student_key = 'ana@example.org'", nullptr, "centre", mDatabase));
    computer.app.stores().signIn.signIn(QStringLiteral("gus@example.org"));
    TestRecord late = storedtests::record(storedtests::values(3, 5));
    late.testDate = QStringLiteral("2026-04-01 10:00:00");
    QCOMPARE(computer.app.stores().tests.insert(late), QString());
    QCOMPARE(sender.sendAll().sent, 1);
    QStringList shown;
    for (const QStringList &row : tutorFigures(tutorsComputer).students)
        shown << row.at(0);
    QCOMPARE(shown.size(), students.size());
    QVERIFY(shown.contains("gus@example.org"));
    QVERIFY(!shown.contains("ana@example.org"));
}

QTEST_MAIN(CentreServerTest)
#include "tst_centreserver.moc"
