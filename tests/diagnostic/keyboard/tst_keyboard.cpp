// The diagnostic program with the keyboard alone: where Tab goes, what Return
// and Space press, where the focus is when a question is shown, and what a
// screen reader announces.

#include "../EveryWindow.h"
#include "WindowStyle.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class KeyboardTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { closeAllWindows(); }

    void tabFollowsTheReadingOrder_data();
    void tabFollowsTheReadingOrder();
    void aWholeTestWithTheKeyboard();
    void flaggedQuestionWithTheKeyboard();
    void returnOnTheHomeWindowPressesNothing();
    void emailFieldTakesTheFocusBackAfterItsMessage();
    void focusRingAndTheDefaultMark();
    void everyControlHasAName_data();
    void everyControlHasAName();
};

void KeyboardTest::tabFollowsTheReadingOrder_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("clicks"); // buttons pressed first
    QTest::addColumn<QStringList>("stops");

    QTest::newRow("sign-in") << "LogWindow" << QStringList {}
                             << QStringList { "EmailField", "ContinueButton", "TutorButton",
                                    "InformationButton" };
    QTest::newRow("home") << "InfoWindow" << QStringList {}
                          << QStringList { "DiagnoseButton", "AnalyseButton", "PracticeButton",
                                 "EndButton", "EnableTestButton", "HelpButton" };
    // The section popup before "Start Diagnosis", as the row reads; the
    // read-only section code and the disabled concept text are passed by.
    QTest::newRow("home, Diagnose")
        << "InfoWindow" << QStringList { "DiagnoseButton" }
        << QStringList { "DiagnoseButton", "EndButton", "ResetButton", "Section",
               "StartDiagnosisButton", "EnableTestButton", "HelpButton" };
    QTest::newRow("list") << "MainWindow" << QStringList {}
                          << QStringList { "CloseButton", "HelpButton", "DeleteButton",
                                 "StudentsList", "ProgressButton" };
    QTest::newRow("review") << "SummaryWindow" << QStringList {}
                            << QStringList { "StudentsList", "PracticeNextList", "HelpButton",
                                   "ListDiagnostidsButton", "ExitButton" };
    // With a judged test: its figures as a table, then "Close".
    QTest::newRow("progress") << "ProgressWindow" << QStringList {}
                              << QStringList { "TableButton", "CloseButton" };
}

void KeyboardTest::tabFollowsTheReadingOrder()
{
    QFETCH(QString, window);
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, stops);
    EveryWindow program;
    Window *shown = program.open(window);
    QVERIFY(activate(shown));
    for (const QString &button : clicks)
        QVERIFY(click(shown, qPrintable(button)));
    control(shown, qPrintable(stops.first()))->setFocus();
    QCOMPARE(tabCycle(), stops);
}

