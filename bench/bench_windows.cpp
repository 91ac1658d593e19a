// How fast the diagnostic program's windows come up, on a copy of the
// delivered database: the sign-in window, signing in to the home window,
// starting a test, and the list of stored tests with thousands of rows. The
// list of 10 000 tests is measured twice: at its first opening, when the rows
// are listed and a first slice of the tests judged (the rest are judged
// between paints), and at later openings, which read the kept scores; beside it, SQLite alone
// reading the same rows, and the memory the list takes. Then the longest the windows go without
// painting: during the first listing of 10 000 tests, until every score is in, and when the review
// of a test with 500 hostile answers opens.
//
// Usage: bench_windows [runs]   (QT_QPA_PLATFORM=offscreen without a display)

#include "App.h"
#include "Database.h"
#include "Hostile.h"
#include "ListBox.h"
#include "Measure.h"
#include "RecordLists.h"
#include "RecordingServices.h"
#include "Stores.h"
#include "TestProgram.h"
#include "TestSupport.h"
#include "home/InfoWindow.h"
#include "list/MainWindow.h"
#include "login/LogWindow.h"
#include "review/SummaryWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QTimer>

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

// The gaps between the paints of the program's windows while they work:
// every 5 ms a timer asks each shown window to paint again, as a screen that
// needs it redrawn would, so the longest gap is the longest the event loop
// did not turn (nothing drawn, no key or click answered).
class PaintGaps : public QObject
{
public:
    PaintGaps()
    {
        mAsk.setInterval(5);
        QObject::connect(&mAsk, &QTimer::timeout, [] {
            for (QWidget *window : QApplication::topLevelWidgets())
                if (window->isVisible())
                    window->update();
        });
    }

    struct Gaps
    {
        double opening = 0; // from the start of `open` to the first paint
        double longest = 0; // the longest gap after that
        double total = 0; // until `finished` held
    };
    // The gaps in milliseconds from the start of `open` until `finished` holds.
    Gaps measure(const std::function<void()> &open, const std::function<bool()> &finished)
    {
        qApp->installEventFilter(this);
        mAsk.start();
        mLongest = 0;
        mFirst = 0;
        mPaints = 0;
        mClock.start();
        mLast = 0;
        open();
        QEventLoop loop;
        QTimer check;
        check.setInterval(1);
        QObject::connect(&check, &QTimer::timeout, [&] {
            if (mPaints > 0 && finished())
                loop.quit();
        });
        check.start();
        loop.exec();
        const double total = mClock.nsecsElapsed() / 1e6;
        mAsk.stop();
        qApp->removeEventFilter(this);
        return { mFirst / 1e6, mLongest / 1e6, total };
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow()) {
            const qint64 now = mClock.nsecsElapsed();
            if (mPaints == 0)
                mFirst = now;
            else
                mLongest = std::max(mLongest, now - mLast);
            mLast = now;
            ++mPaints;
        }
        return false;
    }

private:
    QTimer mAsk;
    QElapsedTimer mClock;
    qint64 mLast = 0;
    qint64 mLongest = 0;
    qint64 mFirst = 0;
    int mPaints = 0;
};

// Prints the medians and the worst of the runs' gaps against the target of
// 100 ms: the opening to the first paint, and the longest gap after it.
void reportGaps(const char *what, const QList<PaintGaps::Gaps> &runs)
{
    QList<double> opening, longest, total;
    for (const PaintGaps::Gaps &run : runs) {
        opening << run.opening;
        longest << run.longest;
        total << run.total;
    }
    const double worst = std::max(*std::max_element(opening.cbegin(), opening.cend()),
        *std::max_element(longest.cbegin(), longest.cend()));
    std::printf("%s, %lld runs: first paint after %.1f ms (worst %.1f), then longest gap between "
                "paints %.1f ms (worst %.1f), done after %.0f ms; target 100 ms: %s\n",
        what, qlonglong(runs.size()), measure::median(opening),
        *std::max_element(opening.cbegin(), opening.cend()), measure::median(longest),
        *std::max_element(longest.cbegin(), longest.cend()), measure::median(total),
        worst <= 100 ? "met" : "NOT met");
}

