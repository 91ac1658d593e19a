/*
 * Builds the catalogue window, with the practice pane at its right and the Today and Levels lists
 * below, and connects each control to its handler. Both listing buttons first open the catalogue
 * through openPracticeDatabase, then fillList turns the fetched problems into rows. A press or a
 * keyboard selection on a row shows its question and starts problem 0 of its type through
 * practise. The pane is driven by the one PracticeSession: showProblem resets and enables the
 * controls from the session's problem, and CheckButton_Action records each checked attempt before
 * refreshProgress and showLevel rebuild the lists and the level line from the stored attempts.
 */
#include "PracticeWindow.h"

#include "App.h"
#include "CatalogueSource.h"
#include "Controls.h"
#include "DesktopServices.h"
#include "Diagnosis.h"
#include "Levels.h"
#include "ListBox.h"
#include "Subjects.h"
#include "Today.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

namespace {
// The list's cells: ID, Question, Dificulty, ProbeID.
constexpr int questionColumn = 1;
constexpr int probeIdColumn = 3;

// The window as it was laid out for the catalogue alone, and the room the
// practice pane takes beside it and below it.
constexpr int catalogueWidth = 796;
// The pane starts 8 pixels to the right of the catalogue's edge, at x = 796 + 8 = 804, and the
// window is sized to 804 + 384 + 8 = 1196 wide.
constexpr int paneLeft = catalogueWidth + 8;
constexpr int paneWidth = 384;
// The Today and Levels band starts at y = 410, under the information button, which spans 377 to
// 402.
constexpr int bandTop = 410;

// A Right verdict is drawn in this green; every other verdict, including Not answered and Not
// judged, is drawn in the red below.
const QColor rightColour(0x1B, 0x6E, 0x20);
const QColor wrongColour(0xB0, 0x1C, 0x1C);

// Builds a flat list with one selectable row at a time; rows have no children, so no root
// decoration is drawn. Each entry of `widths` sets the column of that index, so a shorter list
// leaves the later columns as they are.
QTreeWidget *tree(QWidget *parent, const char *name, const QString &spoken,
    const QStringList &headings, const QList<int> &widths, const QRect &geometry)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setAccessibleName(spoken);
    list->setGeometry(geometry);
    list->setHeaderLabels(headings);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int c = 0; c < widths.size(); ++c)
        list->setColumnWidth(c, widths[c]);
    return list;
}

// Gives a label a spoken name apart from its shown text, so a label that starts empty, like the
// verdict or the level, still has a name for a screen reader.
QLabel *namedLabel(QWidget *parent, const char *name, const QString &text, const QString &spoken,
    const QRect &geometry)
{
    QLabel *label = controls::label(parent, name, text, geometry);
    label->setAccessibleName(spoken);
    return label;
}

// The verdict as the student reads it, with the judge's note and the common
// mistake it recognised.
QString feedback(const judge::Result &result)
{
    // Example: Wrong with note "sign" and mistake "Dropped the minus" gives "Not right: sign.
    // Dropped the minus"; Right with an empty note and no mistake gives "Right.".
    QString text;
    switch (result.verdict) {
    case judge::Verdict::Right:
        text = QStringLiteral("Right");
        break;
    case judge::Verdict::Wrong:
        text = QStringLiteral("Not right");
        break;
    case judge::Verdict::NotAnswered:
        text = QStringLiteral("Not answered");
        break;
    case judge::Verdict::NotJudged:
        text = QStringLiteral("Not judged");
        break;
    }
    // The note is skipped when it is empty or equals judge::notes::right, so a right answer is not
    // followed by that stock note.
    if (!result.note.isEmpty() && result.note != judge::notes::right)
        text += QStringLiteral(": ") + result.note;
    // The full stop closes the verdict and note before the mistake is added, so the mistake reads
    // as a sentence of its own.
    text += QLatin1Char('.');
    if (!result.mistake.isEmpty())
        text += QLatin1Char(' ') + result.mistake;
    return text;
}
} // namespace

