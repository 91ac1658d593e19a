#include "SummaryWindow.h"

#include "Controls.h"
#include "DesktopServices.h"
#include "Links.h"
#include "ListBox.h"
#include "PracticeNext.h"
#include "Program.h"
#include "ResultStatement.h"
#include "Stores.h"
#include "TestResult.h"
#include "Text.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

namespace {

// The cells a report row shows after the report is built, and after a list
// window has gone.
QStringList builtCells(const ReportLine &r)
{
    return { QString::number(r.id), r.code, r.ending, r.section, r.number, r.time, r.flag, r.choice,
        r.answer };
}

QStringList relistedCells(const ReportLine &r)
{
    return { QString::number(r.id), r.code, r.ending, r.diagnostic, r.section, r.number, r.time,
        r.response, r.flag };
}

// The window's own margins around the list, which follows all four edges.
constexpr int listRightMargin = 802 - 801;
constexpr int listBottomMargin = 463 - 295;
constexpr int describedHeight = 463;

// The panel of the result and the practice suggestions, to the right of the
// window's first 802 pixels, which hold the list and the controls below it.
// The panel follows the window's right edge but never moves into those 802
// pixels; the list follows the panel's left edge. (Laid out at the text size
// the windows are laid out for; the window grows them with its scale.)
constexpr int describedWidth = 802;
constexpr int panelWidth = 280;
constexpr int panelMargin = 4;
constexpr int resultHeight = 44;
constexpr int suggestionsTop = panelMargin + resultHeight + panelMargin;
constexpr int feedbackHeight = 110;
constexpr int hereHeight = 26;

QRect resultGeometry(int panelLeft)
{
    return { panelLeft + panelMargin, panelMargin, panelWidth - 2 * panelMargin, resultHeight };
}

QRect suggestionsGeometry(int panelLeft, int windowHeight)
{
    return { panelLeft + panelMargin, suggestionsTop, panelWidth - 2 * panelMargin,
        std::max(
            0, windowHeight - suggestionsTop - feedbackHeight - hereHeight - 3 * panelMargin) };
}

// "Practise here", under the suggestions.
QRect hereGeometry(int panelLeft, int windowHeight)
{
    const QRect suggestions = suggestionsGeometry(panelLeft, windowHeight);
    return { panelLeft + panelMargin, suggestions.bottom() + 1 + panelMargin,
        panelWidth - 2 * panelMargin, hereHeight };
}

QRect feedbackGeometry(int panelLeft, int windowHeight)
{
    return { panelLeft + panelMargin,
        std::max(suggestionsTop, windowHeight - feedbackHeight - panelMargin),
        panelWidth - 2 * panelMargin, feedbackHeight };
}

// The Feedback column: the note, and the mistake's sentence where one is recognised.
QString feedbackText(const judge::Result &result)
{
    return result.mistake.isEmpty() ? result.note
                                    : result.note + QStringLiteral(": ") + result.mistake;
}

// A report row's text takes the colour of its mark, so the marks show even
// where the list is too narrow for their column.
QColor markColor(judge::Verdict verdict)
{
    switch (verdict) {
    case judge::Verdict::Right:
        return QColor(0x1B, 0x6E, 0x20);
    case judge::Verdict::Wrong:
        return QColor(0xB0, 0x1C, 0x1C);
    default:
        return {};
    }
}

// A read-only field that only holds a value until a handler shows it.
QLineEdit *valueField(QWidget *parent, const char *name, const QRect &geometry)
{
    QLineEdit *field = controls::lineEdit(parent, name, geometry);
    field->setReadOnly(true);
    field->setVisible(false);
    return field;
}

QTextEdit *valueArea(QWidget *parent, const char *name, const QRect &geometry)
{
    QTextEdit *area = controls::textArea(parent, name, geometry);
    area->setReadOnly(true);
    area->setVisible(false);
    return area;
}

} // namespace

