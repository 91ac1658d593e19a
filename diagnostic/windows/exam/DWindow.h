#pragma once

#include "TestSession.h"
#include "Window.h"

#include <QString>
#include <QStringList>

class Program;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ListBox;
class QTextEdit;
class QTimer;

// The timed test of one section: the student walks the section's questions,
// saves answers and flags questions while the countdown runs; when the time is
// up or the student leaves, the test is stored as one Students row.
class DWindow : public Window
{
    Q_OBJECT
    // The window's properties; all but the first are the test session's.
    Q_PROPERTY(bool mIsConnected MEMBER mIsConnected)
    Q_PROPERTY(qint64 mPK READ mPK)
    Q_PROPERTY(qint64 countdowntime READ countdowntime)
    Q_PROPERTY(QString qarray READ qarray)
    Q_PROPERTY(QString carray READ carray)
    Q_PROPERTY(QString tarray READ tarray)
    Q_PROPERTY(QString tx READ tx)
    Q_PROPERTY(QString aarray READ aarray)
    Q_PROPERTY(QString Tstart READ Tstart)
    Q_PROPERTY(QString farray READ farray)
    Q_PROPERTY(QString NextQuest READ NextQuest)
    Q_PROPERTY(QString PrevQuest READ PrevQuest)

public:
    // The test of the section the session names; the home window hands it over.
    explicit DWindow(Program &program, TestSession session = TestSession());

    // Whether the Start button's connection succeeded; false once the
    // application holds no connection at all.
    bool IsConnected();

    qint64 mPK() const { return mSession.mPK; }
    qint64 countdowntime() const { return mSession.countdowntime; }
    QString qarray() const { return mSession.qarray; }
    QString carray() const { return mSession.carray; }
    QString tarray() const { return mSession.tarray; }
    QString tx() const { return mSession.tx; }
    QString aarray() const { return mSession.aarray; }
    QString Tstart() const { return mSession.Tstart; }
    QString farray() const { return mSession.farray; }
    QString NextQuest() const { return mSession.NextQuest; }
    QString PrevQuest() const { return mSession.PrevQuest; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void StartButton_Action();
    void NextButton_Action();
    void PrevtButton_Action();
    void SaveAnswerButton_Action();
    void FlagButton_Action();
    void ShowFlagsMenu_Change();
    void Timer1_Action();
    void ExitButton_Action();
    void HelpButton_Action();

private:
    void Event_Open();
    // Shows how the answer field's text is read, as the student types.
    void showReading();
    // Shows where the student is: the question's place on the walk, what is
    // answered and flagged, whether the answer shown is saved, and whether
    // this is the last question.
    void showWhere();
    bool SaveAnswerButton_MouseDown();
    bool ShowFlagsMenu_MouseDown();

    // Which fields a staged question row fills.
    enum class Load {
        Start, // everything but the saved answer
        Step, // everything, the saved answer included (Next and Prior)
        Flagged, // the question itself only; answer, level and chain stay
    };
    // Stages the rows a question query found in QuestionList and loads the
    // first one into the fields; false (fields untouched) when nothing was found.
    bool stageAndLoad(const QList<QuestionRow> &rows, Load load);
    void stepTo(const QString &questionNumber, bool forwards);
    // The test's record as it ends now.
    TestRecord record() const;
    // Stores the test and tells the student the outcome: stored, the window
    // closes and a new home window opens; not stored, the window stays with
    // everything entered.
    void endTest();
    void timeOut(qint64 allowance);
    // EXIT and SAVE after a save that failed: try again, or leave without
    // saving after a question that says what is lost.
    void askAfterFailedSave();

    Program &mProgram;

    QLabel *CreateStatusLabel;
    QPushButton *NextButton;
    QTimer *Timer1;
    QLabel *CounterLabel1;
    QPushButton *PrevtButton;
    QGroupBox *GroupBox1;
    QLineEdit *QPrevField;
    QLineEdit *DSectionField;
    QLineEdit *QNextField;
    QTextEdit *WebProbeIDField;
    QTextEdit *ExplanationField;
    QLineEdit *TestTimeField;
    QLineEdit *CorrectAnswerField;
    QLineEdit *DNameField;
    QPushButton *FlagButton;
    QLabel *TimeLeftLabel1;
    ListBox *QuestionList;
    QFrame *Line1;
    QLineEdit *StudentAnswerField;
    // How the answer typed is read ("5/2", "x ≤ −11/3 or x ≥ 3"), or what to
    // change where it cannot be; never whether it is right.
    QLabel *ReadAsLabel;
    QLabel *QuestionProgressLabel;
    QLabel *AnswerStateLabel;
    QLabel *LastQuestionLabel;
    QLineEdit *SectionNameField;
    QLineEdit *SectionField;
    QLineEdit *PRQField;
    QLineEdit *PRCField;
    QLineEdit *PRTField;
    QLineEdit *PRAnswerField;
    QLineEdit *FlagField;
    QPushButton *StartButton;
    QLabel *FlagedQuestionsLabel;
    QLabel *FlagLabel;
    QComboBox *ShowFlagsMenu;
    QLineEdit *QuestionField;
    QLineEdit *LNameField;
    QPushButton *SaveAnswerButton;
    QLineEdit *QNumberField;
    QLabel *DificultyLevelLabel;
    QPushButton *ExitButton;
    QLineEdit *DebugField;
    QPushButton *HelpButton;

    bool mIsConnected = false;
    TestSession mSession;

    // Set while a tick runs, so a tick cannot start again from inside a
    // message box that the running tick shows.
    bool mTickRunning = false;
};