// The session is built from the app's problem source and judge before the body runs, so the
// handlers and the refreshProgress call at the end can use it.
PracticeWindow::PracticeWindow(App &app)
    : mApp(app)
    , mSession(app.problemSource(), app.judge())
{
    setObjectName(QStringLiteral("PracticeWindow"));
    setWindowTitle(QStringLiteral("List of Questions"));
    setTitleBarBoxes(true, false, true);
    setWindowFlag(Qt::WindowFullscreenButtonHint);
    // The catalogue as laid out, with the practice pane at its right and the
    // Today list and the levels below it.
    resize(paneLeft + paneWidth + 8, 590);
    setMinimumSize(64, 64);

    OpenDBButton = controls::button(this, "OpenDBButton", "Open DataBase", { 122, 55, 136, 22 });

    // The widths 30 + 400 + 200 + 150 = 780 fit inside the 796-wide list; with the horizontal bar
    // off and the sections fixed and not movable, the columns stay as set.
    QuestionList = new ListBox(this, "QuestionList", { "ID", "Question", "Dificulty", "ProbeID" },
        { 30, 400, 200, 150 }, { 0, 89, 796, 200 });
    QuestionList->setDragEnabled(false);
    QuestionList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QuestionList->header()->setSectionsMovable(false);
    QuestionList->header()->setSectionResizeMode(QHeaderView::Fixed);
    // Watching the viewport lets the press be read before the list moves its
    // selection.
    QuestionList->viewport()->installEventFilter(this);

    AddDataStatusLabel = controls::label(this, "AddDataStatusLabel", "n/a", { 466, 55, 310, 21 });
    CreateStatusLabel = controls::label(this, "CreateStatusLabel", "n/a", { 466, 20, 310, 23 });
    Section = controls::popup(this, "Section", { 122, 20, 281, 24 });
    // The placeholder stays at index 0; Section_Open appends the subject rows after it and selects
    // it again, so no subject is chosen until the student picks one.
    Section->addItem(QStringLiteral("Select Subject"));
    Section_Open();
    // Holds the code of the chosen subject, which OpenDBButton_Action turns back into a subject.
    SectionField = controls::lineEdit(this, "SectionField", { 415, 22, 31, 23 });
    controls::setBackground(SectionField, QColor(0x7E, 0xFF, 0xFB));
    SelectAllButton = controls::button(this, "SelectAllButton", "Select All", { 283, 56, 163, 20 });
    SelectAllButton->setDefault(true);
    Label2 = controls::label(this, "Label2", "To Begin", { 58, 23, 65, 20 });
    Label3 = controls::label(this, "Label3", "Next", { 86, 56, 37, 20 });
    InformationButton
        = controls::button(this, "InformationButton", "Information", { 657, 377, 129, 25 });
    InformationButton->setDefault(true);
    CopyrightLabel
        = controls::label(this, "CopyrightLabel", controls::copyrightLine(), { 230, 379, 237, 20 });
    QuestionField = controls::textArea(this, "QuestionField", { 0, 288, 796, 91 });
    QuestionField->setReadOnly(true);
    controls::setBackground(QuestionField, Qt::white);

    // The practice pane.
    ProblemLabel
        = namedLabel(this, "ProblemLabel", QStringLiteral("Click a problem to practise it."),
            QStringLiteral("Problem"), { paneLeft, 8, paneWidth, 20 });
    ProblemField = controls::textArea(this, "ProblemField", { paneLeft, 30, paneWidth, 80 });
    ProblemField->setReadOnly(true);
    controls::setBackground(ProblemField, Qt::white);
    AnswerLabel = controls::label(
        this, "AnswerLabel", QStringLiteral("Your answer:"), { paneLeft, 118, 84, 24 });
    AnswerField = controls::lineEdit(this, "AnswerField", { paneLeft + 84, 118, 210, 24 });
    AnswerField->setAccessibleName(QStringLiteral("Your answer"));
    AnswerLabel->setBuddy(AnswerField);
    CheckButton = controls::button(
        this, "CheckButton", QStringLiteral("Check"), { paneLeft + paneWidth - 84, 118, 84, 24 });
    ReadAsLabel = namedLabel(this, "ReadAsLabel", QString(), QStringLiteral("Read as"),
        { paneLeft, 146, paneWidth, 20 });
    FeedbackLabel = namedLabel(this, "FeedbackLabel", QString(), QStringLiteral("Verdict"),
        { paneLeft, 168, paneWidth, 40 });
    FeedbackLabel->setWordWrap(true);
    SolutionField = controls::textArea(this, "SolutionField", { paneLeft, 212, paneWidth, 130 });
    SolutionField->setReadOnly(true);
    SolutionField->setAccessibleName(QStringLiteral("Worked solution"));
    ShowSolutionButton = controls::button(
        this, "ShowSolutionButton", QStringLiteral("Show Solution"), { paneLeft, 348, 130, 24 });
    AnotherButton = controls::button(this, "AnotherButton", QStringLiteral("Another like this"),
        { paneLeft + paneWidth - 148, 348, 148, 24 });
    LevelLabel = namedLabel(this, "LevelLabel", QString(), QStringLiteral("Level in this subject"),
        { paneLeft, 376, paneWidth, 28 });
    LevelLabel->setWordWrap(true);
    TodayLabel
        = controls::label(this, "TodayLabel", QStringLiteral("Today"), { 8, bandTop, 200, 20 });
    TodayList = tree(this, "TodayList", QStringLiteral("Today"),
        { QStringLiteral("Problem"), QStringLiteral("Subject"), QStringLiteral("Why") },
        { 90, 200, 480 }, { 0, bandTop + 22, catalogueWidth, 150 });
    LevelsLabel = controls::label(
        this, "LevelsLabel", QStringLiteral("Levels"), { paneLeft, bandTop, 200, 20 });
    LevelsList = tree(this, "LevelsList", QStringLiteral("Levels"),
        { QStringLiteral("Subject"), QStringLiteral("Level"), QStringLiteral("Why") },
        { 150, 80, 300 }, { paneLeft, bandTop + 22, paneWidth, 150 });
    // The answer field and the pane's buttons stay off until showProblem enables them for a
    // problem the session has made.
    for (QWidget *pending :
        { static_cast<QWidget *>(AnswerField), static_cast<QWidget *>(CheckButton),
            static_cast<QWidget *>(ShowSolutionButton), static_cast<QWidget *>(AnotherButton) })
        pending->setEnabled(false);
    // The worked solution stays hidden until showSolution has steps to put in it.
    controls::hide(SolutionField);
    // Return in the answer field checks the answer, not the window's default button.
    AnswerField->installEventFilter(this);

    // Of the two buttons marked default, Return presses the one met first.
    setReturnButton(SelectAllButton);
    // A larger window gives the list and the question the room; the controls
    // below them stay under them.
    follow(QuestionList, GrowsAcross | GrowsDown);
    follow(QuestionField, GrowsAcross | MovesDown);
    follow(InformationButton, MovesRight | MovesDown);
    follow(CopyrightLabel, CentresAcross | MovesDown);
    follow(AddDataStatusLabel, MovesRight);
    follow(CreateStatusLabel, MovesRight);
    // The pane's upper controls only shift right as the window widens; they keep their size.
    for (QWidget *control : { static_cast<QWidget *>(ProblemLabel),
             static_cast<QWidget *>(ProblemField), static_cast<QWidget *>(AnswerLabel),
             static_cast<QWidget *>(AnswerField), static_cast<QWidget *>(CheckButton),
             static_cast<QWidget *>(ReadAsLabel), static_cast<QWidget *>(FeedbackLabel) })
        follow(control, MovesRight);
    // The solution field takes the extra height, so the controls under it move down with it.
    follow(SolutionField, MovesRight | GrowsDown);
    // These move both right and down, staying under the growing solution field and beside the
    // catalogue.
    for (QWidget *control : { static_cast<QWidget *>(ShowSolutionButton),
             static_cast<QWidget *>(AnotherButton), static_cast<QWidget *>(LevelLabel),
             static_cast<QWidget *>(LevelsLabel), static_cast<QWidget *>(LevelsList) })
        follow(control, MovesRight | MovesDown);
    follow(TodayLabel, MovesDown);
    follow(TodayList, GrowsAcross | MovesDown);
    controlsReady();

    // A double-click anywhere in the list, also below the rows, and Return on it.
    connect(
        QuestionList, &ListBox::listDoubleClicked, this, &PracticeWindow::QuestionList_DoubleClick);
    // Moving the selection with the keyboard shows the question as a press does.
    connect(QuestionList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Only a selection that has a row shows it; clearing the selection leaves the question and
        // the pane as they are.
        if (const auto row = QuestionList->selectedRow())
            showQuestion(*row);
    });
    // activated fires only on the student's choice, so the setCurrentIndex in Section_Open does
    // not run Section_Change.
    connect(Section, &QComboBox::activated, this, &PracticeWindow::Section_Change);
    connect(OpenDBButton, &QPushButton::clicked, this, &PracticeWindow::OpenDBButton_Action);
    connect(SelectAllButton, &QPushButton::clicked, this, &PracticeWindow::SelectAllButton_Action);
    connect(
        InformationButton, &QPushButton::clicked, this, &PracticeWindow::InformationButton_Action);
    // textChanged also fires on the clear() in showProblem, so the reading is worked out again for
    // the empty text.
    connect(AnswerField, &QLineEdit::textChanged, this, &PracticeWindow::AnswerField_Change);
    connect(CheckButton, &QPushButton::clicked, this, &PracticeWindow::CheckButton_Action);
    connect(ShowSolutionButton, &QPushButton::clicked, this,
        &PracticeWindow::ShowSolutionButton_Action);
    connect(AnotherButton, &QPushButton::clicked, this, &PracticeWindow::AnotherButton_Action);
    // A click or an activation of a Today row both practise the current row's type.
    connect(TodayList, &QTreeWidget::itemClicked, this, &PracticeWindow::TodayList_Action);
    connect(TodayList, &QTreeWidget::itemActivated, this, &PracticeWindow::TodayList_Action);

    // Filled last, once every list and label it writes exists.
    refreshProgress();
}