SummaryWindow::SummaryWindow(Program &program)
    : mProgram(program)
{
    setObjectName(QStringLiteral("SummaryWindow"));
    setWindowTitle(QStringLiteral("List of Questions"));
    setTitleBarBoxes(true, true, true);
    // Floating: it stays above the program's ordinary windows.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(describedWidth + panelWidth, 463);
    setMinimumSize(64, 64);

    ListDiagnostidsButton = controls::button(
        this, "ListDiagnostidsButton", QStringLiteral("LIst Diagnostics"), { 272, 425, 136, 34 });
    sectionField = valueField(this, "sectionField", { 179, 438, 9, 22 });
    FnameField = valueField(this, "FnameField", { 193, 438, 17, 22 });
    LnameField = valueField(this, "LnameField", { 212, 438, 12, 22 });
    choicesField = valueField(this, "choicesField", { 20, 441, 8, 20 });
    controls::setBackground(choicesField, QColor(0xBB, 0xFF, 0xC9));
    QuestionArrayField = valueField(this, "QuestionArrayField", { 40, 441, 13, 13 });
    controls::setBackground(QuestionArrayField, QColor(0xF0, 0xD1, 0xFC));
    FlagArrayField = valueField(this, "FlagArrayField", { 58, 441, 13, 13 });
    controls::setBackground(FlagArrayField, QColor(0xE6, 0xEF, 0xFD));
    DNameField = valueField(this, "DNameField", { 133, 441, 4, 17 });
    QNumberField = valueField(this, "QNumberField", { 149, 438, 8, 20 });
    CorrectAnswerField = valueField(this, "CorrectAnswerField", { 711, 399, 82, 27 });
    CorrectAnswerField->setEnabled(false);
    // "Show Answer" shows the field but leaves it disabled: its text keeps the
    // colour of an enabled field, so the correct answer stays legible.
    QPalette answerPalette = CorrectAnswerField->palette();
    answerPalette.setColor(
        QPalette::Disabled, QPalette::Text, answerPalette.color(QPalette::Active, QPalette::Text));
    CorrectAnswerField->setPalette(answerPalette);
    DSectionField = valueField(this, "DSectionField", { 141, 438, 8, 18 });
    ShowAnsButton = controls::button(
        this, "ShowAnsButton", QStringLiteral("Show Answer"), { 600, 399, 110, 29 });
    ShowAnsButton->setDefault(true);
    controls::hide(ShowAnsButton);
    // Between "Show Explanation" and "Show Answer", above "Exit Analysis":
    // first laid out at (478, 392, 122, 41), over both of them.
    ListQuestionsButton = controls::button(
        this, "ListQuestionsButton", QStringLiteral("List Questions"), { 480, 396, 118, 28 });
    ListQuestionsButton->setDefault(true);
    tottsField = valueField(this, "tottsField", { 236, 431, 16, 26 });
    tottsField->setEnabled(false);
    flaggedField = valueField(this, "flaggedField", { 88, 438, 16, 16 });
    answersField = valueField(this, "answersField", { 3, 441, 13, 15 });
    controls::setBackground(answersField, QColor(0xB6, 0xF4, 0xFE));
    QAnsweredField = valueArea(this, "QAnsweredField", { 75, 441, 13, 16 });
    timeField = valueArea(this, "timeField", { 123, 441, 6, 15 });
    ExplanationButton = controls::button(
        this, "ExplanationButton", QStringLiteral("Show Explanation"), { 352, 399, 128, 20 });
    ExplanationButton->setDefault(true);
    PracticeButton = controls::button(
        this, "PracticeButton", QStringLiteral("Practice Problem"), { 83, 400, 145, 20 });
    PracticeButton->setDefault(true);
    WebProbeIDField = valueField(this, "WebProbeIDField", { 236, 399, 104, 22 });
    StudentsList = new ListBox(this, "StudentsList",
        { QStringLiteral("ID"), QStringLiteral("Code"), QStringLiteral("Name"),
            QStringLiteral("Subject"), QStringLiteral("Qnumber"), QStringLiteral("Time"),
            QStringLiteral("Flag"), QStringLiteral("Student Answer"),
            QStringLiteral("Actual Anwser"), QStringLiteral("Mark"), QStringLiteral("Feedback") },
        // Narrower than first laid out (25, 35, 150, 150, 50, 50, 35, 150, 150),
        // so that the mark and its feedback are in sight without scrolling.
        { 25, 42, 86, 86, 72, 45, 35, 105, 105, 40, ListBox::rest }, { 0, 0, 801, 295 });
    ExplanationField = valueArea(this, "ExplanationField", { 0, 0, 801, 295 });
    ExplanationField->setEnabled(false);
    controls::setBackground(ExplanationField, QColor(0xFF, 0xFC, 0xFF));
    ExplanationField_Open();
    CategoryField = valueArea(this, "CategoryField", { 0, 294, 801, 103 });
    CategoryField_Open();
    ExitButton = controls::button(
        this, "ExitButton", QStringLiteral("Exit Analysis"), { 408, 425, 110, 34 });
    TypeQuestionField = valueField(this, "TypeQuestionField", { 683, 431, 110, 22 });
    LevelDificultyLabel = controls::label(
        this, "LevelDificultyLabel", QStringLiteral("Level of Dificulty"), { 567, 432, 111, 20 });
    LevelDificultyLabel->setVisible(false);
    HelpButton = controls::button(this, "HelpButton", QStringLiteral("Help"), { 0, 400, 80, 20 });
    HelpButton->setDefault(true);
    Label1 = controls::label(this, "Label1", controls::copyrightLine(), { 0, 432, 235, 20 });
    ResultLabel = controls::label(this, "ResultLabel", QString(), resultGeometry(describedWidth));
    ResultLabel->setWordWrap(true);
    ResultLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont resultFont = ResultLabel->font();
    resultFont.setBold(true);
    ResultLabel->setFont(resultFont);
    PracticeNextList = practicenext::list(this, suggestionsGeometry(describedWidth, 463));
    PracticeNextList->installEventFilter(this);
    PracticeHereButton
        = practicenext::hereButton(this, PracticeNextList, hereGeometry(describedWidth, 463));
    AnswerFeedbackLabel = controls::label(
        this, "AnswerFeedbackLabel", QString(), feedbackGeometry(describedWidth, 463));
    AnswerFeedbackLabel->setWordWrap(true);
    AnswerFeedbackLabel->setTextFormat(Qt::PlainText);
    AnswerFeedbackLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AnswerFeedbackLabel->setAccessibleName(QStringLiteral("Your answer and its feedback"));
    // Of the buttons marked default, Return presses the one always offered.
    setReturnButton(HelpButton);
    // The close box leaves the review the way "Exit Analysis" does.
    setCloseBoxAction([this] {
        if (mReadOnly)
            closeWindow();
        else
            ExitButton_Action();
    });
    // A larger window gives the list, the explanation and the question the
    // room (resizeEvent); the controls below the list stay together under it,
    // centred.
    for (QWidget *control : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        follow(control, MovesDown | CentresAcross);
    for (QWidget *room :
        std::initializer_list<QWidget *> { StudentsList, ExplanationField, CategoryField,
            ResultLabel, PracticeNextList, PracticeHereButton, AnswerFeedbackLabel })
        follow(room, StaysPut);
    controlsReady();
    // The question and the explanation are read with the keyboard too: Tab
    // goes from the list to them, and the arrow keys scroll them.
    for (QTextEdit *text : { ExplanationField, CategoryField })
        text->setFocusPolicy(Qt::StrongFocus);
    QWidget::setTabOrder(StudentsList, ExplanationField);
    QWidget::setTabOrder(ExplanationField, CategoryField);

    connect(
        StudentsList, &ListBox::listDoubleClicked, this, &SummaryWindow::StudentsList_DoubleClick);
    connect(ShowAnsButton, &QPushButton::clicked, this, &SummaryWindow::ShowAnsButton_Action);
    connect(
        ExplanationButton, &QPushButton::clicked, this, &SummaryWindow::ExplanationButton_Action);
    connect(ListQuestionsButton, &QPushButton::clicked, this,
        &SummaryWindow::ListQuestionsButton_Action);
    connect(PracticeButton, &QPushButton::clicked, this, &SummaryWindow::PracticeButton_Action);
    connect(ListDiagnostidsButton, &QPushButton::clicked, this,
        &SummaryWindow::ListDiagnostidsButton_Action);
    connect(ExitButton, &QPushButton::clicked, this, &SummaryWindow::ExitButton_Action);
    connect(HelpButton, &QPushButton::clicked, this, &SummaryWindow::HelpButton_Action);
    connect(PracticeNextList, &QTreeWidget::itemDoubleClicked, this,
        &SummaryWindow::PracticeNextList_Action);
    connect(
        PracticeHereButton, &QPushButton::clicked, this, &SummaryWindow::PracticeHereButton_Action);

    // A zero timer: the next slice runs as soon as the window has painted and
    // handled what the student did.
    mJudgingTimer = new QTimer(this);
    mJudgingTimer->setInterval(0);
    connect(mJudgingTimer, &QTimer::timeout, this, &SummaryWindow::judgeSlice);
}

void SummaryWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape leaves the review the way "LIst Diagnostics" does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        ListDiagnostidsButton->click();
        return;
    }
    ListingWindow::keyPressEvent(event);
}

