// The floors of Qt and SQLite that the programs are measured against, each
// figure printed beside its floor, their ratio and the target for it:
//
// - start to the first visible window, and resident memory there: both
//   programs and a bare Qt Widgets program (bench_bare_window) started as
//   processes, in turn, median of the runs; the bare program with one line of
//   text beside them shows what any window with text costs over the floor;
// - signing in to the shown home window: the same four statements in SQLite
//   alone, in one transaction and as four commits;
// - the review of a 70-answer test: its 70-row report rebuild in SQLite alone;
// - the list of 10 000 stored tests: reading them in SQLite alone, and the
//   memory the shown list takes over an empty one (each list in a process of
//   its own);
// - a long session in one process: 1 000 window moves (signing in, 50
//   complete tests, reviews and lists), the resident memory at move 50 and at
//   the last move.
//
// A started program's first window is seen from outside, with no change to
// the program: Qt's painting log (QT_LOGGING_RULES=qt.widgets.painting=true)
// writes a "Flushing" line when a window's first frame goes to the screen.
// The time from starting the process to that line is taken, and the
// process's resident memory is read at that moment.
//
// Usage: bench_floors <program folder> <bare window program> [runs [parts]]
//   parts: some of start,sign-in,review,list,moves (comma-separated); all by default
//   (cmake --build build --target bench builds everything and runs it)
// Without a display the offscreen platform is used, for every process alike.

#include "App.h"
#include "Database.h"
#include "Drive.h"
#include "Measure.h"
#include "RecordingServices.h"
#include "Report.h"
#include "StoredTests.h"
#include "TestSupport.h"
#include "list/MainWindow.h"
#include "login/LogWindow.h"
#include "review/SummaryWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTest>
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