// The subject rows go after the placeholder, which is selected again.
void PracticeWindow::Section_Open()
{
    Section->addItems(subjects::popupRows());
    Section->setCurrentIndex(0);
}

// A heading row brings a message but is not stopped: its code reaches SectionField only when
// subjectFor finds a subject for it, so otherwise SectionField keeps the last code it held.
void PracticeWindow::Section_Change()
{
    const QString row = Section->currentText();
    if (subjects::isHeading(row))
        mApp.services().message(
            this, QStringLiteral("Choose a subject not a Course (not starting with *"));
    const QString code = subjects::codeOf(row);
    if (!subjects::subjectFor(code).isEmpty())
        SectionField->setText(code);
}

// Returns nothing, so both callers go on to list problems whether the open succeeded or not. On
// success the title becomes, say, "Practice (" + file name + ")"; on failure the status shows the
// error and the title is left as it was.
void PracticeWindow::openPracticeDatabase(const QString &titlePrefix)
{
    Catalogue &catalogue = mApp.catalogue();
    const QString error = catalogue.open();
    if (!error.isEmpty()) {
        controls::setStatus(CreateStatusLabel, QStringLiteral("Error: ") + error);
        mApp.tell(this, error);
        return;
    }
    CreateStatusLabel->setText(QStringLiteral("OK."));
    // The title says which file is read; a problem with it is told once.
    setWindowTitle(titlePrefix + catalogue.fileName() + QLatin1Char(')'));
}