void KeyboardTest::aWholeTestWithTheKeyboard()
{
    TestRun run(QStringLiteral("F"), 3);
    DWindow *window = run.open();
    QVERIFY(activate(window));

    // The window opens on "Start Section"; Tab passes the read-only section
    // name, question and difficulty by.
    QCOMPARE(focusName(), QStringLiteral("StartButton"));
    QCOMPARE(tabCycle(), QStringList({ "StartButton", "HelpButton", "ExitButton" }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(run.text("QNumberField"), QStringLiteral("Q01"));
    QCOMPARE(focusName(), QStringLiteral("StudentAnswerField"));
    QCOMPARE(tabCycle(),
        QStringList({ "StudentAnswerField", "FlagButton", "HelpButton", "ExitButton", "NextButton",
            "SaveAnswerButton" }));

    for (int question = 1; question <= 3; ++question) {
        // Typed into the field that has the focus, saved with Return.
        QCOMPARE(focusName(), QStringLiteral("StudentAnswerField"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("%1/7").arg(question));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (question < 3) {
            QVERIFY(tabTo("NextButton", true));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QCOMPARE(run.text("QNumberField"), QStringLiteral("Q0%1").arg(question + 1));
        }
    }
    QCOMPARE(run.property("qarray"), QStringLiteral("Q01Q02Q03"));
    QCOMPARE(run.property("carray"), QStringLiteral("1/7T2/7T3/7T"));

    // Back one question: the focus is in the answer field, holding the answer saved.
    QVERIFY(tabTo("PrevtButton", true));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(run.text("QNumberField"), QStringLiteral("Q02"));
    QCOMPARE(focusName(), QStringLiteral("StudentAnswerField"));
    QCOMPARE(run.text("StudentAnswerField"), QStringLiteral("2/7"));
    QVERIFY(run.services.messages.isEmpty());
}

void KeyboardTest::flaggedQuestionWithTheKeyboard()
{
    TestRun run(QStringLiteral("F"), 2);
    DWindow *window = run.open();
    QVERIFY(activate(window));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(tabTo("FlagButton"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(tabTo("NextButton", true));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(run.text("QNumberField"), QStringLiteral("Q02"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("for Q02"));

    // F4 opens the popup with the flagged questions, as a press does; the
    // choice shows the question with the focus in its answer field.
    QVERIFY(tabTo("ShowFlagsMenu"));
    auto *popup = control<QComboBox>(window, "ShowFlagsMenu");
    QTest::keyClick(popup, Qt::Key_F4);
    QVERIFY(popup->view()->isVisible());
    QCOMPARE(popup->count(), 1);
    QTest::keyClick(popup->view(), Qt::Key_Return);
    QCOMPARE(run.text("QNumberField"), QStringLiteral("Q01"));
    QCOMPARE(focusName(), QStringLiteral("StudentAnswerField"));
    QCOMPARE(run.text("StudentAnswerField"), QString());
}

void KeyboardTest::returnOnTheHomeWindowPressesNothing()
{
    EveryWindow program;
    Window *home = program.open(QStringLiteral("InfoWindow"));
    QVERIFY(activate(home));
    // The focus starts on "Diagnose", not on "QUIT APPLICATION".
    QCOMPARE(focusName(), QStringLiteral("DiagnoseButton"));
    QVERIFY(tabTo("EndButton"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(program.services.quits.isEmpty());
    QVERIFY(home->isVisible());
}

void KeyboardTest::emailFieldTakesTheFocusBackAfterItsMessage()
{
    EveryWindow program;
    Window *signIn = program.open(QStringLiteral("LogWindow"));
    QVERIFY(activate(signIn));
    QVERIFY(tabTo("ContinueButton"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(program.services.messages,
        QStringList { QStringLiteral("Please first enter a vailid email address.") });
    QCOMPARE(focusName(), QStringLiteral("EmailField"));
}

void KeyboardTest::focusRingAndTheDefaultMark()
{
    EveryWindow program;
    Window *home = program.open(QStringLiteral("InfoWindow"));
    QVERIFY(activate(home));
    auto *help = control<QPushButton>(home, "HelpButton");
    auto *diagnose = control<QPushButton>(home, "DiagnoseButton");
    QVERIFY(help->isDefault());

    // Without the focus a button marked default looks like any other: Return
    // does not press it.
    QVERIFY(tabTo("HelpButton"));
    const QImage focused = help->grab().toImage();
    QVERIFY(tabTo("DiagnoseButton"));
    const QImage marked = help->grab().toImage();
    help->setDefault(false);
    QCOMPARE(help->grab().toImage(), marked);
    help->setDefault(true);

    // The focused one carries the ring along its edge.
    QVERIFY(focused != marked);
    const QColor ring = WindowStyle::focusRingColor;
    for (const QPoint at : { QPoint(0, focused.height() / 2), QPoint(focused.width() / 2, 0),
             QPoint(focused.width() - 1, focused.height() / 2) })
        QCOMPARE(focused.pixelColor(at), ring);
    const QImage diagnoseFocused = diagnose->grab().toImage();
    QCOMPARE(diagnoseFocused.pixelColor(0, diagnoseFocused.height() / 2), ring);

    // The sign-in window's Return button keeps the look of the default one.
    Window *signIn = program.open(QStringLiteral("LogWindow"));
    QVERIFY(activate(signIn));
    auto *information = control<QPushButton>(signIn, "InformationButton");
    auto *continueButton = control<QPushButton>(signIn, "ContinueButton");
    information->setFocus();
    const QImage returnButton = continueButton->grab().toImage();
    continueButton->setDefault(false);
    QVERIFY(continueButton->grab().toImage() != returnButton);
}

void KeyboardTest::everyControlHasAName_data()
{
    QTest::addColumn<QString>("window");
    for (const char *window :
        { "LogWindow", "InfoWindow", "DWindow", "MainWindow", "SummaryWindow", "ProgressWindow" })
        QTest::newRow(window) << window;
}

void KeyboardTest::everyControlHasAName()
{
    QFETCH(QString, window);
    EveryWindow program;
    Window *shown = program.open(window);
    shown->show();
    QCOMPARE(unnamedControls(shown), QStringList());
    // A button is announced by its text.
    for (QPushButton *button : shown->findChildren<QPushButton *>())
        QCOMPARE(
            QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), button->text());
}

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
