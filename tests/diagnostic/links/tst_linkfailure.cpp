// Links the desktop cannot open: every place the student opens one says so,
// with the address to copy, and leaves the window as it was.

#include "../EveryWindow.h"

#include "TestSupport.h"

#include <QComboBox>
#include <QTest>
#include <QTreeWidget>

class LinkFailureTest : public QObject
{
    Q_OBJECT
private slots:
    // Closing every window after each data row lets the next row open its window alone.
    void cleanup() { closeAllWindows(); }
    void failureIsSaid_data();
    void failureIsSaid();
    void startPracticeKeepsTheSections();
};

namespace {

// Each check appends the recorded link to this prefix, so the message must end with exactly the
// address the program tried.
const QString couldNotOpen = QStringLiteral("Could not open the web browser. The address is: ");

} // namespace

void LinkFailureTest::failureIsSaid_data()
{
    // The class name of the window that EveryWindow::open creates for this row.
    QTest::addColumn<QString>("window");
    // "type:Field=text", "row" (double-click the first row), "invoke:handler"
    // (a handler no control of the window shows), or a button.
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("sign-in: Help") << "LogWindow" << QStringList { "InformationButton" };
    QTest::newRow("sign-in: registration mail")
        << "LogWindow"
        << QStringList { "type:EmailField=ana@example.org", "invoke:FirstTimeButton_Action" };
    QTest::newRow("home: Help") << "InfoWindow" << QStringList { "HelpButton" };
    QTest::newRow("test: Help") << "DWindow" << QStringList { "HelpButton" };
    QTest::newRow("list: Help") << "MainWindow" << QStringList { "HelpButton" };
    QTest::newRow("review: Help") << "SummaryWindow" << QStringList { "HelpButton" };
    // The double-click on row 0 comes first, so a problem is chosen before Practice Problem is
    // clicked.
    QTest::newRow("review: Practice Problem")
        << "SummaryWindow" << QStringList { "row", "PracticeButton" };
    QTest::newRow("review: Practise next") << "SummaryWindow" << QStringList { "practise next" };
}

void LinkFailureTest::failureIsSaid()
{
    QFETCH(QString, window);
    QFETCH(QStringList, steps);
    EveryWindow program;
    Window *shown = program.open(window);
    // The test window runs on a program of its own.
    RecordingServices &services = program.test ? program.test->services : program.services;
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    // With linksOpen false every link fails, and clear() drops what showing the window recorded,
    // so the checks below see only the steps.
    services.linksOpen = false;
    services.clear();
    for (const QString &step : steps) {
        if (step.startsWith(QLatin1String("type:"))) {
            const QString field = step.mid(5).section('=', 0, 0);
            QVERIFY(typeInto(shown, field.toLatin1().constData(), step.section('=', 1)));
        } else if (step.startsWith(QLatin1String("invoke:"))) {
            // mid(7) strips "invoke:", leaving the handler name, and the step fails if the window
            // has no such invokable method.
            QVERIFY(QMetaObject::invokeMethod(shown, step.mid(7).toLatin1().constData()));
        } else if (step == QLatin1String("row")) {
            doubleClickRow(shown, 0);
        } else if (step == QLatin1String("practise next")) {
            auto *list = control<QTreeWidget>(shown, "PracticeNextList");
            // The first child of the first top-level entry: the step fails if the list has no such
            // problem.
            QTreeWidgetItem *problem = list->topLevelItem(0)->child(0);
            QVERIFY(problem);
            const QPoint at = list->visualItemRect(problem).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        } else {
            QVERIFY(click(shown, step.toLatin1().constData()));
        }
    }
    // Exactly one link was tried, and the last message is the prefix followed by that same link.
    QCOMPARE(services.links.size(), 1);
    QVERIFY(!services.messages.isEmpty());
    QCOMPARE(services.messages.last(), couldNotOpen + services.links.first());
}

// Start Practice whose link fails keeps the sections offered, to try again;
// one that opens hides them, as before.
void LinkFailureTest::startPracticeKeepsTheSections()
{
    // A failing pass and an opening pass, each on a fresh program whose windows are closed before
    // the next.
    for (const bool opens : { false, true }) {
        EveryWindow program;
        Window *home = program.open(QStringLiteral("InfoWindow"));
        home->show();
        QVERIFY(QTest::qWaitForWindowExposed(home));
        program.services.linksOpen = opens;
        QVERIFY(click(home, "PracticeButton"));
        // Picks entry 1 of the Section popup.
        QVERIFY(choosePopupItem(home, "Section", 1));
        QVERIFY(click(home, "StartPracticeButton"));
        QCOMPARE(program.services.links.size(), 1);
        // Section stays shown only when the link failed.
        QCOMPARE(shown(home, "Section"), !opens);
        QCOMPARE(program.services.messages.contains(couldNotOpen + program.services.links.first()),
            !opens);
        closeAllWindows();
    }
}

QTEST_MAIN(LinkFailureTest)
#include "tst_linkfailure.moc"
