#include "../review/ReviewTesting.h"
#include "App.h"
#include "Database.h"
#include "Links.h"
#include "RecordingServices.h"
#include "TestProgram.h"
#include "list/MainWindow.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>

namespace {
const QString students = QStringLiteral("SELECT ID FROM Students ORDER BY ID");
const QString keptScores = QStringLiteral("SELECT count(*) FROM StudentScores");

// The rows of the list whose score (column 6) is not judged yet.
int unjudged(QWidget *window)
{
    return pendingCells(window, 6);
}
} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void controlsInCreationOrder();
    void opensAndListsTheStoredTests();
    void emptyStudentsTable();
    void missingDatabase();
    void thousandsOfTests();
    void damagedTableListsWhatItRead();
    void doubleClickHandsTheRecordToTheReview();
    void doubleClickBelowTheRows();
    void deleteAnsweredNo();
    void deleteWithNoRowSelected();
    void deleteSelectedRow();
    void deleteWithDatabaseMissing();
    void deleteWithDatabaseLocked();
    void showDataNeedsTheOpeningConnection();
    void helpPage();
    void closedWindow();
    void scoresComeInWhileTheWindowAnswers();
    void closedMidwayKeepsWhatWasJudged();
    void newBankScoredAsTheReviewScoresIt();
    void sortsByAClickOnAHeading_data();
    void sortsByAClickOnAHeading();
    void sortedWhileScoresComeIn();
    void statusClearOfTheButtons();

private:
    MainWindow *openList();
    std::unique_ptr<TestProgram<App>> mProgram;
    ProgramFolder *mFolder = nullptr;
    RecordingServices *mServices = nullptr;
    App *mApp = nullptr;
    QString mFirst, mSecond;
};

void MainWindowTest::init()
{
    mProgram = std::make_unique<TestProgram<App>>();
    mFolder = &mProgram->folder;
    mServices = &mProgram->services;
    mApp = &mProgram->app;
    mFolder->exec(QStringLiteral("DELETE FROM Students"));
    StoredTest first;
    first.questions = QStringLiteral("Q01Q02");
    first.choices = QStringLiteral("1/2T5T");
    first.answers = QStringLiteral("3/4T13/20T");
    first.times = QStringLiteral("29:41T28:07T");
    first.flags = QStringLiteral("Q02");
    mFirst = storeTest(*mFolder, first);
    StoredTest second;
    second.code = QStringLiteral("A");
    second.ending = QStringLiteral("exited early");
    second.timeAllowed = QStringLiteral("not relevant");
    second.section = QStringLiteral("Absolute Value");
    second.date = QStringLiteral("2026-03-15 10:00:00");
    mSecond = storeTest(*mFolder, second);
}

void MainWindowTest::cleanup()
{
    closeAllWindows();
    mProgram.reset();
}

MainWindow *MainWindowTest::openList()
{
    auto *window = new MainWindow(*mApp);
    flow::showModal(window);
    return window;
}

void MainWindowTest::controlsInCreationOrder()
{
    MainWindow window(*mApp);
    const QList<std::pair<QString, QRect>> expected { { "StudentsList", { 0, 33, 796, 329 } },
        { "DeleteButton", { 675, 8, 112, 20 } }, { "CreateStatusLabel", { 10, 9, 486, 18 } },
        { "CloseButton", { 500, 1, 71, 34 } }, { "HelpButton", { 575, 8, 80, 20 } },
        { "Label1", { 269, 367, 246, 20 } },
        // Beside the described controls, at the free right end of the bottom bar.
        { "ProgressButton", { 706, 364, 86, 22 } },
        // How far the scoring of a long list is, at the free left end.
        { "ScoringLabel", { 10, 367, 250, 18 } } };
    QCOMPARE(controlLayout(&window), expected);
    QCOMPARE(window.minimumSize(), QSize(796, 387));
    QCOMPARE(window.maximumSize(), QSize(796, 387));
    for (const Qt::WindowType box :
        { Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint })
        QVERIFY(window.windowFlags().testFlag(box));
}

