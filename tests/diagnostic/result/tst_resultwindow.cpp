// The result window the moment a test is stored: what it shows, where its
// buttons go, and that a test not stored shows no result.

#include "../exam/TestWindowFixture.h"

#include "TestSupport.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

// Drives a three-question test through a TestRun, stores it with EXIT, and checks the result
// window that takes the test's place. The checks cover its score line, its per-question rows, its
// practice problems, where it is placed, keyboard reach at two text sizes, and where each way out
// leads. The helper takeTest answers Q01 right, answers Q02 wrong and flags it, leaves Q03 blank
// and exits, so most cases start from the same stored record. rows and practiceProblems read the
// two tree lists back as plain text for whole-value comparisons. Other cases use a running-out
// allowance or a failing database to check that the result window appears only once the test has
// been stored.
class ResultWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void showsEveryQuestionAfterTheSave();
    void leaves_data();
    void leaves();
    void opensAfterTheTimeRunsOut();
    void noResultWhenTheSaveFails();
    void keyboardFromExitToABlankQuestionsReview_data();
    void keyboardFromExitToABlankQuestionsReview();
    void practiseHereStartsThePracticeProgram();
};

namespace {

// The only message a successful store should raise; cases compare the whole message list against
// it, so any further message fails them.
const QString savedOk = QStringLiteral("Student table updated successfully.");

// A test of three questions: Q01 right, Q02 wrong and flagged, Q03 left blank;
// then EXIT and SAVE, answered Yes.
// `testMiddle`, where given, takes the middle of the test window.
QWidget *takeTest(TestRun &run, QPoint *testMiddle = nullptr)
{
    DWindow *window = run.open();
    // The frame centre is read before any step, so the result window's placement can later be
    // compared with where the test stood.
    if (testMiddle)
        *testMiddle = window->frameGeometry().center();
    // The chain stops at the first click or save that fails, so a null return means the test never
    // reached EXIT. The order matters because each answer lands on the question that is current
    // when it is saved.
    if (!click(window, "StartButton") || !run.save(QStringLiteral("a1"))
        || !click(window, "NextButton") || !run.save(QStringLiteral("7"))
        || !click(window, "FlagButton") || !click(window, "NextButton")
        || !click(window, "ExitButton"))
        return nullptr;
    // The lookup comes after settle, so the window switch that EXIT starts has had its chance to
    // happen first.
    settle();
    return visibleWindow("ResultWindow");
}

// Reads every top-level row of QuestionResultList as a list of its column texts, so the whole
// table can be checked in one comparison; the blank Q03 comes back as Q03, an empty answer, a dash
// and "not answered".
QList<QStringList> rows(QWidget *window)
{
    QList<QStringList> found;
    auto *list = control<QTreeWidget>(window, "QuestionResultList");
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << list->topLevelItem(i)->text(c);
        found << cells;
    }
    return found;
}

// Collects the problem IDs held in Qt::UserRole of second-level items only. Top-level items are
// subject headings and add nothing, so the result is a flat list of problems in display order.
QStringList practiceProblems(QWidget *window)
{
    QStringList found;
    auto *list = control<QTreeWidget>(window, "PracticeNextList");
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        for (int j = 0; j < list->topLevelItem(i)->childCount(); ++j)
            found << list->topLevelItem(i)->child(j)->data(0, Qt::UserRole).toString();
    return found;
}

} // namespace

