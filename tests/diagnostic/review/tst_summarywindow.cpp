/*
 * Tests the review window that SetValues fills from one stored test record. The areas checked are
 * its fixed layout, the controls shown in each state, the question fields read from the bank, the
 * report it builds, and the links it opens. Each test gets a fresh TestProgram from init, in which
 * Q01 and Q02 of section F hold known texts and the Diagnostics table names a requester. The
 * review helper opens the shared connection, then creates, fills and shows the window, in that
 * order. RecordingServices records every message, link and started program, so failures of a
 * missing, locked or read-only database show up as counted messages while the review still lists
 * its rows from memory.
 */
#include "App.h"
#include "Database.h"
#include "FaultVfs.h"
#include "Links.h"
#include "RecordLists.h"
#include "RecordingServices.h"
#include "ReviewTesting.h"
#include "TestProgram.h"
#include "Text.h"
#include "review/SummaryWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeView>

namespace {

// Each entry ends in T, as the expected rows show. Q01 was answered 1/2, which is right. Q02 was
// answered 5 against 4.
const QString questions = QStringLiteral("Q01Q02");
const QString choices = QStringLiteral("1/2T5T");
const QString answers = QStringLiteral("1/2T4T");
// Readings of a test of 25 minutes.
const QString times = QStringLiteral("24:41T23:07T");

// The controls of a window a student can see, by name.
QStringList visibleControls(QWidget *window)
{
    QStringList names;
    // Only direct children are taken, and isVisibleTo is relative to the window, so the check also
    // works on a window that was never shown.
    for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisibleTo(window))
            names << child->objectName();
    }
    // The names are sorted so that the result compares equal to the sorted expectation lists
    // whatever the creation order.
    names.sort();
    return names;
}

// Takes the list by value, so the caller's list is left unsorted.
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// These controls are visible while the report is listed. The question state adds the fields and
// buttons of the row opened.
const QStringList reportState { "AnswerFeedbackLabel", "ExitButton", "HelpButton", "Label1",
    "ListDiagnostidsButton", "PracticeHereButton", "PracticeNextList", "ResultLabel",
    "StudentsList" };
const QStringList questionState = reportState
    + QStringList { "CategoryField", "ExplanationButton", "LevelDificultyLabel", "PracticeButton",
          "ShowAnsButton", "TypeQuestionField", "WebProbeIDField" };

} // namespace

class SummaryWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void controlsInCreationOrder();
    void windowKind();
    void feedbackBesideEachMark();
    void states_data();
    void states();
    void questionFields();
    void questionMissingFromTheBank();
    void hugeQuestionIsShownCut();
    void explanationText();
    void listsTheReportOfEverySection_data();
    void listsTheReportOfEverySection();
    void answersAsTyped();
    void sameRecordTwice();
    void relistsTheReportItBuilt();
    void reconnectsOnlyWhenGivenAFile();
    void missingDatabaseFile();
    void lockedDatabase();
    void readOnlyDatabase();
    void practiceLink_data();
    void practiceLink();
    void practiceLinkWithoutRequester_data();
    void practiceLinkWithoutRequester();
    void helpPage();
    void closedWindow();

private:
    // Defaults are section F of the bank and no database file, which keeps the shared connection.
    SummaryWindow *review(const QString &code = QStringLiteral("F"),
        const QString &section = QStringLiteral("Fractions"), const QString &databaseFile = {});

    std::unique_ptr<TestProgram<App>> mProgram;
    ProgramFolder *mFolder = nullptr;
    RecordingServices *mServices = nullptr;
    App *mApp = nullptr;
};

void SummaryWindowTest::init()
{
    mProgram = std::make_unique<TestProgram<App>>();
    mFolder = &mProgram->folder;
    mServices = &mProgram->services;
    mApp = &mProgram->app;
    // Replaces the two questions the record names. Q01's answer 1/2 matches the student's, so Q01
    // is marked right and Q02 is not.
    mFolder->exec(QStringLiteral("DELETE FROM Questions WHERE DName = 'F' AND QNumber IN ('Q01', "
                                 "'Q02')"));
    const QString insert = QStringLiteral(
        "INSERT INTO Questions (DName, QNumber, Answer, Category, passage, WebProbeID, "
        "TypeQuestion) VALUES (?, ?, ?, ?, ?, ?, ?)");
    mFolder->exec(insert, { "F", "Q01", "1/2", "Halve one.", "One split in two.", "FR-1", "Easy" });
    mFolder->exec(insert, { "F", "Q02", "4", "Two and two?", "Count them.", "FR-2", "Hard" });
    // This row is the requester that the practice tests expect inside their links.
    mFolder->exec(QStringLiteral("UPDATE Diagnostics SET Level = 'kim@example.org'"));
}