void MainWindowTest::opensAndListsTheStoredTests()
{
    MainWindow *window = openList();
    QCOMPARE(window->windowTitle(), QStringLiteral("Students (CvonlineDB.sqlite)"));
    QCOMPARE(control<QLabel>(window, "CreateStatusLabel")->text(), QStringLiteral("OK."));
    // Each test's score after the described columns: out of every question of
    // its section (15 in Fractions, 14 in Absolute Value).
    // The newest test first.
    QCOMPARE(listRows(window, 7),
        (QStringList { mSecond
                + "|A|exited early|not relevant|Absolute Value (before sign-in was "
                  "recorded)|2026-03-15 10:00:00|0/14",
            mFirst
                + "|F|Used full Time|1800|Fractions (before sign-in was recorded)|2026-03-14 "
                  "09:26:53|0/15" }));
    auto *list = listOf(window);
    QStringList headings;
    for (int c = 0; c < list->model()->columnCount(); ++c)
        headings << list->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headings,
        (QStringList {
            "ID", "s", "status", "TimeAllowed (in seconds)", "section", "testdate", "Score" }));
    QCOMPARE(list->model()->index(1, 0).data(Qt::UserRole).toLongLong(), mFirst.toLongLong());
    QVERIFY(mServices->messages.isEmpty());

    // The given widths, also for the narrow "s" column; the sixth takes the
    // rest but for the score's.
    auto *view = qobject_cast<QTreeView *>(list);
    QVERIFY(view);
    QList<int> widths;
    for (int c = 0; c < 7; ++c)
        widths << view->columnWidth(c);
    QCOMPARE(widths.mid(0, 5), (QList<int> { 30, 20, 100, 150, 200 }));
    QCOMPARE(widths.at(5), view->viewport()->width() - 500 - 60);
    QCOMPARE(widths.at(6), 60);
}

void MainWindowTest::emptyStudentsTable()
{
    mFolder->exec(QStringLiteral("DELETE FROM Students"));
    MainWindow *window = openList();
    QCOMPARE(window->windowTitle(), QStringLiteral("Students (CvonlineDB.sqlite)"));
    QCOMPARE(control<QLabel>(window, "CreateStatusLabel")->text(), QStringLiteral("OK."));
    QCOMPARE(listOf(window)->model()->rowCount(), 0);
}

void MainWindowTest::missingDatabase()
{
    const QString file = mApp->filePath(App::databaseName);
    QVERIFY(QFile::remove(file));
    MainWindow *window = openList();
    QCOMPARE(window->windowTitle(), QStringLiteral("List of Diagnostics"));
    auto *status = control<QLabel>(window, "CreateStatusLabel");
    QVERIFY(
        tellsProblem(status->text(), QStringLiteral("Error: unable to open database file"), file));
    // The whole problem, also what the label is too narrow to show.
    QCOMPARE(status->toolTip(), status->text());
    QCOMPARE(listOf(window)->model()->rowCount(), 0);
    QVERIFY(!window->IsConnected());
    QVERIFY(mServices->messages.isEmpty());
}

void MainWindowTest::thousandsOfTests()
{
    {
        auto db = mFolder->open();
        Database::Transaction transaction(*db);
        for (int i = 0; i < 5000; ++i)
            db->execute(QStringLiteral("INSERT INTO Students (Fname, PRQuestion) VALUES ('F', ?)"),
                { QStringLiteral("Q01") });
        QVERIFY(transaction.commit());
    }
    MainWindow *window = openList();
    QCOMPARE(listOf(window)->model()->rowCount(), 5002);
    doubleClickRow(window, 0);
    QCOMPARE(visibleWindows(), QStringList { "SummaryWindow" });
}

// A damaged page part way through the stored tests: the tests read before it
// are listed, and the status says the list is incomplete, never "OK.".
void MainWindowTest::damagedTableListsWhatItRead()
{
    for (int k = 1; k <= 61; ++k)
        mFolder->exec(QStringLiteral("INSERT INTO Students (Fname, PRChoice) VALUES ('F', ?)"),
            { QString(1500, QLatin1Char('a' + k % 26)) });
    QVERIFY(mFolder->damageTable(QStringLiteral("Students")));

    MainWindow *window = openList();
    const qsizetype listed = listOf(window)->model()->rowCount();
    QVERIFY2(listed > 2 && listed < 63, qPrintable(QString::number(listed)));
    QVERIFY(tellsProblem(control<QLabel>(window, "CreateStatusLabel")->text(),
        QStringLiteral("Error: database disk image is malformed (the list is incomplete: %1 tests "
                       "shown)")
            .arg(listed),
        mApp->filePath(App::databaseName)));

    // Listing again says so too, once.
    QVERIFY(QMetaObject::invokeMethod(window, "ShowData"));
    QVERIFY(QMetaObject::invokeMethod(window, "ShowData"));
    QCOMPARE(mServices->messages.size(), 1);
    QVERIFY(mServices->messages.at(0).startsWith(
        QStringLiteral("DB Error: database disk image is malformed (the list is incomplete")));
}