void SummaryWindow::resizeEvent(QResizeEvent *event)
{
    // The controls below the list first, then the list, the texts over it
    // and the panel, measured in the window's units (its laid-out pixels).
    Window::resizeEvent(event);
    // A window that scrolls keeps its controls as laid out.
    if (scrolls())
        return;
    const qreal unit = scale();
    const auto px = [unit](int laidOut) { return qRound(laidOut * unit); };
    const int panelLeft = std::max(px(describedWidth), width() - px(panelWidth));
    // At the smallest window sizes the list shrinks to nothing, never below.
    const QRect list(0, 0, std::max(0, std::min(width(), panelLeft) - px(listRightMargin)),
        std::max(0, height() - px(listBottomMargin)));
    StudentsList->setGeometry(list);
    ExplanationField->setGeometry(list);
    // The question text lies under the list, as wide as it.
    CategoryField->setGeometry(
        0, px(294) + std::max(0, height() - px(describedHeight)), list.width(), px(103));
    const auto grown = [&px](const QRect &laidOut) {
        return QRect(px(laidOut.x()), px(laidOut.y()), px(laidOut.width()), px(laidOut.height()));
    };
    ResultLabel->setGeometry(grown(resultGeometry(panelLeft / unit)));
    PracticeNextList->setGeometry(grown(suggestionsGeometry(panelLeft / unit, height() / unit)));
    PracticeHereButton->setGeometry(grown(hereGeometry(panelLeft / unit, height() / unit)));
    AnswerFeedbackLabel->setGeometry(grown(feedbackGeometry(panelLeft / unit, height() / unit)));
    fitText(CategoryField);
    fitText(ExplanationField);
}

