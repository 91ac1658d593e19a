#include "App.h"
#include "Countdown.h"
#include "Links.h"
#include "RecordLists.h"
#include "ReviewTesting.h"
#include "TestProgram.h"
#include "list/MainWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrlQuery>

namespace {

// A test of word problems ended by the student: the section's allowance is
// where its countdown started.
StoredTest wordProblems(const QString &flags)
{
    StoredTest test;
    test.code = QStringLiteral("W");
    test.section = QStringLiteral("Logic and Word Problems");
    test.ending = QStringLiteral("exited early");
    test.timeAllowed = QStringLiteral("not relevant");
    test.flags = flags;
    return test;
}

// The suggestions as the student reads them: a heading, then its problems indented.
QStringList suggestionTexts(QTreeWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *heading = list->topLevelItem(i);
        texts << heading->text(0);
        for (int j = 0; j < heading->childCount(); ++j)
            texts << "  " + heading->child(j)->text(0);
    }
    return texts;
}

} // namespace

class ReviewResultsTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void marksScoreAndTime();
    void practiceSuggestionsBySubject();
    void practiceFromTheSuggestions();
    void everythingRight();
    void untimedTest();
    void longReviewStaysAnswering();
    void reviewClosedWhileJudging();

private:
    // Stores the test, lists the stored tests and double-clicks it, as the student does.
    QWidget *reviewOf(const StoredTest &test);
    QString probeOf(const QString &number) const;

    std::unique_ptr<TestProgram<App>> mProgram;
    ProgramFolder *mFolder = nullptr;
    RecordingServices *mServices = nullptr;
    App *mApp = nullptr;
};

void ReviewResultsTest::init()
{
    mProgram = std::make_unique<TestProgram<App>>();
    mFolder = &mProgram->folder;
    mServices = &mProgram->services;
    mApp = &mProgram->app;
    mFolder->exec(QStringLiteral("DELETE FROM Students"));
    mFolder->exec(QStringLiteral("UPDATE Diagnostics SET Level = 'kim@example.org'"));
}

void ReviewResultsTest::cleanup()
{
    closeAllWindows();
    mProgram.reset();
}

QWidget *ReviewResultsTest::reviewOf(const StoredTest &test)
{
    storeTest(*mFolder, test);
    flow::showModal(new MainWindow(*mApp));
    QWidget *list = visibleWindow("MainWindow");
    if (!list)
        return nullptr;
    doubleClickRow(list, 0);
    settle();
    return visibleWindow("SummaryWindow");
}

QString ReviewResultsTest::probeOf(const QString &number) const
{
    return mFolder->value(
        "SELECT WebProbeID FROM Questions WHERE DName = 'W' AND QNumber = '" + number + "'");
}

namespace {

// Word problems (W, 35 minutes): right, wrong, saved empty, right in another
// notation of the decimal 2.5, wrong then right on a second save (with a
// closing full stop), a name in lower case.
StoredTest mixedTest()
{
    StoredTest test = wordProblems(QStringLiteral("Q02Q09Q02"));
    const QList<std::array<QString, 3>> saves { { "Q01", "26", "34:00" }, { "Q02", "88", "33:10" },
        { "Q03", "", "33:00" }, { "Q04", "2.50", "31:45" }, { "Q09", "1/5", "30:00" },
        { "Q10", "alice", "29:30" }, { "Q09", "1/6.", "29:00" } };
    const QStringList correct { "26", "87", "5", "2.5", "1/6", "Alice", "1/6" };
    for (int i = 0; i < saves.size(); ++i) {
        test.questions += saves[i][0];
        test.choices += recordlists::entry(saves[i][1]);
        test.times += recordlists::entry(saves[i][2]);
        test.answers += recordlists::entry(correct[i]);
    }
    return test;
}

} // namespace

