#pragma once

#include "Catalogue.h"
#include "Window.h"

class App;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ListBox;
class QTextEdit;

// The practice catalogue: the student picks a subject, lists its practice
// problems, reads a question and opens a problem at the practice gateway.
class PracticeWindow : public Window
{
    Q_OBJECT
public:
    explicit PracticeWindow(App &app);

protected:
    void Event_Close() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void Section_Open();
    void Section_Change();
    void OpenDBButton_Action();
    void SelectAllButton_Action();
    // Answers whether it dealt with the press (it never does).
    bool QuestionList_MouseDown();
    void QuestionList_DoubleClick();
    void InformationButton_Action();

private:
    // The steps both listing buttons start with; `titlePrefix` names the button.
    void openPracticeDatabase(const QString &titlePrefix);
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
};
