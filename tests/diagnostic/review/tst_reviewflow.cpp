/*
 * Replays sequences of student moves through the results list (MainWindow) and the review of one
 * test (SummaryWindow), then checks which windows are visible and which are still alive. Each case
 * stores one test of two saved questions in a fresh ProgramFolder and opens the list modally. It
 * then performs its steps in order: double-clicks on the first row, title-bar closes, keys sent to
 * the visible window's list, or clicks on buttons by object name. Finally it checks that no
 * message, link or quit was raised and that the last-window watcher never fired.
 */
#include "App.h"
#include "LastWindowWatcher.h"
#include "RecordingServices.h"
#include "ReviewTesting.h"
#include "list/MainWindow.h"

#include <QApplication>
#include <QTest>

namespace {

// The one window the student sees.
QWidget *visibleWindow()
{
    QWidget *found = nullptr;
    // Returns null both when no top-level window is visible and when more than one is, so a step
    // never acts on an ambiguous window.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            if (found)
                return nullptr;
            found = window;
        }
    }
    return found;
}

// Windows of the results review still alive, shown or not.
QStringList reviewWindowsAlive()
{
    QStringList names;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        const QString name = window->objectName();
        // Only these two object names belong to the results review. Hidden windows are marked, so
        // one left hidden is told apart from one that is gone.
        if (name == QLatin1String("MainWindow") || name == QLatin1String("SummaryWindow"))
            names << name + (window->isVisible() ? "" : " (hidden)");
    }
    // Sorted, so the comparison does not depend on creation order.
    names.sort();
    return names;
}

} // namespace

class ReviewFlowTest : public QObject
{
    Q_OBJECT
private slots:
    // Each case closes whatever windows are left, so the next case starts with none.
    void cleanup() { closeAllWindows(); }
    void moves_data();
    void moves();
};

void ReviewFlowTest::moves_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("windows");

    QTest::newRow("list: double-click a test")
        << QStringList { "row" } << QStringList { "SummaryWindow" };
    QTest::newRow("list: Close") << QStringList { "CloseButton" } << QStringList { "InfoWindow" };
    // The close box goes home as "Close" does; the program goes on.
    QTest::newRow("list: close box") << QStringList { "close box" } << QStringList { "InfoWindow" };
    // Return (or Enter) on the list opens the selected test as a double-click does.
    QTest::newRow("list: Return on a test")
        << QStringList { "Down", "Return" } << QStringList { "SummaryWindow" };
    QTest::newRow("list: Enter on a test")
        << QStringList { "Down", "Enter" } << QStringList { "SummaryWindow" };
    // Return with no test selected opens nothing, and the list stays.
    QTest::newRow("list: Return with no test selected")
        << QStringList { "Return" } << QStringList { "MainWindow" };
    QTest::newRow("list: Escape presses Close")
        << QStringList { "Escape" } << QStringList { "InfoWindow" };
    QTest::newRow("review: LIst Diagnostics")
        << QStringList { "row", "ListDiagnostidsButton" } << QStringList { "MainWindow" };
    QTest::newRow("review: Escape as LIst Diagnostics")
        << QStringList { "row", "Escape" } << QStringList { "MainWindow" };
    QTest::newRow("review: Exit Analysis")
        << QStringList { "row", "ExitButton" } << QStringList { "InfoWindow" };
    QTest::newRow("review: close box")
        << QStringList { "row", "close box" } << QStringList { "InfoWindow" };
    QTest::newRow("review, list, close box") << QStringList { "row", "ListDiagnostidsButton",
        "close box" } << QStringList { "InfoWindow" };
    QTest::newRow("review, list, review again")
        << QStringList { "row", "ListDiagnostidsButton", "row" } << QStringList { "SummaryWindow" };
    QTest::newRow("review, list, Close") << QStringList { "row", "ListDiagnostidsButton",
        "CloseButton" } << QStringList { "InfoWindow" };
    // Alternates between the review and the list four times before leaving by Exit, to catch
    // windows piling up.
    QTest::newRow("a long analysis") << QStringList { "row", "ListDiagnostidsButton", "row",
        "ListDiagnostidsButton", "row", "ListDiagnostidsButton", "row", "ExitButton" }
                                     << QStringList { "InfoWindow" };
}

void ReviewFlowTest::moves()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, windows);

    ProgramFolder folder;
    RecordingServices services;
    {
        App app(services, folder.path());
        app.setPluginFolder(programPlugins());
        // As the program watches for its end: no step here ends it.
        int ended = 0;
        // Counts every firing of the watcher's callback; every case expects none.
        LastWindowWatcher watcher([&ended] { ++ended; });
        qApp->installEventFilter(&watcher);
        StoredTest test;
        test.questions = QStringLiteral("Q01Q02");
        test.times = QStringLiteral("20:00T10:00T");
        storeTest(folder, test);
        // The number of numbered questions in section F. The review lists the two saved ones and
        // then the rest of the section, so its row count must equal this.
        const int sectionSize = folder
                                    .value(QStringLiteral("SELECT count(*) FROM Questions WHERE "
                                                          "DName = 'F' AND QNumber GLOB 'Q[0-9]*'"))
                                    .toInt();

        const QHash<QString, Qt::Key> keys { { "Escape", Qt::Key_Escape }, { "Down", Qt::Key_Down },
            { "Return", Qt::Key_Return }, { "Enter", Qt::Key_Enter } };
        flow::showModal(new MainWindow(app));
        for (const QString &step : steps) {
            QWidget *window = visibleWindow();
            // On failure, the names of all visible windows are printed.
            QVERIFY2(window, qPrintable(visibleWindows().join(',')));
            if (step == QLatin1String("row"))
                doubleClickRow(window, 0);
            else if (step == QLatin1String("close box"))
                closeFromTitleBar(window);
            else if (keys.contains(step))
                QTest::keyClick(listOf(window), keys.value(step));
            else
                QVERIFY(click(window, step.toLatin1().constData()));
            // Each step settles before the next one looks for the visible window.
            settle();
        }
        QCOMPARE(visibleWindows(), windows);
        // Every list and review the student has left is gone, not just hidden.
        // (The list that opened a review waits hidden until the review has gone.)
        QStringList alive = windows.filter(QRegularExpression("^(MainWindow|SummaryWindow)$"));
        if (windows == QStringList { "SummaryWindow" })
            alive.prepend(QStringLiteral("MainWindow (hidden)"));
        QCOMPARE(reviewWindowsAlive(), alive);
        // The list back in view holds the one stored test.
        if (windows == QStringList { "MainWindow" })
            QCOMPARE(listOf(visibleWindow())->model()->rowCount(), 1);
        // The two saved answers, then the section's other questions.
        if (windows == QStringList { "SummaryWindow" })
            QCOMPARE(listOf(visibleWindow())->model()->rowCount(), sectionSize);
        QVERIFY(services.messages.isEmpty());
        QVERIFY(services.links.isEmpty()); // Return never pressed "Help"
        QCOMPARE(ended, 0);
        QVERIFY(services.quits.isEmpty());
        // The watcher lives on the stack in this block, so it is removed before the final close
        // and before the App goes out of scope.
        qApp->removeEventFilter(&watcher);
        closeAllWindows();
    }
}

QTEST_MAIN(ReviewFlowTest)
#include "tst_reviewflow.moc"