void SummaryWindowTest::cleanup()
{
    // Windows are closed before the program whose App they were built on is destroyed.
    closeAllWindows();
    mProgram.reset();
}

// As the diagnostics list hands a record over: the shared connection open,
// then the review created, filled and shown.
SummaryWindow *SummaryWindowTest::review(
    const QString &code, const QString &section, const QString &databaseFile)
{
    // The connection is opened before the window exists, so SetValues finds it open.
    mApp->connection().open();
    auto *window = new SummaryWindow(*mApp);
    // The flags Q02 turn into the Flag cell f of the second row, and the empty database file keeps
    // the shared connection.
    window->SetValues(7, code, QStringLiteral("exited early"), section, questions, choices, answers,
        times, QStringLiteral("Q02"), databaseFile);
    // The window is shown non-modally, so the test goes on without an event loop of its own.
    window->show();
    return window;
}

void SummaryWindowTest::controlsInCreationOrder()
{
    // The window is built on the stack and never filled, so the layout is the one it has before
    // any record.
    SummaryWindow window(*mApp);
    // "LIst Diagnostics" sits 2 pixels left of its place as laid out, so that
    // "Exit Analysis" beside it no longer covers its right edge.
    const QList<std::pair<QString, QRect>> expected {
        { "ListDiagnostidsButton", { 272, 425, 136, 34 } }, { "sectionField", { 179, 438, 9, 22 } },
        { "FnameField", { 193, 438, 17, 22 } }, { "LnameField", { 212, 438, 12, 22 } },
        { "choicesField", { 20, 441, 8, 20 } }, { "QuestionArrayField", { 40, 441, 13, 13 } },
        { "FlagArrayField", { 58, 441, 13, 13 } }, { "DNameField", { 133, 441, 4, 17 } },
        { "QNumberField", { 149, 438, 8, 20 } }, { "CorrectAnswerField", { 711, 399, 82, 27 } },
        { "DSectionField", { 141, 438, 8, 18 } }, { "ShowAnsButton", { 600, 399, 110, 29 } },
        { "ListQuestionsButton", { 480, 396, 118, 28 } }, { "tottsField", { 236, 431, 16, 26 } },
        { "flaggedField", { 88, 438, 16, 16 } }, { "answersField", { 3, 441, 13, 15 } },
        { "QAnsweredField", { 75, 441, 13, 16 } }, { "timeField", { 123, 441, 6, 15 } },
        { "ExplanationButton", { 352, 399, 128, 20 } }, { "PracticeButton", { 83, 400, 145, 20 } },
        { "WebProbeIDField", { 236, 399, 104, 22 } }, { "StudentsList", { 0, 0, 801, 295 } },
        { "ExplanationField", { 0, 0, 801, 295 } }, { "CategoryField", { 0, 294, 801, 103 } },
        { "ExitButton", { 408, 425, 110, 34 } }, { "TypeQuestionField", { 683, 431, 110, 22 } },
        { "LevelDificultyLabel", { 567, 432, 111, 20 } }, { "HelpButton", { 0, 400, 80, 20 } },
        { "Label1", { 0, 432, 235, 20 } },
        // The panel to the right of the described controls: the result, and
        // the practice problems to do next with "Practise here" under them.
        { "ResultLabel", { 806, 4, 272, 44 } }, { "PracticeNextList", { 806, 52, 272, 263 } },
        { "PracticeHereButton", { 806, 319, 272, 26 } },
        // Under them, the answer of the question chosen, how it was read and its note.
        { "AnswerFeedbackLabel", { 806, 349, 272, 110 } }
    };
    // The comparison is in creation order as well as geometry.
    QCOMPARE(controlLayout(&window), expected);

    // Before any record: the three question-list buttons are still offered.
    QCOMPARE(visibleControls(&window),
        sorted(reportState
            + QStringList { "ExplanationButton", "ListQuestionsButton", "PracticeButton" }));
    // The answer and the explanation stay disabled until a question is opened.
    QVERIFY(!control(&window, "CorrectAnswerField")->isEnabled());
    QVERIFY(!control(&window, "ExplanationField")->isEnabled());
    QVERIFY(control(&window, "FnameField")->isEnabled());
    // Every edit field and text area stays read-only, whether filled or not.
    for (QLineEdit *field : window.findChildren<QLineEdit *>())
        QVERIFY2(field->isReadOnly(), qPrintable(field->objectName()));
    for (QTextEdit *area : window.findChildren<QTextEdit *>())
        QVERIFY2(area->isReadOnly(), qPrintable(area->objectName()));
}

