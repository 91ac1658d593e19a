// The diagnostic program's plugins as it loads them, the first time they are
// needed: the answer judge and the progress window's chart, from the build's
// program folder; and the program without them, which compares answers as
// text and says where the chart would be.

#include "../review/ReviewTesting.h"
#include "App.h"
#include "TestProgram.h"
#include "list/MainWindow.h"
#include "progress/ProgressWindow.h"
#include "review/SummaryWindow.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using judge::Verdict;

Q_DECLARE_METATYPE(judge::Verdict)

class ProgramPluginsTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { closeAllWindows(); }

    void answersJudged_data();
    void answersJudged();
    void progressWithoutItsChart();
    void resultsWithoutTheJudgeAreMarked_data();
    void resultsWithoutTheJudgeAreMarked();
    void programFindsItsPlugins();

private:
    // A folder without any plugin.
    QTemporaryDir mNoPlugins;
};

void ProgramPluginsTest::answersJudged_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("correct");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Verdict>("byJudge");
    QTest::addColumn<Verdict>("byText"); // without the plugin

    const QString sum = QStringLiteral("Work out 1/2 + 1/4.");
    QTest::newRow("as stored") << sum << "3/4"
                               << "3/4" << Verdict::Right << Verdict::Right;
    QTest::newRow("as stored but for spacing") << sum << "3/4"
                                               << " 3 / 4 " << Verdict::Right << Verdict::Right;
    QTest::newRow("another form") << sum << "3/4"
                                  << "0.75" << Verdict::Right << Verdict::NotJudged;
    QTest::newRow("wrong") << sum << "3/4"
                           << "2/6" << Verdict::Wrong << Verdict::NotJudged;
    QTest::newRow("nothing typed") << sum << "3/4"
                                   << "  " << Verdict::NotAnswered << Verdict::NotAnswered;
    QTest::newRow("words, letter case aside") << QStringLiteral("Who owns the cat?") << "Alice"
                                              << "alice." << Verdict::Right << Verdict::Right;
}

void ProgramPluginsTest::answersJudged()
{
    QFETCH(QString, question);
    QFETCH(QString, correct);
    QFETCH(QString, typed);
    QFETCH(Verdict, byJudge);
    QFETCH(Verdict, byText);

    TestProgram<App> program;
    QCOMPARE(program.app.judge().verdict(question, correct, typed), byJudge);
    QVERIFY(!program.app.judge().judge({ question, correct, {}, {} }, typed).withoutJudge);

    TestProgram<App> without;
    without.app.setPluginFolder(mNoPlugins.path());
    QCOMPARE(without.app.judge().verdict(question, correct, typed), byText);
    QVERIFY(without.app.judge().judge({ question, correct, {}, {} }, typed).withoutJudge);
}

// The window opens as ever, the chart's place says why there is none, and
// the scores are still worked out.
void ProgramPluginsTest::progressWithoutItsChart()
{
    TestProgram<App> program;
    program.app.setPluginFolder(mNoPlugins.path());
    program.folder.exec(QStringLiteral("DELETE FROM Students"));
    storeTest(program.folder, deliveredTest(program.folder, "F"));
    program.app.connection().open();

    flow::showModal(new ProgressWindow(program.app));
    QWidget *window = visibleWindow("ProgressWindow");
    QVERIFY(window);
    QVERIFY(!control(window, "NoTestsLabel")->isVisible());
    auto *chart = control<QLabel>(window, "ProgressChart");
    QVERIFY(chart->isVisible());
    QVERIFY2(chart->text().startsWith(QStringLiteral("The chart cannot be drawn")),
        qPrintable(chart->text()));
    QVERIFY(program.services.messages.isEmpty());

    QVERIFY(click(window, "CloseButton"));
    settle();
    QVERIFY(visibleWindows().isEmpty());
}

// Without the answer judge, a score worked out by comparing text is marked in
// the list and in the review's statement and never kept, and the missing
// plugin is told once, however many answers are judged; with it, neither.
void ProgramPluginsTest::resultsWithoutTheJudgeAreMarked_data()
{
    QTest::addColumn<bool>("withJudge");
    QTest::newRow("with the judge") << true;
    QTest::newRow("without it") << false;
}

void ProgramPluginsTest::resultsWithoutTheJudgeAreMarked()
{
    QFETCH(bool, withJudge);
    TestProgram<App> program;
    if (!withJudge)
        program.app.setPluginFolder(mNoPlugins.path());
    program.folder.exec(QStringLiteral("DELETE FROM Students"));
    const StoredTest stored = deliveredTest(program.folder, "F", 3);
    const QString id = storeTest(program.folder, stored);
    const QString questions = program.folder.value(
        "SELECT count(*) FROM Questions WHERE DName = 'F' AND QNumber GLOB 'Q[0-9]*'");
    program.app.connection().open();

    const QRegularExpression told("answer_judge.*cannot be loaded");
    if (!withJudge) {
        QTest::ignoreMessage(QtWarningMsg, told);
        QTest::failOnWarning(told);
    }
    auto *list = new MainWindow(program.app);
    flow::showModal(list);
    const QString score = QStringLiteral("3/") + questions + (withJudge ? "" : " ?");
    QCOMPARE(listRows(list, 7).value(0).section('|', 6), score);
    QCOMPARE(program.folder.value("SELECT count(*) FROM StudentScores"),
        withJudge ? QStringLiteral("1") : QStringLiteral("0"));

    auto *review = new SummaryWindow(program.app);
    review->SetValues(id.toLongLong(), stored.code, stored.ending, stored.section, stored.questions,
        stored.choices, stored.answers, stored.times, stored.flags, QString());
    const QString statement = control<QLabel>(review, "ResultLabel")->text();
    QCOMPARE(statement.endsWith(QStringLiteral("the answer judge is missing")), !withJudge);
    QVERIFY2(statement.startsWith(QStringLiteral("3 of ") + questions + " right"),
        qPrintable(statement));
    delete review;
}

// The program itself, started from the build's program folder, loads both
// from its plugins folder; a copy of it in a folder without them names each
// missing file.
void ProgramPluginsTest::programFindsItsPlugins()
{
    const auto check = [](const QString &program) {
        QProcess process;
        process.start(program, { QStringLiteral("--check-plugins") });
        const bool ended = process.waitForFinished(30000);
        return std::make_pair(ended ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError()));
    };
    const auto [found, silent] = check(QStringLiteral(PROGRAM_DIR "/diagnostic"));
    QCOMPARE(found, 0);

    const QString copy = mNoPlugins.filePath(QStringLiteral("diagnostic"));
    QVERIFY(QFile::copy(QStringLiteral(PROGRAM_DIR "/diagnostic"), copy));
    const auto [missing, problems] = check(copy);
    QCOMPARE(missing, 1);
    for (const char *plugin : { "/plugins/answer_judge", "/plugins/progress_plot" })
        QVERIFY2(
            problems.contains(mNoPlugins.path() + QLatin1String(plugin)), qPrintable(problems));
}

QTEST_MAIN(ProgramPluginsTest)
#include "tst_programplugins.moc"
