#include "LogWindow.h"

#include "Controls.h"
#include "DesktopServices.h"
#include "Links.h"
#include "Program.h"
#include "Stores.h"
#include "TutorCode.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

LogWindow::LogWindow(Program &program)
    : mProgram(program)
{
    setObjectName(QStringLiteral("LogWindow"));
    setWindowTitle(QStringLiteral("Login Window"));
    resize(662, 598);
    setBackdrop(program.picture(QStringLiteral("corvix")));

    WelcomeLabel = controls::label(this, "WelcomeLabel",
        "Welcome to Corvanta\nMATH Numbrel\n"
        "Targeting Subject Knowledge, Time Management and Carelessness",
        { 105, 162, 420, 80 });
    WelcomeLabel->setAlignment(Qt::AlignCenter);
    EmailLabel
        = controls::label(this, "EmailLabel", "Enter your Email Logon", { 87, 277, 151, 20 });
    EmailField = controls::lineEdit(this, "EmailField", { 250, 276, 313, 22 });
    controls::setBackground(EmailField, Qt::white);
    ContinueButton
        = controls::button(this, "ContinueButton", "Press to Continue", { 250, 309, 159, 41 });
    ContinueButton->setDefault(true);
    SignUPLabel = controls::label(this, "SignUPLabel",
        "Thank You for downloading this application\n"
        "IF THIS IS THE FIRST TIME YOU ARE USING THIS APPLICATION,\n"
        "Please, First REGISTER\n"
        "Enter your email - this will be your logon user id.\n"
        "We will send you an email confirmation verifying that this\n"
        "is a proper email. It will contain further instructions.",
        { 126, 346, 410, 116 });
    SignUPLabel->setAlignment(Qt::AlignCenter);
    controls::hide(SignUPLabel);
    FirstTimeButton
        = controls::button(this, "FirstTimeButton", "PRESS to REGISTER", { 251, 466, 159, 41 });
    FirstTimeButton->setDefault(true);
    controls::hide(FirstTimeButton);
    InformationButton = controls::button(this, "InformationButton",
        "Goto our Website for additional Information", { 194, 534, 298, 25 });
    InformationButton->setDefault(true);
    ImageWell1 = controls::imageWell(
        this, "ImageWell1", program.picture(QStringLiteral("tolvar")), { 28, 474, 86, 96 });
    Label1 = controls::label(this, "Label1", "beta V1.0", { 586, 546, 69, 20 });
    Label2 = controls::label(this, "Label2", controls::copyrightLine(), { 231, 571, 239, 20 });
    // Free backdrop above the version line, clear of the pictures drawn on it.
    TutorButton = controls::button(this, "TutorButton", "Tutor", { 570, 505, 82, 24 });

    // The texts are black whatever the desktop's colours: the labels lie on the
    // light backdrop and the address field is always white.
    for (QWidget *text : std::initializer_list<QWidget *> {
             WelcomeLabel, EmailLabel, EmailField, SignUPLabel, Label1, Label2 })
        controls::setTextColor(text, Qt::black);

    // Of the buttons marked default, Return presses the one the student sees first.
    setReturnButton(ContinueButton);

    // A larger window keeps the controls together in its middle.
    for (QWidget *control : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        follow(control, CentresAcross | CentresDown);
    controlsReady();

    connect(ContinueButton, &QPushButton::clicked, this, &LogWindow::ContinueButton_Action);
    connect(FirstTimeButton, &QPushButton::clicked, this, &LogWindow::FirstTimeButton_Action);
    connect(InformationButton, &QPushButton::clicked, this, &LogWindow::InformationButton_Action);
    connect(TutorButton, &QPushButton::clicked, this, &LogWindow::TutorButton_Action);
    auto *tutorWait = new QTimer(this);
    connect(tutorWait, &QTimer::timeout, this, &LogWindow::updateTutorButton);
    tutorWait->start(1000);
    updateTutorButton();
}

void LogWindow::updateTutorButton()
{
    const TutorLock &lock = mProgram.tutorLock();
    TutorButton->setEnabled(lock.isOpen());
    TutorButton->setToolTip(lock.isOpen()
            ? QString()
            : QStringLiteral("Three wrong codes: wait %1 s.").arg(lock.secondsLeft()));
}

void LogWindow::TutorButton_Action()
{
    updateTutorButton();
    if (TutorButton->isEnabled())
        mProgram.moves().openTutor(this);
}

void LogWindow::signIn(const QString &email)
{
    // The database is opened first; when that fails nothing else runs and the
    // open's problem is told on its own.
    const QString openProblem = mProgram.reconnect();
    if (!openProblem.isEmpty()) {
        mProgram.tell(this, openProblem, QStringLiteral("Connection failed"));
        return;
    }
    // Each problem once: one that spoils every statement is told by the first.
    for (const QString &error : mProgram.stores().signIn.signIn(email))
        mProgram.tell(this, error);
}

void LogWindow::ContinueButton_Action()
{
    const QString email = EmailField->text();
    if (email.isEmpty()) {
        mProgram.services().message(
            this, QStringLiteral("Please first enter a vailid email address."));
        // Back to the field the message is about.
        EmailField->setFocus();
        return;
    }
    signIn(email);
    mProgram.moves().signedIn(this);
}

void LogWindow::FirstTimeButton_Action()
{
    const QString email = EmailField->text();
    if (email.isEmpty()) {
        mProgram.services().message(
            this, QStringLiteral("Please first enter a vailid email address."));
        // Back to the field the message is about.
        EmailField->setFocus();
        return;
    }
    signIn(email);
    mProgram.services().message(this, QStringLiteral("FIRST TIME STUDENT: ") + email);
    openLinkOrTell(mProgram.services(), this, registrationMail(email));
    mProgram.services().quit(0);
}

void LogWindow::InformationButton_Action()
{
    openLinkOrTell(mProgram.services(), this, helpPage(QStringLiteral("nblintro.html")));
}
