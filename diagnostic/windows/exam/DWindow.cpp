#include "DWindow.h"

#include "Controls.h"
#include "DesktopServices.h"
#include "ListBox.h"
#include "Program.h"
#include "Results.h"
#include "Sections.h"
#include "Stores.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextEdit>
#include <QTextOption>
#include <QTimer>

#include <limits>
#include <utility>

namespace {

// What the student is told after a save that failed, under its reason.
const QString notSavedYet = QStringLiteral(
    "The test is not saved yet. Everything you entered is kept: press EXIT and SAVE to try again.");
const QString timeOverNotSavedYet
    = QStringLiteral("The time is over, and the test is not saved yet. Everything you entered is "
                     "kept: press EXIT and SAVE to try again.");

QLineEdit *readOnlyField(QWidget *parent, const char *name, const QRect &geometry)
{
    QLineEdit *field = controls::lineEdit(parent, name, geometry);
    field->setReadOnly(true);
    return field;
}

QTextEdit *readOnlyArea(QWidget *parent, const char *name, const QRect &geometry)
{
    QTextEdit *area = controls::textArea(parent, name, geometry);
    area->setReadOnly(true);
    controls::setBackground(area, QColor(0xF8, 0xFF, 0xF7));
    return area;
}

QPushButton *defaultButton(
    QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    QPushButton *button = controls::button(parent, name, text, geometry);
    button->setDefault(true);
    return button;
}

// The question text's field. A single line shows a long question scrolled to
// its last words; a question wider than the field is therefore wrapped over the
// field's height, so the student reads it whole from its first word.
class QuestionTextField final : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QStyleOptionFrame panel;
        initStyleOption(&panel);
        // The text's room inside the frame, less the field's own side margins.
        const QRect room = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                               .marginsRemoved(textMargins())
                               .adjusted(2, 0, -2, 0);
        if (fontMetrics().horizontalAdvance(text()) <= room.width()) {
            QLineEdit::paintEvent(event);
            return;
        }
        QPainter painter(this);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
        painter.setPen(palette().color(QPalette::Text));
        QTextOption wrapping(Qt::AlignLeft | Qt::AlignVCenter);
        wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        painter.drawText(QRectF(room), text(), wrapping);
    }
};

// A line of 10-pixel text in one of the window's narrow free strips.
QLabel *smallLabel(QWidget *parent, const char *name, const QRect &geometry, const char *spoken)
{
    QLabel *label = controls::label(parent, name, QString(), geometry);
    QFont font = label->font();
    font.setPixelSize(10);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setAccessibleName(QString::fromLatin1(spoken));
    controls::setTextColor(label, QColor(0x30, 0x30, 0x30));
    return label;
}

// Hidden but still enabled, as a few controls of this window start.
void hideOnly(QWidget *control)
{
    control->setVisible(false);
}

} // namespace

