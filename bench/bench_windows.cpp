// How fast the diagnostic program's windows come up, on a copy of the
// delivered database: the sign-in window, signing in to the home window,
// starting a test, and the list of stored tests with thousands of rows. The
// list of 10 000 tests is measured twice: at its first opening, when every
// test is judged and its score kept, and at later openings, which read the
// kept scores; beside it, SQLite alone reading the same rows, and the memory
// the list takes.
//
// Usage: bench_windows [runs]   (QT_QPA_PLATFORM=offscreen without a display)

#include "App.h"
#include "Database.h"
#include "Measure.h"
#include "RecordLists.h"
#include "RecordingServices.h"
#include "TestProgram.h"
#include "TestSupport.h"
#include "home/InfoWindow.h"
#include "list/MainWindow.h"
#include "login/LogWindow.h"

#include <QApplication>
#include <QComboBox>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>

namespace {

// Median milliseconds of `runs` runs; `prepare` runs untimed before each.
double median(int runs, const std::function<void()> &prepare, const std::function<void()> &run)
{
    return measure::milliseconds(
        runs,
        [&] {
            run();
            QCoreApplication::processEvents();
        },
        prepare, closeAllWindows);
}

// Stores `count` more tests, of every section in turn, each question saved
// once: two answers in three typed as stored, the others wrong, so that the
// judge meets both.
void storeTests(const ProgramFolder &folder, int count)
{
    struct Question
    {
        QString number, answer;
    };
    QHash<QString, QList<Question>> bank;
    for (const QStringList &row : folder.rows("SELECT DName, QNumber, Answer FROM Questions "
                                              "WHERE QNumber GLOB 'Q[0-9]*' ORDER BY QNumber"))
        bank[row[0]] << Question { row[1], row[2] };
    const QStringList codes = bank.keys();

    auto db = folder.open();
    Database::Transaction transaction(*db);
    for (int i = 0; i < count; ++i) {
        const QString code = codes.at(i % codes.size());
        QString questions, choices, answers, times;
        int left = 1500;
        for (const Question &q : bank.value(code)) {
            const bool right = (i + q.number.right(2).toInt()) % 3 != 0;
            questions += q.number;
            choices += recordlists::entry(right ? q.answer : QString::number(i % 97));
            answers += recordlists::entry(q.answer);
            left -= 61;
            times += recordlists::entry(QStringLiteral("%1:%2")
                                            .arg(left / 60, 2, 10, QLatin1Char('0'))
                                            .arg(left % 60, 2, 10, QLatin1Char('0')));
        }
        db->insertRecord("Students",
            { { "Fname", code }, { "Lname", "exited early" }, { "TimeAllowed", "not relevant" },
                { "PRQuestion", questions }, { "PRChoice", choices }, { "PRTime", times },
                { "PRAnswer", answers }, { "section", "" }, { "diagnostic", "" },
                { "flagged", "Q02" }, { "testdate", "2026-03-14 09:26:53" } });
    }
    if (!transaction.commit())
        qFatal("the stored tests were not written: %s", qPrintable(db->errorMessage()));
}

// SQLite alone reading every stored test, every column as text: the floor
// under the list's own reading.
void readStoredTests(const QString &file)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(qPrintable(file), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM Students", -1, &statement, nullptr);
    qint64 bytes = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            bytes += QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(statement, c)),
                sqlite3_column_bytes(statement, c))
                         .size();
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    if (bytes == 0)
        qFatal("no stored tests read");
}

// Heap memory in use, in megabytes: what the windows hold, without the pages
// the allocator keeps from earlier runs.
double heapMegabytes()
{
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 21;

    TestProgram<App> program;
    ProgramFolder &folder = program.folder;
    App &app = program.app;

    const auto nothing = [] {};
    std::printf("median of %d runs, milliseconds\n", runs);

    std::printf("sign-in window shown:              %8.2f\n",
        median(runs, nothing, [&] { (new LogWindow(app))->show(); }));

    LogWindow *login = nullptr;
    std::printf("signing in, home window shown:     %8.2f\n",
        median(
            runs,
            [&] {
                login = new LogWindow(app);
                login->show();
                must(typeInto(login, "EmailField", "ana@example.org"));
            },
            [&] { QMetaObject::invokeMethod(login, "ContinueButton_Action"); }));

    InfoWindow *home = nullptr;
    std::printf("starting a test, test window shown: %7.2f\n",
        median(
            runs,
            [&] {
                home = new InfoWindow(app);
                home->show();
                QMetaObject::invokeMethod(home, "DiagnoseButton_Action");
                home->findChild<QComboBox *>("Section")->setCurrentIndex(1);
            },
            [&] { QMetaObject::invokeMethod(home, "StartDiagnosisButton_Action"); }));

    const auto openList = [&] { app.connection().open(); };
    const auto showList = [&] { (new MainWindow(app))->show(); };
    median(1, openList, showList); // the first list makes the table of kept scores
    for (const int stored : { 100, 5000, 10000 }) {
        storeTests(folder, stored - int(folder.value("SELECT count(*) FROM Students").toInt()));
        // The first opening judges every test and keeps its score; measured
        // with the kept scores dropped before each run.
        const double first = median(
            std::min(runs, 5),
            [&] {
                folder.exec("DELETE FROM StudentScores");
                openList();
            },
            showList);
        const double later = median(runs, openList, showList);
        const double floor = median(
            runs, [] {}, [&] { readStoredTests(folder.file(App::databaseName)); });
        std::printf("list of %5d stored tests shown:   %8.2f  (first opening, every test "
                    "judged: %.2f; SQLite alone reading them: %.2f, ratio %.2f)\n",
            stored, later, first, floor, later / floor);
    }

    // Memory the list of 10 000 takes: heap in use with the list shown,
    // against the same with an empty list.
    const auto heapWithList = [&] {
        openList();
        showList();
        QCoreApplication::processEvents();
        const double heap = heapMegabytes();
        closeAllWindows();
        return heap;
    };
    folder.exec("DELETE FROM Students");
    const double empty = heapWithList();
    storeTests(folder, 10000);
    heapWithList(); // every test judged and its score kept
    const double full = heapWithList();
    std::printf("heap in use, list shown: empty %.1f MB, 10 000 tests %.1f MB (+%.1f MB)\n", empty,
        full, full - empty);
    return 0;
}
