#pragma once

#include "ListBox.h"
#include "ListingWindow.h"
#include "ReviewModel.h"

#include <QElapsedTimer>

class Program;
struct ReportLine;
struct TestRecord;
class QLabel;
class QTimer;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTreeWidget;

// The per-question review of one stored test: time spent, flag, the student's
// answer beside the correct one with its mark, and for a chosen question its
// text, explanation, difficulty and practice problem. A panel at the right
// states the result and offers the practice problems to do next.
class SummaryWindow : public ListingWindow
{
    Q_OBJECT
public:
    explicit SummaryWindow(Program &program);

    // Takes one stored test (a Students row) and builds its per-question report;
    // `databaseFile` empty means: use the shared connection as it is. The
    // record's TimeAllowed, where it holds one, is where its countdown started.
    void SetValues(const TestRecord &record, const QString &databaseFile);
    // The same without TimeAllowed: the countdown started from the section's
    // allowance.
    void SetValues(qint64 id, const QString &code, const QString &ending, const QString &section,
        const QString &questions, const QString &choices, const QString &answers,
        const QString &times, const QString &flags, const QString &databaseFile);
    // For the tutor: the review alone, leading nowhere. Its moves to the list
    // and home and the practice links are hidden; the close box closes it.
    void showReadOnly();
    // Fills the list again with the report SetValues built.
    Q_INVOKABLE void ShowData() override;

protected:
    void Event_Close() override;
    void resizeEvent(QResizeEvent *event) override;
    // Escape leaves as "LIst Diagnostics" does.
    void keyPressEvent(QKeyEvent *event) override;
    // Return on a row of the practice suggestions opens its problem.
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void StudentsList_DoubleClick();
    void ShowAnsButton_Action();
    void ExplanationButton_Action();
    void ListQuestionsButton_Action();
    void PracticeButton_Action();
    void ListDiagnostidsButton_Action();
    void ExitButton_Action();
    void HelpButton_Action();
    void PracticeNextList_Action();
    void PracticeHereButton_Action();

private:
    void ExplanationField_Open();
    void CategoryField_Open();
    // Sets the text's size to the largest, up to `largest` points (where
    // given; the size last given, 32 at first), at which it fits the field.
    void fitText(QTextEdit *text, int largest = 0);
    // The list rows of the report, then every question the test never saved,
    // their cells made by `cells`; a row not judged yet shows its mark and
    // feedback once they are.
    void listReport(QStringList (*cells)(const ReportLine &));
    ListBox::Row reportRow(const ReportLine &line) const;
    // Judges the next rows' feedback and shows it; the busy cursor once the
    // judging takes longer than a moment.
    void judgeSlice();

    Program &mProgram;
    qint64 mPK = 0;
    bool mReadOnly = false;
    // The review's state; the hidden fields mirror it.
    ReviewModel mModel;
    QStringList (*mCells)(const ReportLine &) = nullptr;
    QTimer *mJudgingTimer;
    QElapsedTimer mJudgingClock;

    QPushButton *ListDiagnostidsButton;
    QLineEdit *sectionField;
    QLineEdit *FnameField;
    QLineEdit *LnameField;
    QLineEdit *choicesField;
    QLineEdit *QuestionArrayField;
    QLineEdit *FlagArrayField;
    QLineEdit *DNameField;
    QLineEdit *QNumberField;
    QLineEdit *CorrectAnswerField;
    QLineEdit *DSectionField;
    QPushButton *ShowAnsButton;
    QPushButton *ListQuestionsButton;
    QLineEdit *tottsField;
    QLineEdit *flaggedField;
    QLineEdit *answersField;
    QTextEdit *QAnsweredField;
    QTextEdit *timeField;
    QPushButton *ExplanationButton;
    QPushButton *PracticeButton;
    QLineEdit *WebProbeIDField;
    ListBox *StudentsList;
    QTextEdit *ExplanationField;
    QTextEdit *CategoryField;
    QPushButton *ExitButton;
    QLineEdit *TypeQuestionField;
    QLabel *LevelDificultyLabel;
    QPushButton *HelpButton;
    QLabel *Label1;
    QLabel *ResultLabel;
    QTreeWidget *PracticeNextList;
    QPushButton *PracticeHereButton;
    // Under the practice suggestions, for the question chosen: the student's
    // answer, how it was read, and the note on its mark.
    QLabel *AnswerFeedbackLabel;
};