DWindow::DWindow(Program &program, TestSession session)
    : mProgram(program)
    , mSession(std::move(session))
{
    setObjectName(QStringLiteral("DWindow"));
    setWindowTitle(QStringLiteral("Quantitative Reasoning"));
    // Left only through EXIT and SAVE or the end of the time.
    setTitleBarBoxes(false, false, false);
    setFixedWindowSize(836, 374);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setAutoFillBackground(true);

    CreateStatusLabel
        = controls::label(this, "CreateStatusLabel", QString(), { 550, 235, 264, 18 });
    hideOnly(CreateStatusLabel);
    NextButton
        = defaultButton(this, "NextButton", QStringLiteral("Next Question"), { 81, 208, 104, 20 });
    controls::hide(NextButton);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    Timer1->setSingleShot(false);
    CounterLabel1
        = controls::label(this, "CounterLabel1", QStringLiteral("time"), { 612, 3, 66, 22 });
    controls::setTextColor(CounterLabel1, QColor(0xE0, 0x35, 0xF3));
    PrevtButton = defaultButton(
        this, "PrevtButton", QStringLiteral("Prior Question"), { 190, 208, 107, 20 });
    controls::hide(PrevtButton);
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(20, 310, 139, 51);
    controls::hide(GroupBox1);
    QPrevField = readOnlyField(this, "QPrevField", { 20, 332, 26, 19 });
    controls::hide(QPrevField);
    DSectionField = readOnlyField(this, "DSectionField", { 74, 332, 34, 21 });
    controls::hide(DSectionField);
    QNextField = readOnlyField(this, "QNextField", { 110, 332, 17, 22 });
    controls::hide(QNextField);
    WebProbeIDField = readOnlyArea(this, "WebProbeIDField", { 20, 311, 38, 19 });
    controls::hide(WebProbeIDField);
    ExplanationField = readOnlyArea(this, "ExplanationField", { 74, 310, 32, 20 });
    controls::hide(ExplanationField);
    TestTimeField = readOnlyField(this, "TestTimeField", { 120, 311, 31, 20 });
    hideOnly(TestTimeField);
    CorrectAnswerField = readOnlyField(this, "CorrectAnswerField", { 139, 332, 18, 18 });
    controls::setBackground(CorrectAnswerField, QColor(0xFE, 0xF1, 0x21));
    controls::hide(CorrectAnswerField);
    DNameField = readOnlyField(this, "DNameField", { 50, 330, 20, 21 });
    DNameField->setPlaceholderText(QStringLiteral("d"));
    controls::hide(DNameField);
    FlagButton
        = defaultButton(this, "FlagButton", QStringLiteral("Flag Question"), { 81, 231, 140, 27 });
    controls::hide(FlagButton);
    TimeLeftLabel1
        = controls::label(this, "TimeLeftLabel1", QStringLiteral("Time Left"), { 550, 3, 63, 24 });

    // Holds the rows a question query returns; only its first row is loaded.
    QuestionList = new ListBox(this, "QuestionList",
        { "ID", "DSection", "QNumber", "Answer", "Question", "Explanation", "QNext", "QPrev",
            "SAnswer", "WebProbeID" },
        QList<int>(10, 25), { 0, 0, 538, 100 });
    hideOnly(QuestionList);

    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setGeometry(28, 300, 794, 6);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Plain);
    Line1->setLineWidth(5);
    controls::setTextColor(Line1, QColor(0x4B, 0x00, 0xCC));

    StudentAnswerField = controls::lineEdit(this, "StudentAnswerField", { 585, 207, 233, 25 });
    controls::hide(StudentAnswerField);
    // Under the answer field, between the status label (hidden) and the
    // flagged questions' field: the one free strip there.
    ReadAsLabel = controls::label(this, "ReadAsLabel", QString(), { 585, 253, 233, 12 });
    ReadAsLabel->setAccessibleName(QStringLiteral("Your answer reads as"));
    QFont readAsFont = ReadAsLabel->font();
    readAsFont.setPixelSize(10);
    ReadAsLabel->setFont(readAsFont);
    ReadAsLabel->setTextFormat(Qt::PlainText);
    controls::setTextColor(ReadAsLabel, QColor(0x30, 0x30, 0x30));
    // Where the student is, in the free strip under the question.
    QuestionProgressLabel
        = smallLabel(this, "QuestionProgressLabel", { 12, 194, 290, 13 }, "Where you are");
    // Whether the answer shown is saved and the question flagged, in the
    // free strip over the answer field.
    AnswerStateLabel
        = smallLabel(this, "AnswerStateLabel", { 585, 194, 233, 13 }, "Saved and flagged");
    // At the last question, in the free strip over the line.
    LastQuestionLabel
        = smallLabel(this, "LastQuestionLabel", { 28, 288, 794, 12 }, "Last question");
    LastQuestionLabel->setText(
        QStringLiteral("This is the last question. EXIT and SAVE ends the test and saves it."));
    LastQuestionLabel->setVisible(false);
    SectionNameField = readOnlyField(this, "SectionNameField", { 20, 0, 304, 27 });
    SectionField = readOnlyField(this, "SectionField", { 0, 1, 16, 27 });
    controls::hide(SectionField);
    PRQField = readOnlyField(this, "PRQField", { 256, 342, 276, 23 });
    controls::hide(PRQField);
    PRCField = readOnlyField(this, "PRCField", { 256, 310, 276, 27 });
    controls::hide(PRCField);
    PRTField = controls::lineEdit(this, "PRTField", { 544, 342, 130, 24 });
    hideOnly(PRTField);
    PRAnswerField = readOnlyField(this, "PRAnswerField", { 544, 310, 270, 24 });
    controls::hide(PRAnswerField);
    FlagField = readOnlyField(this, "FlagField", { 197, 265, 617, 23 });
    controls::hide(FlagField);
    StartButton = controls::button(
        this, "StartButton", QStringLiteral("Start Section"), { 309, 194, 100, 28 });
    FlagedQuestionsLabel = controls::label(
        this, "FlagedQuestionsLabel", QStringLiteral("Flagged Questions"), { 81, 266, 126, 20 });
    controls::setTextColor(FlagedQuestionsLabel, QColor(0x2D, 0x16, 0xBD));
    controls::hide(FlagedQuestionsLabel);
    FlagLabel = controls::label(
        this, "FlagLabel", QStringLiteral("Flagged Question"), { 276, 234, 116, 20 });
    controls::setTextColor(FlagLabel, QColor(0x2C, 0x00, 0xC1));
    controls::hide(FlagLabel);
    ShowFlagsMenu = controls::popup(this, "ShowFlagsMenu", { 397, 234, 104, 20 });
    hideOnly(ShowFlagsMenu);
    QuestionField = new QuestionTextField(this);
    QuestionField->setObjectName(QStringLiteral("QuestionField"));
    QuestionField->setAccessibleName(QStringLiteral("Question"));
    QuestionField->setGeometry(12, 34, 812, 159);
    QuestionField->setMaxLength(std::numeric_limits<int>::max());
    QuestionField->setReadOnly(true);
    LNameField = readOnlyField(this, "LNameField", { 429, 4, 94, 27 });
    SaveAnswerButton = defaultButton(
        this, "SaveAnswerButton", QStringLiteral("Save Answer"), { 421, 204, 152, 20 });
    controls::hide(SaveAnswerButton);
    QNumberField = readOnlyField(this, "QNumberField", { 171, 310, 69, 21 });
    QNumberField->setEnabled(false);
    DificultyLevelLabel = controls::label(
        this, "DificultyLevelLabel", QStringLiteral("Dificulty Level:"), { 336, 2, 100, 24 });
    ExitButton
        = defaultButton(this, "ExitButton", QStringLiteral("EXIT and SAVE"), { 686, 3, 146, 32 });
    DebugField = controls::lineEdit(this, "DebugField", { 171, 336, 24, 22 });
    controls::hide(DebugField);
    HelpButton = defaultButton(this, "HelpButton", QStringLiteral("Help"), { 742, 341, 80, 24 });

    // Of the buttons marked default, Return saves the answer typed: that is what
    // a student pressing Return in the answer field means.
    setReturnButton(SaveAnswerButton);

    SaveAnswerButton->installEventFilter(this);
    ShowFlagsMenu->installEventFilter(this);

    connect(StartButton, &QPushButton::clicked, this, &DWindow::StartButton_Action);
    connect(NextButton, &QPushButton::clicked, this, &DWindow::NextButton_Action);
    connect(PrevtButton, &QPushButton::clicked, this, &DWindow::PrevtButton_Action);
    connect(SaveAnswerButton, &QPushButton::clicked, this, &DWindow::SaveAnswerButton_Action);
    connect(FlagButton, &QPushButton::clicked, this, &DWindow::FlagButton_Action);
    // Only the student's choice loads a question: rebuilding the items on a
    // press changes the current item too, and must not.
    connect(ShowFlagsMenu, &QComboBox::activated, this, &DWindow::ShowFlagsMenu_Change);
    connect(Timer1, &QTimer::timeout, this, &DWindow::Timer1_Action);
    connect(ExitButton, &QPushButton::clicked, this, &DWindow::ExitButton_Action);
    connect(HelpButton, &QPushButton::clicked, this, &DWindow::HelpButton_Action);
    // Read as typed: reading takes microseconds (the judge's plugin loads at
    // the first key), so no debounce is needed to stay within a frame.
    connect(StudentAnswerField, &QLineEdit::textChanged, this, &DWindow::showReading);
    connect(StudentAnswerField, &QLineEdit::textChanged, this, &DWindow::showWhere);

    controlsReady();
    // The first thing to press; Tab would start at "EXIT and SAVE", the first
    // control in reading order, where a blind Space ends the test.
    StartButton->setFocus();
    Timer1->start();
    Event_Open();
}

