// The countdown and the two endings of a test: the stored Students row, the
// messages and the window moves.

#include "TestWindowFixture.h"

#include "RecordLists.h"

#include <QLabel>

using Readings = QMap<int, QString>;

class TestRecordTest : public QObject
{
    Q_OBJECT

private slots:
    // Closes every window after each test function, so a ResultWindow or InfoWindow left by one
    // test cannot satisfy the visibleWindows() checks of the next.
    void cleanup() { closeAllWindows(); }

    void countdownToTheEnd_data();
    void countdownToTheEnd();
    void timeOutDrivenByTheTimer();
    void afterTimeOutTheProgramGoesOn();
    void timeOutWhoseSaveFails_data();
    void timeOutWhoseSaveFails();
    void untimed_data();
    void untimed();
    void readAnewAtEveryTick();
    void allowanceQueryFails();
    void noTickInsideItsOwnMessage();

    void exitAndSave();
    void orderOfEachEnding_data();
    void orderOfEachEnding();
    void exitBeforeStart();
    void exitAnsweredNo();
    void exitWhoseSaveFails_data();
    void exitWhoseSaveFails();
    void insertFails();
    void leaveWithoutSaving();
    void lockDuringExitLeavesTheTestWorking();
    void timeRunsOutWhileExitIsAsked();
};

namespace {
// Reads the countdown label, which shows the literal "time" before Start and in an untimed test,
// and the remaining "mm:ss" once a timed countdown has ticked.
QString counter(QWidget *window)
{
    return control<QLabel>(window, "CounterLabel1")->text();
}

// The exact texts the tests expect from the desktop services: savedOk is the one message of a
// successful save, notSavedYet closes the problem message when EXIT and SAVE fails, and
// timeOverNotSavedYet closes it when the save at time-out fails, each after a blank line.
const QString savedOk = QStringLiteral("Student table updated successfully.");
const QString notSavedYet = QStringLiteral(
    "The test is not saved yet. Everything you entered is kept: press EXIT and SAVE to try again.");
const QString timeOverNotSavedYet
    = QStringLiteral("The time is over, and the test is not saved yet. Everything you entered is "
                     "kept: press EXIT and SAVE to try again.");
// tryAgain takes the place of the usual quit question once a save has failed; leaveUnsaved is
// asked after tryAgain is answered no.
const QString tryAgain = QStringLiteral("The test is not saved yet. Try to save it again?");
const QString leaveUnsaved
    = QStringLiteral("Leave the test without saving it? Every answer of this test will be lost.");

// Every way the database can fail a save, with SQLite's message for it.
void addSaveFaults()
{
    // The five rows pair a TestRun fault with the SQLite text the problem message must carry after
    // "DB Error: ", so the time-out and EXIT and SAVE failure tests run against the same faults.
    QTest::addColumn<TestRun::Fault>("fault");
    QTest::addColumn<QString>("reason");
    QTest::newRow("file missing") << TestRun::Fault::Missing << "unable to open database file";
    QTest::newRow("not a database") << TestRun::Fault::Foreign << "file is not a database";
    QTest::newRow("no Students table")
        << TestRun::Fault::NoStudentsTable << "no such table: Students";
    QTest::newRow("write lock of another program")
        << TestRun::Fault::WriteLocked << "database is locked";
    QTest::newRow("read-only") << TestRun::Fault::ReadOnly
                               << "attempt to write a readonly database";
}

// The recording desktop, with something happening while a question is open.
class AskingServices final : public DesktopServices
{
public:
    // Holds a reference, not a copy, so messages, questions and quits land in the run's own
    // RecordingServices and the checks on run.services see them; the recording object must outlive
    // this one.
    explicit AskingServices(RecordingServices &recording)
        : mRecording(recording)
    {
    }
    // Hook run inside askYesNo before the recorded answer is taken, so a test can make something
    // happen while the question is open; when empty nothing extra happens.
    std::function<void()> whileAsking;

