#include "PracticeWindow.h"

#include "App.h"
#include "Controls.h"
#include "DesktopServices.h"
#include "ListBox.h"
#include "Subjects.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
namespace {
// The list's cells: ID, Question, Dificulty, ProbeID.
constexpr int questionColumn = 1;
constexpr int probeIdColumn = 3;
} // namespace

PracticeWindow::PracticeWindow(App &app)
    : mApp(app)
{
    setObjectName(QStringLiteral("PracticeWindow"));
    setWindowTitle(QStringLiteral("List of Questions"));
    setTitleBarBoxes(true, false, true);
    setWindowFlag(Qt::WindowFullscreenButtonHint);
    resize(796, 399);
    setMinimumSize(64, 64);

    OpenDBButton = controls::button(this, "OpenDBButton", "Open DataBase", { 122, 55, 136, 22 });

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
    Section->addItem(QStringLiteral("Select Subject"));
    Section_Open();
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
    controlsReady();

    // A double-click anywhere in the list, also below the rows, and Return on it.
    connect(
        QuestionList, &ListBox::listDoubleClicked, this, &PracticeWindow::QuestionList_DoubleClick);
    // Moving the selection with the keyboard shows the question as a press does.
    connect(QuestionList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (const auto row = QuestionList->selectedRow())
            showQuestion(*row);
    });
    connect(Section, &QComboBox::activated, this, &PracticeWindow::Section_Change);
    connect(OpenDBButton, &QPushButton::clicked, this, &PracticeWindow::OpenDBButton_Action);
    connect(SelectAllButton, &QPushButton::clicked, this, &PracticeWindow::SelectAllButton_Action);
    connect(
        InformationButton, &QPushButton::clicked, this, &PracticeWindow::InformationButton_Action);
}

void PracticeWindow::Section_Open()
{
    Section->addItems(subjects::popupRows());
    Section->setCurrentIndex(0);
}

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

void PracticeWindow::openPracticeDatabase(const QString &titlePrefix)
{
    Catalogue &catalogue = mApp.catalogue();
    const QString error = catalogue.open();
    if (!error.isEmpty()) {
        controls::setStatus(CreateStatusLabel, QStringLiteral("Error: ") + error);
        return;
    }
    CreateStatusLabel->setText(QStringLiteral("OK."));
    setWindowTitle(titlePrefix + catalogue.fileName() + QLatin1Char(')'));
}

void PracticeWindow::fillList(const Fetched<QList<Problem>> &problems)
{
    QList<ListBox::Row> rows;
    rows.reserve(problems.value.size());
    for (const Problem &p : problems.value)
        rows.append({ p.id.toLongLong(), { p.id, p.question, p.difficulty, p.probeId } });
    QuestionList->setRows(std::move(rows));
    // A reading that fails (a file without the catalogue's table, a damaged
    // one) is said in the status, never left as "OK." over what was read.
    if (problems.failed())
        controls::setStatus(CreateStatusLabel,
            QStringLiteral("Error: ")
                + listProblem(problems, QStringLiteral("problem"), QStringLiteral("problems")));
}

void PracticeWindow::OpenDBButton_Action()
{
    openPracticeDatabase(QStringLiteral("Practice ("));
    if (SectionField->text().isEmpty()) {
        mApp.services().message(
            this, QStringLiteral("Please select a section first, then press the open button"));
        return;
    }
    QuestionList->clearRows();
    // The statement is fixed; the subject goes in as a value, and only one of
    // the catalogue's own subject texts ever does.
    const QString subject = subjects::subjectFor(SectionField->text());
    if (subject.isEmpty())
        return;
    fillList(mApp.catalogue().problems(subject));
}

void PracticeWindow::SelectAllButton_Action()
{
    openPracticeDatabase(QStringLiteral("Probes ("));
    QuestionList->clearRows();
    fillList(mApp.catalogue().allProblems());
}

bool PracticeWindow::eventFilter(QObject *watched, QEvent *event)
{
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
    if (pressed.isValid())
        showQuestion(pressed.row());
    return false;
}

void PracticeWindow::showQuestion(qsizetype row)
{
    QuestionField->setPlainText(QuestionList->row(row).cells.value(questionColumn));
}

void PracticeWindow::QuestionList_DoubleClick()
{
    const auto row = QuestionList->selectedRow();
    const QString probe = row ? QuestionList->row(*row).cells.value(probeIdColumn) : QString();
    DesktopServices &services = mApp.services();
    const QDateTime at = services.now();
    const QString requester = services.firstHardwareAddress();
    controls::hide(SectionField);
    openGatewayLink(services, this, probe, requester, LinkOrigin::Practice, at);
}

void PracticeWindow::InformationButton_Action()
{
    openLinkOrTell(mApp.services(), this, helpPage(QStringLiteral("corvixnbl/nblpractice.html")));
}

void PracticeWindow::Event_Close()
{
    mApp.catalogue().close();
}
