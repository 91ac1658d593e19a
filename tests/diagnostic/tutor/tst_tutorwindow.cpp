/*
 * Drives the tutor's window end to end from the sign-in window, while mProgram->services records
 * the program's messages, questions and save dialogs, supplies their answers and sets the clock.
 * init leaves the same four tests before every test: one stored before the student columns
 * existed, then three of section "A" for two students. openTutor is the way in each time; the
 * static helpers click and read the class grid ("StudentsTable") and the question table
 * ("ItemTable") by row and column. Each test checks both what the windows show and which rows are
 * left in the Students and StudentScores tables.
 */
#include "../review/ReviewTesting.h"
#include "App.h"
#include "Database.h"
#include "RecordingServices.h"
#include "Stores.h"
#include "TestProgram.h"
#include "TestSupport.h"
#include "TutorCode.h"
#include "login/LogWindow.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

// The tutor's window as a tutor meets it: the "Tutor" button of the sign-in
// window, the code, the class grid and its reviews, a section's questions,
// the exports, clearing a student and giving old tests to one.
class TutorWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void codeIsChosenOnFirstUseAndKeptOnlyHashed();
    void wrongCodes_data();
    void wrongCodes();
    void gridShowsEachStudentsLatestScores();
    void aCellOpensThatTestsReviewReadOnly();
    void questionsOfAChosenSection();
    void clearAStudent_data();
    void clearAStudent();
    void giveOldTestsToAStudent();
    void exportWritesBothFiles_data();
    void exportWritesBothFiles();

private:
    // A test of the delivered section `code` stored for `email` with the
    // first `right` questions right; its ID.
    QString store(const QString &email, const QString &code, int right, const QString &date);
    // Signs in as the tutor through the sign-in window: the tutor's window.
    QWidget *openTutor(const QString &code = QStringLiteral("Staffroom 12"));
    void chooseCode(const QString &code);
    // Clicks a cell of a table as a person would.
    static void clickCell(QWidget *window, const char *table, int row, int column);
    static QStringList rowTexts(QWidget *window, const char *table, int row);
    static int rowOf(QWidget *window, const QString &student);

    std::unique_ptr<TestProgram<App>> mProgram;
    QString mAnaFirst, mAnaLatest, mBen, mOld;
};

void TutorWindowTest::init()
{
    mProgram = std::make_unique<TestProgram<App>>();
    ProgramFolder &folder = mProgram->folder;
    folder.exec(QStringLiteral("DELETE FROM Students"));
    // Stored before reconnect adds the student columns, so this test belongs to no student: it is
    // the one counted by UnownedLabel and the one handed over in giveOldTestsToAStudent.
    mOld = storeTest(folder, deliveredTest(folder, QStringLiteral("F"), 1));
    // The program adds the student columns at its first use of the file.
    QVERIFY(mProgram->app.reconnect().isEmpty());
    QVERIFY(!mProgram->app.stores().tests.listed().failed());
    // Ana's two tests differ only in the letter case of her address; store lowercases the key, so
    // the grid shows her as one student with 2 tests.
    mAnaFirst
        = store(QStringLiteral("Ana@Example.org"), QStringLiteral("A"), 3, "2026-03-01 10:00:00");
    mAnaLatest
        = store(QStringLiteral("ana@example.org"), QStringLiteral("A"), 5, "2026-03-08 10:00:00");
    mBen = store(QStringLiteral("ben@example.org"), QStringLiteral("A"), 2, "2026-03-02 10:00:00");
}

void TutorWindowTest::cleanup()
{
    closeAllWindows();
    mProgram.reset();
}

// Sets StudentEmail and StudentKey directly on the stored row, as signing in would, so it needs
// the columns that reconnect adds and works only after that call in init.
QString TutorWindowTest::store(
    const QString &email, const QString &code, int right, const QString &date)
{
    StoredTest test = deliveredTest(mProgram->folder, code, right);
    test.date = date;
    const QString id = storeTest(mProgram->folder, test);
    mProgram->folder.exec(
        QStringLiteral("UPDATE Students SET StudentEmail = ?, StudentKey = ? WHERE ID = ?"),
        { email, email.toLower(), id.toLongLong() });
    return id;
}