    void message(QWidget *parent, const QString &text) override
    {
        mRecording.message(parent, text);
    }
    // Runs the hook first and then returns the recording's answer, so a tick fired inside the hook
    // happens while the window is still waiting for the reply.
    bool askYesNo(QWidget *parent, const QString &question) override
    {
        if (whileAsking)
            whileAsking();
        return mRecording.askYesNo(parent, question);
    }
    // Every remaining override forwards unchanged to the recording object.
    bool openLink(const QString &link) override { return mRecording.openLink(link); }
    void quit(int code) override { mRecording.quit(code); }
    QDateTime now() override { return mRecording.now(); }
    QString firstHardwareAddress() override { return mRecording.firstHardwareAddress(); }
    bool loadSound(const QString &filePath) override { return mRecording.loadSound(filePath); }
    void playSound() override { mRecording.playSound(); }
    bool startProgram(const QString &program, const QStringList &arguments) override
    {
        return mRecording.startProgram(program, arguments);
    }

private:
    RecordingServices &mRecording;
};
} // namespace

void TestRecordTest::countdownToTheEnd_data()
{
    QTest::addColumn<QString>("allowance");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<Readings>("readings");

    // Tick n shows the allowance minus n seconds: with 1800, tick 1 shows 29:59, tick 60 shows
    // 29:00, tick 61 shows 28:59 and tick 1798 shows 00:02.
    const Readings halfHour
        = { { 1, "29:59" }, { 60, "29:00" }, { 61, "28:59" }, { 1798, "00:02" } };
    QTest::newRow("1800") << "1800" << 1799 << halfHour;
    // 1830 gives the same readings as 1800: only whole minutes of the allowance count, so the
    // extra 30 seconds vanish, yet the stored row keeps the text "1830".
    QTest::newRow("1830 counts whole minutes") << "1830" << 1799 << halfHour;
    QTest::newRow("one minute") << "60" << 59 << Readings { { 1, "00:59" }, { 58, "00:02" } };
}

void TestRecordTest::countdownToTheEnd()
{
    QFETCH(QString, allowance);
    QFETCH(int, ticks);
    QFETCH(Readings, readings);
    TestRun run;
    run.setAllowance(allowance);
    DWindow *window = run.open();

    // Before Start a tick does nothing.
    run.tick();
    QCOMPARE(counter(window), QStringLiteral("time"));
    QVERIFY(run.property("tx").isEmpty());

    QVERIFY(click(window, "StartButton"));
    // Ticks 1 to ticks-1 must all pass without ending the test, with readings checked only at the
    // ticks listed; for one minute, ticks is 59, so ticks 1 to 58 run here.
    for (int tick = 1; tick < ticks; ++tick) {
        run.tick();
        if (readings.contains(tick)) {
            QCOMPARE(counter(window), readings.value(tick));
            QCOMPARE(run.property("tx"), readings.value(tick));
        }
    }
    QVERIFY(run.students().isEmpty());
    QVERIFY(run.services.messages.isEmpty());

    // The last tick, the 59th for a one-minute allowance, leaves 00:01 on the counter and ends the
    // test: the timer stops, one row is stored and the save message comes before the window goes.
    run.tick();
    QCOMPARE(counter(window), QStringLiteral("00:01"));
    QVERIFY(!run.timer()->isActive());
    const auto students = run.students();
    QCOMPARE(students.size(), 1);
    // A Students row as these tests read it: section code, how the test ended, allowance text,
    // questions, answers, readings, correct answers, section name, the diagnostic column (empty),
    // flags, then the time from the services clock.
    QCOMPARE(students.first(),
        QStringList({ "F", "Used full Time", allowance, "", "", "", "", "Fractions", "", "",
            "2026-03-14 09:26:53" }));
    QCOMPARE(run.services.messages, QStringList { savedOk });
    QTRY_VERIFY(!run.window);
    QVERIFY(visibleWindows().contains("ResultWindow"));
    // A time-out opens the result window but does not quit the program.
    QVERIFY(run.services.quits.isEmpty());
}