bool DWindow::IsConnected()
{
    if (!mProgram.holdsConnection())
        mIsConnected = false;
    return mIsConnected;
}

bool DWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A double-click's second press arrives as a double-click event.
    const bool press
        = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (press && watched == SaveAnswerButton)
        return SaveAnswerButton_MouseDown();
    if (press && watched == ShowFlagsMenu)
        return ShowFlagsMenu_MouseDown();
    // The keys that open the popup list as a press does.
    if (event->type() == QEvent::KeyPress && watched == ShowFlagsMenu) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool alt = key->modifiers() & Qt::AltModifier;
        if (key->key() == Qt::Key_Space || key->key() == Qt::Key_F4
            || (alt && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)))
            return ShowFlagsMenu_MouseDown();
    }
    return Window::eventFilter(watched, event);
}

void DWindow::Event_Open()
{
    // The section comes with the session; the fields show it.
    SectionField->setText(mSession.sectionCode());
    SectionNameField->setText(mSession.sectionTitle());
}

bool DWindow::stageAndLoad(const QList<QuestionRow> &rows, Load load)
{
    // The columns each way of fetching a question stages, in staging order.
    QList<ListBox::Row> staged;
    for (const QuestionRow &q : rows) {
        QStringList cells { QString::number(q.id), q.section, q.number, q.answer, q.text,
            q.explanation, q.next, q.prev };
        if (load != Load::Flagged)
            cells << q.level;
        if (load == Load::Step)
            cells << q.savedAnswer;
        cells << q.webProbeId;
        staged.append({ q.id, cells });
    }
    QuestionList->setRows(std::move(staged));
    // Nothing found: the question shown stays, and so does every button.
    if (rows.isEmpty())
        return false;

    const QuestionRow &question = rows.first();
    mSession.showQuestion(question, load != Load::Flagged);
    DSectionField->setText(question.section);
    QNumberField->setText(question.number);
    CorrectAnswerField->setText(question.answer);
    QuestionField->setText(question.text);
    ExplanationField->setPlainText(question.explanation);
    QNextField->setText(question.next);
    QPrevField->setText(question.prev);
    WebProbeIDField->setPlainText(question.webProbeId);
    if (load == Load::Flagged)
        return true;
    LNameField->setText(question.level);
    if (load == Load::Step)
        StudentAnswerField->setText(question.savedAnswer);
    showWhere();
    return true;
}