void TutorWindowTest::chooseCode(const QString &code)
{
    // Opens the same INI settings file the program uses, so a code chosen here is already set when
    // openTutor types its first code, and that code is then checked instead of chosen.
    QSettings settings(mProgram->app.settingsFile, QSettings::IniFormat);
    QVERIFY(TutorCode(settings).choose(code));
}

QWidget *TutorWindowTest::openTutor(const QString &code)
{
    // Unlike signing in as a student, nothing is closed first. The window is returned even when
    // the code was refused, because codeIsChosenOnFirstUseAndKeptOnlyHashed and wrongCodes go on
    // using it; nullptr means a control could not be found or clicked.
    auto *login = new LogWindow(mProgram->app);
    login->show();
    if (!click(login, "TutorButton"))
        return nullptr;
    settle();
    QWidget *tutor = visibleWindow("TutorWindow");
    if (!tutor || !typeInto(tutor, "CodeField", code) || !click(tutor, "CodeButton"))
        return nullptr;
    settle();
    return tutor;
}

void TutorWindowTest::clickCell(QWidget *window, const char *table, int row, int column)
{
    // A cell that is not on screen gives an invalid rect, and the check stops before clicking at a
    // meaningless point.
    auto *t = control<QTableWidget>(window, table);
    const QRect at = t->visualItemRect(t->item(row, column));
    QVERIFY2(at.isValid(), "the cell is not shown");
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at.center());
    settle();
}

QStringList TutorWindowTest::rowTexts(QWidget *window, const char *table, int row)
{
    auto *t = control<QTableWidget>(window, table);
    QStringList texts;
    for (int c = 0; c < t->columnCount(); ++c)
        texts << (t->item(row, c) ? t->item(row, c)->text() : QString());
    return texts;
}

int TutorWindowTest::rowOf(QWidget *window, const QString &student)
{
    auto *t = control<QTableWidget>(window, "StudentsTable");
    for (int r = 0; r < t->rowCount(); ++r) {
        // Matches the text of column 0 exactly, so the lowercased key is what is looked up; -1
        // when no row matches, which clearAStudent uses to show a student has gone.
        if (t->item(r, 0) && t->item(r, 0)->text() == student)
            return r;
    }
    return -1;
}

void TutorWindowTest::codeIsChosenOnFirstUseAndKeptOnlyHashed()
{
    // With no code chosen yet, the first code typed becomes the tutor code; the settings file must
    // then hold a PBKDF2-SHA256 marker and never the code's text.
    QWidget *tutor = openTutor(QStringLiteral("Staffroom 12"));
    QVERIFY(tutor);
    QVERIFY(shown(tutor, "StudentsTable"));
    QVERIFY(!shown(tutor, "CodeField"));
    QFile settings(mProgram->app.settingsFile);
    QVERIFY(settings.open(QIODevice::ReadOnly));
    const QByteArray kept = settings.readAll();
    QVERIFY(kept.contains("pbkdf2-sha256"));
    QVERIFY(!kept.contains("Staffroom"));
    closeAllWindows();

    // The next time the code is asked for, and only the chosen one opens.
    QWidget *again = openTutor(QStringLiteral("staffroom 12"));
    QVERIFY(again);
    QCOMPARE(control<QPushButton>(again, "CodeButton")->text(), QStringLiteral("Open"));
    QVERIFY(!shown(again, "StudentsTable"));
    QCOMPARE(control<QLabel>(again, "CodeStatusLabel")->text(),
        QStringLiteral("That is not the tutor code."));
    QVERIFY(typeInto(again, "CodeField", "Staffroom 12"));
    QVERIFY(click(again, "CodeButton"));
    QVERIFY(shown(again, "StudentsTable"));
}

void TutorWindowTest::wrongCodes_data()
{
    QTest::addColumn<int>("wrong");
    QTest::addColumn<bool>("shut");
    QTest::newRow("two wrong codes") << 2 << false;
    QTest::newRow("three wrong codes") << 3 << true;
}

