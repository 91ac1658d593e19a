/*
 * Drives one student's full session through the real windows of a `TestProgram<App>`, checking
 * after each step which windows are shown. It signs in through `LogWindow`, then runs twenty
 * diagnostic tests, cycling through the sections. It then checks the rows stored in the `Students`
 * table, opens the newest test's review, and follows a practice link. The session must end back on
 * the home window with the scratch table emptied. The helpers count live windows, double-click
 * list rows and save answers, and `cleanup` closes every window between test functions.
 */
#include "App.h"
#include "Database.h"
#include "Links.h"
#include "RecordingServices.h"
#include "Sections.h"
#include "TestProgram.h"
#include "TestSupport.h"
#include "login/LogWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>
#include <QUrlQuery>

// A student's whole session through the windows, as a person would click it:
// sign in, take tests, list them, review one, practise, go home again.
class JourneyTest : public QObject
{
    Q_OBJECT
private:
    // Counts every top-level widget that is a `Window`, hidden ones included, because
    // `topLevelWidgets` also returns hidden widgets. A count of 1 therefore shows that windows
    // left behind were destroyed, not merely hidden.
    static int livingWindows()
    {
        int count = 0;
        for (QWidget *window : QApplication::topLevelWidgets())
            count += qobject_cast<Window *>(window) ? 1 : 0;
        return count;
    }

    static void doubleClickRow(QWidget *window, const char *listName, int row)
    {
        auto *list = control<QAbstractItemView>(window, listName);
        QVERIFY(list && list->model()->rowCount() > row);
        // Aims at the centre of the row's first-column cell, in viewport coordinates.
        const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
        // `QTest::mouseDClick` sends only the double-click event, so a plain click first gives the
        // press and the selection a person's first click would.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        settle();
    }

    [[nodiscard]] static bool saveAnswer(QWidget *test, const QString &answer)
    {
        // The `&&` stops before pressing Save if typing failed. `[[nodiscard]]` makes callers wrap
        // the result in `QVERIFY`.
        return typeInto(test, "StudentAnswerField", answer) && click(test, "SaveAnswerButton");
    }

private slots:
    void cleanup() { closeAllWindows(); }

