#pragma once

#include "Window.h"

#include <QString>
#include <QStringList>

class App;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTextEdit;
class QTimer;
class QTreeView;

// The timed test of one section: the student walks the section's questions,
// saves answers and flags questions while the countdown runs; when the time is
// up or the student leaves, the test is stored as one Students row.
class DWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(bool mIsConnected MEMBER mIsConnected)
    Q_PROPERTY(qint64 mPK MEMBER mPK)
    Q_PROPERTY(qint64 countdowntime MEMBER countdowntime)
    Q_PROPERTY(QString qarray MEMBER qarray)
    Q_PROPERTY(QString carray MEMBER carray)
    Q_PROPERTY(QString tarray MEMBER tarray)
    Q_PROPERTY(QString tx MEMBER tx)
    Q_PROPERTY(QString aarray MEMBER aarray)
    Q_PROPERTY(QString Tstart MEMBER Tstart)
    Q_PROPERTY(QString farray MEMBER farray)
    Q_PROPERTY(QString NextQuest MEMBER NextQuest)
    Q_PROPERTY(QString PrevQuest MEMBER PrevQuest)

public:
    explicit DWindow(App &app);

    // Whether the Start button's connection succeeded; false once the
    // application holds no connection at all.
    bool IsConnected();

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
    bool SaveAnswerButton_MouseDown();
    bool ShowFlagsMenu_MouseDown();

    // Which fields a staged question row fills.
    enum class Load {
        Start, // everything but the saved answer
        Step, // everything, the saved answer included (Next and Prior)
        Flagged, // the question itself only; answer, level and chain stay
    };
    // Stages the rows of a question query in QuestionList and loads the first
    // one into the fields; false (fields untouched) when nothing was found.
    bool stageAndLoad(
        const QString &sql, const QStringList &values, const QStringList &columns, Load load);
    QString staged(const QStringList &columns, const QString &column) const;
    void stepTo(const QString &questionNumber, bool forwards);
    // The values of the test record, in the order of the insert's columns.
    QStringList record(const QString &ending, const QString &timeAllowed) const;
    // Runs the insert on the shared connection and tells the student the outcome.
    void storeRecord(const QStringList &values);
    void openHomeWindow();
    void timeOut(qint64 allowance);

    App &mApp;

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
    QTreeView *QuestionList;
    QStandardItemModel *QuestionRows;
    QFrame *Line1;
    QLineEdit *StudentAnswerField;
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
    qint64 mPK = 0;
    qint64 countdowntime = 0;
    QString qarray;
    QString carray;
    QString tarray;
    QString tx;
    QString aarray;
    QString Tstart;
    QString farray;
    QString NextQuest;
    QString PrevQuest;

    // Set while a tick runs, so a tick cannot start again from inside a
    // message box that the running tick shows.
    bool mTickRunning = false;
};