void SummaryWindowTest::windowKind()
{
    SummaryWindow *window = review();
    QCOMPARE(window->windowTitle(), QStringLiteral("List of Questions"));
    // The described 802 pixels, and the panel of the result beside them.
    QCOMPARE(window->size(), QSize(802 + 280, 463));
    QCOMPARE(window->minimumSize(), QSize(64, 64));
    QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));

    // The given widths, also the narrow first column, and they hold when the
    // list grows with the window; the feedback takes the rest of the width.
    auto *list = qobject_cast<QTreeView *>(listOf(window));
    QVERIFY(list);
    // Takes every column but the last, because the Feedback column stretches and so has no fixed
    // width.
    const auto widths = [list] {
        QList<int> all;
        for (int c = 0; c + 1 < list->model()->columnCount(); ++c)
            all << list->columnWidth(c);
        return all;
    };
    // Ten fixed widths for eleven columns.
    const QList<int> given { 25, 42, 86, 86, 72, 45, 35, 105, 105, 40 };
    QCOMPARE(widths(), given);

    // The list follows the window's edges and the panel's left edge; the
    // panel follows the right edge and never covers the described controls;
    // the controls below the list stay where they are.
    QCOMPARE(listOf(window)->geometry(), QRect(0, 0, 801, 295));
    // Growing by 200 by 137 makes the list 1001 by 432 (295 + 137). The panel list grows to 400
    // (263 + 137), and the button and feedback move down by 137 to 456 and 486, while the result
    // label stays at the top.
    window->resize(1002 + 280, 600);
    QCOMPARE(listOf(window)->geometry(), QRect(0, 0, 1001, 432));
    QCOMPARE(control(window, "PracticeNextList")->geometry(), QRect(1006, 52, 272, 400));
    QCOMPARE(control(window, "PracticeHereButton")->geometry(), QRect(1006, 456, 272, 26));
    QCOMPARE(control(window, "AnswerFeedbackLabel")->geometry(), QRect(1006, 486, 272, 110));
    QCOMPARE(control(window, "ResultLabel")->geometry(), QRect(1006, 4, 272, 44));
    QCOMPARE(widths(), given);
    // At 900 wide and the first height, the list keeps 801 and the panel keeps its left edge at
    // 806.
    window->resize(900, 463);
    QCOMPARE(listOf(window)->geometry(), QRect(0, 0, 801, 295));
    QCOMPARE(control(window, "PracticeNextList")->geometry().left(), 806);
    // At 300 by 200 the list height loses the 263 pixels the window lost: 295 − 263 = 32.
    window->resize(300, 200);
    QCOMPARE(listOf(window)->geometry(), QRect(0, 0, 299, 32));
    // At the minimum size the list height stops at 0 rather than going negative, and the controls
    // below it stay in place.
    window->resize(64, 64);
    QCOMPARE(listOf(window)->geometry(), QRect(0, 0, 63, 0));
    QCOMPARE(control(window, "ExitButton")->geometry(), QRect(408, 425, 110, 34));
}

void SummaryWindowTest::states_data()
{
    // Each step is one of these: row double-clicks row 1, below double-clicks under the rows, a
    // key name presses that key on the list, and any other value is the object name of a button to
    // click.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("visible");

    QTest::newRow("after SetValues") << QStringList {} << sorted(reportState);
    QTest::newRow("double-click on a row") << QStringList { "row" } << sorted(questionState);
    // A double-click that hits no row leaves the report state as it was.
    QTest::newRow("double-click below the rows") << QStringList { "below" } << sorted(reportState);
    // The keyboard alone: the arrow keys select, Return or Enter opens the row.
    QTest::newRow("Return on a row")
        << QStringList { "Down", "Down", "Return" } << sorted(questionState);
    QTest::newRow("Enter on a row") << QStringList { "Down", "Enter" } << sorted(questionState);
    // A row is chosen as the review opens: Return opens it.
    QTest::newRow("Return on the row chosen at the start")
        << QStringList { "Return" } << sorted(questionState);
    QTest::newRow("Show Answer") << QStringList { "row", "ShowAnsButton" }
                                 << sorted(questionState + QStringList { "CorrectAnswerField" });
    // Opening the explanation hides its own button and offers List Questions instead. The negative
    // lookahead drops exactly the name ExplanationButton from the expected list.
    QTest::newRow("Show Explanation")
        << QStringList { "row", "ShowAnsButton", "ExplanationButton" }
        << sorted(questionState
               + QStringList { "CorrectAnswerField", "ExplanationField", "ListQuestionsButton" })
               .filter(QRegularExpression("^(?!ExplanationButton$)"));
    QTest::newRow("List Questions") << QStringList { "row", "ShowAnsButton", "ExplanationButton",
        "ListQuestionsButton" } << sorted(reportState);
    // List Questions returns to the report, and a row opened afterwards shows the question state
    // again.
    QTest::newRow("a row again after List Questions") << QStringList { "row", "ExplanationButton",
        "ListQuestionsButton", "row" } << sorted(questionState);
    // Opening another row hides the answer that Show Answer revealed.
    QTest::newRow("a row again hides the answer")
        << QStringList { "row", "ShowAnsButton", "row" } << sorted(questionState);
    // Once a question is open, a double-click below the rows keeps it open.
    QTest::newRow("below the rows after a question")
        << QStringList { "row", "ShowAnsButton", "below" } << sorted(questionState);
}

