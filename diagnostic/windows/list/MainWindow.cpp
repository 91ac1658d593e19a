#include "MainWindow.h"

#include "Controls.h"
#include "DesktopServices.h"
#include "Links.h"
#include "ListBox.h"
#include "Program.h"
#include "Stores.h"
#include "Student.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// The Score column.
constexpr int scoreColumn = 6;
// While the list is built, at least a short list's worth of tests is judged.
constexpr qsizetype firstSliceTests = 16;

} // namespace

#include <algorithm>

MainWindow::MainWindow(Program &program)
    : mProgram(program)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("List of Diagnostics"));
    setTitleBarBoxes(true, true, true);
    setFixedWindowSize(796, 387);

    StudentsList = new ListBox(this, "StudentsList",
        { QStringLiteral("ID"), QStringLiteral("s"), QStringLiteral("status"),
            QStringLiteral("TimeAllowed (in seconds)"), QStringLiteral("section"),
            QStringLiteral("testdate"), QStringLiteral("Score") },
        { 30, 20, 100, 150, 200, ListBox::rest, 60 }, { 0, 33, 796, 329 });
    StudentsList->sortOnHeadingClick();
    DeleteButton = controls::button(
        this, "DeleteButton", QStringLiteral("Delete Record"), { 675, 8, 112, 20 });
    CreateStatusLabel
        = controls::label(this, "CreateStatusLabel", QStringLiteral("n/a"), { 10, 9, 486, 18 });
    CloseButton
        = controls::button(this, "CloseButton", QStringLiteral("Close"), { 500, 1, 71, 34 });
    HelpButton = controls::button(this, "HelpButton", QStringLiteral("Help"), { 575, 8, 80, 20 });
    HelpButton->setDefault(true);
    Label1 = controls::label(this, "Label1", controls::copyrightLine(), { 269, 367, 246, 20 });
    // The top bar has no gap wide enough for a button; the bottom bar's right
    // end is free.
    ProgressButton = controls::button(
        this, "ProgressButton", QStringLiteral("Progress"), { 706, 364, 86, 22 });
    // How far the judging of a long list is; shown only while it takes long.
    ScoringLabel = controls::label(this, "ScoringLabel", QString(), { 10, 367, 250, 18 });
    ScoringLabel->hide();
    setReturnButton(HelpButton);
    // The close box leaves the list the way "Close" does, not the program.
    setCloseBoxAction([this] { CloseButton_Action(); });
    controlsReady();

    connect(StudentsList, &ListBox::listDoubleClicked, this, &MainWindow::StudentsList_DoubleClick);
    connect(DeleteButton, &QPushButton::clicked, this, &MainWindow::DeleteButton_Action);
    connect(CloseButton, &QPushButton::clicked, this, &MainWindow::CloseButton_Action);
    connect(HelpButton, &QPushButton::clicked, this, &MainWindow::HelpButton_Action);
    connect(ProgressButton, &QPushButton::clicked, this, &MainWindow::ProgressButton_Action);

    // A zero timer: the next slice runs as soon as the window has painted and
    // handled what the student did.
    mScoringTimer = new QTimer(this);
    mScoringTimer->setInterval(0);
    connect(mScoringTimer, &QTimer::timeout, this, &MainWindow::scoreSlice);

    Event_Open();
}

MainWindow::~MainWindow() = default;

void MainWindow::Event_Open()
{
    const QString openError = mProgram.reconnect();
    mIsConnected = openError.isEmpty();
    if (!mIsConnected) {
        controls::setStatus(CreateStatusLabel, QStringLiteral("Error: ") + openError);
        return;
    }
    setWindowTitle(QStringLiteral("Students (") + mProgram.databaseFileName() + QLatin1Char(')'));
    // A reading that fails part way is an error like one that fails at once:
    // the rows read before are listed, and the status says so.
    const QString error = fillList();
    controls::setStatus(CreateStatusLabel,
        error.isEmpty() ? QStringLiteral("OK.") : QStringLiteral("Error: ") + error);
}

// The shared connection stays open for the review; what was judged is kept.
void MainWindow::Event_Close()
{
    if (mScoring)
        mScoring->keep();
    stopScoring();
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier
        && CloseButton->isVisible() && CloseButton->isEnabled()) {
        CloseButton->click();
        return;
    }
    Window::keyPressEvent(event);
}

bool MainWindow::IsConnected()
{
    if (!mProgram.holdsConnection())
        mIsConnected = false;
    return mIsConnected;
}

