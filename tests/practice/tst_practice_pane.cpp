// The practice pane of the catalogue window as the student meets it: a click
// in the list, an answer typed and checked with Return or "Check", the
// verdict and its note, the worked solution, another problem like it, the
// Today list and the levels; who is practising; the attempts kept; a
// practice program asked for a problem from outside.

#include "App.h"
#include "Attempts.h"
#include "Database.h"
#include "SingleProgram.h"
#include "TestProgram.h"
#include "TestSupport.h"
#include "Window.h"
#include "catalogue/PracticeWindow.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTreeView>
#include <QTreeWidget>

namespace {

const QString practiceDB = QStringLiteral("PracticeDB.sqlite");
const QString diagnosticDB = QStringLiteral("CvonlineDB.sqlite");
const QString emailQuestion
    = QStringLiteral("Your e-mail address, so that your practice is kept as yours:");

// Two hand-written problems of every type: 1/3 + 1/3 and 1/4 + 1/4.
class FixtureSource final : public practice::ProblemSource
{
public:
    std::optional<practice::GeneratedProblem> make(
        const QString &probeId, quint32 seed) const override
    {
        if (seed > 1)
            return std::nullopt;
        const int a = int(seed) + 3;
        const QString answer = seed == 0 ? QStringLiteral("2/3") : QStringLiteral("1/2");
        practice::GeneratedProblem p;
        p.probeId = probeId;
        p.seed = seed;
        p.text = QStringLiteral("%1: what is 1/%2 + 1/%2?").arg(probeId).arg(a);
        p.asked = { p.text, answer, QStringLiteral("lowest terms"), {} };
        p.steps = { QStringLiteral("1. Add the numerators: 2/%1.").arg(a),
            QStringLiteral("Answer: ") + answer };
        return p;
    }
};

// One student at the catalogue: the delivered practice database, and the
// diagnostic program's beside it where asked for.
struct Pane
{
    explicit Pane(bool withSource = true, const QStringList &databases = { practiceDB })
        : program(databases)
    {
        if (withSource)
            program.app.setProblemSource(std::make_unique<FixtureSource>());
    }
    ~Pane() { closeAllWindows(); }

    void open()
    {
        window = new PracticeWindow(program.app);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    QTreeView *list() const { return control<QTreeView>(window, "QuestionList"); }
    QString text(const char *name) const
    {
        if (auto *label = window->findChild<QLabel *>(QString::fromLatin1(name)))
            return label->text();
        return control<QTextEdit>(window, name)->toPlainText();
    }
    QString probeOfRow(int row) const { return list()->model()->index(row, 3).data().toString(); }

    // Lists every problem and clicks row `row`, as the student does.
    void clickRow(int row)
    {
        QVERIFY(click(window, "SelectAllButton"));
        const QPoint at = list()->visualRect(list()->model()->index(row, 1)).center();
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
    }
    // Types into the answer field and checks with Return (or "Check").
    void answer(const QString &typed, bool withReturn = true)
    {
        auto *field = control<QLineEdit>(window, "AnswerField");
        field->clear();
        QTest::keyClicks(field, typed);
        if (withReturn)
            QTest::keyClick(field, Qt::Key_Return);
        else
            QVERIFY(click(window, "CheckButton"));
    }
    QList<QStringList> attempts() const
    {
        return program.folder.rows(
            QStringLiteral("SELECT Student, ProbeID, Seed, Answer, Verdict, Try FROM Attempts "
                           "ORDER BY ID"),
            QStringLiteral("data/practice/Attempts.sqlite"));
    }

    TestProgram<App> program;
    RecordingServices &services = program.services;
    PracticeWindow *window = nullptr;
};

// The share of a grab's pixels that are clearly of `hue` (red or green).
double shareOf(const QImage &image, bool green)
{
    int matching = 0, coloured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - c.green()) < 40)
                continue; // grey, white, black
            ++coloured;
            matching += (green ? c.green() > c.red() : c.red() > c.green()) ? 1 : 0;
        }
    return coloured == 0 ? 0 : double(matching) / coloured;
}

} // namespace

class PracticePaneTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { closeAllWindows(); }

    void paneControlsHaveTheirPlace();
    void answerAndCheck_data();
    void answerAndCheck();
    void solutionOnRequestAndAnotherLikeThis();
    void deliveredProblems_data();
    void deliveredProblems();
    void emailAskedOnceAndRemembered();
    void emailOfTheDiagnosticProgram();
    void todayAndLevelsFollowThePractice();
    void damagedAttemptsDatabaseToldOnce();
    void problemAskedFromOutside();
    void laterStartHandsItsProblemOver();
};

void PracticePaneTest::paneControlsHaveTheirPlace()
{
    Pane p;
    p.open();
    const std::pair<const char *, QString> named[] = { { "CheckButton", "Check" },
        { "ShowSolutionButton", "Show Solution" }, { "AnotherButton", "Another like this" } };
    for (const auto &[name, text] : named)
        QCOMPARE(control<QPushButton>(p.window, name)->text(), text);
    // The read-as line right under the answer field; nothing of the pane
    // over the catalogue's own controls.
    const QRect answer = control(p.window, "AnswerField")->geometry();
    const QRect readAs = control(p.window, "ReadAsLabel")->geometry();
    QVERIFY(readAs.top() >= answer.bottom() && readAs.top() - answer.bottom() < 10);
    for (const char *pane :
        { "ProblemField", "AnswerField", "CheckButton", "ReadAsLabel", "FeedbackLabel",
            "SolutionField", "ShowSolutionButton", "AnotherButton", "TodayList", "LevelsList" }) {
        QVERIFY2(!control(p.window, pane)->accessibleName().isEmpty(), pane);
        for (const char *described : { "QuestionList", "QuestionField", "InformationButton",
                 "CopyrightLabel", "CreateStatusLabel", "AddDataStatusLabel" })
            QVERIFY2(!control(p.window, pane)
                          ->geometry()
                          .intersects(control(p.window, described)->geometry()),
                qPrintable(QStringLiteral("%1 over %2").arg(pane, described)));
    }
    // Until a problem is clicked there is nothing to answer.
    QVERIFY(!control(p.window, "AnswerField")->isEnabled());
    QVERIFY(!control(p.window, "CheckButton")->isEnabled());
    QVERIFY(!shown(p.window, "SolutionField"));
}

void PracticePaneTest::answerAndCheck_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<bool>("withReturn");
    QTest::addColumn<QString>("feedback");
    QTest::addColumn<bool>("solution");
    QTest::addColumn<QStringList>("verdicts");

    QTest::newRow("right at once, Return")
        << QStringList { "2/3" } << true << "Right." << true << QStringList { "right" };
    QTest::newRow("right at once, Check")
        << QStringList { "2/3" } << false << "Right." << true << QStringList { "right" };
    QTest::newRow("one wrong try")
        << QStringList { "4/6" } << true << "Not right: not in lowest terms." << false
        << QStringList { "wrong" };
    QTest::newRow("two wrong tries")
        << QStringList { "4/6", "1" } << true << "Not right: not the answer." << true
        << QStringList { "wrong", "wrong" };
    QTest::newRow("wrong, then right") << QStringList { "3/4", "2/3" } << false << "Right." << true
                                       << QStringList { "wrong", "right" };
}

