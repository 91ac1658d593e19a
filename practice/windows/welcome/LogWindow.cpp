#include "LogWindow.h"

#include "App.h"
#include "Controls.h"
#include "DesktopServices.h"
#include "Flow.h"
#include "Links.h"

#include <QLabel>
#include <QPushButton>

LogWindow::LogWindow(App &app)
    : mApp(app)
{
    setObjectName(QStringLiteral("LogWindow"));
    setWindowTitle(QStringLiteral("Login Window"));
    setTitleBarBoxes(true, true, true);
    setWindowFlag(Qt::WindowFullscreenButtonHint);
    resize(668, 396);
    setMinimumSize(64, 64);
    // The brand backdrop as drawn for this window's size.
    setBackdrop(app.picture(QStringLiteral("corvix-welcome")));

    WelcomeLabel = controls::label(this, "WelcomeLabel",
        "Welcome to Corvanta\nMath Practice Numbrel\n"
        "Targeting Subject Knowledge, Time Management and Carelessness",
        { 120, 165, 420, 80 });
    WelcomeLabel->setAlignment(Qt::AlignCenter);
    InformationButton = controls::button(this, "InformationButton",
        "OR...Goto our Website for additional Information", { 317, 312, 342, 25 });
    ImageWell1 = controls::imageWell(
        this, "ImageWell1", app.picture(QStringLiteral("tolvar")), { 8, 196, 86, 96 });
    Label1 = controls::label(this, "Label1", "beta Practice Jan 01 2021", { 503, 356, 165, 21 });
    CopyrightLabel
        = controls::label(this, "CopyrightLabel", controls::copyrightLine(), { 24, 356, 239, 20 });

    // Never seen: it exists so that the sound starts as the window is built.
    MoviePlayer1 = new QWidget(this);
    MoviePlayer1->setObjectName(QStringLiteral("MoviePlayer1"));
    MoviePlayer1->setGeometry(0, 558, 4, 0);
    MoviePlayer1->setVisible(false);
    MoviePlayer1_Open();

    WelcomeButton = controls::button(this, "WelcomeButton", "Welcome", { 8, 177, 86, 20 });
    ContinueButton = controls::button(this, "ContinueButton", "Continue", { 20, 304, 247, 40 });
    ContinueButton->setDefault(true);
    AboutLabel = controls::label(this, "AboutLabel",
        "\nThe numbrel contains 125 algorithmetic programs (more to come) each generating \n"
        "a large number of different problems (same problem type diffferent data), which in "
        "turn,\nhave been grouped into 23 subject areas.\n\n",
        { 89, 225, 566, 78 });
    AboutLabel->setAlignment(Qt::AlignCenter);
    AboutLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    AboutLabel->setAutoFillBackground(false);
    AboutLabel->setEnabled(false);
    // Disabled, yet legible: a grey dark enough for 4.5:1 against every part
    // of the backdrop behind it, still lighter than the enabled texts.
    QPalette aboutPalette = AboutLabel->palette();
    // A selectable label draws its text in the Text role, a plain one in
    // WindowText: both take the grey.
    for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text })
        aboutPalette.setColor(QPalette::Disabled, role, QColor(0x50, 0x50, 0x50));
    AboutLabel->setPalette(aboutPalette);

    setReturnButton(ContinueButton);
    // A larger window keeps the controls together in its middle.
    for (QWidget *control : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        follow(control, CentresAcross | CentresDown);
    controlsReady();

    connect(WelcomeButton, &QPushButton::clicked, this, &LogWindow::WelcomeButton_Action);
    connect(InformationButton, &QPushButton::clicked, this, &LogWindow::InformationButton_Action);
    connect(ContinueButton, &QPushButton::clicked, this, &LogWindow::ContinueButton_Action);
}

void LogWindow::MoviePlayer1_Open()
{
    // The sound starts as the window opens: as soon as it is on the screen.
    mApp.playIntroSoundOnceShown(this);
}

void LogWindow::WelcomeButton_Action()
{
    mApp.playIntroSound();
}

void LogWindow::InformationButton_Action()
{
    openLinkOrTell(mApp.services(), this, helpPage(QString()));
}

void LogWindow::ContinueButton_Action()
{
    mApp.flow().openCatalogue(this);
}