// Rows are built from whatever value the look-up carries, even when it failed, and the status then
// reports the failure over them.
void PracticeWindow::fillList(const Fetched<QList<Problem>> &problems)
{
    QList<ListBox::Row> rows;
    rows.reserve(problems.value.size());
    for (const Problem &p : problems.value)
        rows.append({ p.id.toLongLong(), { p.id, p.question, p.difficulty, p.probeId } });
    QuestionList->setRows(std::move(rows));
    // A reading that fails (a file without the catalogue's table, a damaged
    // one) is said in the status, never left as "OK." over what was read.
    if (problems.failed()) {
        const QString problem
            = listProblem(problems, QStringLiteral("problem"), QStringLiteral("problems"));
        controls::setStatus(CreateStatusLabel, QStringLiteral("Error: ") + problem);
        mApp.tell(this, problem);
    }
}

// The catalogue is opened before the section is checked, so the title and status change even when
// the student is then asked to pick a section.
void PracticeWindow::OpenDBButton_Action()
{
    openPracticeDatabase(QStringLiteral("Practice ("));
    if (SectionField->text().isEmpty()) {
        mApp.services().message(
            this, QStringLiteral("Please select a section first, then press the open button"));
        return;
    }
    // The list is cleared only after the section check, so a missing section leaves the previous
    // list on show.
    QuestionList->clearRows();
    // The statement is fixed; the subject goes in as a value, and only one of
    // the catalogue's own subject texts ever does.
    const QString subject = subjects::subjectFor(SectionField->text());
    // A code that names no subject leaves the list empty, since it was just cleared.
    if (subject.isEmpty())
        return;
    fillList(mApp.catalogue().problems(subject));
}

// Lists every problem of the catalogue, whatever section is chosen.
void PracticeWindow::SelectAllButton_Action()
{
    openPracticeDatabase(QStringLiteral("Probes ("));
    QuestionList->clearRows();
    fillList(mApp.catalogue().allProblems());
}

