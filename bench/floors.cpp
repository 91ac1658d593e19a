// The floors of Qt and SQLite that the programs are measured against, each
// figure printed beside its floor, their ratio and the target for it:
//
// - start to the first visible window, and resident memory there: both
//   programs and a bare Qt Widgets program (bench_bare_window) started as
//   processes, in turn, median of the runs;
// - signing in to the shown home window: the same four statements in SQLite
//   alone, in one transaction and as four commits;
// - the review of a 70-answer test: its 70-row report rebuild in SQLite alone;
// - the list of 10 000 stored tests: reading them in SQLite alone, and the
//   memory the shown list takes over an empty one (each list in a process of
//   its own).
//
// A started program's first window is seen from outside, with no change to
// the program: Qt's painting log (QT_LOGGING_RULES=qt.widgets.painting=true)
// writes a "Flushing" line when a window's first frame goes to the screen.
// The time from starting the process to that line is taken, and the
// process's resident memory is read at that moment.
//
// Usage: bench_floors <program folder> <bare window program> [runs]
//   (cmake --build build --target bench builds everything and runs it)
// Without a display the offscreen platform is used, for every process alike.

#include "App.h"
#include "Database.h"
#include "Measure.h"
#include "RecordingServices.h"
#include "Report.h"
#include "StoredTests.h"
#include "TestSupport.h"
#include "list/MainWindow.h"
#include "login/LogWindow.h"
#include "review/SummaryWindow.h"

#include <QApplication>
#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QWindow>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

namespace {

constexpr int listedTests = 10000;
constexpr int reviewAnswers = 70;
// How long after its first window the practice program's memory is read
// again: its intro sound has started by then.
constexpr int soundMilliseconds = 3000;

// --- measuring --------------------------------------------------------------

using measure::median;
using measure::residentKilobytes;

// Processes events until the named window is shown and painted: under every
// platform a widget window paints while its first expose event is handled.
QWidget *waitForWindow(const char *name)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        QWidget *window = visibleWindow(name);
        if (window && window->windowHandle() && window->windowHandle()->isExposed())
            return window;
        if (timer.elapsed() > 10000)
            qFatal("the window %s never showed", name);
        QCoreApplication::processEvents();
    }
}

struct Started
{
    double milliseconds = 0;
    long residentKb = 0;
    long laterResidentKb = 0; // `laterMs` after the first window
};

// Starts a program and waits for its first frame on the screen.
std::optional<Started> start(const QString &program, int laterMs = 0)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(
        QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.widgets.painting=true"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QFileInfo(program).absolutePath());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setReadChannel(QProcess::StandardError);

    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    std::optional<Started> started;
    QByteArray log;
    while (!started && process.waitForReadyRead(20000)) {
        log += process.readAllStandardError();
        if (log.contains("qt.widgets.painting: Flushing"))
            started
                = Started { timer.nsecsElapsed() / 1e6, residentKilobytes(process.processId()), 0 };
    }
    if (started && laterMs > 0) {
        // Keep reading, so the program never waits on a full pipe.
        QElapsedTimer later;
        later.start();
        while (later.elapsed() < laterMs) {
            process.waitForReadyRead(int(laterMs - later.elapsed()));
            process.readAllStandardError();
        }
        started->laterResidentKb = residentKilobytes(process.processId());
    }
    process.kill();
    process.waitForFinished();
    if (!started)
        std::fprintf(stderr, "%s showed no window\n", qPrintable(program));
    return started;
}

// A copy of the program folder, so that measuring never touches the
// databases a student has used.
bool copyFolder(const QString &from, const QString &to)
{
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

// --- SQLite alone -----------------------------------------------------------

using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)>;

