// A tutoring centre sending to its PostgreSQL server: `computers` program
// folders, each with `tests` stored tests and `attempts` practice attempts in
// its outbox, each sent by a process of its own (as each computer runs its
// own program), all started at once against one local server that the
// benchmark starts (initdb in a temporary folder, a Unix socket, commits
// synced to the disk). Reported:
// the time until every computer has sent everything, the server's row counts
// (exact: nothing lost, nothing twice), and each computer's peak memory.
// Then the tutor's window over the centre's tests, read from the server,
// against PostgreSQL alone running the same query (libpq, every value read).
//
// Usage: bench_centre [computers=30] [tests=50] [attempts=200] [runs=9]
//        (QT_QPA_PLATFORM=offscreen without a display)
#include "../tests/diagnostic/review/ReviewTesting.h"
#include "App.h"
#include "CentreSender.h"
#include "CentreView.h"
#include "Drive.h"
#include "Measure.h"
#include "Outbox.h"
#include "PgServer.h"
#include "ProgramPlugin.h"
#include "SharedConnection.h"
#include "Stores.h"
#include "TestProgram.h"
#include "TestSupport.h"
#include "TutorCode.h"
#include "tutor/TutorWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>

#include <libpq-fe.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

const QString code = QStringLiteral("Staffroom 12");

// One computer's sender, in a process of its own: everything its outbox
// holds, then "sent waiting milliseconds peak-KB problem".
int sendOne(const char *database, const char *conninfo)
{
    ProgramPlugin<CentreServer> plugin(QStringLiteral("centre_server"));
    plugin.setFolder(QStringLiteral(PROGRAM_DIR "/plugins"));
    const CentreServer *server = plugin.use();
    if (!server)
        return 2;
    QElapsedTimer timer;
    timer.start();
    CentreSender sender(
        QString::fromLocal8Bit(database), *server, QString::fromLocal8Bit(conninfo));
    const CentreSender::Outcome outcome = sender.sendAll();
    std::printf("%lld %lld %.1f %ld %s\n", qlonglong(outcome.sent), qlonglong(outcome.waiting),
        timer.nsecsElapsed() / 1e6, measure::peakKilobytes(),
        qPrintable(outcome.problem.simplified()));
    return outcome.problem.isEmpty() ? 0 : 1;
}

