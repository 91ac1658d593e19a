#include "MainWindow.h"

#include "Controls.h"
#include "DesktopServices.h"
#include "Links.h"
#include "ListBox.h"
#include "Program.h"
#include "Stores.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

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
    setReturnButton(HelpButton);
    // The close box leaves the list the way "Close" does, not the program.
    setCloseBoxAction([this] { CloseButton_Action(); });
    controlsReady();

    connect(StudentsList, &ListBox::listDoubleClicked, this, &MainWindow::StudentsList_DoubleClick);
    connect(DeleteButton, &QPushButton::clicked, this, &MainWindow::DeleteButton_Action);
    connect(CloseButton, &QPushButton::clicked, this, &MainWindow::CloseButton_Action);
    connect(HelpButton, &QPushButton::clicked, this, &MainWindow::HelpButton_Action);
    connect(ProgressButton, &QPushButton::clicked, this, &MainWindow::ProgressButton_Action);

    Event_Open();
}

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

// Nothing of its own: the shared connection stays open for the review.
void MainWindow::Event_Close() { }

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
    const Fetched<QList<TestRecord>> stored = mProgram.stores().tests.listed();
    if (stored.value.isEmpty() && stored.failed())
        return stored.error;
    const QHash<qint64, results::Score> scores
        = scoresOf(mProgram.stores(), mProgram.judge(), stored.value);
    QList<ListBox::Row> rows;
    rows.reserve(stored.value.size());
    for (const TestRecord &r : stored.value) {
        const auto score = scores.constFind(r.id);
        rows.append({ r.id,
            { QString::number(r.id), r.code, r.ending, r.timeAllowed, r.section, r.testDate,
                score == scores.cend() ? QString() : score->text() } });
    }
    // The newest test first.
    std::reverse(rows.begin(), rows.end());
    StudentsList->setRows(std::move(rows));
    return listProblem(stored, QStringLiteral("test"), QStringLiteral("tests"));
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