void MainWindowTest::doubleClickHandsTheRecordToTheReview()
{
    MainWindow *window = openList();
    const Database *shared = &mApp->db();
    doubleClickRow(window, 1);
    QCOMPARE(visibleWindows(), QStringList { "SummaryWindow" });
    QVERIFY(!window->isVisible());

    QWidget *review = visibleWindow("SummaryWindow");
    QVERIFY(review);
    const auto field = [review](const char *name) {
        if (auto *line = review->findChild<QLineEdit *>(name))
            return line->text();
        return review->findChild<QTextEdit *>(name)->toPlainText();
    };
    QCOMPARE(field("FnameField"), QStringLiteral("F"));
    QCOMPARE(field("LnameField"), QStringLiteral("Used full Time"));
    QCOMPARE(field("sectionField"), QStringLiteral("Fractions"));
    QCOMPARE(field("QAnsweredField"), QStringLiteral("Q01Q02"));
    QCOMPARE(field("choicesField"), QStringLiteral("1/2T5T"));
    QCOMPARE(field("answersField"), QStringLiteral("3/4T13/20T"));
    QCOMPARE(field("timeField"), QStringLiteral("29:41T28:07T"));
    QCOMPARE(field("flaggedField"), QStringLiteral("Q02"));
    // No delete confirmed: the review keeps the shared connection.
    QCOMPARE(&mApp->db(), shared);
    QCOMPARE(mFolder->rows("SELECT QNumber, Time, Flag FROM SqlReports ORDER BY ID"),
        (QList<QStringList> { { "Q01", "19", "" }, { "Q02", "94", "f" } }));
}

void MainWindowTest::doubleClickBelowTheRows()
{
    MainWindow *window = openList();
    auto *list = listOf(window);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
        list->visualRect(list->model()->index(0, 0)).center());
    QCOMPARE(list->selectionModel()->selectedRows().size(), 1);
    // A press below the rows selects none, so the double-click opens nothing.
    doubleClickBelowRows(window);
    QVERIFY(list->selectionModel()->selectedRows().isEmpty());
    QCOMPARE(visibleWindows(), QStringList { "MainWindow" });
    QVERIFY(mServices->messages.isEmpty());
}

void MainWindowTest::deleteAnsweredNo()
{
    MainWindow *window = openList();
    listOf(window)->setCurrentIndex(listOf(window)->model()->index(0, 0));
    const Database *shared = &mApp->db();
    mServices->answers = { false };
    QVERIFY(click(window, "DeleteButton"));
    QCOMPARE(mServices->questions, QStringList { "Are you sure you want to delete this record?" });
    QCOMPARE(mFolder->rows(students), (QList<QStringList> { { mFirst }, { mSecond } }));
    QCOMPARE(listOf(window)->model()->rowCount(), 2);
    QCOMPARE(&mApp->db(), shared);
    // dbFile stays none: the review uses the shared connection as it is.
    doubleClickRow(window, 0);
    QCOMPARE(&mApp->db(), shared);
}

void MainWindowTest::deleteWithNoRowSelected()
{
    MainWindow *window = openList();
    const Database *opening = &mApp->db();
    QVERIFY(click(window, "DeleteButton"));
    QCOMPARE(mFolder->rows(students), (QList<QStringList> { { mFirst }, { mSecond } }));
    // Nothing to delete: the student is told what to do, not asked.
    QCOMPARE(mServices->messages, QStringList { "Choose a test in the list first." });
    QVERIFY(mServices->questions.isEmpty());
    QCOMPARE(&mApp->db(), opening);
    // A press below the rows chooses none either.
    doubleClickBelowRows(window);
    mServices->clear();
    QVERIFY(click(window, "DeleteButton"));
    QCOMPARE(mServices->messages, QStringList { "Choose a test in the list first." });
}