void ReviewResultsTest::marksScoreAndTime()
{
    QWidget *review = reviewOf(mixedTest());
    QVERIFY(review);

    auto *list = listOf(review);
    QCOMPARE(list->model()->headerData(9, Qt::Horizontal).toString(), QStringLiteral("Mark"));
    QStringList seen;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const auto cell = [&](int column) { return list->model()->index(row, column).data(); };
        seen << QStringList { cell(4).toString(), cell(5).toString(), cell(7).toString(),
            cell(9).toString() }
                    .join('|');
        // A row takes its mark's colour: green right, red wrong, plain otherwise.
        const QVariant color = list->model()->index(row, 7).data(Qt::ForegroundRole);
        const QString mark = cell(9).toString();
        QCOMPARE(color.isValid(), mark != QStringLiteral("–"));
        if (color.isValid()) {
            const bool green = color.value<QColor>().green() > color.value<QColor>().red();
            QCOMPARE(green, mark == QStringLiteral("✓"));
        }
    }
    // Time per question: from the save before (the first from the start of
    // the 35-minute countdown) to its own save.
    // The report's rows first; after them the questions never saved, blank.
    QCOMPARE(seen.mid(0, 7),
        (QStringList { "Q01|60|26|✓", "Q02|50|88|✗", "Q03|10||–", "Q04|75|2.50|✓", "Q09|105|1/5|✗",
            "Q10|30|alice|✓", "Q09|30|1/6.|✓" }));
    for (const QString &unsaved : seen.mid(7)) {
        const QStringList cells = unsaved.split('|');
        QVERIFY2(cells.at(1).isEmpty() && cells.at(2).isEmpty() && cells.at(3) == "–",
            qPrintable(unsaved));
    }

    // Q09 counts once, by its last answer; 16 questions in the section.
    QCOMPARE(control<QLabel>(review, "ResultLabel")->text(),
        QStringLiteral("4 of 16 right · 2 flagged · 6 min used of 35 min"));

    // The double-click still reads the code and question number.
    doubleClickRow(review, 4);
    QCOMPARE(control<QLineEdit>(review, "QNumberField")->text(), QStringLiteral("Q09"));
    QCOMPARE(control<QLineEdit>(review, "WebProbeIDField")->text(), probeOf("Q09"));
}

void ReviewResultsTest::practiceSuggestionsBySubject()
{
    QWidget *review = reviewOf(mixedTest());
    QVERIFY(review);
    auto *suggestions = control<QTreeWidget>(review, "PracticeNextList");
    QVERIFY(suggestions->isVisibleTo(review));
    // Every question not judged right, never answered ones included, under
    // the subject of its practice problem, in question order.
    const auto problem
        = [this](const char *number) { return "  " + probeOf(number) + " (" + number + ")"; };
    QCOMPARE(suggestionTexts(suggestions),
        (QStringList { "11. Averages", problem("Q02"), problem("Q11"), problem("Q13"),
            "34. Logic, Venn Diagrams", problem("Q03"), problem("Q14"), problem("Q15"), "33. Work",
            problem("Q05"), problem("Q16"), "31. Numbers", problem("Q06"), problem("Q08"),
            "30. Mixture", problem("Q07"), "32. Rates", problem("Q12") }));
}