void TestRecordTest::timeOutDrivenByTheTimer()
{
    TestRun run;
    run.setAllowance(QStringLiteral("60"));
    DWindow *window = run.open();
    QVERIFY(click(window, "StartButton"));
    // Saved before any tick, so both entries get no reading and tarray ends up as "TT".
    QVERIFY(run.save(QStringLiteral("2/3")));
    QVERIFY(click(window, "FlagButton"));
    QVERIFY(click(window, "NextButton"));
    QVERIFY(run.save(QStringLiteral("Two")));

    // The window's own timer, sped up, runs the minute out.
    run.timer()->start(1);
    // Waits up to a minute of real time for the result window, room enough for 59 one-millisecond
    // ticks on a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(visibleWindows().contains("ResultWindow"), 60000);
    QTRY_VERIFY(!run.window);
    // Each answer ends with T, and a T or % inside an answer is escaped, so "Two" appears as
    // %54wo; the flags column holds Q01, the one flagged question.
    QCOMPARE(run.students(),
        QList<QStringList>({ { "F", "Used full Time", "60", "Q01Q02", "2/3T%54woT", "TT", "a1Ta2T",
            "Fractions", "", "Q01", "2026-03-14 09:26:53" } }));
    QCOMPARE(run.services.messages, QStringList { savedOk });
    QVERIFY(run.services.quits.isEmpty());
}

void TestRecordTest::afterTimeOutTheProgramGoesOn()
{
    TestRun run;
    run.setAllowance(QStringLiteral("60"));
    DWindow *window = run.open();
    QVERIFY(click(window, "StartButton"));
    run.tick(59);
    QTRY_VERIFY(visibleWindows().contains("ResultWindow"));

    // The result the time-out opened goes: the program does not end with it.
    for (QWidget *result : QApplication::topLevelWidgets()) {
        if (result->objectName() == "ResultWindow" && result->isVisible())
            result->hide();
    }
    // Lets queued events run after the result window hides, so a quit set off by that hide would
    // already be recorded.
    settle();
    QVERIFY(run.services.quits.isEmpty());
    QCOMPARE(run.students().size(), 1);
}

void TestRecordTest::timeOutWhoseSaveFails_data()
{
    addSaveFaults();
}

// The time runs out and the test cannot be stored: nothing is lost. The
// window stays with every answer, the time stays over, and EXIT and SAVE
// stores the test as it ended once the database works again.
void TestRecordTest::timeOutWhoseSaveFails()
{
    QFETCH(TestRun::Fault, fault);
    QFETCH(QString, reason);
    TestRun run;
    run.setAllowance(QStringLiteral("60"));
    DWindow *window = run.open();
    QVERIFY(click(window, "StartButton"));
    QVERIFY(run.save(QStringLiteral("2/3")));
    QVERIFY(click(window, "FlagButton"));
    run.tick(58);
    // A 50 ms busy timeout keeps the lock faults from waiting long on each query.
    run.app.connection().setBusyTimeout(50);
    // The database breaks after 58 ticks, so the final, ending tick is the first to meet the
    // fault.
    run.breakDatabase(fault);

    // The 59th tick: the time runs out and the save fails, giving exactly one message with the
    // SQLite reason, the database file and the time-over note, while the window stays open with
    // carray still "2/3T".
    run.tick();
    QCOMPARE(counter(window), QStringLiteral("00:01"));
    QVERIFY(!run.timer()->isActive());
    QCOMPARE(run.services.messages.size(), 1);
    const QString message = run.services.messages.at(0);
    QVERIFY(tellsProblem(message, "DB Error: " + reason, run.folder.file(App::databaseName)));
    QVERIFY2(message.endsWith("\n\n" + timeOverNotSavedYet), qPrintable(message));
    QVERIFY(run.services.quits.isEmpty());
    QVERIFY(run.window && window->isVisible());
    QVERIFY(!visibleWindows().contains("InfoWindow"));
    QCOMPARE(run.property("carray"), QStringLiteral("2/3T"));
    // The time stays over: nothing more is answered, and no tick counts on.
    for (const char *answering : { "StudentAnswerField", "SaveAnswerButton", "NextButton",
             "PrevtButton", "FlagButton", "ShowFlagsMenu" })
        QVERIFY2(!shown(window, answering), answering);
    QVERIFY(shown(window, "ExitButton"));
    run.tick(5);
    QCOMPARE(counter(window), QStringLiteral("00:01"));

    // With the database back, EXIT and SAVE asks tryAgain instead of the quit question and stores
    // the row as the time-out left it: "Used full Time" with allowance 60, not "exited early".
    run.mendDatabase();
    // Clearing the recording makes the question and message lists below hold just what this EXIT
    // and SAVE produced.
    run.services.clear();
    QVERIFY(click(window, "ExitButton"));
    QCOMPARE(run.services.questions, QStringList { tryAgain });
    QCOMPARE(run.students(),
        QList<QStringList>({ { "F", "Used full Time", "60", "Q01", "2/3T", "T", "a1T", "Fractions",
            "", "Q01", "2026-03-14 09:26:53" } }));
    QCOMPARE(run.services.messages, QStringList { savedOk });
    QTRY_VERIFY(!run.window);
    QVERIFY(visibleWindows().contains("ResultWindow"));
}

