#include "MainWindow.h"

#include "App.h"
#include "Controls.h"
#include "DesktopServices.h"
#include "Links.h"
#include "home/InfoWindow.h"
#include "list/ListBox.h"
#include "review/SummaryWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {
// Cells of a list row: the six shown, then the five handed to the review.
enum Cell {
    IdCell,
    CodeCell,
    EndingCell,
    TimeAllowedCell,
    SectionCell,
    DateCell,
    QuestionsCell,
    ChoicesCell,
    AnswersCell,
    TimesCell,
    FlagsCell
};
} // namespace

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
            QStringLiteral("testdate") },
        { 30, 20, 100, 150, 200 }, { 0, 33, 796, 329 });
    DeleteButton = controls::button(
        this, "DeleteButton", QStringLiteral("Delete Record"), { 675, 8, 112, 20 });
    CreateStatusLabel
        = controls::label(this, "CreateStatusLabel", QStringLiteral("n/a"), { 10, 9, 492, 18 });
    CloseButton
        = controls::button(this, "CloseButton", QStringLiteral("Close"), { 500, 1, 71, 34 });
    HelpButton = controls::button(this, "HelpButton", QStringLiteral("Help"), { 575, 8, 80, 20 });
    HelpButton->setDefault(true);
    Label1 = controls::label(this, "Label1", controls::copyrightLine(), { 269, 367, 246, 20 });
    setReturnButton(HelpButton);

    connect(StudentsList, &ListBox::listDoubleClicked, this, &MainWindow::StudentsList_DoubleClick);
    connect(DeleteButton, &QPushButton::clicked, this, &MainWindow::DeleteButton_Action);
    connect(CloseButton, &QPushButton::clicked, this, &MainWindow::CloseButton_Action);
    connect(HelpButton, &QPushButton::clicked, this, &MainWindow::HelpButton_Action);

    Event_Open();
}

void MainWindow::Event_Open()
{
    Database &db = mApp.openDatabase();
    mIsConnected = !db.error();
    if (mIsConnected) {
        CreateStatusLabel->setText(QStringLiteral("OK."));
        setWindowTitle(QStringLiteral("Students (") + db.fileName() + QLatin1Char(')'));
    } else {
        CreateStatusLabel->setText(QStringLiteral("Error: ") + db.errorMessage());
    }
    fillList();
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
    if (!mApp.DB)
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
    fillList();
    Database &db = mApp.db();
    if (db.error())
        mApp.services().message(this, QStringLiteral("DB Error: ") + db.errorMessage());
}

void MainWindow::fillList()
{
    auto result = mApp.db().select(QStringLiteral("SELECT * FROM Students"));
    if (!result)
        return;
    QList<ListBox::Row> rows;
    while (result.next()) {
        rows.append({ result.integer(QStringLiteral("ID")),
            { result.text(QStringLiteral("ID")), result.text(QStringLiteral("Fname")),
                result.text(QStringLiteral("Lname")), result.text(QStringLiteral("TimeAllowed")),
                result.text(QStringLiteral("section")), result.text(QStringLiteral("testdate")),
                result.text(QStringLiteral("PRQuestion")), result.text(QStringLiteral("PRChoice")),
                result.text(QStringLiteral("PRAnswer")), result.text(QStringLiteral("PRTime")),
                result.text(QStringLiteral("flagged")) } });
    }
    StudentsList->setRows(std::move(rows));
}

void MainWindow::StudentsList_DoubleClick()
{
    const auto selected = StudentsList->selectedRow();
    if (!selected)
        return;
    const ListBox::Row row = StudentsList->row(*selected);
    const QStringList &cells = row.cells;

    hide();
    auto *review = new SummaryWindow(mApp);
    review->SetValues(row.tag, cells.value(CodeCell), cells.value(EndingCell),
        cells.value(SectionCell), cells.value(QuestionsCell), cells.value(ChoicesCell),
        cells.value(AnswersCell), cells.value(TimesCell), cells.value(FlagsCell), dbFile);
    QPointer<MainWindow> self(this);
    flow::showModal(review, [self] {
        if (!self)
            return;
        self->closeWindow();
        self->ShowData();
    });
}

void MainWindow::DeleteButton_Action()
{
    DesktopServices &services = mApp.services();
    if (!services.askYesNo(this, QStringLiteral("Are you sure you want to delete this record?")))
        return;
    dbFile = mApp.filePath(App::databaseName);
    if (!mApp.databaseExists())
        return;
    Database &db = mApp.openDatabase();
    if (db.error())
        return;
    const auto selected = StudentsList->selectedRow();
    if (!selected)
        return;
    db.execute(QStringLiteral("DELETE FROM Students WHERE ID = ?;"),
        { QString::number(StudentsList->row(*selected).tag) });
    if (db.error())
        services.message(this, QStringLiteral("DB Error: ") + db.errorMessage());
    else
        ShowData();
}

void MainWindow::CloseButton_Action()
{
    auto *home = new InfoWindow(mApp);
    closeWindow();
    flow::showModal(home);
}

void MainWindow::HelpButton_Action()
{
    mApp.services().openLink(helpPage(QStringLiteral("nbldiagnose.html")));
}