void ReviewResultsTest::practiceFromTheSuggestions()
{
    QWidget *review = reviewOf(mixedTest());
    QVERIFY(review);
    auto *suggestions = control<QTreeWidget>(review, "PracticeNextList");
    const auto linkTo = [this](const QString &probe) {
        return gatewayLink(probe, "kim@example.org", LinkOrigin::Diagnostic, mServices->clock);
    };

    // A double-click on a problem opens it at the practice gateway.
    QTreeWidgetItem *averages = suggestions->topLevelItem(0);
    QTreeWidgetItem *q11 = averages->child(1);
    const QPoint at = suggestions->visualItemRect(q11).center();
    QTest::mouseClick(suggestions->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(suggestions->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(mServices->links, QStringList { linkTo(probeOf("Q11")) });

    // Return on a problem opens it too, and does not press Help.
    suggestions->setFocus();
    suggestions->setCurrentItem(suggestions->topLevelItem(1)->child(0));
    QTest::keyClick(suggestions, Qt::Key_Return);
    QCOMPARE(mServices->links, (QStringList { linkTo(probeOf("Q11")), linkTo(probeOf("Q03")) }));

    // A subject heading opens nothing.
    const QPoint heading = suggestions->visualItemRect(averages).center();
    QTest::mouseClick(suggestions->viewport(), Qt::LeftButton, {}, heading);
    QTest::mouseDClick(suggestions->viewport(), Qt::LeftButton, {}, heading);
    QCOMPARE(mServices->links.size(), 2);
    QVERIFY(mServices->messages.isEmpty());

    // "Practise here" starts the practice program on the problem chosen, and
    // is not offered on a heading.
    QVERIFY(!control(review, "PracticeHereButton")->isEnabled());
    QTest::mouseClick(suggestions->viewport(), Qt::LeftButton, {}, at);
    QVERIFY(click(review, "PracticeHereButton"));
    QCOMPARE(mServices->started.size(), 1);
    QCOMPARE(mServices->started.first().mid(1),
        (QStringList { QStringLiteral("--problem"), probeOf("Q11") }));
    QVERIFY(mServices->started.first().first().endsWith(QStringLiteral("/practice")));
    QCOMPARE(mServices->links.size(), 2);
}

void ReviewResultsTest::everythingRight()
{
    StoredTest test;
    test.timeAllowed = QStringLiteral("1800");
    test.ending = QStringLiteral("Used full Time");
    const QList<QStringList> answers = mFolder->rows(QStringLiteral(
        "SELECT QNumber, Answer FROM Questions WHERE DName = 'F' AND QNumber GLOB 'Q[0-9]*' "
        "ORDER BY QNumber"));
    int left = 1800;
    for (const QStringList &row : answers) {
        left -= 100;
        test.questions += row[0];
        test.choices += recordlists::entry(row[1]);
        test.answers += recordlists::entry(row[1]);
        test.times += recordlists::entry(countdown::reading(left));
    }
    QWidget *review = reviewOf(test);
    QVERIFY(review);
    QCOMPARE(control<QLabel>(review, "ResultLabel")->text(),
        QStringLiteral("15 of 15 right · 0 flagged · 30 min used of 30 min"));
    QCOMPARE(suggestionTexts(control<QTreeWidget>(review, "PracticeNextList")),
        QStringList { "Every question right: nothing to practise." });
}

void ReviewResultsTest::untimedTest()
{
    // A section without an allowance row, a test ended by the student.
    mFolder->exec(QStringLiteral("DELETE FROM Questions WHERE QNumber = 'WTW'"));
    QWidget *review = reviewOf(mixedTest());
    QVERIFY(review);
    QCOMPARE(control<QLabel>(review, "ResultLabel")->text(),
        QStringLiteral("4 of 16 right · 2 flagged"));
    auto *list = listOf(review);
    for (int row = 0; row < list->model()->rowCount(); ++row)
        QCOMPARE(list->model()->index(row, 5).data().toString(), QString());
}

namespace {

// Hundreds of saved answers that keep the judge busy: long powers, nested
// radicals, thousands of digits.
StoredTest heavyTest(int answers)
{
    const QStringList heavy { QStringLiteral("(1 + sqrt(2) + sqrt(3) + sqrt(5) + sqrt(7))^16"),
        QStringLiteral("(x + y + z + 1)^16 - (x - y + z - 1)^16"),
        QStringLiteral("2^4096 - 3^2584 + 5^1764 * 7^1459"), QString(20000, QLatin1Char('7')),
        QStringLiteral("(2^(1/6) + 3^(1/5) + 5^(1/4))^12") };
    StoredTest test = wordProblems({});
    for (int i = 0; i < answers; ++i) {
        test.questions += QStringLiteral("Q%1").arg(i % 10 + 1, 2, 10, QLatin1Char('0'));
        test.choices += recordlists::entry(heavy.at(i % heavy.size()));
        test.times += recordlists::entry(QStringLiteral("30:00"));
        test.answers += recordlists::entry(QStringLiteral("5"));
    }
    return test;
}

// The report rows whose mark (column 9) is not in yet.
int pendingMarks(QWidget *review)
{
    return pendingCells(review, 9);
}

} // namespace

// A review of hundreds of answers that take the judge long: every row is there
// at once with the statement, the marks come in between paints while the
// window answers, and a row double-clicked before its mark came is judged
// there and then, as its row later shows it.
void ReviewResultsTest::longReviewStaysAnswering()
{
    const int answers = 240;
    QWidget *review = reviewOf(heavyTest(answers));
    QVERIFY(review);
    QAbstractItemView *list = listOf(review);
    // The saved answers' rows, then one of its own for each question never saved.
    QCOMPARE(reportRows(review, 2).size(), answers);
    QVERIFY(pendingMarks(review) > 0);
    QVERIFY2(control<QLabel>(review, "ResultLabel")->text().startsWith("0 of "),
        qPrintable(control<QLabel>(review, "ResultLabel")->text()));

    bool fired = false;
    QTimer::singleShot(0, review, [&fired] { fired = true; });
    for (int turn = 0; turn < 2 && !fired; ++turn)
        QCoreApplication::processEvents();
    QVERIFY(fired);

    const int last = answers - 1;
    QVERIFY(list->model()->index(last, 9).data().toString() == ListBox::pending);
    list->scrollTo(list->model()->index(last, 0));
    doubleClickRow(review, last);
    const QString feedback = control<QLabel>(review, "AnswerFeedbackLabel")->text();
    QVERIFY2(feedback.contains(QStringLiteral("\nFeedback: ")), qPrintable(feedback));

    QTRY_COMPARE_WITH_TIMEOUT(pendingMarks(review), 0, 120000);
    QCOMPARE(review->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(feedback.section(QStringLiteral("\nFeedback: "), 1).section('\n', 0, 0),
        list->model()->index(last, 10).data().toString().section(QStringLiteral(": "), 0, 0));
    for (int row = 0; row < answers; ++row)
        QVERIFY(!list->model()->index(row, 9).data().toString().isEmpty());
}

// Closed while its marks still come in, as the window manager closes it: the
// judging stops with the window, which goes.
void ReviewResultsTest::reviewClosedWhileJudging()
{
    QPointer<QWidget> review = reviewOf(heavyTest(240));
    QVERIFY(review);
    QVERIFY(pendingMarks(review) > 0);
    review->close();
    settle();
    QVERIFY(review.isNull() || !review->isVisible());
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    QVERIFY(mServices->messages.isEmpty());
}

QTEST_MAIN(ReviewResultsTest)
#include "tst_reviewresults.moc"