void MainWindowTest::deleteSelectedRow()
{
    mFolder->exec("UPDATE Students SET PRQuestion = 'Q05', PRTime = '10:00T', PRChoice = '7T', "
                  "PRAnswer = '8T', flagged = 'Q05' WHERE ID = ?",
        { mSecond });
    MainWindow *window = openList();
    // The older test, below the newer one.
    listOf(window)->setCurrentIndex(listOf(window)->model()->index(1, 0));
    QVERIFY(click(window, "DeleteButton"));
    QCOMPARE(mFolder->rows(students), (QList<QStringList> { { mSecond } }));
    QCOMPARE(listRows(window, 6),
        QStringList { mSecond
            + "|A|exited early|not relevant|Absolute Value (before sign-in was "
              "recorded)|2026-03-15 10:00:00" });
    // The deleted test's kept score went with it.
    QCOMPARE(
        mFolder->rows("SELECT StudentID FROM StudentScores"), (QList<QStringList> { { mSecond } }));
    QVERIFY(mServices->messages.isEmpty());

    // The refilled list still opens the review of a row with the test's lists.
    doubleClickRow(window, 0);
    QCOMPARE(mFolder->rows("SELECT FName, QNumber, Time, Flag, Answer, Choice FROM SqlReports"),
        (QList<QStringList> { { "A", "Q05", "600", "f", "8", "7" } }));
}

void MainWindowTest::deleteWithDatabaseMissing()
{
    MainWindow *window = openList();
    listOf(window)->setCurrentIndex(listOf(window)->model()->index(0, 0));
    const QString file = mApp->filePath(App::databaseName);
    QFile::rename(file, file + ".away");
    QVERIFY(click(window, "DeleteButton"));
    QVERIFY(!QFile::exists(file));
    QFile::rename(file + ".away", file);
    QCOMPARE(mFolder->rows(students), (QList<QStringList> { { mFirst }, { mSecond } }));
    QVERIFY(mServices->messages.isEmpty());
    QCOMPARE(listOf(window)->model()->rowCount(), 2);
}

void MainWindowTest::deleteWithDatabaseLocked()
{
    MainWindow *window = openList();
    listOf(window)->setCurrentIndex(listOf(window)->model()->index(1, 0));
    auto other = mFolder->open();
    QVERIFY(other->execute(QStringLiteral("BEGIN IMMEDIATE")));
    // Waits briefly for the lock instead of the program's usual two seconds.
    mApp->connection().setBusyTimeout(50);
    QVERIFY(click(window, "DeleteButton"));
    QVERIFY(other->execute(QStringLiteral("ROLLBACK")));
    QCOMPARE(mServices->messages.size(), 1);
    QVERIFY(tellsProblem(mServices->messages.at(0), QStringLiteral("DB Error: database is locked"),
        mApp->filePath(App::databaseName)));
    QCOMPARE(mFolder->rows(students), (QList<QStringList> { { mFirst }, { mSecond } }));
    QCOMPARE(listOf(window)->model()->rowCount(), 2);
}

// Only the connection made when the list opened lets it refill itself: a later
// connection by a delete does not count, and neither does a list whose shared
// connection has gone.
void MainWindowTest::showDataNeedsTheOpeningConnection()
{
    const QString refusal = QStringLiteral("Open the database first, then  load the data.");
    const QString file = mApp->filePath(App::databaseName);
    QVERIFY(QFile::rename(file, file + ".away"));
    MainWindow *unconnected = openList();
    QVERIFY(QFile::rename(file + ".away", file));
    // Another step opens the database again.
    QVERIFY(mApp->reconnect().isEmpty());
    QVERIFY(mApp->db().isConnected());
    QVERIFY(!unconnected->IsConnected());
    unconnected->ShowData();
    QCOMPARE(mServices->messages, QStringList { refusal });
    QCOMPARE(listOf(unconnected)->model()->rowCount(), 0);
    unconnected->closeWindow();

    mServices->messages.clear();
    MainWindow *connected = openList();
    QVERIFY(connected->IsConnected());
    mFolder->exec(QStringLiteral("DELETE FROM Students"));
    mApp->connection().drop();
    QVERIFY(!connected->IsConnected());
    connected->ShowData();
    QCOMPARE(mServices->messages, QStringList { refusal });
    // The list is left as it was.
    QCOMPARE(listOf(connected)->model()->rowCount(), 2);
}

void MainWindowTest::sortsByAClickOnAHeading_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QStringList>("sections"); // the section column, top down
    QTest::newRow("as stored: newest first") << -1 << 0 << QStringList { "B", "C", "A", "F" };
    QTest::newRow("ID, one click") << 0 << 1 << QStringList { "F", "A", "C", "B" };
    QTest::newRow("ID, two clicks") << 0 << 2 << QStringList { "B", "C", "A", "F" };
    // Text without regard to case, numbers by value (10 after 9).
    QTest::newRow("s: text") << 1 << 1 << QStringList { "A", "B", "C", "F" };
    QTest::newRow("testdate") << 5 << 1 << QStringList { "C", "F", "A", "B" };
    QTest::newRow("TimeAllowed: by value") << 3 << 1 << QStringList { "C", "B", "F", "A" };
}