void TestRecordTest::untimed_data()
{
    QTest::addColumn<QString>("allowance");
    // Every allowance that yields no whole minute leaves the test untimed: no row at all, 59
    // seconds (zero whole minutes), zero, text and a negative number.
    QTest::newRow("no time row") << QString();
    QTest::newRow("59 seconds") << "59";
    QTest::newRow("zero") << "0";
    QTest::newRow("not a number") << "half an hour";
    QTest::newRow("negative") << "-600";
}

void TestRecordTest::untimed()
{
    QFETCH(QString, allowance);
    TestRun run;
    run.setAllowance(allowance);
    DWindow *window = run.open();
    QVERIFY(click(window, "StartButton"));
    // 150 ticks would end any timed test of two minutes or less; here the counter still reads
    // "time" and nothing is stored.
    run.tick(150);

    QCOMPARE(counter(window), QStringLiteral("time"));
    QVERIFY(run.property("tx").isEmpty());
    QVERIFY(run.window);
    QVERIFY(run.students().isEmpty());
    QVERIFY(run.services.messages.isEmpty());
    QVERIFY(run.save(QStringLiteral("4")));
    // Untimed saves still get a tarray entry, but with no reading, so it is "T" alone.
    QCOMPARE(run.property("tarray"), QStringLiteral("T"));

    QVERIFY(click(window, "ExitButton"));
    QCOMPARE(run.students().size(), 1);
    // EXIT and SAVE writes "not relevant" in the allowance column, as it also does for the timed
    // test in exitAndSave.
    QCOMPARE(run.students().first().at(2), QStringLiteral("not relevant"));
}

void TestRecordTest::readAnewAtEveryTick()
{
    TestRun run;
    DWindow *window = run.open();
    QVERIFY(click(window, "StartButton"));
    // No allowance is set here, and two ticks read 29:58, so the run starts with thirty minutes.
    run.tick(2);
    QCOMPARE(counter(window), QStringLiteral("29:58"));

    // The allowance is not kept from the first tick.
    run.setAllowance(QStringLiteral("600"));
    // Third tick against the new 600 seconds: 600 minus 3 elapsed gives 09:57, so the elapsed
    // count is kept while the allowance is read again.
    run.tick();
    QCOMPARE(counter(window), QStringLiteral("09:57"));

    // The section is the test's own, handed over when the window opened:
    // the row that recorded it in SqlReports is never read back.
    run.folder.exec(QStringLiteral("UPDATE SqlReports SET Section = 'P'"));
    run.folder.exec(QStringLiteral("DELETE FROM Questions WHERE QNumber = 'WTP'"));
    run.folder.exec(
        QStringLiteral("INSERT INTO Questions (DName, QNumber) VALUES ('1200', 'WTP')"));
    // Fourth tick: 09:56 means the reading stays at 600 through these changes, and the section
    // shown and stored stays F.
    run.tick();
    QCOMPARE(counter(window), QStringLiteral("09:56"));
    QCOMPARE(run.text("SectionField"), QStringLiteral("F"));
    QVERIFY(click(window, "ExitButton"));
    QCOMPARE(run.students().value(0).value(0), QStringLiteral("F"));
}

