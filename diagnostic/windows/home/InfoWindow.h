#pragma once

#include "Window.h"

#include <QStringList>

#include <optional>

class Program;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

// The student's home: choose a diagnosis, the analysis of stored tests or a
// practice set, and the section for it. Every arrival home is a new instance,
// and opening one prepares the database for the next test.
class InfoWindow : public Window
{
    Q_OBJECT
public:
    explicit InfoWindow(Program &program);

    // Where the test-mode access code is kept among the program's settings.
    static inline const QString accessCodeKey = QStringLiteral("testMode/accessCode");
    static inline const QString defaultAccessCode = QStringLiteral("5093");

protected:
    void Event_Close() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void Section_Change();
    void DiagnoseButton_Action();
    void AnalyseButton_Action();
    void PracticeButton_Action();
    void StartDiagnosisButton_Action();
    void StartPracticeButton_Action();
    void ResetButton_Action();
    void EndButton_Action();
    void TestButton_Action();
    void EnableTestButton_Action();
    void HelpButton_Action();

private:
    void Event_Open();
    void Section_Open();

    // Opens the shared connection anew; a failure is reported (when it is
    // news) and the caller decides whether to go on. Whether it opened.
    bool openDatabase();
    // The `passage` of every bank row with that question number, in order.
    // When the query cannot run its error is shown and nothing is returned.
    std::optional<QStringList> passages(const QString &questionNumber);
    QString accessCode() const;

    Program &mProgram;
    // The section chosen, which the section fields show: its code (emptied by
    // "Reset") and its stored name (kept by it). Nothing fills the student's
    // name, so the hand-over's LName is empty.
    QString mChosenCode;
    QString mChosenName;
    QLineEdit *FNameField;
    QLineEdit *LNameField;
    QComboBox *Section;
    QPushButton *DiagnoseButton;
    QPushButton *AnalyseButton;
    QPushButton *PracticeButton;
    QLineEdit *SectionField;
    QPushButton *StartDiagnosisButton;
    QPushButton *StartPracticeButton;
    QPushButton *ResetButton;
    QPushButton *EndButton;
    QTextEdit *ConceptArea;
    QPushButton *TestButton;
    QLineEdit *TestField;
    QPushButton *EnableTestButton;
    QPushButton *HelpButton;
    QLabel *Label1;
    // "Signed in as …": whose tests these are.
    QLabel *SignedInLabel;
    // Whether the results have reached the centre's server; empty without one.
    QLabel *ServerStateLabel;
};
