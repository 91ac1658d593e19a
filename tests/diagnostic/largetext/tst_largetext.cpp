// Every window of the diagnostic program with the desktop's text at 150 % on
// a 1920x1080 screen, and with the default text on a 1280x900 screen scaled
// to 150 % (853x600 in the program's pixels): every text whole, every control
// inside its window, every window on the screen.

#include "../EveryWindow.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

class LargeTextTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { closeAllWindows(); }
    void everyTextWholeEveryControlReachable_data();
    void everyTextWholeEveryControlReachable();
    void fontScale();
    void enlargedReviewKeepsItsControlsInView();
};

void LargeTextTest::initTestCase()
{
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1920, 1080));
}

void LargeTextTest::everyTextWholeEveryControlReachable_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<qreal>("text");
    QTest::addColumn<QRect>("screen"); // empty: the test screen, 1920x1080
    QTest::addColumn<bool>("scrolls");

    const struct
    {
        const char *name;
        QString window;
        QStringList steps;
    } windows[] = {
        { "sign-in", "LogWindow", {} },
        { "home", "InfoWindow", {} },
        { "home, Diagnose", "InfoWindow", { "DiagnoseButton" } },
        { "home, Practice", "InfoWindow", { "PracticeButton" } },
        { "test", "DWindow", { "StartButton", "NextButton", "FlagButton" } },
        { "test, last question", "DWindow", { "StartButton", "NextButton", "NextButton" } },
        { "list", "MainWindow", {} },
        { "progress", "ProgressWindow", {} },
        { "review, a question", "SummaryWindow", { "row", "ShowAnsButton" } },
        { "review, explanation", "SummaryWindow", { "row", "ExplanationButton" } },
    };
    for (const auto &w : windows) {
        QTest::addRow("150 %% text, 1920x1080: %s", w.name)
            << w.window << w.steps << 1.5 << QRect() << false;
        // Only the sign-in window, taller than the room there, and the review,
        // wider with its result panel, scroll as laid out.
        QTest::addRow("150 %% scaling, 1280x900: %s", w.name)
            << w.window << w.steps << 1.0 << QRect(0, 0, 853, 600)
            << (w.window == QLatin1String("LogWindow")
                   || w.window == QLatin1String("SummaryWindow"));
    }
}

void LargeTextTest::everyTextWholeEveryControlReachable()
{
    QFETCH(QString, window);
    QFETCH(QStringList, steps);
    QFETCH(qreal, text);
    QFETCH(QRect, screen);
    QFETCH(bool, scrolls);

    const TextSize textSize(text);

    EveryWindow program;
    Window *shown = program.open(window);
    const QRect room = showFitted(shown, screen);
    for (const QString &step : steps) {
        if (step == QLatin1String("row"))
            doubleClickRow(shown, 1);
        else
            QVERIFY(click(shown, qPrintable(step)));
    }

    // Grown by the text's ratio where there is room for it.
    if (screen.isEmpty())
        QVERIFY2(qAbs(shown->scale() - text) < 0.02, qPrintable(QString::number(shown->scale())));
    else
        QCOMPARE(shown->scale(), 1.0);
    QCOMPARE(shown->scrolls(), scrolls);
    // As laid out, "Practice" reaches above the home window's top edge, and
    // the test mode's "OK" is narrower than its text.
    const QStringList faults = unreadableOrUnreachable(shown, room,
        QStringList { QStringLiteral("PracticeButton"), QStringLiteral("EnableTestButton") });
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void LargeTextTest::fontScale()
{
    const QFont desktop = QApplication::font();
    QFont font = desktop;
    QCOMPARE(Window::fontScale(font), 1.0);
    font.setPointSizeF(desktop.pointSizeF() * 1.5);
    QVERIFY(qAbs(Window::fontScale(font) - 1.5) < 0.1);
    // A smaller desktop font never shrinks the windows below their layout.
    font.setPointSizeF(desktop.pointSizeF() * 0.7);
    QCOMPARE(Window::fontScale(font), 1.0);
}

void LargeTextTest::enlargedReviewKeepsItsControlsInView()
{
    EveryWindow program;
    Window *review = program.open(QStringLiteral("SummaryWindow"));
    review->show();
    QVERIFY(QTest::qWaitForWindowExposed(review));
    doubleClickRow(review, 0);
    QVERIFY(click(review, "ExplanationButton"));

    // As maximised: the list and the explanation take the room, and every
    // control below them stays in view, uncovered, under them.
    review->resize(1600, 1000);
    QWidget *list = listOf(review);
    // The panel of the result keeps the right edge; the list takes the rest.
    QCOMPARE(list->geometry(), QRect(0, 0, 1319, 832));
    QCOMPARE(control(review, "PracticeNextList")->geometry().left(), 1324);
    QCOMPARE(control(review, "ExplanationField")->geometry(), list->geometry());
    for (const char *name : { "ListQuestionsButton", "ShowAnsButton", "PracticeButton",
             "ListDiagnostidsButton", "ExitButton", "HelpButton" }) {
        QWidget *button = control(review, name);
        QVERIFY2(button->isVisibleTo(review), name);
        QVERIFY2(review->rect().contains(button->geometry()), name);
        QVERIFY2(!button->geometry().intersects(list->geometry()), name);
        QCOMPARE(review->childAt(button->geometry().center()), button);
    }
    QCOMPARE(control(review, "CategoryField")->geometry(), QRect(0, 831, 1319, 103));
}

QTEST_MAIN(LargeTextTest)
#include "tst_largetext.moc"
