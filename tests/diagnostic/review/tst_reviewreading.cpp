// The review read at a glance: every question of the section a row, the marks
// and their feedback in sight, texts that fit, buttons that never cover each
// other, and the keyboard from the first row to the texts and out.

#include "App.h"
#include "RecordingServices.h"
#include "ReviewTesting.h"
#include "TestProgram.h"
#include "review/SummaryWindow.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>

// The record's questions are Q01 and Q03, answered 1 and 9. The bank, as arrangeSection sets it,
// answers them 1 and 3, so the record holds one right answer and one wrong.
class ReviewReadingTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void everyQuestionIsARow();
    void marksInSight_data();
    void marksInSight();
    void longestQuestionFits();
    void buttonsNeverOverlap();
    void keyboard();

private:
    SummaryWindow *review();

    // The program is rebuilt in init and dropped in cleanup, so no table change or window carries
    // over between tests.
    std::unique_ptr<TestProgram<App>> mProgram;
};

namespace {

QString cell(QAbstractItemView *list, int row, int column)
{
    // Reads through the model, so a column scrolled out of view can still be read.
    return list->model()->index(row, column).data().toString();
}

// Q01 answered right and Q03 wrong, in a section of five.
void arrangeSection(ProgramFolder &folder)
{
    // Removes only numbers made of Q followed by a digit, so the section's other rows are kept.
    folder.exec(
        QStringLiteral("DELETE FROM Questions WHERE DName = 'F' AND QNumber GLOB 'Q[0-9]*'"));
    const QString insert = QStringLiteral(
        "INSERT INTO Questions (DName, QNumber, Answer, Category, passage, WebProbeID, "
        "TypeQuestion, QPrev, QNext) VALUES ('F', ?, ?, ?, ?, ?, 'Easy', ?, ?)");
    // Question i gets answer i and texts named after its number. It is linked to its neighbours:
    // Q01 follows START, Q05 precedes END, and Q03 links back to Q02 and on to Q04.
    for (int i = 1; i <= 5; ++i) {
        const QString number = QStringLiteral("Q0%1").arg(i);
        folder.exec(insert,
            { number, QString::number(i), "Question " + number, "Explanation " + number,
                "FR-" + number, i == 1 ? "START" : QStringLiteral("Q0%1").arg(i - 1),
                i == 5 ? "END" : QStringLiteral("Q0%1").arg(i + 1) });
    }
}

} // namespace

void ReviewReadingTest::init()
{
    mProgram = std::make_unique<TestProgram<App>>();
    arrangeSection(mProgram->folder);
}

void ReviewReadingTest::cleanup()
{
    // The windows were built on the program's App, so they are closed before the program goes.
    closeAllWindows();
    mProgram.reset();
}

SummaryWindow *ReviewReadingTest::review()
{
    // The shared connection is opened before the window is built.
    mProgram->app.connection().open();
    auto *window = new SummaryWindow(mProgram->app);
    // The times 29:00 and 28:00 are countdown readings. No database file is given, so the shared
    // connection is kept.
    window->SetValues(7, QStringLiteral("F"), QStringLiteral("exited early"),
        QStringLiteral("Fractions"), QStringLiteral("Q01Q03"), QStringLiteral("1T9T"),
        QStringLiteral("1T3T"), QStringLiteral("29:00T28:00T"), QString(), QString());
    flow::showModal(window);
    // Only a warning is possible here: QVERIFY returns without a value, which cannot compile in a
    // function returning a pointer, so the tests' own checks fail instead.
    if (!QTest::qWaitForWindowExposed(window))
        qWarning("the review was not shown");
    return window;
}

