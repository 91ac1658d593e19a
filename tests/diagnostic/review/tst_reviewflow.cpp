#include "App.h"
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
        if (name == QLatin1String("MainWindow") || name == QLatin1String("SummaryWindow"))
            names << name + (window->isVisible() ? "" : " (hidden)");
    }
    names.sort();
    return names;
}

} // namespace

class ReviewFlowTest : public QObject
{
    Q_OBJECT
private slots:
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
    QTest::newRow("list: close box") << QStringList { "close box" } << QStringList {};
    QTest::newRow("list: Escape presses Close")
        << QStringList { "Escape" } << QStringList { "InfoWindow" };
    QTest::newRow("review: LIst Diagnostics")
        << QStringList { "row", "ListDiagnostidsButton" } << QStringList { "MainWindow" };
    QTest::newRow("review: Exit Analysis")
        << QStringList { "row", "ExitButton" } << QStringList { "InfoWindow" };
    QTest::newRow("review: close box") << QStringList { "row", "close box" } << QStringList {};
    QTest::newRow("review, list, review again")
        << QStringList { "row", "ListDiagnostidsButton", "row" } << QStringList { "SummaryWindow" };
    QTest::newRow("review, list, Close") << QStringList { "row", "ListDiagnostidsButton",
        "CloseButton" } << QStringList { "InfoWindow" };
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
        StoredTest test;
        test.questions = QStringLiteral("Q01Q02");
        test.times = QStringLiteral("20:00T10:00T");
        storeTest(folder, test);

        flow::showModal(new MainWindow(app));
        for (const QString &step : steps) {
            QWidget *window = visibleWindow();
            QVERIFY2(window, qPrintable(visibleWindows().join(',')));
            if (step == QLatin1String("row"))
                doubleClickRow(window, 0);
            else if (step == QLatin1String("close box"))
                window->close();
            else if (step == QLatin1String("Escape"))
                QTest::keyClick(listOf(window), Qt::Key_Escape);
            else
                QVERIFY(click(window, step.toLatin1().constData()));
            settle();
        }
        QCOMPARE(visibleWindows(), windows);
        // Every list and review the student has left is gone, not just hidden.
        // (The list that opened a review waits hidden until the review has gone.)
        QStringList alive = windows.filter(QRegularExpression("^(MainWindow|SummaryWindow)$"));
        if (windows == QStringList { "SummaryWindow" })
            alive.prepend(QStringLiteral("MainWindow (hidden)"));
        QCOMPARE(reviewWindowsAlive(), alive);
        if (windows == QStringList { "MainWindow" })
            QCOMPARE(listOf(visibleWindow())->model()->rowCount(), 1);
        if (windows == QStringList { "SummaryWindow" })
            QCOMPARE(listOf(visibleWindow())->model()->rowCount(), 2);
        QVERIFY(services.messages.isEmpty());
        closeAllWindows();
    }
}

QTEST_MAIN(ReviewFlowTest)
#include "tst_reviewflow.moc"
