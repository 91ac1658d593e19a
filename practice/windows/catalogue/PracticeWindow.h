#pragma once

#include "Catalogue.h"
#include "PracticeSession.h"
#include "Window.h"

class App;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ListBox;
class QTextEdit;
class QTreeWidget;

// The practice catalogue: the student picks a subject, lists its practice
// problems, reads a question and opens a problem at the practice gateway.
// Beside it the practice pane: a problem of the type clicked, answered,
// checked by the answer judge, its worked solution, another like it; below,
// what to practise today and the level reached in each subject.
class PracticeWindow : public Window
{
    Q_OBJECT
public:
    explicit PracticeWindow(App &app);

    // Makes problem 0 of type `probeId` ready to answer in the pane.
    void practise(const QString &probeId);

protected:
    void Event_Close() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void Section_Open();
    void Section_Change();
    void OpenDBButton_Action();
    void SelectAllButton_Action();
    // Answers whether it dealt with the press at `at` (it never does).
    bool QuestionList_MouseDown(const QPoint &at);
    void QuestionList_DoubleClick();
    void InformationButton_Action();
    void AnswerField_Change();
    void CheckButton_Action();
    void ShowSolutionButton_Action();
    void AnotherButton_Action();
    void TodayList_Action();

private:
    // Shows the session's problem in the pane, ready to answer.
    void showProblem();
    void showSolution();
    // The level reached in the subject of the problem shown, and why.
    void showLevel();
    // The Today list and the levels, from the attempts and the latest diagnoses.
    void refreshProgress();
    // The steps both listing buttons start with; `titlePrefix` names the button.
    void openPracticeDatabase(const QString &titlePrefix);
    // Shows the question of a listed row.
    void showQuestion(qsizetype row);
    // Lists the problems a look-up found.
    void fillList(const Fetched<QList<Problem>> &problems);

    App &mApp;
    QPushButton *OpenDBButton;
    ListBox *QuestionList;
    QLabel *AddDataStatusLabel;
    QLabel *CreateStatusLabel;
    QComboBox *Section;
    QLineEdit *SectionField;
    QPushButton *SelectAllButton;
    QLabel *Label2;
    QLabel *Label3;
    QPushButton *InformationButton;
    QLabel *CopyrightLabel;
    QTextEdit *QuestionField;

    // The practice pane.
    QLabel *ProblemLabel;
    QTextEdit *ProblemField;
    QLabel *AnswerLabel;
    QLineEdit *AnswerField;
    QPushButton *CheckButton;
    QLabel *ReadAsLabel;
    QLabel *FeedbackLabel;
    QTextEdit *SolutionField;
    QPushButton *ShowSolutionButton;
    QPushButton *AnotherButton;
    QLabel *LevelLabel;
    QLabel *TodayLabel;
    QTreeWidget *TodayList;
    QLabel *LevelsLabel;
    QTreeWidget *LevelsList;

    PracticeSession mSession;
};
