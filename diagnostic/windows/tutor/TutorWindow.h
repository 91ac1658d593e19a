#pragma once

#include "ClassGrid.h"
#include "Fetched.h"
#include "Window.h"

#include <functional>

class Program;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The tutor's view of the class, behind the tutor code: every student's
// latest score per section (a click on one opens that test's review, read
// only), the figures of a section's questions, the exports, clearing a
// student, and giving the tests stored before sign-in was recorded to a
// student. On first use the tutor chooses the code.
class TutorWindow : public Window
{
    Q_OBJECT
public:
    explicit TutorWindow(Program &program);

    // Whether the code has been given and the class is shown.
    bool isOpen() const { return mOpen; }

protected:
    // Escape presses "Close".
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void CodeButton_Action();
    void StudentsTable_Click(int row, int column);
    void SectionChooser_Change();
    void ExportButton_Action();
    void ClearStudentButton_Action();
    void GiveButton_Action();
    void CloseButton_Action();

private:
    // The class view once the code is right.
    void showClass();
    void fillStudents();
    void fillItems();
    // Clear and Give: for the chosen student, the tests `count` finds (`none`
    // when there are none), `question` asked with the count, "test(s)" and the
    // student, then `change` made and the class shown anew.
    void changeStudent(const std::function<Fetched<qsizetype>(const QString &)> &count,
        const QString &none, const QString &question,
        const std::function<QString(const QString &)> &change);
    // The address of the student whose row is chosen; empty when none is.
    QString chosenStudent() const;

    Program &mProgram;
    bool mOpen = false;
    classgrid::Grid mGrid;

    QLabel *CodeLabel;
    QLineEdit *CodeField;
    QPushButton *CodeButton;
    QLabel *CodeStatusLabel;

    QLabel *StudentsLabel;
    QTableWidget *StudentsTable;
    QLabel *UnownedLabel;
    QPushButton *GiveButton;
    QPushButton *ClearStudentButton;
    QPushButton *ExportButton;
    QPushButton *CloseButton;
    QLabel *QuestionsLabel;
    QComboBox *SectionChooser;
    QLabel *AlphaLabel;
    QLabel *WarningLabel;
    QTableWidget *ItemTable;
};