// PostgreSQL alone: the query the tutor's copy reads the centre with, every
// value read.
void postgresAlone(const QString &conninfo, int expected)
{
    PGconn *connection = PQconnectdb(qPrintable(conninfo));
    PGresult *rows
        = PQexec(connection, "SELECT * FROM results ORDER BY received_at, test_date, uuid");
    qsizetype bytes = 0;
    for (int r = 0; r < PQntuples(rows); ++r) {
        for (int c = 0; c < PQnfields(rows); ++c)
            bytes += QString::fromUtf8(PQgetvalue(rows, r, c), PQgetlength(rows, r, c)).size();
    }
    const int found = PQntuples(rows);
    PQclear(rows);
    PQfinish(connection);
    if (found != expected || bytes == 0)
        qFatal("PostgreSQL alone read %d rows", found);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 4 && std::strcmp(argv[1], "--send") == 0) {
        QCoreApplication application(argc, argv);
        return sendOne(argv[2], argv[3]);
    }
    QApplication application(argc, argv);
    const int computers = argc > 1 ? std::max(1, atoi(argv[1])) : 30;
    const int tests = argc > 2 ? std::max(0, atoi(argv[2])) : 50;
    const int attempts = argc > 3 ? std::max(0, atoi(argv[3])) : 200;
    const int runs = argc > 4 ? std::max(1, atoi(argv[4])) : 9;

    PgServer server;
    // Every commit synced to the disk, as on a centre's server.
    server.setDurable(true);
    must(server.start());
    must(server.psql(QStringLiteral("CREATE DATABASE centre")));
    must(server.psqlFile(QStringLiteral(SOURCE_DIR "/packaging/centre-server.sql"), nullptr,
        QStringLiteral("centre")));
    const QString owner = server.conninfo(QStringLiteral("centre"), QStringLiteral("centre"));
    ProgramPlugin<CentreServer> plugin(QStringLiteral("centre_server"));
    plugin.setFolder(QStringLiteral(PROGRAM_DIR "/plugins"));
    bool ok = false;
    checkServer(*plugin.use(), owner, &ok);
    must(ok);

    // The computers: every test a student's of their own, answers from the
    // bank (two in three right); the practice attempts through the outbox.
    QElapsedTimer preparing;
    preparing.start();
    std::vector<std::unique_ptr<ProgramFolder>> folders;
    for (int c = 0; c < computers; ++c) {
        folders.push_back(std::make_unique<ProgramFolder>());
        ProgramFolder &folder = *folders.back();
        SharedConnection connection(folder.path(), QStringLiteral("CvonlineDB.sqlite"));
        Stores stores(connection);
        must(connection.open().problem().isEmpty());
        const QStringList codes = { QStringLiteral("F"), QStringLiteral("A") };
        for (int t = 0; t < tests; ++t) {
            StoredTest test = deliveredTest(folder, codes.at(t % 2), (c + t) % 12);
            test.date = QStringLiteral("2026-03-%1 %2:00:00")
                            .arg(1 + t % 28, 2, 10, QLatin1Char('0'))
                            .arg(8 + c % 10, 2, 10, QLatin1Char('0'));
            must(stores.signIn.signIn(QStringLiteral("c%1s%2@example.org").arg(c).arg(t % 10))
                     .isEmpty());
            must(stores.tests.insert(testRecord(test)).isEmpty());
        }
        Database &db = connection.db();
        Database::Transaction transaction(db);
        for (int a = 0; a < attempts; ++a) {
            must(outbox::putAttempt(db, outbox::newUuid(),
                QStringLiteral("c%1s%2@example.org").arg(c).arg(a % 10),
                QJsonObject { { QStringLiteral("problem"), QStringLiteral("P%1").arg(a % 40) },
                    { QStringLiteral("answer"), QString::number(a) },
                    { QStringLiteral("right"), a % 3 != 0 },
                    { QStringLiteral("at"), QStringLiteral("2026-03-14 10:00:00") } }));
        }
        must(transaction.commit());
    }
    const double prepared = preparing.nsecsElapsed() / 1e9;

    // Every computer at once.
    const QString computerRole
        = server.conninfo(QStringLiteral("corvanta_computer"), QStringLiteral("centre"));
    std::vector<std::unique_ptr<QProcess>> senders;
    QElapsedTimer sending;
    sending.start();
    for (const auto &folder : folders) {
        senders.push_back(std::make_unique<QProcess>());
        senders.back()->start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--send"), folder->file(QStringLiteral("CvonlineDB.sqlite")),
                computerRole });
    }
    QList<double> times;
    QList<double> memory;
    qlonglong sent = 0;
    int failed = 0;
    for (const auto &process : senders) {
        process->waitForFinished(-1);
        const QStringList said = QString::fromLocal8Bit(process->readAllStandardOutput())
                                     .trimmed()
                                     .split(QLatin1Char(' '));
        if (process->exitCode() != 0 || said.size() < 4) {
            ++failed;
            std::fprintf(stderr, "a computer failed: %s %s\n", qPrintable(said.join(' ')),
                process->readAllStandardError().constData());
            continue;
        }
        sent += said.at(0).toLongLong();
        times << said.at(2).toDouble();
        memory << said.at(3).toDouble() / 1024.0;
    }
    const double allSent = sending.nsecsElapsed() / 1e6;
    const QString results = server.value(QStringLiteral("SELECT count(*) || ' ' || count(DISTINCT "
                                                        "uuid) FROM results"),
        QStringLiteral("centre"));
    const QString practice = server.value(QStringLiteral("SELECT count(*) || ' ' || count(DISTINCT "
                                                         "uuid) FROM practice_attempts"),
        QStringLiteral("centre"));

    const QString sizes = server.value(
        QStringLiteral(
            "SELECT pg_total_relation_size('results') / greatest(count(*), 1) || ' ' || "
            "(SELECT pg_total_relation_size('practice_attempts') / greatest(count(*), 1) "
            "FROM practice_attempts) FROM results"),
        QStringLiteral("centre"));
    std::printf("%d computers x (%d tests + %d practice attempts), prepared in %.1f s\n", computers,
        tests, attempts, prepared);
    std::printf(
        "all sent, from the start of the first sender to the end of the last: %.0f ms\n", allSent);
    if (!times.isEmpty()) {
        std::sort(times.begin(), times.end());
        std::sort(memory.begin(), memory.end());
        std::printf("each computer's own round: median %.0f ms, slowest %.0f ms\n",
            measure::median(times), times.last());
        std::printf("each computer's peak memory: min %.1f MB, median %.1f MB, max %.1f MB\n",
            memory.first(), measure::median(memory), memory.last());
        QStringList each;
        for (double mb : memory)
            each << QString::number(mb, 'f', 1);
        std::printf("  every computer, MB: %s\n", qPrintable(each.join(QLatin1Char(' '))));
    }
    std::printf("rows sent %lld of %d; failed computers %d\n", sent, computers * (tests + attempts),
        failed);
    std::printf("server: results %s (expected %d), practice_attempts %s (expected %d) "
                "[rows, distinct UUIDs]\n",
        qPrintable(results), computers * tests, qPrintable(practice), computers * attempts);
    std::printf(
        "server bytes per row, with indexes: results, practice_attempts %s\n", qPrintable(sizes));

    // The tutor's window on a computer of its own with the tutor's role.
    TestProgram<App> tutor;
    {
        QSettings settings(tutor.app.settingsFile, QSettings::IniFormat);
        settings.setValue(QStringLiteral("server/conninfo"),
            server.conninfo(QStringLiteral("corvanta_tutor"), QStringLiteral("centre")));
        // One round of hashing: the figure is the window's, not the code's.
        settings.setValue(TutorCode::settingsKey(),
            tutorcode::hashed(code, QByteArrayLiteral("0123456789abcdef"), 1));
    }
    tutor.folder.exec(QStringLiteral("DELETE FROM Students"));
    TutorWindow *window = nullptr;
    const auto prepare = [&] {
        // As the program opens it: the centre's view goes with the window.
        auto *view = new CentreView(tutor.app);
        window = drive::tutorWithCode<TutorWindow>(*view, code);
        view->setParent(window);
    };
    const auto open = [&] { drive::openClass(window); };
    const double first = measure::milliseconds(1, open, prepare, closeAllWindows);
    const double later = measure::milliseconds(runs, open, prepare, closeAllWindows);
    const QString tutorRole
        = server.conninfo(QStringLiteral("corvanta_tutor"), QStringLiteral("centre"));
    const double floor
        = measure::milliseconds(runs, [&] { postgresAlone(tutorRole, computers * tests); });
    std::printf("tutor window over the centre's %d tests, code given to class shown: %.1f ms "
                "(first opening, every test judged: %.1f ms)\n",
        computers * tests, later, first);
    std::printf("PostgreSQL alone, the same query, every value read: %.1f ms  ratio %.2f, "
                "target <= 3\n",
        floor, later / floor);
    std::printf(
        "memory of the tutor's process now: %.1f MB\n", measure::residentKilobytes() / 1024.0);
    return failed == 0 ? 0 : 1;
}
