// How fast the tutor's window opens over a large class: 200 students with
// 10 000 stored tests of every section, on a copy of the delivered database.
// Timed from the right code given to the class shown (the grid of every
// student), with the scores kept from an earlier opening, and beside it SQLite
// alone running the same query: every test joined with its kept score. Then a
// section chosen, its figures shown, beside SQLite alone reading the
// section's tests of the students and their first attempts whole. The code check itself (PBKDF2,
// about a quarter of a second by design) is timed on its own, and the first opening, which judges
// every test and keeps its score, once.
//
// Targets: the window within 1 s and within 3 times SQLite alone.
//
// Usage: bench_tutor_window [runs]   (QT_QPA_PLATFORM=offscreen without a display)

#include "App.h"
#include "ClassView.h"
#include "Database.h"
#include "Drive.h"
#include "Measure.h"
#include "RecordLists.h"
#include "RecordingServices.h"
#include "Student.h"
#include "TestProgram.h"
#include "TestSupport.h"
#include "TutorCode.h"
#include "list/MainWindow.h"
#include "tutor/TutorWindow.h"

#include <QApplication>
#include <QSettings>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

constexpr int students = 200;
constexpr int tests = 10000;
const QString code = QStringLiteral("Staffroom 12");

// Stores the class: test i is student i % 200's, of every section in turn,
// two answers in three right.
void storeClass(App &app, const ProgramFolder &folder)
{
    QHash<QString, QList<QStringList>> bank;
    for (const QStringList &row : folder.rows("SELECT DName, QNumber, Answer FROM Questions "
                                              "WHERE QNumber GLOB 'Q[0-9]*' ORDER BY QNumber"))
        bank[row[0]] << row;
    const QStringList codes = bank.keys();
    folder.exec("DELETE FROM Students");
    // The program adds the student columns at its first use.
    must(app.reconnect().isEmpty());
    must(!app.stores().tests.listed().failed());
    Database &db = app.db();
    Database::Transaction transaction(db);
    for (int i = 0; i < tests; ++i) {
        const QString section = codes.at((i / students) % codes.size());
        QString questions, choices, answers;
        for (const QStringList &q : bank.value(section)) {
            const bool right = (i + q[1].right(2).toInt()) % 3 != 0;
            questions += q[1];
            choices += recordlists::entry(right ? q[2] : QString::number(i % 97));
            answers += recordlists::entry(q[2]);
        }
        const QString email = QStringLiteral("student%1@example.org").arg(i % students);
        const QString date = QDateTime(QDate(2026, 1, 1), QTime(8, 0))
                                 .addSecs(qint64(i) * 600)
                                 .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        db.insertRecord("Students",
            { { "Fname", section }, { "Lname", "exited early" }, { "TimeAllowed", "not relevant" },
                { "PRQuestion", questions }, { "PRChoice", choices }, { "PRTime", "" },
                { "PRAnswer", answers }, { "section", "" }, { "diagnostic", "" }, { "flagged", "" },
                { "testdate", date }, { "StudentEmail", email },
                { "StudentKey", student::key(email) } });
    }
    if (!transaction.commit())
        qFatal("the class was not stored");
}