void ResultWindowTest::showsEveryQuestionAfterTheSave()
{
    TestRun run;
    QPoint testMiddle;
    QWidget *result = takeTest(run, &testMiddle);
    QVERIFY(result);
    // The described message first, then the result over no other window.
    QCOMPARE(run.services.messages, QStringList { savedOk });
    // Exactly one window is left visible: the test window has gone and nothing else stays open
    // under the result.
    QCOMPARE(visibleWindows(), QStringList { "ResultWindow" });
    // A single row in Students shows the test was stored once.
    QCOMPARE(run.students().size(), 1);

    const QString line = control<QLabel>(result, "ResultLabel")->text();
    // Only the start and a fragment are checked, because the time used depends on how long the run
    // took. "1 of 3 right · 1 flagged" follows from the answers takeTest gives.
    QVERIFY2(line.startsWith(QStringLiteral("1 of 3 right · 1 flagged · ")), qPrintable(line));
    QVERIFY2(line.contains(QStringLiteral(" used of 30 min")), qPrintable(line));
    QCOMPARE(rows(result),
        QList<QStringList>({ { "Q01", "a1", "✓", "right" }, { "Q02", "7", "✗", "not the answer" },
            { "Q03", "", "–", "not answered" } }));
    // Only the wrong Q02 and the blank Q03 are offered for practice; the right Q01 is not.
    QCOMPARE(practiceProblems(result), QStringList({ "probe-Q02", "probe-Q03" }));
    // Every control must carry an object name; any unnamed ones are listed in the failure message.
    QVERIFY2(unnamedControls(result).isEmpty(), qPrintable(unnamedControls(result).join(", ")));
    // Centred over the test it replaces, on its screen.
    QVERIFY2((result->frameGeometry().center() - testMiddle).manhattanLength() < 40,
        qPrintable(QStringLiteral("%1,%2")
                       .arg(result->frameGeometry().center().x())
                       .arg(result->frameGeometry().center().y())));
    // Return on a practice problem opens it.
    auto *practice = control<QTreeWidget>(result, "PracticeNextList");
    // Focus and the current item are set directly, so Return reaches the first problem under the
    // first heading, which is probe-Q02.
    practice->setFocus();
    practice->setCurrentItem(practice->topLevelItem(0)->child(0));
    QTest::keyClick(practice, Qt::Key_Return);
    // Opening a problem goes out as exactly one recorded link that names the problem.
    QCOMPARE(run.services.links.size(), 1);
    QVERIFY2(run.services.links.first().contains(QStringLiteral("probe-Q02")),
        qPrintable(run.services.links.first()));
}

// "Practise here" starts the practice program beside this one on the problem
// clicked; a program that cannot be started is told, naming it.
void ResultWindowTest::practiseHereStartsThePracticeProgram()
{
    TestRun run;
    QWidget *result = takeTest(run);
    QVERIFY(result);
    auto *practice = control<QTreeWidget>(result, "PracticeNextList");
    auto *here = control<QPushButton>(result, "PracticeHereButton");
    QCOMPARE(here->text(), QStringLiteral("Practise here"));
    // The button stays disabled until a problem, not a heading, is current.
    QVERIFY(!here->isEnabled());
    // A subject heading has no problem of its own.
    QTest::mouseClick(practice->viewport(), Qt::LeftButton, {},
        practice->visualItemRect(practice->topLevelItem(0)).center());
    QVERIFY(!here->isEnabled());
    // child(1) of the first heading is probe-Q03, the second problem listed, so the started
    // arguments must name that problem.
    QTest::mouseClick(practice->viewport(), Qt::LeftButton, {},
        practice->visualItemRect(practice->topLevelItem(0)->child(1)).center());
    QVERIFY(click(result, "PracticeHereButton"));
    // The practice program is expected in the running executable's own directory, under the name
    // practice.
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath("practice");
    const QList<QStringList> started { { program, QStringLiteral("--problem"),
        QStringLiteral("probe-Q03") } };
    QCOMPARE(run.services.started, started);
    // Starting the program opens no link, so the two ways of practising do not both fire.
    QVERIFY(run.services.links.isEmpty());

    // With programsStart off the start fails, and the single message must give the full program
    // path after a colon and a line break.
    run.services.programsStart = false;
    run.services.messages.clear();
    QVERIFY(click(result, "PracticeHereButton"));
    QCOMPARE(run.services.messages,
        QStringList { QStringLiteral("The practice program could not be started:\n") + program });
}

void ResultWindowTest::leaves_data()
{
    // Each row names a way out of the result window and the one window that must then be visible.
    // Apart from Escape and close box, how is a button's object name.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("goesTo");
    QTest::newRow("Home") << "HomeButton"
                          << "InfoWindow";
    QTest::newRow("Escape") << "Escape"
                            << "InfoWindow";
    QTest::newRow("close box") << "close box"
                               << "InfoWindow";
    QTest::newRow("Review this test") << "ReviewButton"
                                      << "SummaryWindow";
}