// Median milliseconds of each measurement, taken in turn run after run, so
// that a slower moment of the machine (a disk that syncs slowly for a while)
// falls on ours and its floor alike. Each measurement times one run.
QList<double> inTurn(int runs, const QList<std::function<double()>> &measurements)
{
    QList<QList<double>> times(measurements.size());
    for (int run = 0; run < runs; ++run) {
        for (qsizetype m = 0; m < measurements.size(); ++m)
            times[m] << measurements.at(m)();
    }
    QList<double> medians;
    for (const QList<double> &each : times)
        medians << median(each);
    return medians;
}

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
std::optional<Started> start(
    const QString &program, int laterMs = 0, const QStringList &arguments = {})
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
    process.start(program, arguments);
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
    if (!transaction.commit())
        qFatal("the stored tests were not written: %s", qPrintable(db->errorMessage()));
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
        folder.filePath(QStringLiteral("practice")), bareProgram };
    const QStringList textOnly { QStringLiteral("--text") };

    // In turn, so that a slower moment of the machine falls on all of them;
    // the first round only warms the file cache.
    QList<double> times[4], memory[4], practiceLater;
    for (int round = 0; round <= runs; ++round) {
        for (int p = 0; p < 4; ++p) {
            // A program ends by removing its database lock; the measured ones
            // are killed, so their locks are removed for them.
            QFile::remove(folder.filePath(QStringLiteral("CvonlineDB.sqlite.lock")));
            const auto started = start(
                programs[p], p == 2 ? soundMilliseconds : 0, p == 3 ? textOnly : QStringList());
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
    // What no window with text can go below: the bare window with one line.
    compare("bare window with one line of text", median(times[3]), median(times[0]), "ms");
    compare("diagnostic, against that one", median(times[1]), median(times[3]), "ms");
    compare("practice, against that one", median(times[2]), median(times[3]), "ms");
    heading("resident memory at the first window, against the bare program");
    compare("diagnostic", median(memory[1]), median(memory[0]), "MB", 1.4);
    compare("practice", median(memory[2]), median(memory[0]), "MB", 1.4);
    compare("practice, 3 s on (its sound started)", median(practiceLater), median(memory[0]), "MB",
        2.5);
    compare("bare window with one line of text", median(memory[3]), median(memory[0]), "MB");
}

void signInFigures(int runs)
{
    ProgramFolder ours, floor;
    RecordingServices services;
    App app(services, ours.path());
    app.setPluginFolder(programPlugins());
    app.settingsFile = ours.file(QStringLiteral("settings.ini"));

    LogWindow *login = nullptr;
    Connection db(floor.file(QStringLiteral("CvonlineDB.sqlite")));
    const QList<double> times = inTurn(runs,
        { [&] {
             return measure::milliseconds(
                 1,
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
         },
            [&] { return measure::milliseconds(1, [&] { signInStatements(db.get(), true); }); },
            [&] { return measure::milliseconds(1, [&] { signInStatements(db.get(), false); }); } });
    const double signIn = times.at(0), oneTransaction = times.at(1), fourCommits = times.at(2);

    heading("signing in to the shown home window, against its four statements in SQLite");
    compare("in one transaction", signIn, oneTransaction, "ms", 1.5);
    compare("as four commits", signIn, fourCommits, "ms");
}

void reviewFigures(int runs)
{
    ProgramFolder ours, floor;
    RecordingServices services;
    App app(services, ours.path());
    app.setPluginFolder(programPlugins());
    app.connection().open();
    const report::Record record = storedtests::reviewRecord(storedtests::values(1, reviewAnswers));

    Connection db(floor.file(QStringLiteral("CvonlineDB.sqlite")));
    const QList<QList<QByteArray>> rows = reportRows(record);
    const QList<double> times = inTurn(runs,
        { [&] {
             return measure::milliseconds(
                 1,
                 [&] {
                     auto *window = new SummaryWindow(app);
                     window->SetValues(1, record.code, record.ending, record.section,
                         record.questions, record.choices, record.answers, record.times,
                         record.flags, {});
                     window->show();
                     waitForWindow("SummaryWindow");
                 },
                 {}, closeAllWindows);
         },
            [&] { return measure::milliseconds(1, [&] { rebuildReport(db.get(), rows); }); } });
    const double review = times.at(0), rebuild = times.at(1);

    heading("the review of a 70-answer test, against its report rebuild in SQLite");
    compare("review shown", review, rebuild, "ms", 2.0);
}

// In a process of its own: the list shown, then its resident kilobytes printed.
int showListAndReportMemory(const QString &folder)
{
    RecordingServices services;
    App app(services, folder);
    app.setPluginFolder(programPlugins());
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
    app.setPluginFolder(programPlugins());

    Connection db(full.file(QStringLiteral("CvonlineDB.sqlite")));
    const QList<double> times = inTurn(runs,
        { [&] {
             return measure::milliseconds(
                 1,
                 [&] {
                     (new MainWindow(app))->show();
                     waitForWindow("MainWindow");
                 },
                 {}, closeAllWindows);
         },
            [&] { return measure::milliseconds(1, [&] { readStoredTests(db.get()); }); } });
    const double list = times.at(0), read = times.at(1);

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

// --- a long session: memory over 1 000 window moves -------------------------

class Session
{
public:
    Session()
        : mApp(mServices, mFolder.path())
    {
        mApp.settingsFile = mFolder.file(QStringLiteral("settings.ini"));
    }

    // Signing in: the first move.
    void signIn()
    {
        auto *login = new LogWindow(mApp);
        login->show();
        must(typeInto(login, "EmailField", QStringLiteral("soak@example.org")));
        must(click(login, "ContinueButton"));
        moved();
    }

    // A complete test from the home window and back: two moves.
    void takeTest(int round)
    {
        drive::startTest(at("InfoWindow"), 1 + round % 9);
        moved();
        drive::answerAndSave(at("DWindow"), mServices);
        moved();
    }

    // Home, the list, the review of the first stored test, the list again and
    // home again: four moves.
    void reviewFirstTest()
    {
        toList();
        QWidget *list = at("MainWindow");
        auto *view = list->findChild<QAbstractItemView *>(QStringLiteral("StudentsList"));
        const QPoint row = view->visualRect(view->model()->index(0, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, row);
        moved();
        must(click(at("SummaryWindow"), "ListDiagnostidsButton"));
        moved();
        backHome();
    }

    // Home, the list and home again: two moves.
    void toListAndBack()
    {
        toList();
        backHome();
    }

    int moves() const { return mMoves; }
    long residentAt(int move) const { return mResident.value(move, -1); }

private:
    void toList()
    {
        must(click(at("InfoWindow"), "AnalyseButton"));
        moved();
    }
    void backHome()
    {
        must(click(at("MainWindow"), "CloseButton"));
        moved();
    }
    QWidget *at(const char *window)
    {
        QWidget *found = visibleWindow(window);
        if (!found)
            qFatal("move %d: no window %s", mMoves, window);
        return found;
    }
    // A move is done once the windows it closed are deleted.
    void moved()
    {
        settle();
        ++mMoves;
        mResident.insert(mMoves, residentKilobytes());
    }

    ProgramFolder mFolder;
    RecordingServices mServices;
    App mApp;
    int mMoves = 0;
    QHash<int, long> mResident;
};

void windowMoveFigures()
{
    constexpr int tests = 50;
    Session session;
    session.signIn();
    // Fifty rounds of twenty moves: a test, four reviews and a look at the list.
    for (int round = 0; round < tests; ++round) {
        session.takeTest(round);
        for (int review = 0; review < 4; ++review)
            session.reviewFirstTest();
        session.toListAndBack();
    }
    closeAllWindows();

    const int last = session.moves();
    const double growth = (session.residentAt(last) - session.residentAt(50)) / 1024.0;
    heading("a long session in one process: 1 000 window moves with 50 complete tests");
    std::printf("  %-38s %9.2f MB (%.2f MB at move 50, %.2f MB at move %d)  < 10 MB  %s\n",
        "resident memory growth", growth, session.residentAt(50) / 1024.0,
        session.residentAt(last) / 1024.0, last,
        growth < 10 ? "met"
                    : qPrintable(QStringLiteral("missed by %1 MB").arg(growth - 10, 0, 'f', 2)));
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
        std::fprintf(stderr,
            "usage: %s <program folder> <bare window program> [runs "
            "[start,sign-in,review,list,moves]]\n",
            argv[0]);
        return 2;
    }
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 15;

    std::printf("%s, %d cores (%s), Qt %s on %s, SQLite %s, median of %d runs\n",
        qPrintable(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))),
        QThread::idealThreadCount(), cpuModel().constData(), qVersion(),
        qPrintable(QGuiApplication::platformName()), sqlite3_libversion(), runs);
    std::printf("  %-38s %12s %12s %8s  target\n", "", "ours", "floor", "ratio");

    // Every part, or the ones named: start,sign-in,review,list,moves.
    const QStringList parts
        = argc > 4 ? QString::fromLocal8Bit(argv[4]).split(QLatin1Char(',')) : QStringList();
    const auto wanted = [&parts](const char *part) {
        return parts.isEmpty() || parts.contains(QLatin1String(part));
    };
    if (wanted("start"))
        startFigures(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), runs);
    // The long session first, while this process has done nothing else.
    if (wanted("moves"))
        windowMoveFigures();
    if (wanted("sign-in"))
        signInFigures(runs);
    if (wanted("review"))
        reviewFigures(runs);
    if (wanted("list"))
        listFigures(std::max(3, runs / 2));
    return 0;
}
