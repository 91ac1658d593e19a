// How long the review takes to build its report: the report table rewritten
// in one transaction, then listed, for a usual test (70 answers) and a very
// long one (500). For comparison, the same rows committed one by one.
//
// Usage: bench_report [runs]   (QT_QPA_PLATFORM=offscreen without a display)

#include "App.h"
#include "Database.h"
#include "Measure.h"
#include "RecordLists.h"
#include "Report.h"
#include "ReportStore.h"
#include "review/SummaryWindow.h"

#include "QtDesktopServices.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Where the countdown of the records below started: 100 minutes.
constexpr qint64 start = 6000;

report::Record record(int answers)
{
    report::Record r { QStringLiteral("F"), QStringLiteral("Used full Time"),
        QStringLiteral("Fractions"), {}, {}, {}, {}, QStringLiteral("Q03Q07Q03") };
    r.timeAllowed = QString::number(start);
    for (int k = 1; k <= answers; ++k) {
        r.questions += QStringLiteral("Q%1").arg(k % 100, 2, 10, QLatin1Char('0'));
        r.choices += recordlists::entry(QStringLiteral("%1/7").arg(k));
        r.answers += recordlists::entry(QStringLiteral("%1/8").arg(k));
        const qint64 left = start - 10 * k;
        r.times += recordlists::entry(QStringLiteral("%1:%2")
                                          .arg(left / 60, 2, 10, QLatin1Char('0'))
                                          .arg(left % 60, 2, 10, QLatin1Char('0')));
    }
    return r;
}

// The rows written without a transaction: one commit (and sync) per row.
void storeRowByRow(Database &db, const report::Record &r)
{
    db.execute(QStringLiteral("DELETE From SqlReports;"));
    for (const report::Row &row : report::rows(r, start)) {
        db.insertRecord(QStringLiteral("SqlReports"),
            { { QStringLiteral("FName"), r.code }, { QStringLiteral("LName"), r.ending },
                { QStringLiteral("Section"), r.section },
                { QStringLiteral("QNumber"), row.questionNumber },
                { QStringLiteral("Time"), QString::number(row.seconds.value_or(0)) },
                { QStringLiteral("Flag"), row.flag }, { QStringLiteral("answer"), row.answer },
                { QStringLiteral("choice"), row.choice } });
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 21;

    // Beside the build, on the same disk as a student's program folder.
    QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/bench_report-XXXXXX"));
    if (!QFile::copy(QStringLiteral(DELIVERED_DIR "/CvonlineDB.sqlite"),
            folder.filePath(App::databaseName))) {
        std::fprintf(stderr, "cannot copy the delivered database\n");
        return 1;
    }
    QFile::setPermissions(folder.filePath(App::databaseName), QFile::ReadOwner | QFile::WriteOwner);

    QtDesktopServices services(QStringLiteral("Corvanta Diagnostic"));
    App app(services, folder.path());
    app.setPluginFolder(QStringLiteral(PROGRAM_DIR "/plugins"));
    app.connection().open();
    const auto stored = [](const QList<report::Failure> &failures) {
        for (const report::Failure &failure : failures)
            std::fprintf(stderr, "failed: %s\n", qPrintable(failure.problem));
    };

    std::printf("%d runs each, median milliseconds\n", runs);
    for (const int answers : { 70, 500 }) {
        const report::Record r = record(answers);
        const double rows = measure::milliseconds(runs, [&] { (void)report::rows(r, start); });
        const double store = measure::milliseconds(
            runs, [&] { stored(ReportStore::rebuild(app.db(), r, start).failures); });
        const double review = measure::milliseconds(runs, [&] {
            SummaryWindow window(app);
            window.SetValues(r, {});
        });
        const double rowByRow
            = measure::milliseconds(std::min(runs, 5), [&] { storeRowByRow(app.db(), r); });
        std::printf("%3d answers: rows %.2f  store (one transaction) %.2f  whole review "
                    "(SetValues) %.2f  |  one commit per row %.2f\n",
            answers, rows, store, review, rowByRow);
    }
    return 0;
}