void check(sqlite3 *db, int rc)
{
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE) {
        std::fprintf(stderr, "SQLite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

Statement prepare(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    check(db, sqlite3_prepare_v2(db, sql, -1, &statement, nullptr));
    return Statement(statement, sqlite3_finalize);
}

void run(sqlite3 *db, const char *sql)
{
    check(db, sqlite3_step(prepare(db, sql).get()));
}

// One connection, as bare as SQLite gives it.
class Connection
{
public:
    explicit Connection(const QString &path)
    {
        check(mDb,
            sqlite3_open_v2(
                QFile::encodeName(path).constData(), &mDb, SQLITE_OPEN_READWRITE, nullptr));
    }
    ~Connection() { sqlite3_close_v2(mDb); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    sqlite3 *get() const { return mDb; }

private:
    sqlite3 *mDb = nullptr;
};

// What signing in writes: the signed-in student, and the home window's
// clearing of the report and of the kept choices.
void signInStatements(sqlite3 *db, bool oneTransaction)
{
    if (oneTransaction)
        run(db, "BEGIN");
    run(db, "DELETE FROM Diagnostics WHERE DiagName = 'Q01';");
    Statement insert = prepare(db, "INSERT INTO Diagnostics (DiagName, Level) VALUES (?, ?)");
    sqlite3_bind_text(insert.get(), 1, "Q01", -1, SQLITE_STATIC);
    sqlite3_bind_text(insert.get(), 2, "ana@example.org", -1, SQLITE_STATIC);
    check(db, sqlite3_step(insert.get()));
    run(db, "DELETE From SqlReports;");
    run(db, "UPDATE Questions SET  SChoice = ''");
    if (oneTransaction)
        run(db, "COMMIT");
}

// The report table rewritten with rows whose texts are ready as UTF-8.
void rebuildReport(sqlite3 *db, const QList<QList<QByteArray>> &rows)
{
    run(db, "BEGIN");
    run(db, "DELETE From SqlReports;");
    Statement insert = prepare(db,
        "INSERT INTO SqlReports (FName, LName, Section, QNumber, Time, Flag, Answer, Choice) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    for (const QList<QByteArray> &row : rows) {
        for (int i = 0; i < row.size(); ++i)
            sqlite3_bind_text(
                insert.get(), i + 1, row.at(i).constData(), int(row.at(i).size()), SQLITE_STATIC);
        check(db, sqlite3_step(insert.get()));
        sqlite3_reset(insert.get());
    }
    run(db, "COMMIT");
}

QList<QList<QByteArray>> reportRows(const report::Record &record)
{
    QList<QList<QByteArray>> rows;
    // The stored tests' countdown starts at 30 minutes.
    for (const report::Row &row : report::rows(record, 1800)) {
        rows.append({ record.code.toUtf8(), record.ending.toUtf8(), record.section.toUtf8(),
            row.questionNumber.toUtf8(), QByteArray::number(row.seconds.value_or(0)),
            row.flag.toUtf8(), row.answer.toUtf8(), row.choice.toUtf8() });
    }
    return rows;
}

// Every column of every stored test read as text.
qint64 readStoredTests(sqlite3 *db)
{
    Statement select = prepare(db, "SELECT * FROM Students");
    const int columns = sqlite3_column_count(select.get());
    qint64 bytes = 0;
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            sqlite3_column_text(select.get(), i);
            bytes += sqlite3_column_bytes(select.get(), i);
        }
    }
    return bytes;
}

void storeTests(const ProgramFolder &folder, int count)
{
    auto db = folder.open();
    Database::Transaction transaction(*db);
    for (int k = 1; k <= count; ++k) {
        const QStringList values = storedtests::values(k, reviewAnswers);
        std::vector<std::pair<QString, QVariant>> columns;
        for (int i = 0; i < values.size(); ++i)
            columns.emplace_back(storedtests::columns.at(i), values.at(i));
        db->insertRecord(QStringLiteral("Students"), columns);
    }
    transaction.commit();
}

// --- printing ---------------------------------------------------------------

void heading(const char *text)
{
    std::printf("\n%s\n", text);
}

// One figure beside its floor, their ratio and, where there is one, the target.
void compare(const char *what, double ours, double floor, const char *unit, double target = 0)
{
    const double ratio = ours / floor;
    std::printf("  %-38s %9.2f %-2s %9.2f %-2s %7.2fx", what, ours, unit, floor, unit, ratio);
    if (target > 0 && ratio <= target)
        std::printf("  <= %.1fx  met", target);
    else if (target > 0)
        std::printf("  <= %.1fx  missed by %.2fx", target, ratio - target);
    std::printf("\n");
}

QByteArray cpuModel()
{
    QFile info(QStringLiteral("/proc/cpuinfo"));
    if (info.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : info.readAll().split('\n')) {
            if (line.startsWith("model name"))
                return line.mid(line.indexOf(':') + 1).trimmed();
        }
    }
    return "unknown processor";
}

// --- the figures ------------------------------------------------------------

void startFigures(const QString &programFolder, const QString &bareProgram, int runs)
{
    QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/bench-programs-XXXXXX"));
    if (!copyFolder(programFolder, folder.path()))
        qFatal("cannot copy the program folder %s", qPrintable(programFolder));
    const QString programs[] = { bareProgram, folder.filePath(QStringLiteral("diagnostic")),
        folder.filePath(QStringLiteral("practice")) };

    // In turn, so that a slower moment of the machine falls on all three; the
    // first round only warms the file cache.
    QList<double> times[3], memory[3], practiceLater;
    for (int round = 0; round <= runs; ++round) {
        for (int p = 0; p < 3; ++p) {
            const auto started = start(programs[p], p == 2 ? soundMilliseconds : 0);
            if (!started)
                std::exit(1);
            if (round == 0)
                continue;
            times[p] << started->milliseconds;
            memory[p] << started->residentKb / 1024.0;
            if (p == 2)
                practiceLater << started->laterResidentKb / 1024.0;
        }
    }

    heading("start to the first window (process start to its first frame)");
    compare("diagnostic", median(times[1]), median(times[0]), "ms", 1.3);
    compare("practice", median(times[2]), median(times[0]), "ms", 1.3);
    heading("resident memory at the first window, against the bare program");
    compare("diagnostic", median(memory[1]), median(memory[0]), "MB", 1.4);
    compare("practice", median(memory[2]), median(memory[0]), "MB", 1.4);
    compare("practice, 3 s on (its sound started)", median(practiceLater), median(memory[0]), "MB",
        2.5);
}