// A click on a column's heading sorts by it; the selection stays on its test.
void MainWindowTest::sortsByAClickOnAHeading()
{
    QFETCH(int, column);
    QFETCH(int, clicks);
    QFETCH(QStringList, sections);
    StoredTest third;
    third.code = QStringLiteral("C");
    third.timeAllowed = QStringLiteral("900");
    third.date = QStringLiteral("2026-03-01 08:00:00");
    storeTest(*mFolder, third);
    StoredTest fourth;
    fourth.code = QStringLiteral("b");
    fourth.timeAllowed = QStringLiteral("1200");
    fourth.date = QStringLiteral("2026-04-01 08:00:00");
    storeTest(*mFolder, fourth);
    MainWindow *window = openList();
    auto *view = qobject_cast<QTreeView *>(listOf(window));
    QVERIFY(view);
    view->setCurrentIndex(view->model()->index(0, 0));
    const QString chosen = view->model()->index(0, 0).data().toString();
    QHeaderView *header = view->header();
    for (int click = 0; click < clicks; ++click) {
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    QStringList seen;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        seen << view->model()->index(row, 1).data().toString().toUpper();
    QCOMPARE(seen, sections);
    // The chosen test is still the one a double-click opens.
    const auto selected = view->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().data().toString(), chosen);
}

// A heading clicked while the scores still come in: each score lands in the
// row of its own test, wherever the sort has put it.
void MainWindowTest::sortedWhileScoresComeIn()
{
    const int each = 400;
    StoredTest four = deliveredTest(*mFolder, "F", 4);
    four.timeAllowed = QStringLiteral("111");
    storeTests(*mFolder, four, each);
    StoredTest nine = deliveredTest(*mFolder, "F", 9);
    nine.timeAllowed = QStringLiteral("999");
    storeTests(*mFolder, nine, each);
    MainWindow *window = openList();
    QVERIFY(unjudged(window) > 0);
    auto *view = qobject_cast<QTreeView *>(listOf(window));
    QVERIFY(view);
    QHeaderView *header = view->header();
    const int allowance = 3;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(allowance) + header->sectionSize(allowance) / 2,
            header->height() / 2));
    QVERIFY(unjudged(window) > 0);
    QTRY_COMPARE_WITH_TIMEOUT(unjudged(window), 0, 120000);
    QHash<QString, QSet<QString>> scoresOf;
    for (const QString &row : listRows(window, 7))
        scoresOf[row.section(QLatin1Char('|'), 3, 3)] << row.section(QLatin1Char('|'), 6, 6);
    QCOMPARE(scoresOf.value(QStringLiteral("111")), QSet<QString> { QStringLiteral("4/15") });
    QCOMPARE(scoresOf.value(QStringLiteral("999")), QSet<QString> { QStringLiteral("9/15") });
}

// The status text ends before the buttons beside it begin.
void MainWindowTest::statusClearOfTheButtons()
{
    MainWindow *window = openList();
    const QRect status = control(window, "CreateStatusLabel")->geometry();
    for (const char *button : { "CloseButton", "HelpButton", "DeleteButton" })
        QVERIFY2(!status.intersects(control(window, button)->geometry()), button);
}

void MainWindowTest::helpPage()
{
    MainWindow *window = openList();
    QVERIFY(click(window, "HelpButton"));
    QCOMPARE(mServices->links, QStringList { ::helpPage("nbldiagnose.html") });
    QCOMPARE(visibleWindows(), QStringList { "MainWindow" });
}

void MainWindowTest::closedWindow()
{
    closeThenRefill(QPointer<MainWindow>(openList()));
    QVERIFY(mServices->messages.isEmpty());
}