// SQLite alone: the same queries the window runs, every column read; with a
// section, those of the section's figures, else the grid's.
void sqliteAlone(const QString &file, const QString &section = {})
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(qPrintable(file), &db, SQLITE_OPEN_READONLY, nullptr);
    const auto readAll = [db](const char *sql, const QByteArray &value = {}) {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        if (!value.isNull())
            sqlite3_bind_text(statement, 1, value.constData(), int(value.size()), SQLITE_STATIC);
        QList<QStringList> rows;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                row << QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(statement, c)),
                    sqlite3_column_bytes(statement, c));
            rows << row;
        }
        sqlite3_finalize(statement);
        return rows;
    };
    if (section.isEmpty()) {
        const auto grid
            = readAll("SELECT Students.ID, Students.Fname, Students.testdate, "
                      "Students.StudentEmail, StudentScores.RightAnswers, "
                      "StudentScores.Questions FROM Students LEFT JOIN StudentScores ON "
                      "StudentScores.StudentID = Students.ID");
        sqlite3_close(db);
        if (grid.size() != tests)
            qFatal("the class was not read");
        return;
    }
    const auto ofSection = readAll("SELECT ID, Fname, testdate, StudentEmail FROM Students WHERE "
                                   "StudentKey <> '' AND upper(Fname) = ?",
        section.toUtf8());
    std::map<QString, QStringList> first;
    for (const QStringList &row : ofSection) {
        auto [at, added] = first.try_emplace(row[3].toLower(), row);
        if (!added && row[2] < at->second[2])
            at->second = row;
    }
    qsizetype read = 0;
    for (const auto &[student, row] : first)
        read += readAll(qPrintable(QStringLiteral("SELECT * FROM Students WHERE ID = ") + row[0]))
                    .size();
    sqlite3_close(db);
    if (read != qsizetype(first.size()) || first.size() != students)
        qFatal("the class was not read");
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;

    TestProgram<App> program;
    App &app = program.app;
    storeClass(app, program.folder);
    // The window is timed with the code kept at one round of hashing, so that
    // the figure is the window's; the check at the rounds a chosen code gets
    // is timed on its own.
    const auto keepCode = [&](int rounds) {
        QSettings settings(app.settingsFile, QSettings::IniFormat);
        settings.setValue(TutorCode::settingsKey(),
            tutorcode::hashed(code, QByteArrayLiteral("0123456789abcdef"), rounds));
    };
    keepCode(1);

    TutorWindow *window = nullptr;
    const auto prepare = [&] { window = drive::tutorWithCode<TutorWindow>(app, code); };
    const auto open = [&] { drive::openClass(window); };
    // The table of kept scores is made by the first opening of anything.
    must(app.stores().scores.tables());
    const double first = measure::milliseconds(
        1, open,
        [&] {
            program.folder.exec("DELETE FROM StudentScores");
            prepare();
        },
        closeAllWindows);
    const double later = measure::milliseconds(runs, open, prepare, closeAllWindows);
    // A section chosen in the open window.
    const double chosen = measure::milliseconds(
        runs,
        [&] {
            must(choosePopupItem(window, "SectionChooser", 1));
            QCoreApplication::processEvents();
        },
        [&] {
            prepare();
            open();
        },
        closeAllWindows);

    const QString stored = tutorcode::hashed(code);
    const double check
        = measure::milliseconds(std::min(runs, 5), [&] { must(tutorcode::matches(code, stored)); });
    const double grid = measure::milliseconds(
        runs, [&] { must(!classview::grid(app.stores(), app.judge()).failed()); });
    const double section = measure::milliseconds(runs, [&] {
        must(!classview::section(app.stores(), app.judge(), QStringLiteral("A")).failed());
    });
    const QString file = program.folder.file(App::databaseName);
    const double floor = measure::milliseconds(runs, [&] { sqliteAlone(file); });
    const double sectionFloor
        = measure::milliseconds(runs, [&] { sqliteAlone(file, QStringLiteral("A")); });

    // One student's list among them (50 tests of 10 000), against the same
    // list in a file that holds that student's tests alone.
    must(app.stores().signIn.signIn(QStringLiteral("student7@example.org")).isEmpty());
    const auto showList = [&] {
        (new MainWindow(app))->show();
        QCoreApplication::processEvents();
    };
    showList();
    closeAllWindows();
    const double amongAll = measure::milliseconds(runs, showList, {}, closeAllWindows);
    program.folder.exec("DELETE FROM Students WHERE StudentKey <> 'student7@example.org'");
    showList(); // drops the kept scores of the tests that went
    closeAllWindows();
    const double alone = measure::milliseconds(runs, showList, {}, closeAllWindows);

    std::printf("%d students, %d tests; median of %d runs, milliseconds\n", students, tests, runs);
    std::printf("tutor window, code given to class shown: %8.2f  (first opening, every test "
                "judged: %.2f)\n",
        later, first);
    std::printf("  the grid's figures alone:              %8.2f\n", grid);
    std::printf("SQLite alone, the same query:            %8.2f  ratio %.2f, target <= 3\n", floor,
        later / floor);
    std::printf("with the code's check at %d rounds:  %8.2f  (the check %.2f), target <= 1000\n",
        tutorcode::iterations, later + check, check);
    std::printf("a section chosen, its figures shown:     %8.2f\n", chosen);
    std::printf("  the section's figures alone:           %8.2f\n", section);
    std::printf("SQLite alone, the section's queries:     %8.2f  ratio %.2f\n", sectionFloor,
        chosen / sectionFloor);
    std::printf("one student's list (50 tests) among them: %7.2f  (the same tests alone in "
                "the file: %.2f, ratio %.2f)\n",
        amongAll, alone, amongAll / alone);
    return 0;
}