// A stored test of section F with `answers` saved answers, each one of the
// hostile answers in turn, to questions of the section in turn.
TestRecord hostileTest(int answers)
{
    const QStringList typed = hostileAnswers();
    TestRecord r;
    r.code = QStringLiteral("F");
    r.ending = QStringLiteral("Used full Time");
    r.section = QStringLiteral("Fractions");
    for (int k = 0; k < answers; ++k) {
        r.questions += QStringLiteral("Q%1").arg(k % 15 + 1, 2, 10, QLatin1Char('0'));
        r.choices += recordlists::entry(typed.at(k % typed.size()));
        r.answers += recordlists::entry(QStringLiteral("3/4"));
        r.times += recordlists::entry(QStringLiteral("29:00"));
    }
    return r;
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
        // The first opening lists every row and judges a first slice of the
        // tests (the rest come in between paints); measured with the kept
        // scores dropped before each run.
        const double first = median(
            std::min(runs, 5),
            [&] {
                folder.exec("DELETE FROM StudentScores");
                openList();
            },
            showList);
        // Every score kept, as after a first listing left to its end.
        scoresOf(app.stores(), app.judge(), app.stores().tests.listed().value);
        const double later = median(runs, openList, showList);
        const double floor = median(
            runs, [] {}, [&] { readStoredTests(folder.file(App::databaseName)); });
        std::printf("list of %5d stored tests shown:   %8.2f  (first opening, rows and the "
                    "first slice of scores: %.2f; SQLite alone reading them: %.2f, ratio %.2f)\n",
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
    scoresOf(app.stores(), app.judge(), app.stores().tests.listed().value); // every score kept
    heapWithList();
    const double full = heapWithList();
    std::printf("heap in use, list shown: empty %.1f MB, 10 000 tests %.1f MB (+%.1f MB)\n", empty,
        full, full - empty);

    // The first listing of 10 000 tests, every test judged: the longest gap
    // between paints until the last score is in (target: 100 ms).
    PaintGaps gaps;
    MainWindow *list = nullptr;
    const auto lastScoreIn = [&list] {
        const QAbstractItemModel *model
            = list->findChild<QAbstractItemView *>(QStringLiteral("StudentsList"))->model();
        return model->index(model->rowCount() - 1, 6).data().toString() != ListBox::pending;
    };
    QList<PaintGaps::Gaps> listGaps;
    for (int run = 0; run < std::min(runs, 5); ++run) {
        folder.exec("DELETE FROM StudentScores");
        openList();
        listGaps << gaps.measure(
            [&] {
                list = new MainWindow(app);
                list->show();
            },
            lastScoreIn);
        closeAllWindows();
    }
    reportGaps("first listing of 10 000 tests", listGaps);
    // What one small commit costs on this disk meanwhile: the floor under a
    // turn that keeps a slice of scores.
    {
        auto probe = folder.open();
        probe->execute(QStringLiteral("CREATE TABLE IF NOT EXISTS CommitProbe (x)"));
        QList<double> commits;
        for (int i = 0; i < 20; ++i) {
            QElapsedTimer timer;
            timer.start();
            probe->execute(QStringLiteral("INSERT INTO CommitProbe VALUES (?)"), { i });
            commits << timer.nsecsElapsed() / 1e6;
        }
        std::sort(commits.begin(), commits.end());
        std::printf("one commit of one row meanwhile: median %.1f ms, worst %.1f ms of 20\n",
            measure::median(commits), commits.last());
    }

    // The review of a test with 500 hostile answers, from its opening until
    // every answer's mark is in (column 9, "Mark").
    const TestRecord hostile = hostileTest(500);
    QList<PaintGaps::Gaps> reviewGaps;
    for (int run = 0; run < std::min(runs, 3); ++run) {
        SummaryWindow *review = nullptr;
        reviewGaps << gaps.measure(
            [&] {
                review = new SummaryWindow(app);
                review->SetValues(hostile, {});
                review->show();
            },
            [&review] {
                const QAbstractItemModel *model
                    = review->findChild<QAbstractItemView *>(QStringLiteral("StudentsList"))
                          ->model();
                return model->index(model->rowCount() - 1, 9).data().toString() != ListBox::pending;
            });
        closeAllWindows();
    }
    reportGaps("review of 500 hostile answers", reviewGaps);
    return 0;
}
