#pragma once

#include "TestRecord.h"
#include "Window.h"

class Program;
class QLabel;
class QPushButton;
class QTreeWidget;

// The result of the test just stored, the moment it ends: the result line,
// every question of the section with the last answer, its mark and the
// judge's note, and the practice problems to do next. From here the student
// reviews the test or goes home.
class ResultWindow : public Window
{
    Q_OBJECT
public:
    ResultWindow(Program &program, const TestRecord &record);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Return on a practice problem opens it.
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void ReviewButton_Action();
    void PracticeHereButton_Action();
    void HomeButton_Action();
    void PracticeNextList_Action();

private:
    Program &mProgram;
    TestRecord mRecord;

    QLabel *ResultLabel;
    QTreeWidget *QuestionResultList;
    QTreeWidget *PracticeNextList;
    QPushButton *PracticeHereButton;
    QPushButton *ReviewButton;
    QPushButton *HomeButton;
};