void signInFigures(int runs)
{
    ProgramFolder ours, floor;
    RecordingServices services;
    App app(services, ours.path());
    app.settingsFile = ours.file(QStringLiteral("settings.ini"));

    LogWindow *login = nullptr;
    const double signIn = measure::milliseconds(
        runs,
        [&] {
            must(click(login, "ContinueButton"));
            waitForWindow("InfoWindow");
        },
        [&] {
            login = new LogWindow(app);
            login->show();
            waitForWindow("LogWindow");
            must(typeInto(login, "EmailField", QStringLiteral("ana@example.org")));
        },
        closeAllWindows);

    Connection db(floor.file(QStringLiteral("CvonlineDB.sqlite")));
    const double oneTransaction
        = measure::milliseconds(runs, [&] { signInStatements(db.get(), true); });
    const double fourCommits
        = measure::milliseconds(runs, [&] { signInStatements(db.get(), false); });

    heading("signing in to the shown home window, against its four statements in SQLite");
    compare("in one transaction", signIn, oneTransaction, "ms", 1.5);
    compare("as four commits", signIn, fourCommits, "ms");
}

void reviewFigures(int runs)
{
    ProgramFolder ours, floor;
    RecordingServices services;
    App app(services, ours.path());
    app.connection().open();
    const report::Record record = storedtests::reviewRecord(storedtests::values(1, reviewAnswers));

    const double review = measure::milliseconds(
        runs,
        [&] {
            auto *window = new SummaryWindow(app);
            window->SetValues(1, record.code, record.ending, record.section, record.questions,
                record.choices, record.answers, record.times, record.flags, {});
            window->show();
            waitForWindow("SummaryWindow");
        },
        {}, closeAllWindows);

    Connection db(floor.file(QStringLiteral("CvonlineDB.sqlite")));
    const QList<QList<QByteArray>> rows = reportRows(record);
    const double rebuild = measure::milliseconds(runs, [&] { rebuildReport(db.get(), rows); });

    heading("the review of a 70-answer test, against its report rebuild in SQLite");
    compare("review shown", review, rebuild, "ms", 2.0);
}

// In a process of its own: the list shown, then its resident kilobytes printed.
int showListAndReportMemory(const QString &folder)
{
    RecordingServices services;
    App app(services, folder);
    (new MainWindow(app))->show();
    waitForWindow("MainWindow");
    std::printf("%ld\n", residentKilobytes());
    return 0;
}

double listMegabytes(const QString &folder)
{
    QList<double> megabytes;
    for (int i = 0; i < 3; ++i) {
        QProcess process;
        process.start(
            QCoreApplication::applicationFilePath(), { QStringLiteral("--list-memory"), folder });
        process.waitForFinished(60000);
        megabytes << process.readAllStandardOutput().trimmed().toLong() / 1024.0;
    }
    return median(megabytes);
}

void listFigures(int runs)
{
    ProgramFolder empty, full;
    storeTests(full, listedTests);
    RecordingServices services;
    App app(services, full.path());

    const double list = measure::milliseconds(
        runs,
        [&] {
            (new MainWindow(app))->show();
            waitForWindow("MainWindow");
        },
        {}, closeAllWindows);
    Connection db(full.file(QStringLiteral("CvonlineDB.sqlite")));
    const double read = measure::milliseconds(runs, [&] { readStoredTests(db.get()); });

    const double emptyList = listMegabytes(empty.path());
    const double fullList = listMegabytes(full.path());

    heading("the list of 10 000 stored tests, against reading them in SQLite");
    compare("list shown", list, read, "ms", 3.0);
    const double more = fullList - emptyList;
    std::printf("  %-38s %9.2f MB (%.2f MB against %.2f MB)  <= 40 MB  %s\n",
        "memory over an empty list", more, fullList, emptyList,
        more <= 40 ? "met"
                   : qPrintable(QStringLiteral("missed by %1 MB").arg(more - 40, 0, 'f', 2)));
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    if (argc == 3 && qstrcmp(argv[1], "--list-memory") == 0)
        return showListAndReportMemory(QString::fromLocal8Bit(argv[2]));
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <program folder> <bare window program> [runs]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 15;

    std::printf("%s, %d cores (%s), Qt %s on %s, SQLite %s, median of %d runs\n",
        qPrintable(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))),
        QThread::idealThreadCount(), cpuModel().constData(), qVersion(),
        qPrintable(QGuiApplication::platformName()), sqlite3_libversion(), runs);
    std::printf("  %-38s %12s %12s %8s  target\n", "", "ours", "floor", "ratio");

    startFigures(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), runs);
    signInFigures(runs);
    reviewFigures(runs);
    listFigures(std::max(3, runs / 2));
    return 0;
}
