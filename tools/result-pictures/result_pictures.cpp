// Pictures of a judged review, the list of scored tests and the progress chart,
// with the delivered question bank and a few months of a student's stored
// tests, into the folder named on the command line. The real windows are
// opened and clicked as a student would; each is rendered with grab().
//
// Usage, from the source folder:
//   QT_QPA_PLATFORM=offscreen:configfile=tests/support/offscreen-screen.json
//   build/tools/result-pictures/result_pictures DOCS_FOLDER
// (the offscreen platform's own 800x800 screen is narrower than the review,
// which would then scroll)

#include "App.h"
#include "Countdown.h"
#include "Database.h"
#include "RecordLists.h"
#include "RecordingServices.h"
#include "TestSupport.h"
#include "list/MainWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QTest>

#include <cstdio>

namespace {

struct Save
{
    QString number, typed;
};

// Stores a test of section `code`: the saves in order, one countdown reading
// every `pace` seconds from the section's allowance.
void store(const ProgramFolder &folder, const QString &code, const QString &date,
    const QList<Save> &saves, const QString &flags = {}, int pace = 80)
{
    const qint64 allowance
        = folder.value("SELECT DName FROM Questions WHERE QNumber = 'WT" + code + "'").toLongLong();
    QString questions, choices, answers, times;
    qint64 left = 60 * (allowance / 60);
    for (const Save &save : saves) {
        left -= pace + (save.number.right(1).toInt() * 7) % 40;
        questions += save.number;
        choices += recordlists::entry(save.typed);
        answers += recordlists::entry(folder.value("SELECT Answer FROM Questions WHERE DName = '"
            + code + "' AND QNumber = '" + save.number + "'"));
        times += recordlists::entry(countdown::reading(left));
    }
    folder.exec(
        QStringLiteral("INSERT INTO Students (Fname, Lname, TimeAllowed, PRQuestion, "
                       "PRChoice, PRTime, PRAnswer, section, diagnostic, flagged, testdate) "
                       "VALUES (?, 'exited early', 'not relevant', ?, ?, ?, ?, ?, '', ?, ?)"),
        { code, questions, choices, times, answers,
            folder.value("SELECT DSection FROM Questions WHERE DName = '" + code + "'"), flags,
            date });
}

// A test with every question saved, the first `right` with the stored answer.
void storeScored(const ProgramFolder &folder, const QString &code, const QString &date, int right)
{
    QList<Save> saves;
    for (const QStringList &row :
        folder.rows("SELECT QNumber, Answer FROM Questions WHERE DName = '" + code
            + "' AND QNumber GLOB 'Q[0-9]*' ORDER BY QNumber"))
        saves << Save { row[0], saves.size() < right ? row[1] : QStringLiteral("12") };
    store(folder, code, date, saves);
}

void shoot(QWidget *window, const QString &file)
{
    settleLists();
    if (!window->grab().save(file))
        qFatal("cannot write %s", qPrintable(file));
    std::printf("%s\n", qPrintable(file));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: result_pictures DOCS_FOLDER\n");
        return 2;
    }
    const QDir docs(QString::fromLocal8Bit(argv[1]));

    ProgramFolder folder;
    folder.exec(QStringLiteral("UPDATE Diagnostics SET Level = 'ana@example.org'"));
    storeScored(folder, "F", "2026-02-02 16:10:00", 5);
    storeScored(folder, "A", "2026-02-05 17:00:00", 4);
    storeScored(folder, "W", "2026-02-10 15:30:00", 6);
    storeScored(folder, "F", "2026-02-16 16:20:00", 9);
    storeScored(folder, "A", "2026-02-26 16:45:00", 8);
    storeScored(folder, "F", "2026-03-02 17:05:00", 12);
    storeScored(folder, "A", "2026-03-12 16:30:00", 11);
    storeScored(folder, "F", "2026-03-14 09:26:53", 15);
    // The test reviewed: right answers in several forms, three wrong, three
    // never answered, two flagged.
    store(folder, "W", "2026-03-05 15:40:00",
        { { "Q01", "26" }, { "Q02", "87" }, { "Q03", "5" }, { "Q04", "5/2" }, { "Q05", "2" },
            { "Q06", "47" }, { "Q07", "15" }, { "Q08", "47" }, { "Q09", "1/6" }, { "Q10", "alice" },
            { "Q11", "40" }, { "Q12", "" }, { "Q13", "50" }, { "Q14", "6" } },
        QStringLiteral("Q07Q11"), 110);

    RecordingServices services;
    App app(services, folder.path());
    app.setPluginFolder(programPlugins());

    flow::showModal(new MainWindow(app));
    QWidget *list = visibleWindow("MainWindow");
    must(list);
    shoot(list, docs.filePath(QStringLiteral("list-scores.png")));

    must(click(list, "ProgressButton"));
    settle();
    QWidget *progress = visibleWindow("ProgressWindow");
    must(progress);
    shoot(progress, docs.filePath(QStringLiteral("progress.png")));
    must(click(progress, "CloseButton"));
    settle();

    auto *tests = control<QAbstractItemView>(list, "StudentsList");
    const QPoint at = tests->visualRect(tests->model()->index(8, 0)).center();
    QTest::mouseClick(tests->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tests->viewport(), Qt::LeftButton, {}, at);
    settle();
    QWidget *review = visibleWindow("SummaryWindow");
    must(review);
    shoot(review, docs.filePath(QStringLiteral("review-judged.png")));

    closeAllWindows();
    return 0;
}