bool SummaryWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == PracticeNextList && practicenext::opensProblem(event)) {
        PracticeNextList_Action();
        return true;
    }
    return Window::eventFilter(watched, event);
}

void SummaryWindow::SetValues(qint64 id, const QString &code, const QString &ending,
    const QString &section, const QString &questions, const QString &choices,
    const QString &answers, const QString &times, const QString &flags, const QString &databaseFile)
{
    TestRecord record;
    record.id = id;
    record.code = code;
    record.ending = ending;
    record.section = section;
    record.questions = questions;
    record.choices = choices;
    record.answers = answers;
    record.times = times;
    record.flags = flags;
    SetValues(record, databaseFile);
}

void SummaryWindow::SetValues(const TestRecord &record, const QString &databaseFile)
{
    mPK = record.id;
    FnameField->setText(record.code);
    LnameField->setText(record.ending);
    sectionField->setText(record.section);
    // The hidden copies of the lists are never read back: held as a window
    // shows a text (text::shown), so that answers of megabytes do not keep
    // the window from painting while they are laid out.
    QAnsweredField->setPlainText(text::shown(record.questions));
    choicesField->setText(text::shown(record.choices));
    answersField->setText(text::shown(record.answers));
    timeField->setPlainText(text::shown(record.times));
    flaggedField->setText(text::shown(record.flags));

    Stores &stores = mProgram.stores();
    if (!databaseFile.isEmpty())
        mProgram.tell(
            this, mProgram.reconnectTo(databaseFile), QStringLiteral("Connection failed"));
    SectionQuestions questions = stores.bank.sectionQuestions(record.code);
    const std::optional<qint64> start = stores.bank.countdownStart(record);
    QList<report::Row> rows = report::rows(record, start);
    ReportStore::Rebuilt report = stores.report.rebuild(record, rows);
    // A report the table cannot hold is reviewed all the same, from the rows
    // built here: the student is told once of each problem, with how many of
    // the report's rows it kept out of the table.
    for (const report::Problem &problem : report::distinctProblems(report.failures)) {
        const QString rowCount = problem.rows > 1
            ? QStringLiteral("\n(The same for %1 rows of the report.)").arg(problem.rows)
            : QString();
        mProgram.tell(this, problem.problem, {}, rowCount);
    }
    mModel.review(record, std::move(questions), start, std::move(rows), std::move(report.lines),
        mProgram.judge());
    // The rows are listed at once; their marks and feedback come in slice by
    // slice, the first while the window is built.
    mJudgingTimer->stop();
    mJudgingClock.start();
    mModel.judgeRows(slices::first);
    listReport(builtCells);
    if (!mModel.allRowsJudged())
        mJudgingTimer->start();

    ResultLabel->setText(
        resultStatement(mModel.score(), mModel.flagged(), mModel.secondsUsed(), mModel.start()));
    practicenext::fill(PracticeNextList, mModel.suggestions(), mModel.score());

    controls::hide(ExplanationButton);
    controls::hide(ListQuestionsButton);
    controls::hide(PracticeButton);
}

