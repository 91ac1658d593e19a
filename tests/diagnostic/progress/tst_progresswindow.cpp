/*
 * Qt Test cases for the progress window, opened as from the list window's ProgressButton or built
 * directly on the app. Each case stores delivered tests with set dates into a program folder whose
 * Students table init empties, then opens the window. It checks one line series per section with a
 * point per stored test, a keyboard-reachable table of the same figures, a note when there is
 * nothing to draw or the tests cannot be read, and each section's colour found in a grab. The
 * drawn helper turns a chart into text so series, dates and per cent scores compare as strings.
 */
#include "../review/ReviewTesting.h"
#include "App.h"
#include "TestProgram.h"
#include "list/MainWindow.h"

#include "Progress.h"
#include "progress/ProgressWindow.h"
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QLabel>
#include <QLineSeries>
#include <QTableWidget>
#include <QTest>
#include <QValueAxis>

namespace {

// A series as the student reads it: its name, then each point as date and per cent.
QStringList drawn(const QChart *chart)
{
    // Each series becomes "name: date=percent, ...", with x read as milliseconds since the epoch
    // and shown as a date only, so two tests of one day show the same date; e.g. 3 of 15 Fractions
    // on 2026-03-20 reads "Fractions: 2026-03-20=20".
    QStringList lines;
    for (QAbstractSeries *series : chart->series()) {
        auto *line = qobject_cast<QLineSeries *>(series);
        // A series that is not a line series replaces the whole result with one marker line, so
        // the comparison fails and names it.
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
    void tableFromTheKeyboard();
    void sectionColoursAsDrawn();
    void unreadableTestsAreNamed();

private:
    // The list opened as from the home window, then its "Progress" pressed.
    QWidget *openProgress();

    // Owns the test program; the raw pointers below point into it and are valid only between init
    // and cleanup.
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
    // Emptying Students means only what a case stores is drawn; noJudgedTest relies on this for
    // its empty note.
    mFolder->exec(QStringLiteral("DELETE FROM Students"));
}

void ProgressWindowTest::cleanup()
{
    closeAllWindows();
    mProgram.reset();
}

// Returns null when the list window or its ProgressButton is not found; settle lets the progress
// window appear before it is looked up.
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
    // Points are in date order within a series although "later" was stored first: Fractions has
    // all 15 right on 03-14 (100) and 3 of 15 on 03-20 (20), and Absolute Value 7 of 14 (50).
    QCOMPARE(drawn(chart),
        (QStringList {
            "Fractions: 2026-03-14=100, 2026-03-20=20", "Absolute Value: 2026-03-16=50" }));
    // Every series must show its points and be attached to a date axis first and a value axis
    // second.
    for (QAbstractSeries *series : chart->series()) {
        QVERIFY(static_cast<QLineSeries *>(series)->pointsVisible());
        const auto axes = series->attachedAxes();
        QCOMPARE(axes.size(), 2);
        QVERIFY(qobject_cast<QDateTimeAxis *>(axes.at(0)));
        QVERIFY(qobject_cast<QValueAxis *>(axes.at(1)));
    }
    auto *dates = qobject_cast<QDateTimeAxis *>(chart->axes(Qt::Horizontal).value(0));
    QVERIFY(dates);
    // The date axis need only enclose the first and last test dates; padding around them is
    // allowed.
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
    // With no stored test the chart is hidden and the note is shown in its place.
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

// The chart's figures as a table, reached and read with the keyboard.
void ProgressWindowTest::tableFromTheKeyboard()
{
    // Two Fractions tests on one day: 3 of 15 is 20 per cent, 6 of 15 is 40 per cent.
    StoredTest morning = deliveredTest(*mFolder, "F", 3);
    morning.date = QStringLiteral("2026-03-14 09:00:00");
    storeTest(*mFolder, morning);
    StoredTest afternoon = deliveredTest(*mFolder, "F", 6);
    afternoon.date = QStringLiteral("2026-03-14 15:30:00");
    storeTest(*mFolder, afternoon);
    QWidget *window = openProgress();
    QVERIFY(window);
    QVERIFY(activate(window));
    // Two tests of one day are two points.
    QCOMPARE(drawn(control<QChartView>(window, "ProgressChart")->chart()),
        QStringList { "Fractions: 2026-03-14=20, 2026-03-14=40" });
    // tabTo moves focus by Tab to the table button, and Space presses it, which must hide the
    // chart and put focus on the table.
    QVERIFY(tabTo("TableButton"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(focusName(), QStringLiteral("ProgressTable"));
    QVERIFY(!control(window, "ProgressChart")->isVisible());
    auto *table = control<QTableWidget>(window, "ProgressTable");
    QStringList rows;
    // Each row is read as section, date and time to the minute, and per cent.
    for (int row = 0; row < table->rowCount(); ++row)
        rows << table->item(row, 0)->text() + '|' + table->item(row, 1)->text() + '|'
                + table->item(row, 2)->text();
    QCOMPARE(rows,
        (QStringList { "Fractions|2026-03-14 09:00|20 %", "Fractions|2026-03-14 15:30|40 %" }));
    // Down moves the current row from 0 to 1, showing the table can be walked with the keyboard.
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(table->currentRow(), 1);
    QVERIFY(unnamedControls(window).isEmpty());
    // And back to the chart.
    QVERIFY(click(window, "TableButton"));
    QVERIFY(control(window, "ProgressChart")->isVisible());
}

// Each section is drawn in its own colour, the same whichever sections are
// drawn with it: found in a grab of the chart as drawn.
void ProgressWindowTest::sectionColoursAsDrawn()
{
    // Counts pixels whose red, green and blue differ from the wanted colour by less than 12 in
    // total, e.g. (10,20,30) against (12,20,35) differs by 7 and counts; more than 20 such pixels
    // is taken as the colour being drawn.
    const auto pixelsOf = [](QWidget *chart, quint32 rgb) {
        const QImage image = chart->grab().toImage();
        const QColor wanted = QColor::fromRgb(QRgb(rgb));
        int found = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                found += std::abs(c.red() - wanted.red()) + std::abs(c.green() - wanted.green())
                        + std::abs(c.blue() - wanted.blue())
                    < 12;
            }
        return found;
    };
    StoredTest absolute = deliveredTest(*mFolder, "A", 7);
    absolute.date = QStringLiteral("2026-03-16 10:00:00");
    storeTest(*mFolder, absolute);
    QWidget *window = openProgress();
    QVERIFY(window);
    QVERIFY(pixelsOf(control(window, "ProgressChart"), progress::colour("A")) > 20);
    QVERIFY(click(window, "CloseButton"));
    settle();
    // All windows are closed so the next openProgress builds a new list and chart from the stored
    // tests.
    closeAllWindows();

    // Adding Fractions must leave Absolute Value in its own colour, so both colours are sought in
    // the second chart.
    StoredTest fractions = deliveredTest(*mFolder, "F", 3);
    fractions.date = QStringLiteral("2026-03-14 10:00:00");
    storeTest(*mFolder, fractions);
    window = openProgress();
    QVERIFY(window);
    QVERIFY(pixelsOf(control(window, "ProgressChart"), progress::colour("A")) > 20);
    QVERIFY(pixelsOf(control(window, "ProgressChart"), progress::colour("F")) > 20);
}

// Stored tests that cannot be read are named as such, with the file.
void ProgressWindowTest::unreadableTestsAreNamed()
{
    // Renaming Students makes reading the stored tests fail; the connection is opened before the
    // window is built directly on the app.
    mFolder->exec(QStringLiteral("ALTER TABLE Students RENAME TO StudentsAway"));
    mApp->connection().open();
    auto *window = new ProgressWindow(*mApp);
    flow::showModal(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QString note = control<QLabel>(window, "NoTestsLabel")->text();
    // The note starts with the database path and a colon and must name the table; the empty-state
    // text must not appear instead.
    QVERIFY2(note.startsWith(QStringLiteral("The stored tests cannot be read from ")
                 + mFolder->file(App::databaseName) + QStringLiteral(": ")),
        qPrintable(note));
    QVERIFY2(note.contains(QStringLiteral("Students")), qPrintable(note));
    QVERIFY(!note.contains(QStringLiteral("No judged test yet")));
}

QTEST_MAIN(ProgressWindowTest)
#include "tst_progresswindow.moc"