void SummaryWindowTest::states()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, visible);
    SummaryWindow *window = review();
    // Only these three keys are steps. Everything else is clicked by name.
    const QHash<QString, Qt::Key> keys { { "Down", Qt::Key_Down }, { "Return", Qt::Key_Return },
        { "Enter", Qt::Key_Enter } };
    for (const QString &step : steps) {
        if (step == QLatin1String("row"))
            doubleClickRow(window, 1);
        else if (step == QLatin1String("below"))
            doubleClickBelowRows(window);
        else if (keys.contains(step))
            QTest::keyClick(listOf(window), keys.value(step));
        else
            QVERIFY(click(window, step.toLatin1().constData()));
    }
    QCOMPARE(visibleControls(window), visible);
    // Whatever is shown for the student to press can be pressed.
    for (const char *button : { "ShowAnsButton", "ExplanationButton", "PracticeButton",
             "ListQuestionsButton", "WebProbeIDField" }) {
        if (visible.contains(QLatin1String(button)))
            QVERIFY2(control(window, button)->isEnabled(), button);
    }
    QVERIFY(mServices->messages.isEmpty());
    QVERIFY(mServices->links.isEmpty()); // Return never pressed "Help"
}

void SummaryWindowTest::questionFields()
{
    SummaryWindow *window = review();
    // Row 1 is Q02, since the report keeps the order in which the questions were saved.
    doubleClickRow(window, 1);
    QCOMPARE(control<QLineEdit>(window, "FnameField")->text(), QStringLiteral("F"));
    QCOMPARE(control<QLineEdit>(window, "QNumberField")->text(), QStringLiteral("Q02"));
    QCOMPARE(
        control<QTextEdit>(window, "CategoryField")->toPlainText(), QStringLiteral("Two and two?"));
    QCOMPARE(control<QLineEdit>(window, "WebProbeIDField")->text(), QStringLiteral("FR-2"));
    QCOMPARE(control<QLineEdit>(window, "TypeQuestionField")->text(), QStringLiteral("Hard"));
    QCOMPARE(control<QTextEdit>(window, "ExplanationField")->toPlainText(),
        QStringLiteral("Count them."));
    QVERIFY(click(window, "ShowAnsButton"));
    QCOMPARE(control<QLineEdit>(window, "CorrectAnswerField")->text(), QStringLiteral("4"));

    // Opening Q01 refills the answer field with 1/2 but hides it again until Show Answer is
    // pressed.
    doubleClickRow(window, 0);
    QCOMPARE(control<QLineEdit>(window, "QNumberField")->text(), QStringLiteral("Q01"));
    QCOMPARE(control<QLineEdit>(window, "CorrectAnswerField")->text(), QStringLiteral("1/2"));
    QVERIFY(!control(window, "CorrectAnswerField")->isVisibleTo(window));
}

void SummaryWindowTest::questionMissingFromTheBank()
{
    SummaryWindow *window = review();
    doubleClickRow(window, 1);
    // Q01 is deleted after the window was filled, so the next double-click finds no bank row.
    mFolder->exec(QStringLiteral("DELETE FROM Questions WHERE DName = 'F' AND QNumber = 'Q01'"));
    doubleClickRow(window, 0);
    // The number still comes from the report row, and every bank field is left empty.
    QCOMPARE(control<QLineEdit>(window, "QNumberField")->text(), QStringLiteral("Q01"));
    for (const char *field : { "CorrectAnswerField", "WebProbeIDField", "TypeQuestionField" })
        QVERIFY2(control<QLineEdit>(window, field)->text().isEmpty(), field);
    QVERIFY(control<QTextEdit>(window, "CategoryField")->toPlainText().isEmpty());
    QVERIFY(control<QTextEdit>(window, "ExplanationField")->toPlainText().isEmpty());
    QCOMPARE(visibleControls(window), sorted(questionState));
}

