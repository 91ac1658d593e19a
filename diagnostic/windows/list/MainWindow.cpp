#include "MainWindow.h"

#include "App.h"
#include "Controls.h"
#include "DesktopServices.h"
#include "Flow.h"
#include "Links.h"
#include "ListBox.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

MainWindow::MainWindow(App &app)
    : mApp(app)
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
    DeleteButton = controls::button(
        this, "DeleteButton", QStringLiteral("Delete Record"), { 675, 8, 112, 20 });
    CreateStatusLabel
        = controls::label(this, "CreateStatusLabel", QStringLiteral("n/a"), { 10, 9, 492, 18 });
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
    Store &store = mApp.store();
    const QString openError = store.open();
    mIsConnected = openError.isEmpty();
    if (!mIsConnected) {
        controls::setStatus(CreateStatusLabel, QStringLiteral("Error: ") + openError);
        return;
    }
    setWindowTitle(QStringLiteral("Students (") + store.fileName() + QLatin1Char(')'));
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
    if (!mApp.store().connection().isHeld())
        mIsConnected = false;
    return mIsConnected;
}

void MainWindow::ShowData()
{
    // Also called once a review has gone, when this window is closed already.
    if (isClosed())
        return;
    if (!IsConnected()) {
        mApp.services().message(
            this, QStringLiteral("Open the database first, then  load the data."));
        return;
    }
    StudentsList->clearRows();
    mApp.tell(this, fillList(), QStringLiteral("DB Error: "));
}

QString MainWindow::fillList()
{
    const Fetched<QList<TestRecord>> stored = mApp.store().testRecords();
    if (stored.value.isEmpty() && stored.failed())
        return stored.error;
    const QHash<qint64, results::Score> scores = mApp.store().scores(stored.value);
    QList<ListBox::Row> rows;
    rows.reserve(stored.value.size());
    for (const TestRecord &r : stored.value) {
        const auto score = scores.constFind(r.id);
        rows.append({ r.id,
            { QString::number(r.id), r.code, r.ending, r.timeAllowed, r.section, r.testDate,
                score == scores.cend() ? QString() : score->text() } });
    }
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
        = mApp.store().testRecord(StudentsList->row(*selected).tag);
    if (!stored.value) {
        mApp.tell(this, stored.error, QStringLiteral("DB Error: "));
        return;
    }
    mApp.flow().openReview(this, *stored.value, dbFile);
}

void MainWindow::DeleteButton_Action()
{
    DesktopServices &services = mApp.services();
    if (!services.askYesNo(this, QStringLiteral("Are you sure you want to delete this record?")))
        return;
    Store &store = mApp.store();
    dbFile = store.filePath();
    if (!store.databaseExists())
        return;
    if (!store.open().isEmpty())
        return;
    const auto selected = StudentsList->selectedRow();
    if (!selected)
        return;
    const QString error = store.deleteTestRecord(StudentsList->row(*selected).tag);
    if (!error.isEmpty())
        services.message(this, QStringLiteral("DB Error: ") + error);
    else
        ShowData();
}

void MainWindow::CloseButton_Action()
{
    mApp.flow().listClosed(this);
}

void MainWindow::HelpButton_Action()
{
    mApp.services().openLink(helpPage(QStringLiteral("nbldiagnose.html")));
}

void MainWindow::ProgressButton_Action()
{
    mApp.flow().openProgress(this);
}