void SummaryWindow::listReport(QStringList (*cells)(const ReportLine &))
{
    mCells = cells;
    StudentsList->clearRows();
    QList<ListBox::Row> rows;
    // The report's rows, then every question the test never saved.
    for (const QList<ReportLine> *lines : { &mModel.lines(), &mModel.unsaved() }) {
        for (const ReportLine &line : *lines) {
            rows.append(reportRow(line));
        }
    }
    StudentsList->setRows(std::move(rows));
    // A row is chosen from the start, so the keyboard has somewhere to begin.
    if (StudentsList->model()->rowCount() > 0)
        StudentsList->setCurrentIndex(StudentsList->model()->index(0, 0));
}

ListBox::Row SummaryWindow::reportRow(const ReportLine &line) const
{
    QStringList shown = mCells(line);
    // A question never saved has no report row, and no ID to show.
    if (line.id < 0 && !shown.isEmpty())
        shown.first().clear();
    const judge::Result *result = mModel.judged(line);
    if (!result)
        return { line.id, shown << ListBox::pending << QString(), {} };
    return { line.id, shown << results::symbol(result->verdict) << feedbackText(*result),
        markColor(result->verdict) };
}

void SummaryWindow::judgeSlice()
{
    if (isClosed()) {
        mJudgingTimer->stop();
        return;
    }
    QList<std::pair<qsizetype, ListBox::Row>> rows;
    for (const qsizetype index : mModel.judgeRows(slices::next)) {
        // The list holds the report's rows in order, unless it was emptied.
        if (index < StudentsList->rowCount())
            rows.append({ index, reportRow(mModel.lines().at(index)) });
    }
    StudentsList->replaceRows(rows);
    if (mModel.allRowsJudged()) {
        mJudgingTimer->stop();
        unsetCursor();
    } else if (mJudgingClock.elapsed() > slices::busyAfterMs) {
        setCursor(Qt::BusyCursor);
    }
}

void SummaryWindow::Event_Close()
{
    mJudgingTimer->stop();
    unsetCursor();
}

void SummaryWindow::ShowData()
{
    // Called once a new list has replaced this window, when it is closed already.
    if (isClosed())
        return;
    // The report as it was stored: nothing is read back from the table.
    listReport(relistedCells);
}

void SummaryWindow::StudentsList_DoubleClick()
{
    CorrectAnswerField->setVisible(false);
    const auto selected = StudentsList->selectedRow();
    if (!selected)
        return;
    const ListBox::Row &row = StudentsList->row(*selected);
    if (const ReviewModel::Feedback *feedback = mModel.feedback(row.tag)) {
        QString text = QStringLiteral("Your answer: %1\nRead as: %2\nFeedback: %3")
                           .arg(feedback->typed, feedback->result.readAs, feedback->result.note);
        if (!feedback->result.mistake.isEmpty())
            text += QLatin1Char('\n') + feedback->result.mistake;
        AnswerFeedbackLabel->setText(text);
    }
    const QStringList &cells = row.cells;
    const QString code = cells.value(1);
    const QString number = cells.value(4);
    if (row.tag < 0)
        AnswerFeedbackLabel->setText(QStringLiteral("Not answered: no answer was saved."));
    FnameField->setText(code);
    QNumberField->setText(number);

    // A question missing from the bank leaves the question fields empty.
    mModel.choose(code, number,
        mProgram.stores().bank.reviewedQuestion(code, number).value_or(QuestionRow {}));
    const QuestionRow &question = mModel.chosen();
    CorrectAnswerField->setText(question.answer);
    CategoryField->setPlainText(question.text);
    ExplanationField->setPlainText(question.explanation);
    WebProbeIDField->setText(question.webProbeId);
    TypeQuestionField->setText(question.level);

    controls::show(ShowAnsButton);
    controls::show(ExplanationButton);
    controls::show(PracticeButton);
    CategoryField->setVisible(true);
    fitText(CategoryField);
    controls::show(WebProbeIDField);
    LevelDificultyLabel->setVisible(true);
    TypeQuestionField->setVisible(true);
}