void TestRecordTest::allowanceQueryFails()
{
    TestRun run;
    DWindow *window = run.open();
    QVERIFY(click(window, "StartButton"));
    run.tick(3);
    run.folder.exec(QStringLiteral("ALTER TABLE Questions RENAME TO QuestionsAway"));

    // The first tick that cannot read the allowance shows one message naming the missing table and
    // the database file.
    run.tick();
    QCOMPARE(run.services.messages.size(), 1);
    QVERIFY(tellsProblem(run.services.messages.at(0), "no such table: Questions",
        run.folder.file(App::databaseName)));
    // The count does not advance.
    QCOMPARE(window->property("countdowntime").toLongLong(), 3);
    QCOMPARE(counter(window), QStringLiteral("29:57"));
    // A tick never shows the same problem twice in a row.
    run.tick(5);
    QCOMPARE(run.services.messages.size(), 1);

    run.folder.exec(QStringLiteral("ALTER TABLE QuestionsAway RENAME TO Questions"));
    // Table restored: the fourth counted tick reads 29:56, so the failed ticks cost no time.
    run.tick();
    QCOMPARE(counter(window), QStringLiteral("29:56"));
    // Once the database has worked again, the problem is news again.
    run.folder.exec(QStringLiteral("ALTER TABLE Questions RENAME TO QuestionsAway"));
    run.tick();
    QCOMPARE(run.services.messages.size(), 2);
}

void TestRecordTest::noTickInsideItsOwnMessage()
{
    TestRun run;
    DWindow *window = run.open();
    QVERIFY(click(window, "StartButton"));
    run.folder.exec(QStringLiteral("ALTER TABLE Questions RENAME TO QuestionsAway"));

    // While the box is open the timer fires again.
    int nested = 0;
    // The hook runs while the message box is up; nested counts its calls, and each call ticks
    // again, at most three times.
    run.services.whileMessageShown = [&](const QString &) {
        if (nested++ < 3)
            run.tick();
    };
    run.tick();
    QCOMPARE(run.services.messages.size(), 1);
    // nested is 1: the tick fired inside the box returned without a second message, which would
    // have called the hook again.
    QCOMPARE(nested, 1);

    // Once the box has gone, the next tick runs: it has nothing new to say,
    // and counts again once the database works.
    run.tick();
    QCOMPARE(run.services.messages.size(), 1);
    run.folder.exec(QStringLiteral("ALTER TABLE QuestionsAway RENAME TO Questions"));
    run.tick();
    // 29:59: the first tick that reads the allowance is the first one counted, and the failed ones
    // added nothing.
    QCOMPARE(counter(window), QStringLiteral("29:59"));
}

void TestRecordTest::exitAndSave()
{
    // Three questions whose last value is the correct answer, which aarray collects once per save.
    TestRun run(QStringLiteral("F"), 3);
    run.setChain({ { "Q01", "START", "Q02", "3/4" }, { "Q02", "Q01", "Q03", "Total 10%" },
        { "Q03", "Q02", "END", "-2" } });
    DWindow *window = run.open();
    QVERIFY(click(window, "StartButton"));
    run.tick();
    QVERIFY(run.save(QStringLiteral("3/4")));
    QVERIFY(click(window, "NextButton"));
    // One tick before and 17 more make 18, so both saves on Q02 read 29:42.
    run.tick(17);
    QVERIFY(run.save(QStringLiteral("It's 10%")));
    QVERIFY(click(window, "FlagButton"));
    QVERIFY(run.save(QStringLiteral("Ten")));
    QVERIFY(click(window, "NextButton"));
    QVERIFY(click(window, "FlagButton"));

    // Q01 and Q02 have answers and Q03 has none, so the question counts 1 unanswered; the row then
    // lists each save's question, answer, reading and correct answer, with flags Q02Q03.
    QVERIFY(click(window, "ExitButton"));
    QCOMPARE(run.services.questions,
        QStringList { "Are you sure you want to quit?\nThe test will be saved. 1 question is not "
                      "answered." });
    QCOMPARE(run.students(),
        QList<QStringList>({ { "F", "exited early", "not relevant", "Q01Q02Q02",
            "3/4TIt's 10%25T%54enT", "29:59T29:42T29:42T", "3/4T%54otal 10%25T%54otal 10%25T",
            "Fractions", "", "Q02Q03", "2026-03-14 09:26:53" } }));
    QCOMPARE(run.services.messages, QStringList { savedOk });
    QTRY_VERIFY(!run.window);
    QVERIFY(visibleWindows().contains("ResultWindow"));
    QVERIFY(run.services.quits.isEmpty());
}