// A first listing of thousands of tests: the rows are there at once, the
// scores come in slice by slice while the window keeps painting and answering,
// each kept as it comes, and a listing that takes long says so.
void MainWindowTest::scoresComeInWhileTheWindowAnswers()
{
    const int stored = 3000;
    storeTests(*mFolder, deliveredTest(*mFolder, "F"), stored);
    QElapsedTimer clock;
    clock.start();
    MainWindow *window = openList();
    QCOMPARE(listOf(window)->model()->rowCount(), stored + 2);
    QVERIFY(unjudged(window) > 0);
    // Every score shown is in the file already.
    QCOMPARE(mFolder->value(keptScores).toInt(), stored + 2 - unjudged(window));

    // The event loop turns between slices: a timer set now fires at once,
    // and a click selects a row while tests are still being judged.
    bool fired = false;
    QTimer::singleShot(0, window, [&fired] { fired = true; });
    for (int turn = 0; turn < 2 && !fired; ++turn)
        QCoreApplication::processEvents();
    QVERIFY(fired);
    QAbstractItemView *list = listOf(window);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
        list->visualRect(list->model()->index(2, 0)).center());
    QCOMPARE(list->selectionModel()->selectedRows().value(0).row(), 2);
    const int left = unjudged(window);
    QVERIFY(left > 0);
    QCOMPARE(mFolder->value(keptScores).toInt(), stored + 2 - left);

    // Past a moment, the busy cursor and how far the scoring is.
    while (clock.elapsed() < 500 && unjudged(window) > 0)
        QCoreApplication::processEvents();
    auto *progress = control<QLabel>(window, "ScoringLabel");
    if (unjudged(window) > 0) {
        QCOMPARE(window->cursor().shape(), Qt::BusyCursor);
        QVERIFY(progress->isVisible());
        QVERIFY2(progress->text().endsWith(QStringLiteral(" of %1").arg(stored + 2)),
            qPrintable(progress->text()));
    }
    QTRY_COMPARE_WITH_TIMEOUT(unjudged(window), 0, 120000);
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!progress->isVisible());
    QCOMPARE(listRows(window, 7)
                 .filter(QStringLiteral(
                     "|Fractions (before sign-in was recorded)|2026-03-14 09:26:53|15/15"))
                 .size(),
        stored);
    QCOMPARE(list->selectionModel()->selectedRows().value(0).row(), 2);
    QCOMPARE(mFolder->value(keptScores).toInt(), stored + 2);
    QVERIFY(mServices->messages.isEmpty());
}

// Closed part way, as the window manager closes it: what was judged is kept,
// nothing more is judged, and the next listing judges only the rest.
void MainWindowTest::closedMidwayKeepsWhatWasJudged()
{
    const int stored = 3000;
    storeTests(*mFolder, deliveredTest(*mFolder, "F", 4), stored);
    QPointer<MainWindow> window = openList();
    QCoreApplication::processEvents();
    QVERIFY(unjudged(window) > 0);
    window->close();
    settle();
    QVERIFY(!window || !window->isVisible());
    const int kept = mFolder->value(keptScores).toInt();
    QVERIFY2(kept > 0 && kept < stored + 2, qPrintable(QString::number(kept)));
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    QCOMPARE(mFolder->value(keptScores).toInt(), kept);

    MainWindow *again = openList();
    QVERIFY(stored + 2 - unjudged(again) >= kept);
    QTRY_COMPARE_WITH_TIMEOUT(unjudged(again), 0, 120000);
    QCOMPARE(listRows(again, 7).filter(QStringLiteral("|4/15")).size(), stored);
    QCOMPARE(mFolder->value(keptScores).toInt(), stored + 2);
}

// A newer bank with a sixteenth question in a section: the kept "0/15" is
// judged anew, and the list shows the score the review shows.
void MainWindowTest::newBankScoredAsTheReviewScoresIt()
{
    // The Fractions test is the older of the two: the list shows it second.
    const int fractions = 1;
    MainWindow *window = openList();
    QCOMPARE(
        listRows(window, 7).value(fractions).section(QLatin1Char('|'), 6), QStringLiteral("0/15"));
    window->close();
    settle();
    addQuestion(*mFolder, "F", "Q16");
    mFolder->exec("PRAGMA user_version = 424242");

    window = openList();
    QTRY_COMPARE(unjudged(window), 0);
    QCOMPARE(
        listRows(window, 7).value(fractions).section(QLatin1Char('|'), 6), QStringLiteral("0/16"));
    doubleClickRow(window, fractions);
    QWidget *review = visibleWindow("SummaryWindow");
    QVERIFY(review);
    const QString statement = control<QLabel>(review, "ResultLabel")->text();
    QVERIFY2(statement.startsWith(QStringLiteral("0 of 16 right")), qPrintable(statement));
}

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
