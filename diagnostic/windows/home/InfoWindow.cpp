#include "InfoWindow.h"

#include "CentreSender.h"
#include "Controls.h"
#include "DesktopServices.h"
#include "Links.h"
#include "Program.h"
#include "Sections.h"
#include "Stores.h"
#include "Text.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTextEdit>

namespace {
const QString connectionFailed = QStringLiteral("Connection failed");
const QString chooseSectionFirst = QStringLiteral("Please choose section from pull down menu");
const QString cannotStart
    = QStringLiteral("\n\nThe test cannot start before the database works again.");
} // namespace

InfoWindow::InfoWindow(Program &program)
    : mProgram(program)
{
    setObjectName(QStringLiteral("InfoWindow"));
    setWindowTitle(QStringLiteral("Choose Diagnostics or Analysis or Practice"));
    // The student cannot close, shrink or resize the home window: it goes only
    // when a diagnosis starts or the program quits.
    setTitleBarBoxes(false, false, false);
    setFixedWindowSize(650, 386);

    FNameField = controls::lineEdit(this, "FNameField", { 59, 50, 26, 27 });
    FNameField->setPlaceholderText(QStringLiteral("SC"));
    FNameField->setReadOnly(true);
    controls::hide(FNameField);
    LNameField = controls::lineEdit(this, "LNameField", { 97, 50, 369, 27 });
    LNameField->setPlaceholderText(QStringLiteral("Student Name"));
    controls::hide(LNameField);
    Section = controls::popup(this, "Section", { 97, 80, 371, 20 });
    Section->addItem(QStringLiteral("Choose Section"));
    controls::hide(Section);
    Section_Open();
    DiagnoseButton
        = controls::button(this, "DiagnoseButton", QStringLiteral("Diagnose"), { 20, 11, 120, 20 });
    AnalyseButton
        = controls::button(this, "AnalyseButton", QStringLiteral("Analyse"), { 168, 6, 135, 31 });
    // Reaches above the window's top edge, as the student has always seen it.
    PracticeButton = controls::button(
        this, "PracticeButton", QStringLiteral("Practice"), { 333, -3, 135, 49 });
    SectionField = controls::lineEdit(this, "SectionField", { 59, 80, 26, 23 });
    SectionField->setReadOnly(true);
    controls::setBackground(SectionField, QColor(0xBF, 0xFF, 0xA5));
    // Black on the light green whatever the desktop's colours.
    controls::setTextColor(SectionField, Qt::black);
    controls::hide(SectionField);
    StartDiagnosisButton = controls::button(
        this, "StartDiagnosisButton", QStringLiteral("Start Diagnosis"), { 500, 70, 140, 20 });
    controls::hide(StartDiagnosisButton);
    StartPracticeButton = controls::button(
        this, "StartPracticeButton", QStringLiteral("Start Practice"), { 500, 100, 140, 20 });
    controls::hide(StartPracticeButton);
    ResetButton
        = controls::button(this, "ResetButton", QStringLiteral("Reset"), { 500, 43, 140, 20 });
    controls::hide(ResetButton);
    EndButton = controls::button(
        this, "EndButton", QStringLiteral("QUIT APPLICATION"), { 500, 11, 140, 20 });
    // Shows text only: the student reads it but never edits or selects in it.
    ConceptArea = controls::textArea(this, "ConceptArea", { 20, 132, 620, 221 });
    ConceptArea->setReadOnly(true);
    controls::setBackground(ConceptArea, Qt::white);
    controls::setTextColor(ConceptArea, Qt::black);
    ConceptArea->setEnabled(false);
    TestButton = controls::button(this, "TestButton", QStringLiteral("Test"), { 20, 357, 65, 36 });
    controls::hide(TestButton);
    TestField = controls::lineEdit(this, "TestField", { 97, 365, 109, 22 });
    TestField->setPlaceholderText(QStringLiteral("PA9999"));
    controls::hide(TestField);
    EnableTestButton
        = controls::button(this, "EnableTestButton", QStringLiteral("OK"), { 0, 365, 15, 21 });
    HelpButton = controls::button(this, "HelpButton", QStringLiteral("Help"), { 560, 357, 80, 20 });
    Label1 = controls::label(this, "Label1", controls::copyrightLine(), { 210, 365, 237, 20 });

    // Every button carries the default mark, but with so many of them no press
    // is what the student means by Return: Return presses none, so it can never
    // quit the program or switch the mode by accident.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        button->setDefault(true);
        button->installEventFilter(this);
    }

    connect(Section, &QComboBox::currentIndexChanged, this, &InfoWindow::Section_Change);
    connect(DiagnoseButton, &QPushButton::clicked, this, &InfoWindow::DiagnoseButton_Action);
    connect(AnalyseButton, &QPushButton::clicked, this, &InfoWindow::AnalyseButton_Action);
    connect(PracticeButton, &QPushButton::clicked, this, &InfoWindow::PracticeButton_Action);
    connect(StartDiagnosisButton, &QPushButton::clicked, this,
        &InfoWindow::StartDiagnosisButton_Action);
    connect(
        StartPracticeButton, &QPushButton::clicked, this, &InfoWindow::StartPracticeButton_Action);
    connect(ResetButton, &QPushButton::clicked, this, &InfoWindow::ResetButton_Action);
    connect(EndButton, &QPushButton::clicked, this, &InfoWindow::EndButton_Action);
    connect(TestButton, &QPushButton::clicked, this, &InfoWindow::TestButton_Action);
    connect(EnableTestButton, &QPushButton::clicked, this, &InfoWindow::EnableTestButton_Action);
    connect(HelpButton, &QPushButton::clicked, this, &InfoWindow::HelpButton_Action);

    // Under the section's popup, over the concept area: free.
    SignedInLabel = controls::label(this, "SignedInLabel", QString(), { 20, 107, 470, 20 });
    SignedInLabel->setTextFormat(Qt::PlainText);
    SignedInLabel->setAccessibleName(QStringLiteral("Signed-in student"));
    // Between the copyright line and Help: free. It says quietly whether the
    // results have reached the centre's server; it never asks anything.
    ServerStateLabel = controls::label(this, "ServerStateLabel", QString(), { 450, 356, 108, 30 });
    ServerStateLabel->setTextFormat(Qt::PlainText);
    ServerStateLabel->setWordWrap(true);
    ServerStateLabel->setAccessibleName(QStringLiteral("Results sent to the centre"));
    QFont small = ServerStateLabel->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    ServerStateLabel->setFont(small);
    if (CentreSending *sending = mProgram.sending()) {
        ServerStateLabel->setText(sending->text());
        connect(sending, &CentreSending::changed, ServerStateLabel, &QLabel::setText);
    }

    controlsReady();
    Event_Open();
}