void TestRecordTest::orderOfEachEnding_data()
{
    QTest::addColumn<bool>("timeOut");
    QTest::addColumn<bool>("openAtMessage");
    QTest::newRow("time out: insert, message, then close") << true << true;
    QTest::newRow("EXIT and SAVE: close, then insert and message") << false << false;
}

void TestRecordTest::orderOfEachEnding()
{
    QFETCH(bool, timeOut);
    QFETCH(bool, openAtMessage);
    TestRun run;
    run.setAllowance(QStringLiteral("60"));
    DWindow *window = run.open();
    QVERIFY(click(window, "StartButton"));
    run.tick(58);

    // What the student has in front of them while the outcome is shown.
    bool open = !openAtMessage;
    bool homeShown = true;
    qsizetype stored = 0;
    // The hook samples the state while the outcome message is up; open starts opposite to the
    // expected value, so a hook that never ran fails the check.
    run.services.whileMessageShown = [&](const QString &) {
        open = run.window && !run.window->isClosed();
        homeShown = visibleWindows().contains("ResultWindow");
        stored = run.students().size();
    };
    // The time-out comes from the 59th tick; EXIT and SAVE comes after 58 ticks, before the time
    // runs out.
    if (timeOut)
        run.tick();
    else
        QVERIFY(click(window, "ExitButton"));

    QCOMPARE(run.services.messages, QStringList { savedOk });
    // At the message the row is already stored in both endings; the window is still open there
    // after a time-out and already closed after EXIT and SAVE.
    QCOMPARE(open, openAtMessage);
    QCOMPARE(stored, 1);
    // The result comes after the message, in both endings.
    QVERIFY(!homeShown);
    QTRY_VERIFY(visibleWindows().contains("ResultWindow"));
    QCOMPARE(run.students().size(), 1);
}

void TestRecordTest::exitBeforeStart()
{
    TestRun run;
    // A fixed clock, so the last column is checked against a known value.
    run.services.clock = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
    DWindow *window = run.open();
    QVERIFY(click(window, "ExitButton"));
    // Before Start the row has empty lists and an empty section name; the code, the ending and
    // "not relevant" are filled.
    QCOMPARE(run.students(),
        QList<QStringList>({ { "F", "exited early", "not relevant", "", "", "", "", "", "", "",
            "2026-01-02 03:04:05" } }));
}

void TestRecordTest::exitAnsweredNo()
{
    TestRun run;
    DWindow *window = run.open();
    QVERIFY(click(window, "StartButton"));
    run.tick();
    QVERIFY(run.save(QStringLiteral("5")));
    // The one queued answer is no to the quit question.
    run.services.answers = { false };

    QVERIFY(click(window, "ExitButton"));
    QCOMPARE(run.services.questions.size(), 1);
    QVERIFY(run.students().isEmpty());
    QVERIFY(run.services.messages.isEmpty());
    QVERIFY(window->isVisible());
    QCOMPARE(run.property("carray"), QStringLiteral("5T"));
    // The countdown goes on.
    run.tick();
    // Two ticks in all read 29:58: declining leaves the timer running.
    QCOMPARE(counter(window), QStringLiteral("29:58"));
}

void TestRecordTest::exitWhoseSaveFails_data()
{
    addSaveFaults();
}