// The report's rows as built, then the questions never saved, marked "–",
// opening like any other.
void ReviewReadingTest::everyQuestionIsARow()
{
    SummaryWindow *window = review();
    QAbstractItemView *list = listOf(window);
    // The two saved rows plus the three questions of the five that were never saved.
    QCOMPARE(list->model()->rowCount(), 5);
    QStringList numbers;
    QStringList marks;
    for (int row = 0; row < 5; ++row) {
        numbers << cell(list, row, 4);
        marks << cell(list, row, 9);
    }
    // The saved rows come in record order, Q01 then Q03, followed by the unsaved ones in bank
    // order.
    QCOMPARE(numbers, QStringList({ "Q01", "Q03", "Q02", "Q04", "Q05" }));
    QCOMPARE(marks, QStringList({ "✓", "✗", "–", "–", "–" }));
    // Row 2 is Q02, never saved, so its feedback reads not answered and its student answer is
    // empty.
    QCOMPARE(cell(list, 2, 10), QStringLiteral("not answered"));
    QCOMPARE(cell(list, 2, 7), QString());
    // Only the saved rows are the report's: the scratch table holds two.
    QCOMPARE(mProgram->folder.value(QStringLiteral("SELECT count(*) FROM SqlReports")),
        QStringLiteral("2"));

    // Row 3 is Q04, whose bank answer arrangeSection set to 4.
    doubleClickRow(window, 3);
    QCOMPARE(
        control<QTextEdit>(window, "CategoryField")->toPlainText(), QStringLiteral("Question Q04"));
    QVERIFY(control<QLabel>(window, "AnswerFeedbackLabel")->text().startsWith("Not answered"));
    QVERIFY(click(window, "ExplanationButton"));
    QCOMPARE(control<QTextEdit>(window, "ExplanationField")->toPlainText(),
        QStringLiteral("Explanation Q04"));
    QVERIFY(click(window, "ShowAnsButton"));
    QCOMPARE(control<QLineEdit>(window, "CorrectAnswerField")->text(), QStringLiteral("4"));
}

void ReviewReadingTest::marksInSight_data()
{
    QTest::addColumn<qreal>("textSize");
    // The test runs at the normal text size and at one and a half times it.
    QTest::newRow("default text") << 1.0;
    QTest::newRow("150 % text") << 1.5;
}

// The Mark and Feedback columns lie inside the list as it opens, and no
// heading is cut.
void ReviewReadingTest::marksInSight()
{
    QFETCH(qreal, textSize);
    TextSize size(textSize);
    SummaryWindow *window = review();
    auto *list = qobject_cast<QTreeView *>(listOf(window));
    QVERIFY(list);
    QHeaderView *header = list->header();
    // The room is the viewport's width, which leaves out the frame and any vertical scroll bar.
    const int room = list->viewport()->width();
    for (const int column : { 9, 10 }) {
        // Section positions are relative to the viewport, so any part beyond the room would be
        // cut.
        const int right = header->sectionViewportPosition(column) + header->sectionSize(column);
        QVERIFY2(right <= room,
            qPrintable(
                QStringLiteral("column %1 ends at %2 of %3").arg(column).arg(right).arg(room)));
        // Each of the two columns must be at least 40 pixels wide.
        QVERIFY2(header->sectionSize(column) >= 40, qPrintable(QString::number(column)));
    }
    // A maximum of 0 means no horizontal scrolling at all.
    QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
    const QFontMetrics metrics(header->font());
    // Column 0 is skipped. Eight pixels are left beyond each heading's text for the section's
    // margins.
    for (int column = 1; column < header->count(); ++column) {
        const QString heading = list->model()->headerData(column, Qt::Horizontal).toString();
        QVERIFY2(metrics.horizontalAdvance(heading) + 8 <= header->sectionSize(column),
            qPrintable(QStringLiteral("%1: %2 in %3")
                           .arg(heading)
                           .arg(metrics.horizontalAdvance(heading))
                           .arg(header->sectionSize(column))));
    }
}