bool PracticeWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Return and Enter in the answer field are consumed even while Check is off, so they never
    // reach the window's Return button.
    if (watched == AnswerField && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (CheckButton->isEnabled())
                CheckButton_Action();
            return true;
        }
    }
    // QuestionList_MouseDown always answers false, so a press on the list still goes on to
    // Window::eventFilter and to the list.
    bool dealtWith = false;
    // The second press of a double-click arrives as the double-click itself.
    if (watched == QuestionList->viewport()
        && (event->type() == QEvent::MouseButtonPress
            || event->type() == QEvent::MouseButtonDblClick))
        dealtWith = QuestionList_MouseDown(static_cast<QMouseEvent *>(event)->position().toPoint());
    // A press not dealt with goes on to the list, which handles it in its usual way.
    return dealtWith || Window::eventFilter(watched, event);
}

bool PracticeWindow::QuestionList_MouseDown(const QPoint &at)
{
    // The row pressed, which the list selects only after this handler.
    const QModelIndex pressed = QuestionList->indexAt(at);
    // A press below the last row has no valid index and shows nothing.
    if (pressed.isValid())
        showQuestion(pressed.row());
    return false;
}

void PracticeWindow::showQuestion(qsizetype row)
{
    QuestionField->setPlainText(QuestionList->row(row).cells.value(questionColumn));
    const QString probe = QuestionList->row(row).cells.value(probeIdColumn);
    // The press and the selection that follows it both come here: a problem
    // already on the pane is not started again.
    const auto &shown = mSession.problem();
    // Starts again when nothing is shown, the type differs, or the shown problem is a later one
    // from Another: with problem 2 (seed 1) of a type shown, pressing that type's row starts
    // problem 1 (seed 0) again.
    if (!shown || shown->probeId != probe || shown->seed != 0)
        practise(probe);
}

void PracticeWindow::practise(const QString &probeId)
{
    // Always seed 0, so practising a type from the list or Today opens its problem 1.
    mSession.start(probeId, 0, mApp.services().now());
    showProblem();
}

void PracticeWindow::showProblem()
{
    const auto &problem = mSession.problem();
    AnswerField->clear();
    ReadAsLabel->clear();
    FeedbackLabel->clear();
    SolutionField->clear();
    controls::hide(SolutionField);
    // Answering needs canJudge, not just a problem: a problem with no answer to compare is shown
    // with Another, but with the answer field and Check off.
    const bool ready = problem.has_value();
    const bool judged = mSession.canJudge();
    AnswerField->setEnabled(judged);
    CheckButton->setEnabled(judged);
    // The && keeps problem from being read when the session has none.
    ShowSolutionButton->setEnabled(ready && !problem->steps.isEmpty());
    AnotherButton->setEnabled(ready);
    if (!ready) {
        ProblemLabel->setText(QStringLiteral("This problem cannot be made here."));
        ProblemField->clear();
        LevelLabel->clear();
        return;
    }
    ProblemLabel->setText(
        QStringLiteral("%1, problem %2").arg(problem->probeId).arg(qint64(problem->seed) + 1));
    ProblemField->setPlainText(problem->text);
    if (!judged)
        FeedbackLabel->setText(QStringLiteral(
            "This problem has no answer to compare with: answers to it cannot be judged here."));
    // Read after the problem is set, since the level belongs to the subject of the problem now
    // shown.
    showLevel();
    // Focus goes to the answer only when it can be typed in.
    if (judged)
        AnswerField->setFocus();
}

void PracticeWindow::showLevel()
{
    const auto &problem = mSession.problem();
    // The label is cleared when there is no problem or its type belongs to no subject.
    const QString subject = problem ? subjects::subjectOfProbe(problem->probeId) : QString();
    if (subject.isEmpty()) {
        LevelLabel->clear();
        return;
    }
    // Only the attempts' value is used; an error reading them is told by refreshProgress.
    const levels::SubjectLevel level
        = levels::of(subject, mApp.attempts().attempts(mApp.knownStudent()).value);
    // Reads, for a type of "12. Fractions", as "Fractions: " then the level's name and its reason
    // in brackets.
    LevelLabel->setText(
        QStringLiteral("%1: %2 (%3)")
            .arg(today::subjectName(problem->probeId), levels::name(level.level), level.reason));
}