// EXIT and SAVE cannot store the test: the student is told so plainly, the
// test goes on with every answer, and EXIT and SAVE tries again.
void TestRecordTest::exitWhoseSaveFails()
{
    QFETCH(TestRun::Fault, fault);
    QFETCH(QString, reason);
    TestRun run;
    DWindow *window = run.open();
    QVERIFY(click(window, "StartButton"));
    run.tick();
    QVERIFY(run.save(QStringLiteral("3/4")));
    // Short busy timeout so the lock faults fail quickly.
    run.app.connection().setBusyTimeout(50);
    run.breakDatabase(fault);

    QVERIFY(click(window, "ExitButton"));
    // Q01 is answered once out of three questions, so 2 are not answered; the question comes
    // before the save is tried.
    QCOMPARE(run.services.questions,
        QStringList { "Are you sure you want to quit?\nThe test will be saved. 2 questions are not "
                      "answered." });
    QCOMPARE(run.services.messages.size(), 1);
    const QString message = run.services.messages.at(0);
    QVERIFY(tellsProblem(message, "DB Error: " + reason, run.folder.file(App::databaseName)));
    QVERIFY2(message.endsWith("\n\n" + notSavedYet), qPrintable(message));
    QVERIFY(run.window && window->isVisible());
    QVERIFY(!visibleWindows().contains("InfoWindow"));

    // The test goes on, and a second try that fails says so again.
    QVERIFY(run.save(QStringLiteral("Two")));
    // After a failure the quit question gives way to tryAgain, and the second failure repeats the
    // first message word for word.
    QVERIFY(click(window, "ExitButton"));
    QCOMPARE(run.services.questions.last(), tryAgain);
    QCOMPARE(run.services.messages.size(), 2);
    QCOMPARE(run.services.messages.at(1), message);
    QVERIFY(run.students().isEmpty());

    run.mendDatabase();
    QVERIFY(click(window, "ExitButton"));
    QCOMPARE(run.services.questions.last(), tryAgain);
    // Both saves are on Q01 with the same reading 29:59, since no tick came between them; nothing
    // was flagged, so the flags column is empty.
    QCOMPARE(run.students(),
        QList<QStringList>({ { "F", "exited early", "not relevant", "Q01Q01", "3/4T%54woT",
            "29:59T29:59T", "a1Ta1T", "Fractions", "", "", "2026-03-14 09:26:53" } }));
    QCOMPARE(run.services.messages.last(), savedOk);
    QTRY_VERIFY(!run.window);
    QVERIFY(visibleWindows().contains("ResultWindow"));
}

void TestRecordTest::insertFails()
{
    TestRun run;
    DWindow *window = run.open();
    QVERIFY(click(window, "StartButton"));
    // Only the Students table goes, so the failure is in storing the row.
    run.folder.exec(QStringLiteral("DROP TABLE Students"));

    QVERIFY(click(window, "ExitButton"));
    QCOMPARE(run.services.messages.size(), 1);
    QVERIFY(tellsProblem(run.services.messages.value(0), "DB Error: no such table: Students",
        run.folder.file(App::databaseName)));
    QVERIFY(run.services.messages.value(0).endsWith(notSavedYet));
    // settle lets pending events run, so a window closing or a home window opening late would
    // still be caught.
    settle();
    QVERIFY(run.window && window->isVisible());
    QVERIFY(!visibleWindows().contains("InfoWindow"));
}