bool InfoWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return Window::eventFilter(watched, event);
}

bool InfoWindow::openDatabase()
{
    const QString problem = mProgram.reconnect();
    mProgram.tell(this, problem, connectionFailed);
    return problem.isEmpty();
}

std::optional<QStringList> InfoWindow::passages(const QString &questionNumber)
{
    const Fetched<QStringList> found = mProgram.stores().bank.passages(questionNumber);
    if (found.failed()) {
        mProgram.tell(this, found.error);
        return std::nullopt;
    }
    return found.value;
}

QString InfoWindow::accessCode() const
{
    return mProgram.settings()->value(accessCodeKey, defaultAccessCode).toString();
}

void InfoWindow::Event_Open()
{
    // A database that does not open is reported once: the statements after
    // the open could only fail the same way.
    if (!openDatabase())
        return;

    // Without a welcome passage the concept area stays empty; the database is
    // still prepared for the next test.
    const auto welcome = passages(QStringLiteral("QWelcome"));
    if (welcome && !welcome->isEmpty())
        ConceptArea->setPlainText(welcome->first());

    mProgram.tell(this, mProgram.stores().signIn.prepareForTest());

    const QString email = mProgram.stores().signIn.signedInEmail();
    if (!email.isEmpty())
        SignedInLabel->setText(QStringLiteral("Signed in as ") + email);
}

// Nothing of its own: the connection is the program's, and the window that
// comes next uses it.
void InfoWindow::Event_Close() { }

void InfoWindow::Section_Open()
{
    for (const ::Section &section : sections::all())
        Section->addItem(section.displayName);
}