void PracticePaneTest::answerAndCheck()
{
    QFETCH(QStringList, typed);
    QFETCH(bool, withReturn);
    QFETCH(QString, feedback);
    QFETCH(bool, solution);
    QFETCH(QStringList, verdicts);
    Pane p;
    p.services.textAnswers = { QStringLiteral("ann@example.org") };
    p.open();
    p.clickRow(2);
    const QString probe = p.probeOfRow(2);
    QCOMPARE(p.text("ProblemField"), QStringLiteral("%1: what is 1/3 + 1/3?").arg(probe));
    QVERIFY(control(p.window, "AnswerField")->hasFocus());

    for (const QString &answer : typed)
        p.answer(answer, withReturn);
    // Return checked the answer and did nothing else: no other listing.
    QCOMPARE(p.window->windowTitle(), QStringLiteral("Probes (PracticeDB.sqlite)"));
    QCOMPARE(p.text("ReadAsLabel"), QStringLiteral("Read as: ") + typed.last());
    QCOMPARE(p.text("FeedbackLabel"), feedback);
    QCOMPARE(shown(p.window, "SolutionField"), solution);
    if (solution)
        QCOMPARE(
            p.text("SolutionField"), QStringLiteral("1. Add the numerators: 2/3.\nAnswer: 2/3"));
    // The verdict's colour as drawn: green for right, red otherwise.
    const QImage drawn = control(p.window, "FeedbackLabel")->grab().toImage();
    QVERIFY(shareOf(drawn, feedback == QLatin1String("Right.")) > 0.9);

    // Every answer checked is kept, as it happened.
    QList<QStringList> expected;
    for (qsizetype k = 0; k < typed.size(); ++k)
        expected << QStringList { QStringLiteral("ann@example.org"), probe, QStringLiteral("0"),
            typed[k], verdicts[k], QString::number(k + 1) };
    QCOMPARE(p.attempts(), expected);
}

void PracticePaneTest::solutionOnRequestAndAnotherLikeThis()
{
    Pane p;
    p.open();
    p.clickRow(0);
    const QString probe = p.probeOfRow(0);
    QVERIFY(click(p.window, "ShowSolutionButton"));
    QVERIFY(shown(p.window, "SolutionField"));
    QVERIFY(p.text("SolutionField").endsWith(QStringLiteral("Answer: 2/3")));

    QVERIFY(click(p.window, "AnotherButton"));
    QCOMPARE(p.text("ProblemField"), QStringLiteral("%1: what is 1/4 + 1/4?").arg(probe));
    QCOMPARE(p.text("ProblemLabel"), QStringLiteral("%1, problem 2").arg(probe));
    QVERIFY(!shown(p.window, "SolutionField"));
    QVERIFY(control<QLineEdit>(p.window, "AnswerField")->text().isEmpty());
    // The fixture has two problems of a type: the second stays.
    QVERIFY(click(p.window, "AnotherButton"));
    QCOMPARE(
        p.text("FeedbackLabel"), QStringLiteral("No other problem of this type can be made yet."));
    QCOMPARE(p.text("ProblemField"), QStringLiteral("%1: what is 1/4 + 1/4?").arg(probe));
}

// The program's own problems, made from the problem types of the delivered
// practice database: the problem clicked is the catalogue's own text, and an
// answer to it is judged. A type the database has lost still shows its
// problem, without an answer to judge.
void PracticePaneTest::deliveredProblems_data()
{
    QTest::addColumn<QString>("probe");
    QTest::addColumn<bool>("typeLost");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("feedback");

    // "Solve |x| = 11 and list both solutions."
    QTest::newRow("both solutions, any order") << "AB1002" << false << "11, -11"
                                               << "Right.";
    QTest::newRow("one solution missing") << "AB1002" << false << "11"
                                          << "Not right: one of two solutions missing.";
    // "Add 1/4 + 2/3.", answered as its worked solution ends.
    QTest::newRow("a fraction type") << "FR1202" << false << ""
                                     << "Right.";
    QTest::newRow("type lost from the database")
        << "AB1002" << true << ""
        << "This problem has no answer to compare with: answers to it cannot be judged here.";
}