void ResultWindowTest::leaves()
{
    QFETCH(QString, how);
    QFETCH(QString, goesTo);
    TestRun run;
    QWidget *result = takeTest(run);
    QVERIFY(result);
    // The window is activated first, so that Escape goes to whichever widget holds focus.
    if (how == QLatin1String("Escape")) {
        QVERIFY(activate(result));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else if (how == QLatin1String("close box")) {
        closeFromTitleBar(result);
    } else {
        QVERIFY(click(result, how.toLatin1().constData()));
    }
    // QTRY_COMPARE polls, since the switch to the next window need not happen at once.
    QTRY_COMPARE(visibleWindows(), QStringList { goesTo });
    // Only the review has more to check.
    if (goesTo != QLatin1String("SummaryWindow"))
        return;
    // The review of the test just stored, every question of it there.
    QWidget *review = visibleWindow("SummaryWindow");
    const QString line = control<QLabel>(review, "ResultLabel")->text();
    // The review must show the same score as the result did, for the record just stored.
    QVERIFY2(line.startsWith(QStringLiteral("1 of 3 right · 1 flagged")), qPrintable(line));
}

void ResultWindowTest::opensAfterTheTimeRunsOut()
{
    TestRun run;
    // An allowance of 60 seconds, which a 60-second tick uses up; hence "1 min used of 1 min".
    run.setAllowance(QStringLiteral("60"));
    DWindow *window = run.open();
    QVERIFY(click(window, "StartButton"));
    QVERIFY(run.save(QStringLiteral("a1")));
    // No EXIT is pressed. Time running out alone must store the test and open the result, with the
    // same success message.
    run.tick(60);
    QTRY_VERIFY(visibleWindow("ResultWindow"));
    QCOMPARE(run.services.messages, QStringList { savedOk });
    const QString line = control<QLabel>(visibleWindow("ResultWindow"), "ResultLabel")->text();
    // 0 flagged because no flag was pressed; 1 of 3 right because only Q01 was answered.
    QVERIFY2(line.startsWith(QStringLiteral("1 of 3 right · 0 flagged · 1 min used of 1 min")),
        qPrintable(line));
}

void ResultWindowTest::noResultWhenTheSaveFails()
{
    TestRun run;
    DWindow *window = run.open();
    QVERIFY(click(window, "StartButton"));
    QVERIFY(run.save(QStringLiteral("a1")));
    // A short busy timeout keeps the failing write from waiting long before it gives up.
    run.app.connection().setBusyTimeout(50);
    run.breakDatabase(TestRun::Fault::ReadOnly);
    QVERIFY(click(window, "ExitButton"));
    settle();
    // After the failed store the test window stays open and visible, so the student can try again.
    QVERIFY(run.window && window->isVisible());
    QVERIFY(!visibleWindow("ResultWindow"));
    // Nothing reached Students.
    QVERIFY(run.students().isEmpty());
    // Once stored after all, the result opens.
    run.mendDatabase();
    // After the database is mended, a second EXIT on the same test window must store the test and
    // open the result.
    QVERIFY(click(window, "ExitButton"));
    QTRY_VERIFY(visibleWindow("ResultWindow"));
}

// From EXIT and SAVE to the review of a question left blank, by keys alone.
void ResultWindowTest::keyboardFromExitToABlankQuestionsReview_data()
{
    QTest::addColumn<qreal>("textSize");
    // Runs once at the default text size and once at one and a half times it.
    QTest::newRow("default text") << 1.0;
    QTest::newRow("150 % text") << 1.5;
}

void ResultWindowTest::keyboardFromExitToABlankQuestionsReview()
{
    QFETCH(qreal, textSize);
    const TextSize size(textSize);
    TestRun run;
    DWindow *window = run.open();
    QVERIFY(activate(window));
    // Focus starts on Start Section, so Space presses it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // Start Section
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("a1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(tabTo("ExitButton"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTRY_VERIFY(visibleWindow("ResultWindow"));
    auto *result = qobject_cast<Window *>(visibleWindow("ResultWindow"));
    QVERIFY(result);
    // Grown with the text; nothing in it cut or out of reach.
    QVERIFY2(qAbs(result->scale() - textSize) < 0.02, qPrintable(QString::number(result->scale())));
    const QStringList faults
        = unreadableOrUnreachable(result, result->screen()->availableGeometry());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    QVERIFY(activate(result));
    // Once the window is active, focus starts on the question list.
    QCOMPARE(focusName(), QStringLiteral("QuestionResultList"));
    QVERIFY(tabTo("ReviewButton"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTRY_VERIFY(visibleWindow("SummaryWindow"));
    QWidget *review = visibleWindow("SummaryWindow");
    QVERIFY(activate(review));
    auto *list = control<QAbstractItemView>(review, "StudentsList");
    // Three rows: the review lists every question of the stored test.
    QCOMPARE(list->model()->rowCount(), 3);
    QVERIFY(list->currentIndex().isValid());
    // Down to the blank Q03 and open it with Return.
    list->setFocus();
    // End moves to the last row, the blank Q03, and Return opens it; the ExplanationButton
    // appearing shows that the question view is up.
    QTest::keyClick(list, Qt::Key_End);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(shown(review, "ExplanationButton"));
    QCOMPARE(control<QTextEdit>(review, "CategoryField")->toPlainText(), "Question Q03");
}

QTEST_MAIN(ResultWindowTest)
#include "tst_resultwindow.moc"
