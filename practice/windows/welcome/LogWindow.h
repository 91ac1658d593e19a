#pragma once

#include "Window.h"

class App;
class QLabel;
class QPushButton;

// The welcome window: a greeting, a picture and the intro sound; "Continue"
// leads to the practice catalogue.
class LogWindow : public Window
{
    Q_OBJECT
public:
    explicit LogWindow(App &app);

private slots:
    void MoviePlayer1_Open();
    void WelcomeButton_Action();
    void InformationButton_Action();
    void ContinueButton_Action();

private:
    App &mApp;
    QLabel *WelcomeLabel;
    QPushButton *InformationButton;
    QLabel *ImageWell1;
    QLabel *Label1;
    QLabel *CopyrightLabel;
    QWidget *MoviePlayer1;
    QPushButton *WelcomeButton;
    QPushButton *ContinueButton;
    QLabel *AboutLabel;
};