void PracticePaneTest::deliveredProblems()
{
    QFETCH(QString, probe);
    QFETCH(bool, typeLost);
    QFETCH(QString, typed);
    QFETCH(QString, feedback);
    Pane p(false);
    if (typeLost) {
        p.program.folder.exec(
            QStringLiteral("DELETE FROM ProblemTypes WHERE ProbeID = ?"), { probe }, practiceDB);
    }
    p.services.textAnswers = { QStringLiteral("ann@example.org") };
    p.open();
    QVERIFY(click(p.window, "SelectAllButton"));
    int row = 0;
    while (row < p.list()->model()->rowCount() && p.probeOfRow(row) != probe)
        ++row;
    QVERIFY(row < p.list()->model()->rowCount());
    p.clickRow(row);
    QCOMPARE(p.text("ProblemField"), p.list()->model()->index(row, 1).data().toString());
    if (typeLost) {
        QCOMPARE(p.text("FeedbackLabel"), feedback);
        QVERIFY(!control(p.window, "AnswerField")->isEnabled());
        QVERIFY(!control(p.window, "CheckButton")->isEnabled());
        return;
    }
    // Where no answer is given here, the worked solution's own answer.
    if (typed.isEmpty()) {
        QVERIFY(click(p.window, "ShowSolutionButton"));
        const QString last = p.text("SolutionField").split(QLatin1Char('\n')).last();
        QVERIFY2(last.startsWith(QStringLiteral("Answer: ")), qPrintable(last));
        typed = last.mid(8);
    }
    p.answer(typed);
    QCOMPARE(p.text("FeedbackLabel"), feedback);

    // Another like this: the same type with other values, ready to answer.
    const QString first = p.text("ProblemField");
    QVERIFY(click(p.window, "AnotherButton"));
    QVERIFY(p.text("ProblemField") != first);
    QVERIFY(control(p.window, "AnswerField")->isEnabled());
}

void PracticePaneTest::emailAskedOnceAndRemembered()
{
    Pane p;
    p.services.textAnswers = { QStringLiteral(" bob@example.org ") };
    p.open();
    p.clickRow(0);
    p.answer(QStringLiteral("1"));
    p.answer(QStringLiteral("2/3"));
    QCOMPARE(p.services.questions, QStringList { emailQuestion });
    QCOMPARE(p.attempts().value(1).value(0), QStringLiteral("bob@example.org"));

    // The next start of the program, for the same user: not asked again.
    TestProgram<App> next { { practiceDB } };
    next.app.settingsFile = p.program.app.settingsFile;
    next.app.dataFolder = p.program.app.dataFolder;
    next.app.setProblemSource(std::make_unique<FixtureSource>());
    auto *again = new PracticeWindow(next.app);
    again->show();
    QVERIFY(click(again, "SelectAllButton"));
    auto *list = control<QTreeView>(again, "QuestionList");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
        list->visualRect(list->model()->index(0, 1)).center());
    QTest::keyClicks(control(again, "AnswerField"), QStringLiteral("2/3"));
    QVERIFY(click(again, "CheckButton"));
    QCOMPARE(next.services.questions, QStringList());
    QCOMPARE(p.attempts().value(2).value(0), QStringLiteral("bob@example.org"));
}

void PracticePaneTest::emailOfTheDiagnosticProgram()
{
    Pane p(true, { practiceDB, diagnosticDB });
    p.program.folder.exec(QStringLiteral("DELETE FROM Diagnostics"));
    p.program.folder.exec(QStringLiteral("INSERT INTO Diagnostics (Level) VALUES (?)"),
        { QStringLiteral("cleo@example.org") });
    p.open();
    p.clickRow(0);
    p.answer(QStringLiteral("2/3"));
    QCOMPARE(p.services.questions, QStringList());
    QCOMPARE(p.attempts().value(0).value(0), QStringLiteral("cleo@example.org"));
}

void PracticePaneTest::todayAndLevelsFollowThePractice()
{
    Pane p(true, { practiceDB, diagnosticDB });
    // A student signed in with the diagnostic program took the Fractions
    // test on 12 March and answered nothing.
    p.program.folder.exec(QStringLiteral("DELETE FROM Diagnostics"));
    p.program.folder.exec(QStringLiteral("INSERT INTO Diagnostics (Level) VALUES (?)"),
        { QStringLiteral("cleo@example.org") });
    p.program.folder.exec(QStringLiteral("INSERT INTO Students (Fname, section, testdate) VALUES "
                                         "('F', 'Fractions', '2026-03-12 10:00:00')"));
    p.open();
    auto *today = control<QTreeWidget>(p.window, "TodayList");
    QVERIFY(today->topLevelItemCount() > 0);
    const QTreeWidgetItem *first = today->topLevelItem(0);
    QVERIFY2(first->text(2).startsWith(QStringLiteral("missed in ")), qPrintable(first->text(2)));
    QVERIFY(first->text(2).endsWith(QStringLiteral(", 12 March")));

    // A click on a Today row makes its problem ready.
    const QString probe = first->text(0);
    const QString subject = first->text(1);
    const QRect row = today->visualItemRect(first);
    QTest::mouseClick(today->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(p.text("ProblemLabel"), probe + QStringLiteral(", problem 1"));
    p.answer(QStringLiteral("2/3"));

    // Right on the first try since the test: not missed any more; the
    // subject is attempted now, and the pane says why.
    for (int k = 0; k < today->topLevelItemCount(); ++k)
        QVERIFY(today->topLevelItem(k)->text(0) != probe
            || !today->topLevelItem(k)->text(2).startsWith(QStringLiteral("missed")));
    auto *levels = control<QTreeWidget>(p.window, "LevelsList");
    const auto found = levels->findItems(subject, Qt::MatchExactly, 0);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first()->text(1), QStringLiteral("attempted"));
    QCOMPARE(found.first()->text(2),
        QStringLiteral("1 of 1 right on the first try (100 %); familiar from 70 % of at least 5"));
}