void InfoWindow::Section_Change()
{
    // "Choose Section" matches nothing, so the previous choice still counts.
    if (const ::Section *chosen = sections::byDisplayName(Section->currentText())) {
        mChosenCode = chosen->code;
        mChosenName = chosen->storedName;
        SectionField->setText(mChosenCode);
        FNameField->setText(mChosenName);
    }

    const auto conceptText = passages(sections::conceptRow(mChosenCode));
    if (conceptText && !conceptText->isEmpty())
        ConceptArea->setPlainText(conceptText->first());
}

void InfoWindow::DiagnoseButton_Action()
{
    controls::show(Section);
    controls::show(SectionField);
    controls::show(ResetButton);
    controls::show(StartDiagnosisButton);
    controls::hide(AnalyseButton);
    controls::hide(PracticeButton);
    controls::hide(StartPracticeButton);
}

void InfoWindow::PracticeButton_Action()
{
    controls::show(Section);
    controls::show(SectionField);
    controls::show(ResetButton);
    controls::show(StartPracticeButton);
}

void InfoWindow::ResetButton_Action()
{
    controls::hide(FNameField);
    controls::hide(LNameField);
    controls::hide(SectionField);
    controls::hide(Section);
    controls::hide(StartDiagnosisButton);
    controls::hide(StartPracticeButton);
    Section->setCurrentIndex(0);
    mChosenCode.clear();
    SectionField->clear();
    controls::show(AnalyseButton);
    controls::show(PracticeButton);
    controls::hide(ResetButton);
}

void InfoWindow::AnalyseButton_Action()
{
    mProgram.moves().openList(this);
}

void InfoWindow::EndButton_Action()
{
    mProgram.services().quit(0);
}

void InfoWindow::HelpButton_Action()
{
    openLinkOrTell(mProgram.services(), this, helpPage(QStringLiteral("nbldiagnose.html")));
}

void InfoWindow::StartDiagnosisButton_Action()
{
    if (mChosenCode.isEmpty()) {
        mProgram.services().message(this, chooseSectionFirst);
        return;
    }
    // A test never starts on a database it could not be stored in: the
    // student is told why, every time, and stays at home.
    const QString openProblem = mProgram.reconnect();
    if (!openProblem.isEmpty()) {
        mProgram.services().message(this, connectionFailed + openProblem + cannotStart);
        return;
    }
    // The row records the test started; the test window gets its section
    // from the flow, not from the table.
    const QString handOverProblem
        = mProgram.stores().report.handOver(mChosenName, QString(), mChosenCode);
    if (!handOverProblem.isEmpty()) {
        mProgram.services().message(this, handOverProblem + cannotStart);
        return;
    }

    mProgram.moves().startTest(this, mChosenCode);
}

void InfoWindow::StartPracticeButton_Action()
{
    if (mChosenCode.isEmpty()) {
        mProgram.services().message(this, chooseSectionFirst);
        return;
    }
    // One clock reading for every date-derived value of the link.
    const QDateTime at = mProgram.services().now();
    openDatabase();
    const QString email = mProgram.stores().signIn.signedInEmail();
    controls::hide(SectionField);
    controls::hide(Section);

    const ::Section *chosen = sections::byCode(mChosenCode);
    if (!chosen)
        return;
    // A link that cannot open leaves the sections offered, to try again.
    if (!openGatewayLink(
            mProgram.services(), this, chosen->practiceSet, email, LinkOrigin::Diagnostic, at)) {
        controls::show(SectionField);
        controls::show(Section);
    }
}

void InfoWindow::EnableTestButton_Action()
{
    controls::show(TestField);
    if (text::same(TestField->text(), accessCode())) {
        controls::show(TestButton);
        controls::show(TestField);
    }
}

void InfoWindow::TestButton_Action()
{
    const QDateTime at = mProgram.services().now();
    const QString item = TestField->text();
    mProgram.services().message(this, QStringLiteral("a5 = ") + item);
    openDatabase();
    const QString email = mProgram.stores().signIn.signedInEmail();
    controls::hide(SectionField);
    openGatewayLink(mProgram.services(), this, item, email, LinkOrigin::Diagnostic, at);
}