void SummaryWindow::ShowAnsButton_Action()
{
    CorrectAnswerField->setVisible(true);
}

void SummaryWindow::ExplanationButton_Action()
{
    controls::show(ExplanationField);
    // At the largest size up to 24 points at which the whole explanation
    // fits, first laid out at 24 points whatever its length.
    fitText(ExplanationField, 24);
    controls::show(ListQuestionsButton);
    controls::hide(ExplanationButton);
}

void SummaryWindow::ListQuestionsButton_Action()
{
    ExplanationField->setVisible(false);
    controls::hide(ExplanationButton);
    controls::hide(PracticeButton);
    controls::hide(ListQuestionsButton);
    controls::hide(ShowAnsButton);
    CorrectAnswerField->setVisible(false);
    CategoryField->setVisible(false);
    AnswerFeedbackLabel->clear();
    // Everything else of the question shown goes with it.
    WebProbeIDField->setVisible(false);
    LevelDificultyLabel->setVisible(false);
    TypeQuestionField->setVisible(false);
}

void SummaryWindow::PracticeButton_Action()
{
    controls::hide(sectionField);
    practicenext::open(mProgram, this, mModel.chosen().webProbeId);
}

void SummaryWindow::PracticeNextList_Action()
{
    // Subject headings and notes have no problem of their own.
    const QString probe = practicenext::chosenProblem(PracticeNextList);
    if (!probe.isEmpty())
        practicenext::open(mProgram, this, probe);
}

void SummaryWindow::PracticeHereButton_Action()
{
    practicenext::practiseHere(mProgram, this, practicenext::chosenProblem(PracticeNextList));
}

void SummaryWindow::showReadOnly()
{
    mReadOnly = true;
    for (QWidget *move : std::initializer_list<QWidget *> { ListDiagnostidsButton, ExitButton,
             PracticeButton, PracticeNextList, PracticeHereButton })
        controls::hide(move);
}

void SummaryWindow::ListDiagnostidsButton_Action()
{
    mProgram.moves().reviewToList(this);
}

void SummaryWindow::ExitButton_Action()
{
    mProgram.moves().reviewToHome(this);
}

void SummaryWindow::HelpButton_Action()
{
    openLinkOrTell(mProgram.services(), this, helpPage(QStringLiteral("nblanalyse.html")));
}

void SummaryWindow::fitText(QTextEdit *text, int largest)
{
    // Only a text shown is measured: a hidden one fits when it is shown.
    if (!text->isVisible())
        return;
    if (largest > 0)
        text->setProperty("largestPoints", largest);
    const int most
        = text->property("largestPoints").isValid() ? text->property("largestPoints").toInt() : 32;
    QTextDocument *document = text->document();
    QFont font = text->font();
    const int room = text->viewport()->height();
    document->setTextWidth(text->viewport()->width());
    // The largest size at which the whole text is in sight, down to 8 points;
    // below that the field scrolls.
    for (int points = most; points >= 8; --points) {
        font.setPointSize(points);
        document->setDefaultFont(font);
        if (document->size().height() <= room)
            break;
    }
    text->setFont(font);
}

void SummaryWindow::ExplanationField_Open()
{
    ExplanationField->setFontWeight(QFont::Bold);
    QFont font = ExplanationField->font();
    font.setPointSize(32);
    ExplanationField->setFont(font);
}

void SummaryWindow::CategoryField_Open()
{
    CategoryField->setFontWeight(QFont::Bold);
    QFont font = CategoryField->font();
    font.setPointSize(32);
    CategoryField->setFont(font);
    controls::setBackground(CategoryField, QColor(0xD3, 0xFF, 0xFF));
}