// The longest question the program is delivered with is read whole at the
// window's size as it opens: no scrolling.
void ReviewReadingTest::longestQuestionFits()
{
    // Taken across every section of the delivered bank. The short texts from arrangeSection cannot
    // be the longest.
    const QString longest = mProgram->folder.value(QStringLiteral(
        "SELECT Category FROM Questions WHERE QNumber GLOB 'Q[0-9]*' ORDER BY length(Category) "
        "DESC LIMIT 1"));
    const QString longestExplanation = mProgram->folder.value(QStringLiteral(
        "SELECT passage FROM Questions WHERE QNumber GLOB 'Q[0-9]*' ORDER BY length(passage) "
        "DESC LIMIT 1"));
    // Makes sure the bank really gave a long text, so the fit below proves something.
    QVERIFY(longest.size() > 100);
    // Placed on Q01, which is row 0.
    mProgram->folder.exec(QStringLiteral("UPDATE Questions SET Category = ?, passage = ? WHERE "
                                         "DName = 'F' AND QNumber = 'Q01'"),
        { longest, longestExplanation });
    SummaryWindow *window = review();
    doubleClickRow(window, 0);
    auto *question = control<QTextEdit>(window, "CategoryField");
    QCOMPARE(question->toPlainText(), longest);
    // A maximum of 0 means the whole text fits without scrolling.
    QCOMPARE(question->verticalScrollBar()->maximum(), 0);
    // The text must fit without the font dropping below 8 points.
    QVERIFY(QFontInfo(question->font()).pointSize() >= 8);
    QVERIFY(click(window, "ExplanationButton"));
    auto *explanation = control<QTextEdit>(window, "ExplanationField");
    QCOMPARE(explanation->verticalScrollBar()->maximum(), 0);
}

// In every state of the review, the buttons shown do not cover each other.
void ReviewReadingTest::buttonsNeverOverlap()
{
    SummaryWindow *window = review();
    // Each unordered pair is checked once, hidden buttons are ignored, and the names are joined so
    // that a failure lists every pair that collides.
    const auto overlaps = [window] {
        QStringList found;
        const QList<QPushButton *> buttons = window->findChildren<QPushButton *>();
        for (qsizetype i = 0; i < buttons.size(); ++i)
            for (qsizetype j = i + 1; j < buttons.size(); ++j)
                if (buttons[i]->isVisible() && buttons[j]->isVisible()
                    && buttons[i]->geometry().intersects(buttons[j]->geometry()))
                    found << buttons[i]->objectName() + '/' + buttons[j]->objectName();
        return found.join(", ");
    };
    QCOMPARE(overlaps(), QString());
    // The states checked are the report, an opened question, its answer and explanation, an
    // enlarged window, and the list again.
    doubleClickRow(window, 0);
    QCOMPARE(overlaps(), QString());
    QVERIFY(click(window, "ShowAnsButton"));
    QVERIFY(click(window, "ExplanationButton"));
    QCOMPARE(overlaps(), QString());
    window->resize(window->width() + 300, window->height() + 200);
    QCOMPARE(overlaps(), QString());
    QVERIFY(click(window, "ListQuestionsButton"));
    QCOMPARE(overlaps(), QString());
}

// A row is chosen as the review opens; Return opens it, Tab reaches its
// question, the arrow keys scroll it; Escape goes back to the list.
void ReviewReadingTest::keyboard()
{
    SummaryWindow *window = review();
    // The window is made active so that key clicks reach its widgets.
    QVERIFY(activate(window));
    QAbstractItemView *list = listOf(window);
    QVERIFY(list->currentIndex().isValid());
    QCOMPARE(list->currentIndex().row(), 0);
    list->setFocus();
    // Two Down presses from row 0 reach row 2, which is Q02 because the saved rows come first.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(
        control<QTextEdit>(window, "CategoryField")->toPlainText(), QStringLiteral("Question Q02"));
    QVERIFY(tabTo("CategoryField"));
    QVERIFY(click(window, "ExplanationButton"));
    QVERIFY(tabTo("ExplanationField"));

    // Escape goes to whichever widget has focus, which is the explanation reached by Tab.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // QTRY waits, since the review may close only after further events.
    QTRY_COMPARE(visibleWindows(), QStringList { "MainWindow" });
}

QTEST_MAIN(ReviewReadingTest)
#include "tst_reviewreading.moc"
