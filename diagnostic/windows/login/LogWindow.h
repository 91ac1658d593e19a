#pragma once

#include "Window.h"

class Program;
class QLabel;
class QLineEdit;
class QPushButton;

// The sign-in window: the student's e-mail address is the only identity the
// program knows.
class LogWindow : public Window
{
    Q_OBJECT
public:
    explicit LogWindow(Program &program);

private slots:
    void ContinueButton_Action();
    void FirstTimeButton_Action();
    void InformationButton_Action();
    void TutorButton_Action();

private:
    // Records the address as the signed-in student (steps shared by both buttons).
    void signIn(const QString &email);
    // The tutor's way in is shut for a minute after three wrong codes.
    void updateTutorButton();

    Program &mProgram;
    QLabel *WelcomeLabel;
    QLabel *EmailLabel;
    QLineEdit *EmailField;
    QPushButton *ContinueButton;
    QLabel *SignUPLabel;
    QPushButton *FirstTimeButton;
    QPushButton *InformationButton;
    QLabel *ImageWell1;
    QLabel *Label1;
    QLabel *Label2;
    QPushButton *TutorButton;
};