// Nothing is lost unless the student chooses to leave without saving, after
// a question that says so.
void TestRecordTest::leaveWithoutSaving()
{
    TestRun run;
    DWindow *window = run.open();
    QVERIFY(click(window, "StartButton"));
    QVERIFY(run.save(QStringLiteral("5")));
    run.breakDatabase(TestRun::Fault::NoStudentsTable);
    QVERIFY(click(window, "ExitButton"));
    QCOMPARE(run.services.messages.size(), 1);

    // Neither trying again nor leaving: the test stays.
    run.services.answers = { false, false };
    QVERIFY(click(window, "ExitButton"));
    // mid(1) skips the quit question of the first EXIT and SAVE; the first queued no answers
    // tryAgain, the second leaveUnsaved.
    QCOMPARE(run.services.questions.mid(1), (QStringList { tryAgain, leaveUnsaved }));
    QCOMPARE(run.services.messages.size(), 1);
    QVERIFY(run.window && window->isVisible());
    QCOMPARE(run.property("carray"), QStringLiteral("5T"));

    // Leaving: the window goes, a new home window comes, nothing is stored.
    run.services.answers = { false, true };
    // Yes to leaveUnsaved closes the window with no further message and opens InfoWindow, not
    // ResultWindow.
    QVERIFY(click(window, "ExitButton"));
    QCOMPARE(run.services.messages.size(), 1);
    QTRY_VERIFY(!run.window);
    QVERIFY(visibleWindows().contains("InfoWindow"));
    // Mended just so Students can be read back: it holds no row.
    run.mendDatabase();
    QVERIFY(run.students().isEmpty());
}

// Another program holds a lock while the student presses EXIT and SAVE: the
// student is told, the countdown goes on once the lock has gone, no box comes
// at every tick, and the next EXIT and SAVE stores the test.
void TestRecordTest::lockDuringExitLeavesTheTestWorking()
{
    TestRun run;
    DWindow *window = run.open();
    QVERIFY(click(window, "StartButton"));
    run.tick(3);
    run.app.connection().setBusyTimeout(50);
    // Another program in the middle of its commit: nothing can be read.
    run.breakDatabase(TestRun::Fault::Locked);

    QVERIFY(click(window, "ExitButton"));
    QCOMPARE(run.services.messages.size(), 1);
    // The lock shows as a DB Error whose first line is SQLite's locked text.
    QVERIFY(run.services.messages.at(0).startsWith("DB Error: database is locked\n"));
    // Ticks while the lock is held: nothing new to say, and the count waits.
    run.tick(3);
    QCOMPARE(run.services.messages.size(), 1);
    QCOMPARE(counter(window), QStringLiteral("29:57"));

    run.mendDatabase();
    // Lock gone: two ticks move the count from 3 to 5, shown as 29:55, with no new message.
    run.tick(2);
    QCOMPARE(counter(window), QStringLiteral("29:55"));
    QCOMPARE(run.services.messages.size(), 1);

    QVERIFY(click(window, "ExitButton"));
    QCOMPARE(run.students().size(), 1);
    QCOMPARE(run.services.messages.last(), savedOk);
    QTRY_VERIFY(!run.window);
}

void TestRecordTest::timeRunsOutWhileExitIsAsked()
{
    TestRun run;
    run.setAllowance(QStringLiteral("60"));
    // Builds its own App around AskingServices so askYesNo can run code; the window is created by
    // hand and its timer stopped, so manual ticks alone move the count.
    AskingServices asking(run.services);
    App app(asking, run.folder.path());
    app.connection().open();
    run.window = new DWindow(app, TestSession(QStringLiteral("F")));
    run.timer()->stop();
    flow::showModal(run.window);
    QVERIFY(QTest::qWaitForWindowExposed(run.window));
    QVERIFY(click(run.window, "StartButton"));
    run.tick(58);

    // The last second passes while the student reads the question.
    asking.whileAsking = [&run] { run.tick(); };
    // The hook's tick is the 59th, ending the test by time while the quit question is open; one
    // row and one result window show the yes that follows stored nothing more.
    QVERIFY(click(run.window, "ExitButton"));

    // The test ended once, by time.
    const auto students = run.students();
    QCOMPARE(students.size(), 1);
    QCOMPARE(students.first().at(1), QStringLiteral("Used full Time"));
    QCOMPARE(run.services.messages, QStringList { savedOk });
    QCOMPARE(visibleWindows().count("ResultWindow"), 1);
    // Windows close here, while the local App and AskingServices still exist, rather than in
    // cleanup() after they are gone.
    closeAllWindows();
}

QTEST_MAIN(TestRecordTest)
#include "tst_testrecord.moc"
