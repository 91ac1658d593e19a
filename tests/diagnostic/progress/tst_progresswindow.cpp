#include "../review/ReviewTesting.h"
#include "App.h"
#include "TestProgram.h"
#include "list/MainWindow.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QLabel>
#include <QLineSeries>
#include <QTest>
#include <QValueAxis>

namespace {

// A series as the student reads it: its name, then each point as date and per cent.
QStringList drawn(const QChart *chart)
{
    QStringList lines;
    for (QAbstractSeries *series : chart->series()) {
        auto *line = qobject_cast<QLineSeries *>(series);
        if (!line)
            return { "not a line: " + series->name() };
        QStringList points;
        for (const QPointF &point : line->points())
            points << QDateTime::fromMSecsSinceEpoch(qint64(point.x()))
                          .toString(QStringLiteral("yyyy-MM-dd"))
                    + "=" + QString::number(point.y());
        lines << line->name() + ": " + points.join(", ");
    }
    return lines;
}

} // namespace

class ProgressWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void chartOfTheStoredTests();
    void noJudgedTest();

private:
    // The list opened as from the home window, then its "Progress" pressed.
    QWidget *openProgress();

    std::unique_ptr<TestProgram<App>> mProgram;
    ProgramFolder *mFolder = nullptr;
    RecordingServices *mServices = nullptr;
    App *mApp = nullptr;
};

void ProgressWindowTest::init()
{
    mProgram = std::make_unique<TestProgram<App>>();
    mFolder = &mProgram->folder;
    mServices = &mProgram->services;
    mApp = &mProgram->app;
    mFolder->exec(QStringLiteral("DELETE FROM Students"));
}

void ProgressWindowTest::cleanup()
{
    closeAllWindows();
    mProgram.reset();
}

QWidget *ProgressWindowTest::openProgress()
{
    flow::showModal(new MainWindow(*mApp));
    QWidget *list = visibleWindow("MainWindow");
    if (!list || !click(list, "ProgressButton"))
        return nullptr;
    settle();
    return visibleWindow("ProgressWindow");
}

void ProgressWindowTest::chartOfTheStoredTests()
{
    // Stored out of date order; Fractions has 15 questions, Absolute Value 14.
    StoredTest later = deliveredTest(*mFolder, "F", 3);
    later.date = QStringLiteral("2026-03-20 16:00:00");
    storeTest(*mFolder, later);
    StoredTest first = deliveredTest(*mFolder, "F");
    first.date = QStringLiteral("2026-03-14 09:26:53");
    storeTest(*mFolder, first);
    StoredTest absolute = deliveredTest(*mFolder, "A", 7);
    absolute.date = QStringLiteral("2026-03-16 10:00:00");
    storeTest(*mFolder, absolute);

    QWidget *window = openProgress();
    QVERIFY(window);
    QCOMPARE(visibleWindows(), (QStringList { "MainWindow", "ProgressWindow" }));
    QCOMPARE(window->windowTitle(), QStringLiteral("Progress"));
    QVERIFY(!control(window, "NoTestsLabel")->isVisible());
    auto *view = control<QChartView>(window, "ProgressChart");
    QVERIFY(view->isVisible());
    const QChart *chart = view->chart();
    QCOMPARE(drawn(chart),
        (QStringList {
            "Fractions: 2026-03-14=100, 2026-03-20=20", "Absolute Value: 2026-03-16=50" }));
    for (QAbstractSeries *series : chart->series()) {
        QVERIFY(static_cast<QLineSeries *>(series)->pointsVisible());
        const auto axes = series->attachedAxes();
        QCOMPARE(axes.size(), 2);
        QVERIFY(qobject_cast<QDateTimeAxis *>(axes.at(0)));
        QVERIFY(qobject_cast<QValueAxis *>(axes.at(1)));
    }
    auto *dates = qobject_cast<QDateTimeAxis *>(chart->axes(Qt::Horizontal).value(0));
    QVERIFY(dates);
    QVERIFY(dates->min().date() <= QDate(2026, 3, 14));
    QVERIFY(dates->max().date() >= QDate(2026, 3, 20));

    // Closing it leaves the list as it was.
    QVERIFY(click(window, "CloseButton"));
    settle();
    QCOMPARE(visibleWindows(), QStringList { "MainWindow" });
    QVERIFY(mServices->messages.isEmpty());
}

void ProgressWindowTest::noJudgedTest()
{
    QWidget *window = openProgress();
    QVERIFY(window);
    QVERIFY(!control(window, "ProgressChart")->isVisible());
    auto *note = control<QLabel>(window, "NoTestsLabel");
    QVERIFY(note->isVisible());
    QVERIFY2(
        note->text().startsWith(QStringLiteral("No judged test yet")), qPrintable(note->text()));

    // Escape closes it.
    QTest::keyClick(window, Qt::Key_Escape);
    settle();
    QCOMPARE(visibleWindows(), QStringList { "MainWindow" });
}

QTEST_MAIN(ProgressWindowTest)
#include "tst_progresswindow.moc"