void DWindow::StartButton_Action()
{
    mSession.start();

    const QString openError = mProgram.reconnect();
    mIsConnected = openError.isEmpty();
    controls::setStatus(CreateStatusLabel,
        mIsConnected ? QStringLiteral("OK.") : QStringLiteral("Error: ") + openError);

    mSession.setWalk(mProgram.stores().bank.sectionQuestions(mSession.sectionCode()).all());
    stageAndLoad(mProgram.stores().bank.firstQuestion(mSession.sectionCode()), Load::Start);
    showWhere();

    controls::show(StudentAnswerField);
    controls::show(NextButton);
    controls::show(FlagButton);
    controls::show(SaveAnswerButton);
    controls::hide(StartButton);
    SectionNameField->setReadOnly(true);
    SectionField->setReadOnly(true);
    // The student answers next. Left to itself the focus would pass from the
    // hidden Start button to the question and show its text all selected.
    StudentAnswerField->setFocus();
}

void DWindow::stepTo(const QString &questionNumber, bool forwards)
{
    controls::setTextColor(StudentAnswerField, Qt::black);

    stageAndLoad(
        mProgram.stores().bank.question(mSession.sectionCode(), questionNumber), Load::Step);

    if (mSession.atLastQuestion()) {
        controls::hide(NextButton);
        if (forwards)
            controls::show(ShowFlagsMenu);
    } else {
        controls::show(NextButton);
    }
    if (mSession.atFirstQuestion())
        controls::hide(PrevtButton);
    else
        controls::show(PrevtButton);
    // What the student types next is the answer to the question shown.
    StudentAnswerField->setFocus();
}