void TutorWindowTest::wrongCodes()
{
    QFETCH(int, wrong);
    QFETCH(bool, shut);
    // The first wrong code is typed by openTutor and the loop types the rest, so the loop runs
    // once for two wrong codes and twice for three.
    chooseCode(QStringLiteral("Staffroom 12"));
    QWidget *tutor = openTutor(QStringLiteral("wrong 1"));
    QVERIFY(tutor);
    for (int i = 2; i <= wrong; ++i) {
        QVERIFY(typeInto(tutor, "CodeField", QStringLiteral("wrong %1").arg(i)));
        QVERIFY(click(tutor, "CodeButton"));
        settle();
    }
    QWidget *login = visibleWindow("LogWindow");
    QVERIFY(login);
    auto *button = control<QPushButton>(login, "TutorButton");
    if (!shut) {
        QVERIFY(visibleWindow("TutorWindow"));
        QVERIFY(button->isEnabled());
        return;
    }
    QCOMPARE(mProgram->services.messages,
        QStringList { "Three wrong codes: the Tutor button waits a minute." });
    QCOMPARE(visibleWindows(), QStringList { "LogWindow" });
    QTRY_VERIFY(!button->isEnabled());
    // Not even the right code is asked for until the minute is over.
    mProgram->services.clock = mProgram->services.clock.addSecs(59);
    QTest::qWait(1100);
    QVERIFY(!button->isEnabled());
    mProgram->services.clock = mProgram->services.clock.addSecs(2);
    QTRY_VERIFY(button->isEnabled());
    QVERIFY(click(login, "TutorButton"));
    settle();
    QWidget *again = visibleWindow("TutorWindow");
    QVERIFY(again);
    QVERIFY(typeInto(again, "CodeField", "Staffroom 12"));
    QVERIFY(click(again, "CodeButton"));
    QVERIFY(shown(again, "StudentsTable"));
}

void TutorWindowTest::gridShowsEachStudentsLatestScores()
{
    QWidget *tutor = openTutor();
    QVERIFY(tutor);
    auto *grid = control<QTableWidget>(tutor, "StudentsTable");
    // Two rows, one per student key; the test with no student has no row and is only counted in
    // UnownedLabel.
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->horizontalHeaderItem(3)->text(), QStringLiteral("Fractions"));
    const int ana = rowOf(tutor, "ana@example.org");
    const int ben = rowOf(tutor, "ben@example.org");
    QVERIFY(ana >= 0 && ben >= 0);
    int absolute = -1;
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (grid->horizontalHeaderItem(c)->text() == QStringLiteral("Absolute Value"))
            absolute = c;
    }
    // Columns 0 to 2 hold the student, the number of tests and the latest date, so a section
    // column must come after them.
    QVERIFY(absolute > 2);
    const QStringList anaRow = rowTexts(tutor, "StudentsTable", ana);
    QCOMPARE(anaRow.mid(0, 3), (QStringList { "ana@example.org", "2", "2026-03-08 10:00:00" }));
    // The latest of her two tests of the section.
    QCOMPARE(anaRow.at(absolute), QStringLiteral("5/14"));
    QCOMPARE(anaRow.at(3), QString());
    QCOMPARE(rowTexts(tutor, "StudentsTable", ben).at(absolute), QStringLiteral("2/14"));
    QCOMPARE(control<QLabel>(tutor, "UnownedLabel")->text(),
        QStringLiteral("1 test stored before sign-in was recorded."));
}

void TutorWindowTest::aCellOpensThatTestsReviewReadOnly()
{
    QWidget *tutor = openTutor();
    QVERIFY(tutor);
    auto *grid = control<QTableWidget>(tutor, "StudentsTable");
    const int ana = rowOf(tutor, "ana@example.org");
    int absolute = -1;
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (grid->horizontalHeaderItem(c)->text() == QStringLiteral("Absolute Value"))
            absolute = c;
    }
    // A click on Ana's score cell opens the review of that test, one row per question.
    clickCell(tutor, "StudentsTable", ana, absolute);
    QWidget *review = visibleWindow("SummaryWindow");
    QVERIFY(review);
    QCOMPARE(listOf(review)->model()->rowCount(), 14);
    for (const char *move : { "ListDiagnostidsButton", "ExitButton", "PracticeButton" })
        QVERIFY2(!shown(review, move), move);
    // Closed from its title bar, it leaves the tutor's window as it was.
    closeFromTitleBar(review);
    settle();
    QCOMPARE(visibleWindows(), (QStringList { "LogWindow", "TutorWindow" }));
    // Still 4 tests: reviewing from the tutor's window deletes nothing.
    QCOMPARE(mProgram->folder.value(QStringLiteral("SELECT count(*) FROM Students")),
        QStringLiteral("4"));
}