void MainWindow::ShowData()
{
    // Also called once a review has gone, when this window is closed already.
    if (isClosed())
        return;
    if (!IsConnected()) {
        mProgram.services().message(
            this, QStringLiteral("Open the database first, then  load the data."));
        return;
    }
    StudentsList->clearRows();
    mProgram.tell(this, fillList(), QStringLiteral("DB Error: "));
}

QString MainWindow::fillList()
{
    stopScoring();
    const Fetched<QList<TestRecord>> stored = mProgram.stores().tests.listed();
    if (stored.value.isEmpty() && stored.failed())
        return stored.error;
    mScoring = std::make_unique<Scoring>(mProgram.stores(), mProgram.judge(), stored.value);
    const QHash<qint64, results::Score> &scores = mScoring->scores();
    QList<ListBox::Row> rows;
    rows.reserve(stored.value.size());
    for (const TestRecord &r : stored.value) {
        const auto score = scores.constFind(r.id);
        rows.append({ r.id,
            { QString::number(r.id), r.code, r.ending, r.timeAllowed,
                student::marked(r.section, r.student), r.testDate,
                score == scores.cend() ? ListBox::pending : score->text() } });
    }
    // The newest test first.
    std::reverse(rows.begin(), rows.end());
    StudentsList->setRows(std::move(rows));

    mScoringClock.start();
    mScoring->judge(slices::first, firstSliceTests);
    showScores(mScoring->keep());
    if (!mScoring->done())
        mScoringTimer->start();
    else
        stopScoring();
    return listProblem(stored, QStringLiteral("test"), QStringLiteral("tests"));
}

void MainWindow::scoreSlice()
{
    if (isClosed() || !mScoring) {
        stopScoring();
        return;
    }
    // A score is shown once it is kept: what the list shows, a program
    // ended now keeps.
    if (mScoring->hasUnkept())
        showScores(mScoring->keep());
    else
        mScoring->judge(slices::next);
    if (mScoring->done())
        stopScoring();
}

void MainWindow::showScores(const QList<qint64> &ids)
{
    QList<std::pair<qsizetype, ListBox::Row>> rows;
    rows.reserve(ids.size());
    const QHash<qint64, results::Score> &scores = mScoring->scores();
    for (const qint64 id : ids) {
        if (const std::optional<qsizetype> index = StudentsList->placeOf(id)) {
            ListBox::Row row = StudentsList->row(*index);
            row.cells[scoreColumn] = scores.value(id).text();
            rows.append({ *index, std::move(row) });
        }
    }
    StudentsList->replaceRows(rows);
    if (!mScoring->done() && mScoringClock.elapsed() > slices::busyAfterMs) {
        setCursor(Qt::BusyCursor);
        ScoringLabel->setText(QStringLiteral("Scoring tests: %1 of %2")
                                  .arg(mScoring->total() - mScoring->left())
                                  .arg(mScoring->total()));
        ScoringLabel->show();
    }
}

void MainWindow::stopScoring()
{
    mScoringTimer->stop();
    mScoring.reset();
    ScoringLabel->hide();
    unsetCursor();
}

void MainWindow::StudentsList_DoubleClick()
{
    const auto selected = StudentsList->selectedRow();
    if (!selected)
        return;
    // The list holds what it shows; the test's lists are read when it is
    // reviewed, so a list of thousands of tests stays small.
    const Fetched<std::optional<TestRecord>> stored
        = mProgram.stores().tests.record(StudentsList->row(*selected).tag);
    if (!stored.value) {
        mProgram.tell(this, stored.error, QStringLiteral("DB Error: "));
        return;
    }
    mProgram.moves().openReview(this, *stored.value, dbFile);
}

void MainWindow::DeleteButton_Action()
{
    DesktopServices &services = mProgram.services();
    if (!StudentsList->selectedRow()) {
        services.message(this, QStringLiteral("Choose a test in the list first."));
        return;
    }
    if (!services.askYesNo(this, QStringLiteral("Are you sure you want to delete this record?")))
        return;
    dbFile = mProgram.databasePath();
    if (!mProgram.databaseExists())
        return;
    if (!mProgram.reconnect().isEmpty())
        return;
    const auto selected = StudentsList->selectedRow();
    if (!selected)
        return;
    const QString error = mProgram.stores().tests.remove(StudentsList->row(*selected).tag);
    if (!error.isEmpty())
        services.message(this, QStringLiteral("DB Error: ") + error);
    else
        ShowData();
}

void MainWindow::CloseButton_Action()
{
    mProgram.moves().listClosed(this);
}

void MainWindow::HelpButton_Action()
{
    openLinkOrTell(mProgram.services(), this, helpPage(QStringLiteral("nbldiagnose.html")));
}

void MainWindow::ProgressButton_Action()
{
    mProgram.moves().openProgress(this);
}