// A tampered bank with texts of ten megabytes: the review shows them cut.
void SummaryWindowTest::hugeQuestionIsShownCut()
{
    // Ten mebibytes of one letter, written to both the question and its explanation.
    const QString huge(10 * 1024 * 1024, QLatin1Char('y'));
    mFolder->exec(QStringLiteral("UPDATE Questions SET Category = ?, passage = ? WHERE DName = "
                                 "'F' AND QNumber = 'Q01'"),
        { huge, huge });
    SummaryWindow *window = review();
    doubleClickRow(window, 0);
    // The expected cut is shownLength letters followed by the ellipsis character U+2026.
    const QString cut = QString(text::shownLength, QLatin1Char('y')) + QChar(0x2026);
    QCOMPARE(control<QTextEdit>(window, "CategoryField")->toPlainText(), cut);
    QCOMPARE(control<QTextEdit>(window, "ExplanationField")->toPlainText(), cut);
}

void SummaryWindowTest::explanationText()
{
    SummaryWindow *window = review();
    auto *explanation = control<QTextEdit>(window, "ExplanationField");
    auto *category = control<QTextEdit>(window, "CategoryField");
    // Both areas are set up at 32 points with their own background colours before any row is
    // opened.
    QCOMPARE(explanation->font().pointSize(), 32);
    QCOMPARE(category->font().pointSize(), 32);
    QCOMPARE(category->palette().color(QPalette::Base), QColor(0xD3, 0xFF, 0xFF));
    QCOMPARE(explanation->palette().color(QPalette::Base), QColor(0xFF, 0xFC, 0xFF));

    doubleClickRow(window, 0);
    // Both fields were made bold when the window opened; the texts put in them
    // later are bold.
    QTextCursor question(category->document());
    // The first character is selected to read the weight it was given.
    question.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    QCOMPARE(question.selectedText(), QStringLiteral("H"));
    QCOMPARE(question.charFormat().fontWeight(), int(QFont::Bold));

    QVERIFY(click(window, "ExplanationButton"));
    // A short explanation is shown at 24 points, bold.
    QTextCursor all(explanation->document());
    all.select(QTextCursor::Document);
    QCOMPARE(all.selectedText(), QStringLiteral("One split in two."));
    QCOMPARE(QFontInfo(explanation->font()).pointSize(), 24);
    QTextCursor first(explanation->document());
    first.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    QCOMPARE(first.charFormat().fontWeight(), int(QFont::Bold));

    // It lies over the list: a click where the list was reaches the explanation.
    QWidget *hit = window->childAt(listOf(window)->geometry().center());
    QVERIFY(hit == explanation || explanation->isAncestorOf(hit));
}

void SummaryWindowTest::listsTheReportOfEverySection_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("firstTime");
    // Each row's time runs from the save before it; the first from the start
    // of the countdown, the section's allowance (25 minutes for F and P).
    QTest::newRow("Fractions") << "F"
                               << "Fractions"
                               << "19";
    QTest::newRow("P, no longer 'not here yet'") << "P"
                                                 << "Percentages"
                                                 << "19";
    // With 20 minutes allowed, the reading 24:41 lies above the allowance, and the time shown is
    // 0, not negative.
    QTest::newRow("A: 20 minutes, a first reading above it") << "A"
                                                             << "Absolute Value"
                                                             << "0";
    // A lower-case code and the name * appear in the rows exactly as given.
    QTest::newRow("lower-case code, name *") << "f"
                                             << "*"
                                             << "19";
}

void SummaryWindowTest::listsTheReportOfEverySection()
{
    QFETCH(QString, code);
    QFETCH(QString, section);
    QFETCH(QString, firstTime);
    SummaryWindow *window = review(code, section);
    // Building the report writes exactly one SqlReports row per saved answer.
    const QList<QStringList> ids
        = mFolder->rows(QStringLiteral("SELECT ID FROM SqlReports ORDER BY ID"));
    QCOMPARE(ids.size(), 2);
    // The first 9 columns of each row are joined by |. Q02 carries f because the flags named it.
    QCOMPARE(reportRows(window, 9),
        (QStringList { QStringList { ids[0][0], code, "exited early", section, "Q01", firstTime, "",
                           "1/2", "1/2" }
                           .join('|'),
            QStringList { ids[1][0], code, "exited early", section, "Q02", "94", "f", "5", "4" }
                .join('|') }));
    auto *list = listOf(window);
    // Column 0 also holds the row's ID as a number under UserRole.
    QCOMPARE(list->model()->index(1, 0).data(Qt::UserRole).toLongLong(), ids[1][0].toLongLong());
    QStringList headings;
    for (int c = 0; c < list->model()->columnCount(); ++c)
        headings << list->model()->headerData(c, Qt::Horizontal).toString();
    // The headings are compared exactly as spelt, including Anwser.
    QCOMPARE(headings,
        (QStringList { "ID", "Code", "Name", "Subject", "Qnumber", "Time", "Flag", "Student Answer",
            "Actual Anwser", "Mark", "Feedback" }));
    QCOMPARE(mServices->messages, QStringList());
}