void PracticeWindow::AnswerField_Change()
{
    // Worked out on every change of the answer; an empty reading clears the label rather than
    // showing a bare "Read as: ".
    const QString readAs = mSession.readAs(AnswerField->text());
    ReadAsLabel->setText(readAs.isEmpty() ? QString() : QStringLiteral("Read as: ") + readAs);
}

void PracticeWindow::CheckButton_Action()
{
    const QString student = mApp.student(this);
    // When check gives nothing, the student is only asked to type an answer: nothing is recorded
    // and the lists are not rebuilt.
    const auto checked = mSession.check(AnswerField->text(), mApp.services().now(), student);
    if (!checked) {
        FeedbackLabel->setText(QStringLiteral("Type your answer, then press Check."));
        return;
    }
    // The outcome of recording goes to tell, as the other readings and writings in this file do.
    mApp.tell(this, mApp.attempts().record(checked->attempt));
    FeedbackLabel->setText(feedback(checked->result));
    controls::setTextColor(FeedbackLabel,
        checked->result.verdict == judge::Verdict::Right ? rightColour : wrongColour);
    // The session decides whether the solution opens by itself after a check.
    if (checked->showSolution)
        showSolution();
    // Rebuilt after recording, so the Today and Levels lists and the level line include the
    // attempt just made.
    refreshProgress();
    showLevel();
}

void PracticeWindow::showSolution()
{
    const QString steps = mSession.solution();
    // With no steps the field stays hidden and keeps what it had.
    if (steps.isEmpty())
        return;
    SolutionField->setPlainText(steps);
    controls::show(SolutionField);
}

void PracticeWindow::ShowSolutionButton_Action()
{
    showSolution();
}

void PracticeWindow::AnotherButton_Action()
{
    // On failure the current problem stays on the pane and only the verdict line changes.
    if (!mSession.another(mApp.services().now())) {
        FeedbackLabel->setText(QStringLiteral("No other problem of this type can be made yet."));
        return;
    }
    showProblem();
}

void PracticeWindow::TodayList_Action()
{
    // Reads the current item rather than the signal's item; with none, nothing happens.
    const QTreeWidgetItem *item = TodayList->currentItem();
    // Column 0's UserRole holds the problem type, set in refreshProgress.
    if (item)
        practise(item->data(0, Qt::UserRole).toString());
}

void PracticeWindow::refreshProgress()
{
    // Uses knownStudent, which takes no window, unlike the student(this) of CheckButton_Action.
    const QString student = mApp.knownStudent();
    const Fetched<QList<Attempt>> attempts = mApp.attempts().attempts(student);
    mApp.tell(this, attempts.error);

    LevelsList->clear();
    for (const levels::SubjectLevel &level : levels::all(attempts.value))
        new QTreeWidgetItem(LevelsList, { level.subject, levels::name(level.level), level.reason });

    // The latest diagnoses give the weak problems that today::rows turns into missed rows.
    const diagnosis::Found found = diagnosis::read(mApp.diagnosisFile(), mApp.judge());
    const QDate day = mApp.services().now().date();
    TodayList->clear();
    // The catalogue's types, in its order, are what today::rows falls back to for the mixed rows;
    // only their value is used here.
    const QStringList types = listedTypes(mApp.filePath(App::databaseName)).value;
    for (const TodayRow &row : today::rows(found.weak, attempts.value, types, day)) {
        auto *item = new QTreeWidgetItem(
            TodayList, { row.probeId, subjects::subjectOfProbe(row.probeId), row.why });
        // The type is stored with the row, so TodayList_Action does not depend on the text of the
        // Problem column.
        item->setData(0, Qt::UserRole, row.probeId);
    }
}

void PracticeWindow::QuestionList_DoubleClick()
{
    const auto row = QuestionList->selectedRow();
    // With no selected row the probe is empty, yet the gateway link is still opened.
    const QString probe = row ? QuestionList->row(*row).cells.value(probeIdColumn) : QString();
    DesktopServices &services = mApp.services();
    const QDateTime at = services.now();
    const QString requester = services.firstHardwareAddress();
    controls::hide(SectionField);
    openGatewayLink(services, this, probe, requester, LinkOrigin::Practice, at);
}

void PracticeWindow::InformationButton_Action()
{
    // Opens the help page, or tells the student when it cannot be opened.
    openLinkOrTell(mApp.services(), this, helpPage(QStringLiteral("corvixnbl/nblpractice.html")));
}

void PracticeWindow::Event_Close()
{
    // Closes the catalogue opened by the listing buttons when the window closes.
    mApp.catalogue().close();
}