    void twentyTestsThenAReview()
    {
        TestProgram<App> program;
        ProgramFolder &folder = program.folder;
        RecordingServices &services = program.services;
        App &app = program.app;

        auto *login = new LogWindow(app);
        login->show();
        QVERIFY(typeInto(login, "EmailField", "ana@example.org"));
        QVERIFY(click(login, "ContinueButton"));
        settle();
        QCOMPARE(visibleWindows(), QStringList { "InfoWindow" });

        const auto all = sections::all();
        const int rounds = 20;
        for (int round = 0; round < rounds; ++round) {
            // Sections repeat by index: with five sections, round 7 would use `all[2]`.
            const Section &section = all[round % all.size()];
            QWidget *home = visibleWindow("InfoWindow");
            QVERIFY(home);
            QVERIFY(click(home, "DiagnoseButton"));
            control<QComboBox>(home, "Section")->setCurrentText(section.displayName);
            QVERIFY(click(home, "StartDiagnosisButton"));
            settle();
            QCOMPARE(visibleWindows(), QStringList { "DWindow" });

            QWidget *test = visibleWindow("DWindow");
            QCOMPARE(control<QLineEdit>(test, "SectionNameField")->text(), section.testName);
            QVERIFY(click(test, "StartButton"));
            // Only the first question is flagged, so the stored `flagged` column and the review's
            // flag cell expect `Q01` alone.
            QVERIFY(saveAnswer(test, "It's 3T"));
            QVERIFY(click(test, "FlagButton"));
            QVERIFY(click(test, "NextButton"));
            QVERIFY(saveAnswer(test, "50%"));
            services.answers = { true };
            QVERIFY(click(test, "ExitButton"));
            settle();
            QCOMPARE(visibleWindows(), QStringList { "ResultWindow" });
            QVERIFY(click(visibleWindow("ResultWindow"), "HomeButton"));
            settle();
            QCOMPARE(visibleWindows(), QStringList { "InfoWindow" });
            // A long session leaves no pile of windows behind.
            QCOMPARE(livingWindows(), 1);
        }
        // Twenty rounds must request no quit and report exactly one successful table update per
        // round.
        QVERIFY(services.quits.isEmpty());
        QCOMPARE(services.messages.count("Student table updated successfully."), rounds);

        const auto stored = folder.rows(
            "SELECT Fname, Lname, TimeAllowed, PRQuestion, PRChoice, PRAnswer, flagged "
            "FROM Students ORDER BY ID");
        // One `Students` row per round, read in `ID` order so that `first` is round 0's test.
        QCOMPARE(stored.size(), rounds);
        const QStringList first = stored.first();
        QCOMPARE(first.mid(0, 3), (QStringList { "F", "exited early", "not relevant" }));
        QCOMPARE(first.at(3), QStringLiteral("Q01Q02"));
        // Both answers are compared as one literal stored string, in the form the program writes
        // them.
        QCOMPARE(first.at(4), QStringLiteral("It's 3%54T50%25T"));
        QCOMPARE(first.at(6), QStringLiteral("Q01"));

        // Analyse: the list shows every stored test; the last one is reviewed.
        QVERIFY(click(visibleWindow("InfoWindow"), "AnalyseButton"));
        settle();
        QCOMPARE(visibleWindows(), QStringList { "MainWindow" });
        QWidget *list = visibleWindow("MainWindow");
        // The list holds every stored test, one row per round.
        QCOMPARE(control<QAbstractItemView>(list, "StudentsList")->model()->rowCount(), rounds);
        // The newest test first.
        doubleClickRow(list, "StudentsList", 0);
        QCOMPARE(visibleWindows(), QStringList { "SummaryWindow" });

        QWidget *review = visibleWindow("SummaryWindow");
        auto *report = control<QAbstractItemView>(review, "StudentsList");
        // The two saved answers, then the section's other questions.
        const Section &lastSection = all[(rounds - 1) % all.size()];
        // Expects one report row per question of that section whose `QNumber` matches `Q` followed
        // by a digit.
        QCOMPARE(report->model()->rowCount(),
            folder
                .value("SELECT count(*) FROM Questions WHERE DName = '" + lastSection.code
                    + "' AND QNumber GLOB 'Q[0-9]*'")
                .toInt());
        const auto cell = [report](int row, int column) {
            return report->model()->index(row, column).data().toString();
        };
        const Section &last = all[(rounds - 1) % all.size()];
        QCOMPARE(cell(0, 1), last.code);
        QCOMPARE(cell(0, 4), QStringLiteral("Q01"));
        QCOMPARE(cell(0, 6), QStringLiteral("f"));
        QCOMPARE(cell(0, 7), QStringLiteral("It's 3T"));
        QCOMPARE(cell(1, 7), QStringLiteral("50%"));
        const QString correct = folder.value(
            "SELECT Answer FROM Questions WHERE QNumber = 'Q01' AND DName = '" + last.code + "'");
        // The eighth column (index 7) holds the student's answer and the ninth (index 8) holds the
        // correct answer from `Questions`.
        QCOMPARE(cell(0, 8), correct);

        // A question of the report, its practice problem at the gateway.
        doubleClickRow(review, "StudentsList", 0);
        const QString question = folder.value(
            "SELECT Category FROM Questions WHERE QNumber = 'Q01' AND DName = '" + last.code + "'");
        QCOMPARE(control<QTextEdit>(review, "CategoryField")->toPlainText(), question);
        // Clears the links recorded earlier, so that the size check counts only the link from the
        // practice press.
        services.links.clear();
        QVERIFY(click(review, "PracticeButton"));
        QCOMPARE(services.links.size(), 1);
        const QUrlQuery link(QUrl(services.links.first()).query());
        const QString probe
            = folder.value("SELECT WebProbeID FROM Questions WHERE QNumber = 'Q01' AND DName = '"
                + last.code + "'");
        // The link must carry the question's `WebProbeID` as `p3` and the signed-in email as `p4`.
        QCOMPARE(link.queryItemValue("p3"), probe);
        QCOMPARE(link.queryItemValue("p4"), QStringLiteral("ana@example.org"));
        QCOMPARE(link.queryItemValue("p6"), QStringLiteral("101"));

        // Home again: a fresh home window, the scratch table emptied.
        QVERIFY(click(review, "ExitButton"));
        settle();
        QCOMPARE(visibleWindows(), QStringList { "InfoWindow" });
        // Compared as a string because `folder.value` returns text.
        QCOMPARE(folder.value("SELECT count(*) FROM SqlReports"), QStringLiteral("0"));
        QCOMPARE(livingWindows(), 1);
    }
};

// `QTEST_MAIN` creates the `QApplication` the widgets need and runs each private slot, with
// `cleanup` after every test function.
QTEST_MAIN(JourneyTest)
#include "tst_journey.moc"
