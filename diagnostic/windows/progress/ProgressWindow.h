#pragma once

#include "Window.h"

class Program;
class QLabel;
class QPushButton;
class QTableWidget;

// The student's progress over time: per section, the per cent right of each
// stored test, drawn over the dates the tests were taken. With no judged test
// it says so instead of drawing an empty chart. The chart is drawn by the
// program's progress plot plugin (App::progressPlot); without it, the chart's
// place says that it cannot be drawn.
class ProgressWindow : public Window
{
    Q_OBJECT
public:
    explicit ProgressWindow(Program &program);

protected:
    // Escape presses "Close".
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void CloseButton_Action();
    // Shows the figures as a table in the chart's place, or the chart again.
    void TableButton_Action();

private:
    void Event_Open();

    Program &mProgram;
    QWidget *ProgressChart;
    QLabel *NoTestsLabel;
    // The chart's figures, for the keyboard and for screen readers.
    QTableWidget *ProgressTable;
    QPushButton *TableButton;
    QPushButton *CloseButton;
};