void PracticePaneTest::damagedAttemptsDatabaseToldOnce()
{
    Pane p;
    p.services.textAnswers = { QStringLiteral("ann@example.org") };
    const QString file = p.program.folder.file(QStringLiteral("data/practice/Attempts.sqlite"));
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    QFile damaged(file);
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();

    p.open();
    p.clickRow(0);
    p.answer(QStringLiteral("1"));
    p.answer(QStringLiteral("2/3"));
    QCOMPARE(p.services.messages.size(), 1);
    QVERIFY(
        tellsProblem(p.services.messages.first(), QStringLiteral("file is not a database"), file));
    // The verdict is given all the same.
    QCOMPARE(p.text("FeedbackLabel"), QStringLiteral("Right."));
}

void PracticePaneTest::problemAskedFromOutside()
{
    TestProgram<App> program { { practiceDB } };
    program.app.setProblemSource(std::make_unique<FixtureSource>());
    program.app.flow().start();
    program.app.flow().practise(QStringLiteral("FR1204"));
    settle();
    QWidget *catalogue = visibleWindow("PracticeWindow");
    QVERIFY(catalogue);
    QCOMPARE(
        control<QLabel>(catalogue, "ProblemLabel")->text(), QStringLiteral("FR1204, problem 1"));
    // Asked again: the same window, with the new problem.
    program.app.flow().practise(QStringLiteral("PC2201"));
    settle();
    QCOMPARE(visibleWindows(), QStringList({ "LogWindow", "PracticeWindow" }));
    QCOMPARE(
        control<QLabel>(catalogue, "ProblemLabel")->text(), QStringLiteral("PC2201, problem 1"));
}

void PracticePaneTest::laterStartHandsItsProblemOver()
{
    const QString name = QStringLiteral("practice-test-%1").arg(QCoreApplication::applicationPid());
    SingleProgram running(name);
    // Nobody listens yet: a start goes on as the running program.
    QVERIFY(!SingleProgram(name).handOver(QStringLiteral("FR1204")));
    QVERIFY(running.listen());
    QSignalSpy asked(&running, &SingleProgram::asked);

    QVERIFY(SingleProgram(name).handOver(QStringLiteral("FR1204")));
    QTRY_COMPARE(asked.size(), 1);
    QCOMPARE(asked.takeFirst().value(0).toString(), QStringLiteral("FR1204"));
    QVERIFY(SingleProgram(name).handOver(QString()));
    QTRY_COMPARE(asked.size(), 1);
    QCOMPARE(asked.takeFirst().value(0).toString(), QString());

    // What is not a problem type is never acted on.
    for (const QByteArray &line : { QByteArrayLiteral("problem ../../etc\n"),
             QByteArrayLiteral("open FR1204\n"), QByteArray(5000, 'x') }) {
        QLocalSocket socket;
        socket.connectToServer(name);
        QVERIFY(socket.waitForConnected(1000));
        socket.write(line);
        QVERIFY(socket.waitForBytesWritten(1000));
        QTest::qWait(50);
    }
    QCOMPARE(asked.size(), 0);
}

QTEST_MAIN(PracticePaneTest)
#include "tst_practice_pane.moc"