void TutorWindowTest::questionsOfAChosenSection()
{
    QWidget *tutor = openTutor();
    QVERIFY(tutor);
    control<QComboBox>(tutor, "SectionChooser")->setCurrentText(QStringLiteral("Absolute Value"));
    settle();
    auto *items = control<QTableWidget>(tutor, "ItemTable");
    QCOMPARE(items->rowCount(), 14);
    // Over the first attempts: Ana's first (3 right), Ben's (2 right); her
    // later test is left out.
    QCOMPARE(
        rowTexts(tutor, "ItemTable", 0).mid(0, 5), (QStringList { "Q01", "2", "2", "2", "100" }));
    QVERIFY(rowTexts(tutor, "ItemTable", 0).at(6).contains(QStringLiteral("very easy")));
    QCOMPARE(
        rowTexts(tutor, "ItemTable", 2).mid(0, 5), (QStringList { "Q03", "2", "2", "1", "50" }));
    QCOMPARE(
        rowTexts(tutor, "ItemTable", 4).mid(0, 5), (QStringList { "Q05", "2", "2", "0", "0" }));
    QVERIFY(rowTexts(tutor, "ItemTable", 4).at(6).contains(QStringLiteral("very hard")));
    QCOMPARE(control<QLabel>(tutor, "WarningLabel")->text(),
        QStringLiteral("Only 2 students have taken this section: with fewer than 10 students "
                       "these figures can mislead."));
    QVERIFY(control<QLabel>(tutor, "AlphaLabel")->text().startsWith("Cronbach's alpha: "));

    control<QComboBox>(tutor, "SectionChooser")->setCurrentText(QStringLiteral("Fractions"));
    settle();
    // Only a test stored before sign-in was recorded: nobody's first attempt.
    QCOMPARE(control<QLabel>(tutor, "WarningLabel")->text(),
        QStringLiteral("No student has taken this section yet."));
}

void TutorWindowTest::clearAStudent_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("confirmed") << true;
    QTest::newRow("not confirmed") << false;
}

void TutorWindowTest::clearAStudent()
{
    QFETCH(bool, yes);
    QWidget *tutor = openTutor();
    QVERIFY(tutor);
    // Nothing is cleared before a student is chosen.
    QVERIFY(click(tutor, "ClearStudentButton"));
    QCOMPARE(mProgram->services.messages, QStringList { "Choose a student in the list first." });
    QVERIFY(mProgram->services.questions.isEmpty());

    clickCell(tutor, "StudentsTable", rowOf(tutor, "ana@example.org"), 0);
    // The queued answer replies to the confirmation; the question counts 2 tests because both of
    // Ana's share one key.
    mProgram->services.answers = { yes };
    QVERIFY(click(tutor, "ClearStudentButton"));
    QCOMPARE(mProgram->services.questions,
        QStringList {
            "Delete the 2 tests of ana@example.org and their scores? This cannot be undone." });
    const QString left = QStringLiteral("SELECT ID FROM Students ORDER BY ID");
    const QString scores = QStringLiteral("SELECT StudentID FROM StudentScores ORDER BY StudentID");
    if (!yes) {
        QCOMPARE(control<QTableWidget>(tutor, "StudentsTable")->rowCount(), 2);
        // Declined: all four tests are still stored and both students still listed.
        QCOMPARE(mProgram->folder.rows(left).size(), 4);
        return;
    }
    QCOMPARE(control<QTableWidget>(tutor, "StudentsTable")->rowCount(), 1);
    QCOMPARE(rowOf(tutor, "ana@example.org"), -1);
    // Confirmed: only the test with no student and Ben's are left, in ID order.
    QCOMPARE(mProgram->folder.rows(left), (QList<QStringList> { { mOld }, { mBen } }));
    // The kept scores of her tests went with them; Ben's stays.
    QVERIFY(!mProgram->folder.rows(scores).contains(QStringList { mAnaFirst }));
    QVERIFY(!mProgram->folder.rows(scores).contains(QStringList { mAnaLatest }));
    QVERIFY(mProgram->folder.rows(scores).contains(QStringList { mBen }));
}

