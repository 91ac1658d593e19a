/*
 * Shows a student's stored, judged tests as a chart of per cent right per section, with a table of
 * the same figures one button away. The constructor builds every control, then Event_Open reads
 * the tests once through the program's stores and judge, turns them into series, and fills the
 * table and the chart. The chart comes from the program's progress plot when it has one, and is a
 * centred message otherwise. The chart and the table share one rectangle and show one at a time,
 * and TableButton_Action swaps them.
 */
#include "ProgressWindow.h"

#include "Controls.h"
#include "Program.h"
#include "Progress.h"
#include "ProgressPlot.h"
#include "Stores.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

ProgressWindow::ProgressWindow(Program &program)
    : mProgram(program)
{
    setObjectName(QStringLiteral("ProgressWindow"));
    setWindowTitle(QStringLiteral("Progress"));
    setTitleBarBoxes(true, true, true);
    setFixedWindowSize(760, 480);

    // With a plot the chart is its own widget; without one a label takes its place, so
    // ProgressChart is never null and the code below treats both alike.
    if (ProgressPlot *plot = mProgram.progressPlot()) {
        ProgressChart = plot->newChart(this);
        ProgressChart->setObjectName(QStringLiteral("ProgressChart"));
        ProgressChart->setAccessibleName(controls::spokenName(ProgressChart->objectName()));
        ProgressChart->setGeometry(0, 0, 760, 440);
    } else {
        auto *missing = controls::label(this, "ProgressChart",
            QStringLiteral("The chart cannot be drawn: a part of the program is missing. "
                           "Installing the program again brings it back."),
            { 0, 0, 760, 440 });
        missing->setAlignment(Qt::AlignCenter);
        ProgressChart = missing;
    }
    // Only read: Tab passes it by.
    ProgressChart->setFocusPolicy(Qt::NoFocus);
    // The label, the chart and the table all cover the same 760 by 440 area above the bottom bar;
    // Event_Open and TableButton_Action decide which of them is visible.
    NoTestsLabel = controls::label(this, "NoTestsLabel",
        QStringLiteral("No judged test yet: once you have taken a test, its score shows here."),
        { 0, 0, 760, 440 });
    NoTestsLabel->setAlignment(Qt::AlignCenter);
    NoTestsLabel->setWordWrap(true);
    NoTestsLabel->setTextFormat(Qt::PlainText);
    ProgressTable = new QTableWidget(this);
    ProgressTable->setObjectName(QStringLiteral("ProgressTable"));
    ProgressTable->setAccessibleName(QStringLiteral("Progress as a table"));
    ProgressTable->setGeometry(0, 0, 760, 440);
    ProgressTable->setColumnCount(3);
    ProgressTable->setHorizontalHeaderLabels(
        { QStringLiteral("Section"), QStringLiteral("Taken"), QStringLiteral("Per cent right") });
    ProgressTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ProgressTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    ProgressTable->horizontalHeader()->setStretchLastSection(true);
    ProgressTable->setColumnWidth(0, 320);
    ProgressTable->setColumnWidth(1, 180);
    // The table starts hidden, so the chart is what shows first.
    ProgressTable->setVisible(false);
    // In the bottom bar, left of "Close".
    TableButton = controls::button(
        this, "TableButton", QStringLiteral("Show as Table"), { 10, 446, 130, 28 });
    // Hidden until Event_Open finds at least one series, so with no tests there is no table to
    // switch to.
    controls::hide(TableButton);
    CloseButton
        = controls::button(this, "CloseButton", QStringLiteral("Close"), { 670, 446, 80, 28 });
    setReturnButton(CloseButton);

    connect(CloseButton, &QPushButton::clicked, this, &ProgressWindow::CloseButton_Action);
    connect(TableButton, &QPushButton::clicked, this, &ProgressWindow::TableButton_Action);

    // Called once every control exists, and before Event_Open fills them.
    controlsReady();
    Event_Open();
}

void ProgressWindow::Event_Open()
{
    // tests.value is used below whether or not reading failed; on failure tests.error goes into
    // the label's text.
    const Fetched<QList<progress::Test>> tests = progressTests(mProgram.stores(), mProgram.judge());
    const QList<progress::Series> all = progress::series(tests.value);
    // Visibility is settled before the early return, so an empty result shows only the label,
    // whichever of its two texts it holds.
    NoTestsLabel->setVisible(all.isEmpty());
    ProgressChart->setVisible(!all.isEmpty());
    // Tests that cannot be read are not "no test yet": the student is told
    // which file and why.
    if (tests.failed())
        NoTestsLabel->setText(QStringLiteral("The stored tests cannot be read from ")
            + mProgram.databasePath() + QStringLiteral(": ") + tests.error);
    if (all.isEmpty())
        return;

    const QList<QStringList> rows = progress::table(all);
    ProgressTable->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        // Three columns, to match the header; QList::value gives an empty cell where a row has
        // fewer strings.
        for (int column = 0; column < 3; ++column)
            ProgressTable->setItem(row, column, new QTableWidgetItem(rows[row].value(column)));
    }
    controls::show(TableButton);

    // Only a real plot draws; the fallback label keeps its message.
    if (ProgressPlot *plot = mProgram.progressPlot())
        plot->draw(ProgressChart, all);
}

void ProgressWindow::keyPressEvent(QKeyEvent *event)
{
    // Only a bare Escape; with a modifier the key goes on to the base window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CloseButton->click();
        return;
    }
    Window::keyPressEvent(event);
}

void ProgressWindow::TableButton_Action()
{
    // The table's own visibility is the state, so each click flips between the two views.
    const bool toTable = !ProgressTable->isVisible();
    ProgressTable->setVisible(toTable);
    ProgressChart->setVisible(!toTable);
    TableButton->setText(
        toTable ? QStringLiteral("Show as Chart") : QStringLiteral("Show as Table"));
    if (toTable) {
        // The first cell becomes current and takes focus, so keyboard and screen-reader users
        // start at the top of the figures.
        ProgressTable->setCurrentCell(0, 0);
        ProgressTable->setFocus();
    }
}

void ProgressWindow::CloseButton_Action()
{
    closeWindow();
}