void DWindow::NextButton_Action()
{
    stepTo(mSession.NextQuest, true);
}

void DWindow::PrevtButton_Action()
{
    stepTo(mSession.PrevQuest, false);
}

void DWindow::showReading()
{
    const QuestionRow &question = mSession.question();
    const QString typed = StudentAnswerField->text();
    const QString reading = judge::answered(typed)
        ? mProgram.judge().readAs(results::asked(&question, question.answer), typed)
        : QString();
    ReadAsLabel->setText(reading);
    ReadAsLabel->setToolTip(reading);
    // Read by a screen reader with the field itself.
    StudentAnswerField->setAccessibleDescription(reading);
}

bool DWindow::SaveAnswerButton_MouseDown()
{
    // Nothing shows on the press: red would read as "wrong". A save that
    // happens shows itself (showWhere), from the mouse and from Return alike.
    return false;
}

void DWindow::showWhere()
{
    if (!mSession.started())
        return;
    QuestionProgressLabel->setText(mSession.progress());
    const bool saved = mSession.isSaved(StudentAnswerField->text());
    const bool flagged = mSession.questionFlagged();
    QStringList state;
    if (saved)
        state << QStringLiteral("✓ Saved");
    if (flagged)
        state << QStringLiteral("⚑ Flagged");
    AnswerStateLabel->setText(state.join(QStringLiteral(" · ")));
    // Bold only while the field holds the answer saved.
    QFont font = StudentAnswerField->font();
    font.setBold(saved);
    StudentAnswerField->setFont(font);
    LastQuestionLabel->setVisible(mSession.atLastQuestion() && !mSession.timeOver());
}

void DWindow::SaveAnswerButton_Action()
{
    const QString answer = StudentAnswerField->text();
    if (answer.isEmpty())
        return;

    if (mSession.atLastQuestion()) {
        controls::hide(FlagButton);
        controls::show(ShowFlagsMenu);
        controls::show(FlagLabel);
        controls::hide(FlagField);
    }

    // Without the file the answer is still listed, it only does not reappear
    // on a revisit.
    mProgram.stores().bank.saveAnswer(mSession.sectionCode(), mSession.question().number, answer);

    mSession.saveAnswer(answer);
    PRQField->setText(mSession.qarray);
    PRAnswerField->setText(mSession.aarray);
    PRCField->setText(mSession.carray);
    PRTField->setText(mSession.tarray);
    showWhere();
}

void DWindow::FlagButton_Action()
{
    mSession.flag();
    FlagField->setText(mSession.farray);
    showWhere();
}

bool DWindow::ShowFlagsMenu_MouseDown()
{
    ShowFlagsMenu->clear();
    ShowFlagsMenu->addItems(mSession.flaggedChoices());
    return false;
}

void DWindow::ShowFlagsMenu_Change()
{
    QuestionList->clearRows();
    const QString number = ShowFlagsMenu->currentText();
    if (number.isEmpty())
        return;
    const bool loaded = stageAndLoad(mProgram.stores().bank.flaggedQuestion(
                                         mSession.sectionTitle(), QStringLiteral("Q") + number),
        Load::Flagged);
    if (!loaded)
        return;
    // The field holds what the student saved for this question, never the
    // answer typed for the question left behind, which a save would store here.
    StudentAnswerField->setText(mSession.lastSavedAnswer(mSession.question().number));
    showWhere();
    StudentAnswerField->setFocus();
}

