#include "ProgressWindow.h"

#include "Controls.h"
#include "Program.h"
#include "Progress.h"
#include "ProgressPlot.h"
#include "Stores.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

ProgressWindow::ProgressWindow(Program &program)
    : mProgram(program)
{
    setObjectName(QStringLiteral("ProgressWindow"));
    setWindowTitle(QStringLiteral("Progress"));
    setTitleBarBoxes(true, true, true);
    setFixedWindowSize(760, 480);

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
    NoTestsLabel = controls::label(this, "NoTestsLabel",
        QStringLiteral("No judged test yet: once you have taken a test, its score shows here."),
        { 0, 0, 760, 440 });
    NoTestsLabel->setAlignment(Qt::AlignCenter);
    CloseButton
        = controls::button(this, "CloseButton", QStringLiteral("Close"), { 670, 446, 80, 28 });
    setReturnButton(CloseButton);

    connect(CloseButton, &QPushButton::clicked, this, &ProgressWindow::CloseButton_Action);

    controlsReady();
    Event_Open();
}

void ProgressWindow::Event_Open()
{
    const QList<progress::Series> all
        = progress::series(progressTests(mProgram.stores(), mProgram.judge()).value);
    NoTestsLabel->setVisible(all.isEmpty());
    ProgressChart->setVisible(!all.isEmpty());
    if (all.isEmpty())
        return;

    if (ProgressPlot *plot = mProgram.progressPlot())
        plot->draw(ProgressChart, all);
}

void ProgressWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CloseButton->click();
        return;
    }
    Window::keyPressEvent(event);
}

void ProgressWindow::CloseButton_Action()
{
    closeWindow();
}