void SummaryWindowTest::answersAsTyped()
{
    mApp->connection().open();
    auto *window = new SummaryWindow(*mApp);
    // An answer containing a T is written with recordlists::entry. The row shows 3T4 whole, and
    // choicesField keeps the record list as given.
    window->SetValues(3, "F", "Used full Time", "Fractions", "Q01Q02",
        recordlists::entry("3T4") + recordlists::entry("50%"),
        recordlists::entry("Two") + recordlists::entry("1/2"), "02:00T01:00T", "", {});
    window->show();
    const QStringList rows = reportRows(window, 9);
    QCOMPARE(rows.size(), 2);
    QVERIFY2(rows[0].endsWith("|3T4|Two"), qPrintable(rows[0]));
    QVERIFY2(rows[1].endsWith("|50%|1/2"), qPrintable(rows[1]));
    QCOMPARE(control<QLineEdit>(window, "choicesField")->text(),
        recordlists::entry("3T4") + recordlists::entry("50%"));
}

// The note of each mark in the Feedback column, the common mistake named, and
// for a chosen question the answer as it was read; a right value in the wrong
// form counts as not right in the result.
void SummaryWindowTest::feedbackBesideEachMark()
{
    mApp->connection().open();
    auto *window = new SummaryWindow(*mApp);
    // Of the delivered bank: Q03 3/4 × 8/9, Q06 5/6 ÷ 10/3, Q05 5/6 - 1/4.
    window->SetValues(3, "F", "Used full Time", "Fractions", "Q03Q06Q05",
        recordlists::entry("4/6") + recordlists::entry("4") + recordlists::entry("7/12."),
        recordlists::entry("2/3") + recordlists::entry("1/4") + recordlists::entry("7/12"),
        "03:00T02:00T01:00T", "", {});
    window->show();
    // Eleven columns, so the mark and its feedback are included.
    const QStringList rows = reportRows(window, 11);
    QCOMPARE(rows.size(), 3);
    // 4/6 equals 2/3 in value but is marked wrong. Only Q05 counts towards the score, so it reads
    // 1 of.
    QVERIFY2(rows[0].endsWith("|4/6|2/3|✗|not in lowest terms"), qPrintable(rows[0]));
    QVERIFY2(rows[1].contains("|✗|a common mistake: Turning the first fraction upside down"),
        qPrintable(rows[1]));
    QVERIFY2(rows[2].endsWith("|✓|right"), qPrintable(rows[2]));
    QVERIFY2(control<QLabel>(window, "ResultLabel")->text().startsWith("1 of "),
        qPrintable(control<QLabel>(window, "ResultLabel")->text()));

    doubleClickRow(window, 0);
    QCOMPARE(control<QLabel>(window, "AnswerFeedbackLabel")->text(),
        "Your answer: 4/6\nRead as: 4/6\nFeedback: not in lowest terms");
    doubleClickRow(window, 1);
    QVERIFY(control<QLabel>(window, "AnswerFeedbackLabel")
                ->text()
                .endsWith("\nTurning the first fraction upside down instead of the divisor: "
                          "6/5 × 10/3 = 4."));
    // Showing the answer, then the explanation, then going back to the list clears the feedback
    // label.
    QTest::mouseClick(control<QPushButton>(window, "ShowAnsButton"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(window, "ExplanationButton"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(window, "ListQuestionsButton"), Qt::LeftButton);
    QCOMPARE(control<QLabel>(window, "AnswerFeedbackLabel")->text(), QString());
}

void SummaryWindowTest::sameRecordTwice()
{
    // The same record is reviewed twice, the first window being closed before the second opens.
    SummaryWindow *first = review();
    const QStringList firstRows = reportRows(first, 9);
    first->closeWindow();
    SummaryWindow *second = review();
    const QStringList secondRows = reportRows(second, 9);
    QCOMPARE(secondRows.size(), 2);
    for (int r = 0; r < 2; ++r)
        QCOMPARE(secondRows[r].section('|', 1), firstRows[r].section('|', 1));
    // The second build replaces the rows instead of adding to them, so the count stays 2.
    QCOMPARE(mFolder->value("SELECT count(*) FROM SqlReports"), QStringLiteral("2"));
}

// Listed again (as the flow does once a list over it has gone), the review
// shows the report it built, never what the table holds by then.
void SummaryWindowTest::relistsTheReportItBuilt()
{
    SummaryWindow *window = review();
    const QList<QStringList> ids
        = mFolder->rows(QStringLiteral("SELECT ID FROM SqlReports ORDER BY ID"));
    QCOMPARE(ids.size(), 2);
    // The table is emptied and given a foreign row, which the relisting must not show.
    mFolder->exec(QStringLiteral("DELETE FROM SqlReports"));
    mFolder->exec(QStringLiteral("INSERT INTO SqlReports (FName, QNumber) VALUES ('X', 'Q42')"));

    // ShowData is called through the meta-object by name, and it succeeds only while it is a slot
    // or invokable.
    QVERIFY(QMetaObject::invokeMethod(window, "ShowData"));
    QCOMPARE(reportRows(window, 9),
        (QStringList { ids[0][0] + "|F|exited early||Fractions|Q01|19||",
            ids[1][0] + "|F|exited early||Fractions|Q02|94||f" }));
    QCOMPARE(mServices->messages, QStringList());
}

void SummaryWindowTest::reconnectsOnlyWhenGivenAFile()
{
    review();
    // This pointer is what tells whether SetValues replaced the database object.
    const Database *shared = &mApp->db();
    auto *window = new SummaryWindow(*mApp);
    // An empty file name leaves the shared Database as it was.
    window->SetValues(7, "F", "", "Fractions", questions, choices, answers, times, "", {});
    QCOMPARE(&mApp->db(), shared);
    // Giving the file makes the App hold a new Database, which is connected without error and
    // still lists both rows.
    window->SetValues(7, "F", "", "Fractions", questions, choices, answers, times, "",
        mApp->filePath(App::databaseName));
    QVERIFY(&mApp->db() != shared);
    QVERIFY(!mApp->db().error());
    QCOMPARE(reportRows(window, 9).size(), 2);
    delete window;
}

namespace {
// The review's rows of the two answers above, built in memory: timed from the
// section's allowance, untimed when the database cannot tell it.
const QStringList reportOfTwoAnswers { "1|F||Fractions|Q01|19||1/2|1/2",
    "2|F||Fractions|Q02|94||5|4" };
// Without a readable section allowance the time column is empty.
const QStringList untimedReportOfTwoAnswers { "1|F||Fractions|Q01|||1/2|1/2",
    "2|F||Fractions|Q02|||5|4" };
} // namespace

void SummaryWindowTest::missingDatabaseFile()
{
    const QString file = mApp->filePath(App::databaseName);
    mApp->connection().open();
    // The file is removed after the connection opened, so the rebuild meets the missing file.
    QVERIFY(QFile::remove(file));
    auto *window = new SummaryWindow(*mApp);
    window->SetValues(7, "F", "", "Fractions", questions, choices, answers, times, "", file);
    window->show();
    // Told once where it shows first: the rebuild fails the same way.
    QCOMPARE(mServices->messages.size(), 1);
    QVERIFY(tellsProblem(mServices->messages.at(0),
        QStringLiteral("Connection failedunable to open database file"), file));
    // The test is still reviewed, from a report kept in memory.
    QCOMPARE(reportRows(window, 9), untimedReportOfTwoAnswers);
    QCOMPARE(visibleControls(window), sorted(reportState));
    // The failed connection does not create the file again.
    QVERIFY(!QFile::exists(file));
}

void SummaryWindowTest::lockedDatabase()
{
    // A row of another record is in place before the lock, to see whether it survives.
    mFolder->exec(QStringLiteral("INSERT INTO SqlReports (QNumber) VALUES ('Q42')"));
    storeTest(*mFolder, {});
    auto other = mFolder->open();
    // A second connection holds a write transaction, so the review's writes find the database
    // locked.
    QVERIFY(other->execute(QStringLiteral("BEGIN IMMEDIATE")));
    // Waits briefly for the lock instead of the program's usual wait.
    mApp->connection().setBusyTimeout(50);
    mApp->connection().open();
    auto *window = new SummaryWindow(*mApp);
    // The reading 01:00 of a 25-minute countdown gives 1440 s (24 minutes) in the row built in
    // memory.
    window->SetValues(7, "F", "", "Fractions", "Q01", "aT", "bT", "01:00T", "", {});
    QVERIFY(other->execute(QStringLiteral("ROLLBACK")));
    QCOMPARE(mServices->messages.size(), 1);
    QVERIFY(tellsProblem(mServices->messages.at(0), QStringLiteral("database is locked"),
        mApp->filePath(App::databaseName)));
    QCOMPARE(reportRows(window, 9), QStringList { "1|F||Fractions|Q01|1440||a|b" });
    // Nothing was cleared or written, so only the foreign Q42 row remains.
    QCOMPARE(mFolder->rows(QStringLiteral("SELECT QNumber FROM SqlReports")),
        (QList<QStringList> { { "Q42" } }));
    // The one Students row is left untouched.
    QCOMPARE(mFolder->value(QStringLiteral("SELECT count(*) FROM Students")), QStringLiteral("1"));
    delete window;
}

// A database the review may read but not write: one message for the whole
// rebuild, saying how many rows it concerned, and the test still reviewed.
void SummaryWindowTest::readOnlyDatabase()
{
    const QString file = mApp->filePath(App::databaseName);
    // Holds the read-only state for the whole test.
    faultvfs::ReadOnlyDatabase readOnly(file);
    mApp->connection().open();
    auto *window = new SummaryWindow(*mApp);
    window->SetValues(7, "F", "", "Fractions", questions, choices, answers, times, "", {});
    window->show();
    QCOMPARE(mServices->messages.size(), 1);
    const QString message = mServices->messages.at(0);
    QVERIFY(tellsProblem(message, QStringLiteral("attempt to write a readonly database"), file));
    // One summary line counts the two rows that failed the same way.
    QVERIFY2(message.endsWith(QStringLiteral("\n(The same for 2 rows of the report.)")),
        qPrintable(message));
    QCOMPARE(reportRows(window, 9), reportOfTwoAnswers);

    // Listed again once a list window over it has gone: still from memory.
    QVERIFY(QMetaObject::invokeMethod(window, "ShowData"));
    // ShowData relists from memory, and no new message comes.
    QCOMPARE(reportRows(window, 9),
        (QStringList { "1|F|||Fractions|Q01|19||", "2|F|||Fractions|Q02|94||" }));
    QCOMPARE(mServices->messages.size(), 1);
    delete window;
}

void SummaryWindowTest::practiceLink_data()
{
    QTest::addColumn<QString>("probe");
    QTest::newRow("identifier") << "FR-1";
    // An empty probe still opens a link.
    QTest::newRow("empty identifier") << "";
}

void SummaryWindowTest::practiceLink()
{
    QFETCH(QString, probe);
    mFolder->exec(QStringLiteral("UPDATE Questions SET WebProbeID = ? WHERE DName = 'F' AND "
                                 "QNumber = 'Q01'"),
        { probe });
    SummaryWindow *window = review();
    doubleClickRow(window, 0);
    // The connection is closed after the question was read, so the click has to connect again.
    mApp->connection().close();
    const Database *before = &mApp->db();

    QVERIFY(click(window, "PracticeButton"));
    QCOMPARE(mServices->links,
        (QStringList {
            gatewayLink(probe, "kim@example.org", LinkOrigin::Diagnostic, mServices->clock) }));
    // The click leaves a different, connected Database in the App.
    QVERIFY(&mApp->db() != before);
    QVERIFY(mApp->db().isConnected());
    // sectionField stays hidden and disabled after the click.
    QVERIFY(!control(window, "sectionField")->isVisibleTo(window));
    QVERIFY(!control(window, "sectionField")->isEnabled());
    QVERIFY(mServices->messages.isEmpty());
}

void SummaryWindowTest::practiceLinkWithoutRequester_data()
{
    QTest::addColumn<bool>("fileMissing");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("no student signed in") << false << QStringList {};
    QTest::newRow("database file missing")
        << true << QStringList { "Connection failedunable to open database file" };
}

// Without a requester the link is still opened, with an empty requester.
void SummaryWindowTest::practiceLinkWithoutRequester()
{
    QFETCH(bool, fileMissing);
    QFETCH(QStringList, messages);
    // With no Diagnostics rows there is no requester, and the link goes out with an empty one.
    if (!fileMissing)
        mFolder->exec(QStringLiteral("DELETE FROM Diagnostics"));
    SummaryWindow *window = review();
    doubleClickRow(window, 1);
    // The file goes after row 1 opened, so only the click meets the missing file. That gives one
    // message, and the link for FR-2 is still recorded.
    if (fileMissing)
        QVERIFY(QFile::remove(mApp->filePath(App::databaseName)));
    QVERIFY(click(window, "PracticeButton"));
    QCOMPARE(mServices->messages.size(), messages.size());
    for (qsizetype i = 0; i < messages.size(); ++i)
        QVERIFY(tellsProblem(
            mServices->messages.at(i), messages.at(i), mApp->filePath(App::databaseName)));
    QCOMPARE(mServices->links,
        (QStringList { gatewayLink("FR-2", "", LinkOrigin::Diagnostic, mServices->clock) }));
}

void SummaryWindowTest::helpPage()
{
    SummaryWindow *window = review();
    QVERIFY(click(window, "HelpButton"));
    // The help page is given by name, and the click leaves the report state unchanged.
    QCOMPARE(mServices->links, (QStringList { ::helpPage("nblanalyse.html") }));
    QCOMPARE(visibleControls(window), sorted(reportState));
}

void SummaryWindowTest::closedWindow()
{
    // Closing the window and then filling it again must raise no message.
    closeThenRefill(QPointer<SummaryWindow>(review()));
    QVERIFY(mServices->messages.isEmpty());
}

QTEST_MAIN(SummaryWindowTest)
#include "tst_summarywindow.moc"