void DWindow::Timer1_Action()
{
    // A tick never runs inside a box that a tick of this window shows, and
    // does nothing once the test has ended or its time is over.
    if (mTickRunning || isClosed() || !mSession.started() || mSession.timeOver())
        return;
    mTickRunning = true;
    QPointer<DWindow> self(this);
    const auto tickDone = qScopeGuard([self] {
        if (self)
            self->mTickRunning = false;
    });

    // The allowance is read at every tick: raised in the bank during a test,
    // it counts from the next tick. The section is the session's own.
    const auto timeRow
        = mProgram.stores().bank.allowance(sections::timeRow(mSession.sectionCode()));
    if (timeRow.failed()) {
        // Told once: the ticks after it keep failing the same way until the
        // database works again, and say nothing new.
        mProgram.tell(this, timeRow.error);
        return;
    }
    // Without a time row the test is untimed.
    const qint64 allowance = timeRow.value ? countdown::allowance(*timeRow.value) : 0;

    const countdown::Tick tick = mSession.tick(allowance);
    if (!tick.timed)
        return;
    CounterLabel1->setText(tick.reading);
    if (tick.ends)
        timeOut(allowance);
}

void DWindow::timeOut(qint64 allowance)
{
    Timer1->stop();
    mSession.timeRanOut(allowance);
    // The time stays over: nothing more can be answered, only saved.
    for (QWidget *answering :
        std::initializer_list<QWidget *> { StudentAnswerField, SaveAnswerButton, NextButton,
            PrevtButton, FlagButton, ShowFlagsMenu, FlagLabel, LastQuestionLabel })
        controls::hide(answering);
    endTest();
}

void DWindow::ExitButton_Action()
{
    DesktopServices &services = mProgram.services();
    if (mSession.saveFailed()) {
        askAfterFailedSave();
        return;
    }
    if (!services.askYesNo(
            this, QStringLiteral("Are you sure you want to quit?\n") + mSession.exitNote()))
        return;
    // The time may have run out while the question was open: that ended the
    // test, or told the student why it could not store it.
    if (isClosed() || mSession.timeOver())
        return;
    endTest();
}

void DWindow::askAfterFailedSave()
{
    DesktopServices &services = mProgram.services();
    if (services.askYesNo(
            this, QStringLiteral("The test is not saved yet. Try to save it again?"))) {
        endTest();
        return;
    }
    if (!services.askYesNo(this,
            QStringLiteral("Leave the test without saving it? Every answer of this test will be "
                           "lost.")))
        return;
    closeWindow();
    mProgram.moves().testEnded(this);
}

TestRecord DWindow::record() const
{
    return mSession.record(mProgram.services().now());
}

void DWindow::endTest()
{
    DesktopServices &services = mProgram.services();
    // Both endings open the database anew, then store the test.
    QString problem = mProgram.reconnect();
    TestRecord stored = record();
    if (problem.isEmpty())
        problem = mProgram.stores().tests.insert(stored, &stored.id);
    if (!problem.isEmpty()) {
        // Nothing is lost: the window stays with everything entered, and
        // EXIT and SAVE tries again. The ticks that fail the same way until
        // the database works again have nothing new to say.
        mSession.setSaveFailed();
        mProgram.told(problem);
        services.message(this,
            QStringLiteral("DB Error: ") + problem + QStringLiteral("\n\n")
                + (mSession.timeOver() ? timeOverNotSavedYet : notSavedYet));
        return;
    }
    // The time-out tells the outcome over the window, EXIT and SAVE once the
    // window has gone.
    const bool timeOut = mSession.timeOver();
    if (!timeOut)
        closeWindow();
    services.message(this, QStringLiteral("Student table updated successfully."));
    if (timeOut)
        closeWindow();
    // The student reads the result, then goes on from there.
    mProgram.moves().testSaved(this, stored);
}

void DWindow::HelpButton_Action()
{
    openLinkOrTell(mProgram.services(), this, helpPage(QStringLiteral("nblintro.html")));
}