void TutorWindowTest::giveOldTestsToAStudent()
{
    QWidget *tutor = openTutor();
    QVERIFY(tutor);
    clickCell(tutor, "StudentsTable", rowOf(tutor, "ben@example.org"), 0);
    QVERIFY(click(tutor, "GiveButton"));
    QCOMPARE(mProgram->services.questions,
        QStringList { "Give the 1 test stored before sign-in was recorded to ben@example.org?" });
    // Ben's test count rises from 1 to 2 once the old test is his, and the label of tests with no
    // student empties.
    QCOMPARE(rowTexts(tutor, "StudentsTable", rowOf(tutor, "ben@example.org")).at(1),
        QStringLiteral("2"));
    QCOMPARE(control<QLabel>(tutor, "UnownedLabel")->text(), QString());
    QCOMPARE(
        mProgram->folder.rows(
            QStringLiteral("SELECT StudentEmail, StudentKey FROM Students WHERE ID = ") + mOld),
        (QList<QStringList> { { "ben@example.org", "ben@example.org" } }));

    // Nothing is left to give.
    QVERIFY(click(tutor, "GiveButton"));
    // A second give finds no test without a student and only shows a message.
    QCOMPARE(mProgram->services.messages.last(),
        QStringLiteral("No test is stored before sign-in was recorded."));
}

void TutorWindowTest::exportWritesBothFiles_data()
{
    QTest::addColumn<int>("answered");
    QTest::newRow("both files chosen") << 2;
    QTest::newRow("cancelled at the second") << 1;
    QTest::newRow("cancelled at the first") << 0;
}

void TutorWindowTest::exportWritesBothFiles()
{
    QFETCH(int, answered);
    QWidget *tutor = openTutor();
    QVERIFY(tutor);
    QTemporaryDir dir;
    const QString testsFile = dir.filePath(QStringLiteral("tests.csv"));
    const QString itemsFile = dir.filePath(QStringLiteral("questions.csv"));
    // saveAnswers holds the paths the save dialogs return in turn; cutting it to `answered` paths
    // makes the dialog after the last path count as cancelled.
    mProgram->services.saveAnswers = QStringList { testsFile, itemsFile }.mid(0, answered);
    QVERIFY(click(tutor, "ExportButton"));
    // Cancelling the first dialog asks no second, so 0 answers give 1 caption and 1 or 2 answers
    // give 2.
    QCOMPARE(mProgram->services.saveCaptions.size(), std::min(answered + 1, 2));
    // Nothing is written and nothing reported unless both files were chosen.
    if (answered < 2) {
        QVERIFY(!QFile::exists(testsFile) && !QFile::exists(itemsFile));
        QVERIFY(mProgram->services.messages.isEmpty());
        return;
    }
    QFile tests(testsFile);
    QVERIFY(tests.open(QIODevice::ReadOnly));
    const QStringList lines
        = QString::fromUtf8(tests.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // A header line and one line for each of the 4 stored tests, lines separated by CRLF.
    QCOMPARE(lines.size(), 5);
    QVERIFY(lines.first().contains(QStringLiteral("\"Student\",\"Section\",\"Date\"")));
    QVERIFY(lines.join('\n').contains(
        QStringLiteral("\"ana@example.org\",\"Absolute Value\",\"2026-03-08 10:00:00\",\"5\"")));
    // The test with no student is exported with this text in place of a student.
    QVERIFY(lines.join('\n').contains(QStringLiteral("\"(before sign-in was recorded)\"")));
    QFile items(itemsFile);
    QVERIFY(items.open(QIODevice::ReadOnly));
    const QString itemText = QString::fromUtf8(items.readAll());
    QVERIFY(itemText.contains(QStringLiteral("\"Absolute Value\",\"Q01\",\"2\",\"2\",\"2\"")));
    QCOMPARE(mProgram->services.messages,
        QStringList { QStringLiteral("Exported 4 tests to %1 and the question figures to %2.")
                          .arg(testsFile, itemsFile) });
}

QTEST_MAIN(TutorWindowTest)
#include "tst_tutorwindow.moc"
