// The test window: its controls, walking the questions, saving answers and
// flagging questions.

#include "TestWindowFixture.h"

#include "Links.h"
#include "RecordLists.h"
#include "Text.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeView>

class TestWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Closes every window between test functions, so a window left by one cannot be found by the
    // next.
    void cleanup() { closeAllWindows(); }

    void window();
    void controls_data();
    void controls();
    void looks();

    void opening_data();
    void opening();
    void hiddenFieldsAreMirrors();
    void startLoadsTheFirstQuestion();
    void readAsFollowsTheTyping_data();
    void readAsFollowsTheTyping();
    void addedControlsCoverNoDescribedControl_data();
    void addedControlsCoverNoDescribedControl();
    void whereTheStudentIs();
    void savedIsNeverRed_data();
    void savedIsNeverRed();
    void longQuestionIsShownWhole();
    void hugeQuestionIsShownCut();
    void startWithoutDatabase_data();
    void startWithoutDatabase();
    void oneQuestionSection();
    void walkingTheChain();
    void missingChainLinkKeepsTheQuestion();
    void revisitedQuestionShowsItsSavedAnswer();

    void emptyAnswerChangesNothing();
    void answerLists();
    void answerRoundTrip_data();
    void answerRoundTrip();
    void savingOnTheLastQuestion();
    void flagsAndThePopup();
    void popupWithoutFlags();
    void help();
};

namespace {

// One row of the expected layout: name, geometry in the window (an empty QRect for controls with
// no place), visibility relative to the window at opening, enabled state, and text compared just
// when the control has a text property.
struct Expected
{
    const char *name;
    QRect geometry;
    bool visible;
    bool enabled;
    QString text;
};

// Every control of the window, in creation order.
const QList<Expected> layout = {
    { "CreateStatusLabel", { 550, 235, 264, 18 }, false, true, "" },
    { "NextButton", { 81, 208, 104, 20 }, false, false, "Next Question" },
    { "Timer1", {}, false, false, "" },
    { "CounterLabel1", { 612, 3, 66, 22 }, true, true, "time" },
    { "PrevtButton", { 190, 208, 107, 20 }, false, false, "Prior Question" },
    { "GroupBox1", { 20, 310, 139, 51 }, false, false, "" },
    { "QPrevField", { 20, 332, 26, 19 }, false, false, "" },
    { "DSectionField", { 74, 332, 34, 21 }, false, false, "" },
    { "QNextField", { 110, 332, 17, 22 }, false, false, "" },
    { "WebProbeIDField", { 20, 311, 38, 19 }, false, false, "" },
    { "ExplanationField", { 74, 310, 32, 20 }, false, false, "" },
    { "TestTimeField", { 120, 311, 31, 20 }, false, true, "" },
    { "CorrectAnswerField", { 139, 332, 18, 18 }, false, false, "" },
    { "DNameField", { 50, 330, 20, 21 }, false, false, "" },
    { "FlagButton", { 81, 231, 140, 27 }, false, false, "Flag Question" },
    { "TimeLeftLabel1", { 550, 3, 63, 24 }, true, true, "Time Left" },
    { "QuestionList", {}, false, true, "" },
    { "Line1", { 28, 300, 794, 6 }, true, true, "" },
    { "StudentAnswerField", { 585, 207, 233, 25 }, false, false, "" },
    // Not described: how the answer is read, under the field.
    { "ReadAsLabel", { 585, 253, 233, 12 }, true, true, "" },
    // Not described: where the student is, under the question; whether the
    // answer is saved and the question flagged, over the field; the last
    // question's note, over the line.
    { "QuestionProgressLabel", { 12, 194, 290, 13 }, true, true, "" },
    { "AnswerStateLabel", { 585, 194, 233, 13 }, true, true, "" },
    { "LastQuestionLabel", { 28, 288, 794, 12 }, false, true,
        "This is the last question. EXIT and SAVE ends the test and saves it." },
    { "SectionNameField", { 20, 0, 304, 27 }, true, true, "Fractions" },
    { "SectionField", { 0, 1, 16, 27 }, false, false, "F" },
    { "PRQField", { 256, 342, 276, 23 }, false, false, "" },
    { "PRCField", { 256, 310, 276, 27 }, false, false, "" },
    { "PRTField", { 544, 342, 130, 24 }, false, true, "" },
    { "PRAnswerField", { 544, 310, 270, 24 }, false, false, "" },
    { "FlagField", { 197, 265, 617, 23 }, false, false, "" },
    { "StartButton", { 309, 194, 100, 28 }, true, true, "Start Section" },
    { "FlagedQuestionsLabel", { 81, 266, 126, 20 }, false, false, "Flagged Questions" },
    { "FlagLabel", { 276, 234, 116, 20 }, false, false, "Flagged Question" },
    { "ShowFlagsMenu", { 397, 234, 104, 20 }, false, true, "" },
    { "QuestionField", { 12, 34, 812, 159 }, true, true, "" },
    { "LNameField", { 429, 4, 94, 27 }, true, true, "" },
    { "SaveAnswerButton", { 421, 204, 152, 20 }, false, false, "Save Answer" },
    { "QNumberField", { 171, 310, 69, 21 }, true, false, "" },
    { "DificultyLevelLabel", { 336, 2, 100, 24 }, true, true, "Dificulty Level:" },
    { "ExitButton", { 686, 3, 146, 32 }, true, true, "EXIT and SAVE" },
    { "DebugField", { 171, 336, 24, 22 }, false, false, "" },
    { "HelpButton", { 742, 341, 80, 24 }, true, true, "Help" },
};

// The colour a control paints its text with.
QColor textColor(QWidget *window, const char *name)
{
    return control(window, name)->palette().color(QPalette::WindowText);
}

// The background colour of an input control, from its palette's Base role.
QColor base(QWidget *window, const char *name)
{
    return control(window, name)->palette().color(QPalette::Base);
}

// Item texts of the flagged-questions popup, in order; the popup starts with none.
QStringList popupItems(QWidget *window)
{
    auto *menu = control<QComboBox>(window, "ShowFlagsMenu");
    QStringList items;
    for (int i = 0; i < menu->count(); ++i)
        items << menu->itemText(i);
    return items;
}

} // namespace

void TestWindowTest::window()
{
    TestRun run;
    DWindow *window = run.open();
    // Fixed at 836 by 374 with equal minimum and maximum sizes, so it cannot be resized, and with
    // no close, minimize or maximize buttons in its title bar.
    QCOMPARE(window->windowTitle(), QStringLiteral("Quantitative Reasoning"));
    QCOMPARE(window->size(), QSize(836, 374));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!(window->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window->autoFillBackground());
    QCOMPARE(window->palette().color(QPalette::Window), QColor(Qt::white));

    // Named controls in creation order.
    QStringList created;
    // Unnamed children are skipped, and every named one must appear in layout in the same order,
    // so adding or moving a control means editing layout as well.
    for (QObject *child : window->children()) {
        if (!child->objectName().isEmpty())
            created << child->objectName();
    }
    QStringList described;
    for (const Expected &expected : layout)
        described << QString::fromLatin1(expected.name);
    QCOMPARE(created, described);

    auto *timer = run.timer();
    QVERIFY(timer);
    // Timer1 repeats every 1000 ms, one countdown second per tick.
    QCOMPARE(timer->interval(), 1000);
    QVERIFY(!timer->isSingleShot());
}

void TestWindowTest::controls_data()
{
    QTest::addColumn<int>("row");
    // Rows with an empty geometry, Timer1 and QuestionList, get no data row, since they have no
    // place to compare.
    for (int row = 0; row < layout.size(); ++row) {
        if (layout.at(row).geometry.isValid())
            QTest::newRow(layout.at(row).name) << row;
    }
}

void TestWindowTest::controls()
{
    QFETCH(int, row);
    const Expected &expected = layout.at(row);
    TestRun run;
    DWindow *window = run.open();
    QWidget *found = control(window, expected.name);
    QVERIFY(found);
    QCOMPARE(found->geometry(), expected.geometry);
    // isVisibleTo compares the control's own shown or hidden state inside the window, whether or
    // not the window itself is on screen.
    QCOMPARE(found->isVisibleTo(window), expected.visible);
    QCOMPARE(found->isEnabled(), expected.enabled);
    // Labels, line edits and buttons carry a text property; for the others, such as Line1 or
    // GroupBox1, the text column is not compared.
    const QVariant text = found->property("text");
    if (text.isValid())
        QCOMPARE(text.toString(), expected.text);
}

void TestWindowTest::looks()
{
    TestRun run;
    DWindow *window = run.open();

    // Timer1 runs from the moment the window is created.
    auto *fresh = new DWindow(run.app);
    QVERIFY(fresh->findChild<QTimer *>(QStringLiteral("Timer1"))->isActive());

    QCOMPARE(textColor(window, "CounterLabel1"), QColor(0xE0, 0x35, 0xF3));
    QCOMPARE(textColor(window, "FlagedQuestionsLabel"), QColor(0x2D, 0x16, 0xBD));
    QCOMPARE(textColor(window, "FlagLabel"), QColor(0x2C, 0x00, 0xC1));
    QCOMPARE(base(window, "CorrectAnswerField"), QColor(0xFE, 0xF1, 0x21));
    QCOMPARE(base(window, "WebProbeIDField"), QColor(0xF8, 0xFF, 0xF7));
    QCOMPARE(base(window, "ExplanationField"), QColor(0xF8, 0xFF, 0xF7));
    auto *line = control<QFrame>(window, "Line1");
    QCOMPARE(line->frameShape(), QFrame::HLine);
    QCOMPARE(line->lineWidth(), 5);
    QCOMPARE(line->palette().color(QPalette::WindowText), QColor(0x4B, 0x00, 0xCC));
    QVERIFY(control<QGroupBox>(window, "GroupBox1")->title().isEmpty());
    QCOMPARE(control<QLineEdit>(window, "DNameField")->placeholderText(), QStringLiteral("d"));
    // The popup holds no items at opening.
    QCOMPARE(control<QComboBox>(window, "ShowFlagsMenu")->count(), 0);

    for (const char *name :
        { "QPrevField", "DSectionField", "QNextField", "TestTimeField", "CorrectAnswerField",
            "DNameField", "SectionNameField", "SectionField", "PRQField", "PRCField",
            "PRAnswerField", "FlagField", "QuestionField", "LNameField", "QNumberField" })
        QVERIFY2(control<QLineEdit>(window, name)->isReadOnly(), name);
    // The answer field, PRTField and DebugField accept typing; the other line edits listed above
    // are read-only.
    for (const char *name : { "StudentAnswerField", "PRTField", "DebugField" })
        QVERIFY2(!control<QLineEdit>(window, name)->isReadOnly(), name);
    for (const char *name : { "WebProbeIDField", "ExplanationField" })
        QVERIFY2(control<QTextEdit>(window, name)->isReadOnly(), name);

    for (const char *name : { "NextButton", "PrevtButton", "FlagButton", "SaveAnswerButton",
             "ExitButton", "HelpButton" })
        QVERIFY2(control<QPushButton>(window, name)->isDefault(), name);
    QVERIFY(!control<QPushButton>(window, "StartButton")->isDefault());

    // QuestionList is hidden but enabled, at the window's corner, 538 wide, with its header shown
    // and ten headed columns of 25 each.
    auto *list = control<QTreeView>(window, "QuestionList");
    QVERIFY(!list->isVisibleTo(window));
    QVERIFY(list->isEnabled());
    QCOMPARE(list->geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(list->width(), 538);
    QStringList headings;
    for (int column = 0; column < list->model()->columnCount(); ++column) {
        headings << list->model()->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(list->columnWidth(column), 25);
    }
    QCOMPARE(headings,
        QStringList({ "ID", "DSection", "QNumber", "Answer", "Question", "Explanation", "QNext",
            "QPrev", "SAnswer", "WebProbeID" }));
    QVERIFY(!list->header()->isHidden());

    // Return in the answer field saves the answer.
    QVERIFY(click(window, "StartButton"));
    QVERIFY(typeInto(window, "StudentAnswerField", QStringLiteral("12")));
    QTest::keyClick(control(window, "StudentAnswerField"), Qt::Key_Return);
    QCOMPARE(run.property("carray"), QStringLiteral("12T"));
}

void TestWindowTest::opening_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    // The name follows from the code: lower-case "q" still finds its name, while an unknown code
    // gets an empty one.
    QTest::newRow("fractions") << "F"
                               << "Fractions";
    QTest::newRow("logic") << "W"
                           << "Logic and Word Problems";
    QTest::newRow("lower-case code") << "q"
                                     << "Quadratic Equations";
    QTest::newRow("unknown code") << "X"
                                  << "";
}

void TestWindowTest::opening()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    TestRun run(code);
    run.open();
    // SectionField shows the code exactly as passed, lower case included.
    QCOMPARE(run.text("SectionField"), code);
    QCOMPARE(run.text("SectionNameField"), name);

    // The questions are fetched by the code, whatever the name.
    QVERIFY(click(run.window, "StartButton"));
    QCOMPARE(run.text("QNumberField"), QStringLiteral("Q01"));
}

// The hidden fields show the session's state; nothing reads them back. A
// field changed behind the window's back changes neither the questions
// fetched, the answers saved, the flags offered nor the record stored.
void TestWindowTest::hiddenFieldsAreMirrors()
{
    TestRun run;
    DWindow *window = run.open();
    // The four section fields are set to another section's code before Start, yet Start still
    // loads F's Q01.
    for (const char *field : { "SectionField", "SectionNameField", "DSectionField", "DNameField" })
        control<QLineEdit>(window, field)->setText(QStringLiteral("P"));
    QVERIFY(click(window, "StartButton"));
    QCOMPARE(run.text("QNumberField"), QStringLiteral("Q01"));
    QCOMPARE(run.text("QuestionField"), QStringLiteral("Question Q01"));

    // QNumberField is altered as well, but the save still goes to Q01's row, in its SChoice
    // column, and qarray records Q01.
    control<QLineEdit>(window, "QNumberField")->setText(QStringLiteral("Q09"));
    QVERIFY(run.save(QStringLiteral("x1")));
    QCOMPARE(
        run.folder.value("SELECT SChoice FROM Questions WHERE DName = 'F' AND QNumber = 'Q01'"),
        QStringLiteral("x1"));
    QCOMPARE(run.property("qarray"), QStringLiteral("Q01"));

    QVERIFY(click(window, "ExitButton"));
    const QList<QStringList> students = run.students();
    QCOMPARE(students.size(), 1);
    // Fname, then section and diagnostic as the test knew them.
    QCOMPARE(students.first().value(0), QStringLiteral("F"));
    QCOMPARE(run.folder.value("SELECT section FROM Students"), QStringLiteral("Fractions"));
    QCOMPARE(run.folder.value("SELECT diagnostic FROM Students"), QString());
}

void TestWindowTest::startLoadsTheFirstQuestion()
{
    TestRun run;
    // The first question is the one marked START, wherever it stands.
    run.setChain({ { "Q02", "Q01", "END", "a2" }, { "Q01", "START", "Q02", "a1" } });
    DWindow *window = run.open();
    // Before Start the window has no connection; Start makes one.
    QVERIFY(!window->IsConnected());
    // Whatever the (still hidden) answer field holds, Start leaves it.
    control<QLineEdit>(window, "StudentAnswerField")->setText(QStringLiteral("kept"));

    QVERIFY(click(window, "StartButton"));
    QCOMPARE(run.property("Tstart"), QStringLiteral("start"));
    QVERIFY(window->IsConnected());
    // Start reports success as "OK." on the status label, which stays hidden.
    QCOMPARE(control<QLabel>(window, "CreateStatusLabel")->text(), QStringLiteral("OK."));
    QVERIFY(!control(window, "CreateStatusLabel")->isVisibleTo(window));

    // Each field is filled from Q01's row: the correct answer, section name, difficulty and chain
    // links, with START as the previous link of the first question.
    QCOMPARE(run.text("QNumberField"), QStringLiteral("Q01"));
    QCOMPARE(run.text("QuestionField"), QStringLiteral("Question Q01"));
    QCOMPARE(run.text("CorrectAnswerField"), QStringLiteral("a1"));
    QCOMPARE(run.text("DSectionField"), QStringLiteral("Fractions"));
    QCOMPARE(run.text("LNameField"), QStringLiteral("Easy"));
    QCOMPARE(run.text("QNextField"), QStringLiteral("Q02"));
    QCOMPARE(run.text("QPrevField"), QStringLiteral("START"));
    QCOMPARE(control<QTextEdit>(window, "ExplanationField")->toPlainText(),
        QStringLiteral("Explanation Q01"));
    QCOMPARE(
        control<QTextEdit>(window, "WebProbeIDField")->toPlainText(), QStringLiteral("probe-Q01"));
    // mPK is the loaded row's ID in Questions.
    QCOMPARE(window->property("mPK").toLongLong(),
        run.folder.value("SELECT ID FROM Questions WHERE DName = 'F' AND QNumber = 'Q01'")
            .toLongLong());
    QCOMPARE(run.property("NextQuest"), QStringLiteral("Q02"));
    QCOMPARE(run.property("PrevQuest"), QStringLiteral("START"));
    // Start does not read the saved answer: the field keeps its text.
    QCOMPARE(run.text("StudentAnswerField"), QStringLiteral("kept"));

    // After Start the answer field, Next, Flag and Save show; Start goes, and Prior and the popup
    // stay hidden on the first question.
    for (const char *name :
        { "StudentAnswerField", "NextButton", "FlagButton", "SaveAnswerButton" })
        QVERIFY2(shown(window, name), name);
    QVERIFY(!shown(window, "StartButton"));
    QVERIFY(!shown(window, "PrevtButton"));
    QVERIFY(!shown(window, "ShowFlagsMenu"));
    // The question is not shown selected once Start has gone.
    QVERIFY(!control<QLineEdit>(window, "QuestionField")->hasSelectedText());

    // Without any connection object the window reports none.
    run.app.connection().drop();
    QVERIFY(!window->IsConnected());
}

// The bands of text lines drawn in a field: runs of pixel rows, inside the
// frame, that hold dark (text) pixels.
QList<std::pair<int, int>> textLines(QWidget *field)
{
    // Grabs the field as an image and scans pixel rows 4 to height-5 and columns 4 to width-5 to
    // keep clear of the frame; a row counts as dark when any pixel's grey is below 100, and dark
    // rows 10 to 20 and 25 to 35 give the bands {10,20} and {25,35}.
    const QImage image = field->grab().toImage();
    QList<std::pair<int, int>> lines;
    for (int y = 4; y < image.height() - 4; ++y) {
        bool dark = false;
        for (int x = 4; x < image.width() - 4 && !dark; ++x)
            dark = qGray(image.pixel(x, y)) < 100;
        if (!dark)
            continue;
        // A dark row directly under the last band extends it; any gap starts a new band.
        if (!lines.isEmpty() && lines.last().second == y - 1)
            lines.last().second = y;
        else
            lines.append({ y, y });
    }
    return lines;
}

// Under the answer field, how the answer is read, at every key and before it
// is saved; what to change where it cannot be read.
void TestWindowTest::readAsFollowsTheTyping_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("reading");
    // Readings shown here: spaces around = and "or", a minus sign for -, <= and >= as symbols, a
    // final full stop dropped, a decimal comma turned into a point, and for 1,2,3, which could be
    // either, advice instead of a reading.
    QTest::newRow("a fraction") << "18/24"
                                << "18/24";
    QTest::newRow("solutions") << "x=3 or x=-3"
                               << "x = 3 or x = −3";
    QTest::newRow("a pair") << "(7, 3)."
                            << "(7, 3)";
    QTest::newRow("a decimal comma") << "0,75"
                                     << "0.75";
    QTest::newRow("inequalities") << "x<=-11/3 or x>=3"
                                  << "x ≤ −11/3 or x ≥ 3";
    QTest::newRow("commas") << "1,2,3"
                            << "Use a full stop for decimals, or a comma to list";
    // Blanks alone read as nothing.
    QTest::newRow("spaces only") << "   "
                                 << "";
}

void TestWindowTest::readAsFollowsTheTyping()
{
    QFETCH(QString, keys);
    QFETCH(QString, reading);
    TestRun run;
    DWindow *window = run.open();
    QVERIFY(click(window, "StartButton"));
    auto *field = control<QLineEdit>(window, "StudentAnswerField");
    auto *label = control<QLabel>(window, "ReadAsLabel");
    // The label has an accessible name, and the reading is copied to the field's accessible
    // description, so assistive tools get it with the field.
    QVERIFY(!label->accessibleName().isEmpty());
    // Each key shows its reading at once, before the next event.
    QTest::keyClicks(field, keys.left(1));
    // Only a blank first key may leave the label empty.
    QVERIFY(keys.trimmed().isEmpty() || !label->text().isEmpty());
    QTest::keyClicks(field, keys.mid(1));
    QCOMPARE(label->text(), reading);
    QCOMPARE(field->accessibleDescription(), reading);
    // Never the verdict: the stored answer is 3/4.
    QVERIFY(!label->text().contains(QStringLiteral("right")));
    // Select all and delete: an empty field clears the reading.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(label->text(), QString());
}

void TestWindowTest::addedControlsCoverNoDescribedControl_data()
{
    // One data row for each of the four controls marked in layout as not described.
    QTest::addColumn<QString>("added");
    for (const char *name :
        { "ReadAsLabel", "QuestionProgressLabel", "AnswerStateLabel", "LastQuestionLabel" })
        QTest::newRow(name) << name;
}

void TestWindowTest::addedControlsCoverNoDescribedControl()
{
    QFETCH(QString, added);
    TestRun run;
    DWindow *window = run.open();
    const QRect room = control(window, added.toLatin1().constData())->geometry();
    for (const Expected &expected : layout) {
        // Compared with every other placed control, the other added ones included; any overlap
        // fails with that control's name.
        if (QString::fromLatin1(expected.name) != added && expected.geometry.isValid())
            QVERIFY2(!room.intersects(expected.geometry), expected.name);
    }
}

void TestWindowTest::longQuestionIsShownWhole()
{
    TestRun run;
    // The longest question the program is delivered with, repeated until it
    // takes two widths of the field.
    const QString longest = run.folder.value(QStringLiteral(
        "SELECT Category FROM Questions WHERE QNumber LIKE 'Q__' ORDER BY length(Category) DESC "
        "LIMIT 1"));
    // LIKE 'Q__' matched Q followed by exactly two characters; at least one such question must
    // exist.
    QVERIFY(!longest.isEmpty());
    QString question = longest;
    // Grows the text until it is at least twice the 812-pixel field width in the application font,
    // 1624 pixels, so it cannot fit on one line.
    while (QFontMetrics(QApplication::font()).horizontalAdvance(question) < 2 * 812)
        question += QLatin1Char(' ') + longest;
    // Only F's Q01 gets the long text; Q02 keeps its own, which the last check expects on one
    // line.
    run.folder.exec(QStringLiteral("UPDATE Questions SET Category = ? WHERE DName = 'F' AND "
                                   "QNumber = ?"),
        { question, QStringLiteral("Q01") });
    DWindow *window = run.open();
    QVERIFY(click(window, "StartButton"));
    QWidget *field = control(window, "QuestionField");
    // The field holds the whole text, not a shortened one.
    QCOMPARE(run.text("QuestionField"), question);

    // Wrapped over several lines, every one of them inside the field.
    const auto lines = textLines(field);
    QVERIFY2(lines.size() >= 2, qPrintable(QString::number(lines.size())));
    // The last band must end more than five pixels above the bottom, so no line is cut off by the
    // frame.
    QVERIFY(lines.last().second < field->height() - 5);

    // A question that fits one line is shown as one line.
    QVERIFY(click(window, "NextButton"));
    QCOMPARE(textLines(field).size(), 1);
}

// A tampered bank with a question of ten megabytes: shown cut far beyond any
// real question, so the window paints it at once.
void TestWindowTest::hugeQuestionIsShownCut()
{
    TestRun run;
    // Ten mebibytes of one letter, 10485760 characters, in the question, passage and answer
    // columns.
    const QString huge(10 * 1024 * 1024, QLatin1Char('x'));
    run.folder.exec(QStringLiteral("UPDATE Questions SET Category = ?, passage = ?, Answer = ? "
                                   "WHERE DName = 'F' AND QNumber = 'Q01'"),
        { huge, huge, huge });
    DWindow *window = run.open();
    QVERIFY(click(window, "StartButton"));

    // Expected: text::shownLength letters followed by one ellipsis character; the passage fills
    // ExplanationField and the answer CorrectAnswerField with the same cut.
    const QString cut = QString(text::shownLength, QLatin1Char('x')) + QChar(0x2026);
    QCOMPARE(run.text("QuestionField"), cut);
    QCOMPARE(control<QTextEdit>(window, "ExplanationField")->toPlainText(), cut);
    QCOMPARE(run.text("CorrectAnswerField"), cut);
    // The grab must yield an image, so painting the cut text completes.
    QVERIFY(!control(window, "QuestionField")->grab().isNull());
}

void TestWindowTest::startWithoutDatabase_data()
{
    QTest::addColumn<bool>("foreignFile");
    // false gives the missing-file fault and true the not-a-database fault, matching the two
    // expected texts below.
    QTest::newRow("file missing") << false;
    QTest::newRow("not a database") << true;
}

void TestWindowTest::startWithoutDatabase()
{
    QFETCH(bool, foreignFile);
    TestRun run;
    DWindow *window = run.open();
    // Broken after opening, so Start is the first to meet the fault.
    run.breakDatabase(foreignFile);

    QVERIFY(click(window, "StartButton"));
    // The failed connection is reported on the hidden status label.
    QVERIFY(!window->property("mIsConnected").toBool());
    const QString status = control<QLabel>(window, "CreateStatusLabel")->text();
    QVERIFY(tellsProblem(status,
        foreignFile ? QStringLiteral("Error: file is not a database")
                    : QStringLiteral("Error: unable to open database file"),
        run.folder.file(App::databaseName)));
    // No box yet: Start's failure goes to the label, and the first box comes from the ticks.
    QVERIFY(run.services.messages.isEmpty());
    // The ticks that cannot read the allowance say so once, not every second.
    run.tick(5);
    QCOMPARE(run.services.messages.size(), 1);
    // Nothing to load, but the test can go on.
    QVERIFY(run.text("QNumberField").isEmpty());
    QVERIFY(shown(window, "NextButton"));
    QVERIFY(click(window, "NextButton"));
    QVERIFY(run.save(QStringLiteral("b")));
    // Saves still reach the lists with no database: carray holds "bT".
    QCOMPARE(run.property("carray"), QStringLiteral("bT"));
    QVERIFY(click(window, "FlagButton"));
    QVERIFY(!window->isClosed());

    // EXIT and SAVE ends the test one way or the other: not saved (and said
    // so), then left after the question that says what is lost.
    QVERIFY(click(window, "ExitButton"));
    // The first EXIT and SAVE fails to store and adds the second message; the window stays.
    QCOMPARE(run.services.messages.size(), 2);
    QVERIFY(!window->isClosed());
    // No to trying again, yes to leaving: the window goes and InfoWindow appears, as nothing was
    // stored.
    run.services.answers = { false, true };
    QVERIFY(click(window, "ExitButton"));
    QTRY_VERIFY(!run.window);
    QVERIFY(visibleWindows().contains("InfoWindow"));
}

void TestWindowTest::oneQuestionSection()
{
    // A section of one question.
    TestRun run(QStringLiteral("F"), 1);
    DWindow *window = run.open();
    QVERIFY(click(window, "StartButton"));
    // Next is offered even when the first question is the last.
    QVERIFY(shown(window, "NextButton"));
    QVERIFY(!shown(window, "PrevtButton"));

    // "END" names no question: the question stays, and it is the last one.
    QVERIFY(click(window, "NextButton"));
    QCOMPARE(run.text("QNumberField"), QStringLiteral("Q01"));
    QVERIFY(!shown(window, "NextButton"));
    QVERIFY(!shown(window, "PrevtButton"));
    // Reaching the end shows the flags popup in place of Next.
    QVERIFY(shown(window, "ShowFlagsMenu"));
}

void TestWindowTest::walkingTheChain()
{
    TestRun run;
    DWindow *window = run.open();
    QVERIFY(click(window, "StartButton"));

    // In the middle of three questions both Next and Prior show; at Q03, the last, Next hides
    // while the popup and the Flag button show and the flagged label stays hidden.
    QVERIFY(click(window, "NextButton"));
    QCOMPARE(run.text("QNumberField"), QStringLiteral("Q02"));
    QVERIFY(shown(window, "NextButton"));
    QVERIFY(shown(window, "PrevtButton"));
    QVERIFY(!shown(window, "ShowFlagsMenu"));

    QVERIFY(click(window, "NextButton"));
    QCOMPARE(run.text("QNumberField"), QStringLiteral("Q03"));
    QVERIFY(!shown(window, "NextButton"));
    QVERIFY(shown(window, "PrevtButton"));
    QVERIFY(shown(window, "ShowFlagsMenu"));
    QVERIFY(!shown(window, "FlagLabel"));
    QVERIFY(shown(window, "FlagButton"));

    // Prior from the last question offers Next again; the popup stays.
    QVERIFY(click(window, "PrevtButton"));
    QCOMPARE(run.text("QNumberField"), QStringLiteral("Q02"));
    QVERIFY(shown(window, "NextButton"));
    QVERIFY(shown(window, "ShowFlagsMenu"));

    QVERIFY(click(window, "PrevtButton"));
    QCOMPARE(run.text("QNumberField"), QStringLiteral("Q01"));
    // Back at Q01 Prior hides again, and one Next brings it back.
    QVERIFY(!shown(window, "PrevtButton"));
    QVERIFY(click(window, "NextButton"));
    QVERIFY(shown(window, "PrevtButton"));
}

void TestWindowTest::missingChainLinkKeepsTheQuestion()
{
    TestRun run;
    // Q01 points to Q05, which is not in the chain.
    run.setChain({ { "Q01", "START", "Q05", "a1" }, { "Q02", "Q01", "END", "a2" } });
    DWindow *window = run.open();
    QVERIFY(click(window, "StartButton"));
    QVERIFY(typeInto(window, "StudentAnswerField", QStringLiteral("typed")));

    // Next finds no Q05: the window keeps Q01, its typed text and its Next button, and a save
    // still counts for Q01.
    QVERIFY(click(window, "NextButton"));
    QCOMPARE(run.text("QNumberField"), QStringLiteral("Q01"));
    QCOMPARE(run.text("StudentAnswerField"), QStringLiteral("typed"));
    QVERIFY(shown(window, "NextButton"));
    QVERIFY(run.save(QStringLiteral("typed")));
    QCOMPARE(run.property("qarray"), QStringLiteral("Q01"));
}

void TestWindowTest::revisitedQuestionShowsItsSavedAnswer()
{
    TestRun run;
    DWindow *window = run.open();
    QVERIFY(click(window, "StartButton"));
    // Two saves on Q01; the second replaces the first as its kept answer.
    QVERIFY(run.save(QStringLiteral("first")));
    QVERIFY(run.save(QStringLiteral("second")));
    auto *field = control<QLineEdit>(window, "StudentAnswerField");
    // Saved: bold, in the field's own colour, never red.
    QCOMPARE(field->palette().color(QPalette::Text), QColor(Qt::black));
    QVERIFY(field->font().bold());

    QVERIFY(click(window, "NextButton"));
    // Q02 has no saved answer, so the field is emptied instead of keeping Q01's text.
    QVERIFY(run.text("StudentAnswerField").isEmpty());
    // Nothing saved for the next question: nothing bold.
    QCOMPARE(field->palette().color(QPalette::Text), QColor(Qt::black));
    QVERIFY(!field->font().bold());

    QVERIFY(click(window, "PrevtButton"));
    // Back at Q01 the field is refilled with the last save, "second", in bold.
    QCOMPARE(run.text("StudentAnswerField"), QStringLiteral("second"));
    QVERIFY(field->font().bold());
}

void TestWindowTest::emptyAnswerChangesNothing()
{
    TestRun run;
    DWindow *window = run.open();
    QVERIFY(click(window, "StartButton"));
    auto *field = control<QLineEdit>(window, "StudentAnswerField");
    QVERIFY(!field->font().bold());

    // Nothing saved, so nothing looks saved, or wrong.
    QVERIFY(click(window, "SaveAnswerButton"));
    QVERIFY(!field->font().bold());
    QCOMPARE(field->palette().color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(control<QLabel>(window, "AnswerStateLabel")->text(), QString());
    // None of the four lists gets an entry, and Q01's row keeps no answer.
    for (const char *list : { "qarray", "carray", "tarray", "aarray" })
        QVERIFY2(run.property(list).isEmpty(), list);
    QVERIFY(run.text("PRCField").isEmpty());
    QVERIFY(run.savedAnswer("Q01").isEmpty());
}

// The progress line, the saved and flagged marks and the last question's note
// follow every move, save and flag, by mouse and by keyboard.
void TestWindowTest::whereTheStudentIs()
{
    TestRun run(QStringLiteral("F"), 4);
    DWindow *window = run.open();
    const auto progress
        = [window] { return control<QLabel>(window, "QuestionProgressLabel")->text(); };
    const auto state = [window] { return control<QLabel>(window, "AnswerStateLabel")->text(); };
    auto *field = control<QLineEdit>(window, "StudentAnswerField");
    QVERIFY(click(window, "StartButton"));
    // Progress reads the question's place out of 4, then how many questions have a non-blank saved
    // answer and how many flags are set.
    QCOMPARE(progress(), QStringLiteral("Question 1 of 4 · 0 answered · 0 flagged"));
    QCOMPARE(state(), QString());

    QVERIFY(run.save(QStringLiteral("a1")));
    QCOMPARE(progress(), QStringLiteral("Question 1 of 4 · 1 answered · 0 flagged"));
    QCOMPARE(state(), QStringLiteral("✓ Saved"));
    QVERIFY(field->font().bold());
    // Typing on: no longer what was saved.
    QTest::keyClicks(field, QStringLiteral("0"));
    QCOMPARE(state(), QString());
    QVERIFY(!field->font().bold());
    // Saved with Return, as with the mouse.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(state(), QStringLiteral("✓ Saved"));
    QVERIFY(click(window, "FlagButton"));
    QCOMPARE(progress(), QStringLiteral("Question 1 of 4 · 1 answered · 1 flagged"));
    QCOMPARE(state(), QStringLiteral("✓ Saved · ⚑ Flagged"));

    QVERIFY(click(window, "NextButton"));
    QCOMPARE(progress(), QStringLiteral("Question 2 of 4 · 1 answered · 1 flagged"));
    QCOMPARE(state(), QString());
    // Spaces are saved, but are no answer.
    QVERIFY(run.save(QStringLiteral("   ")));
    QCOMPARE(progress(), QStringLiteral("Question 2 of 4 · 1 answered · 1 flagged"));
    QVERIFY(!shown(window, "LastQuestionLabel"));
    QVERIFY(click(window, "NextButton"));
    QVERIFY(click(window, "NextButton"));
    // Two more Next reach Q04, the last, where the note shows; stepping back hides it.
    QCOMPARE(progress(), QStringLiteral("Question 4 of 4 · 1 answered · 1 flagged"));
    QVERIFY(shown(window, "LastQuestionLabel"));
    QVERIFY(click(window, "PrevtButton"));
    QVERIFY(!shown(window, "LastQuestionLabel"));
    QVERIFY(click(window, "PrevtButton"));
    QVERIFY(click(window, "PrevtButton"));
    // Back at the first question: its saved answer and its flag show again.
    QCOMPARE(progress(), QStringLiteral("Question 1 of 4 · 1 answered · 1 flagged"));
    // The field holds "a10": "a1" saved, then "0" typed and saved with Return.
    QCOMPARE(field->text(), QStringLiteral("a10"));
    QCOMPARE(state(), QStringLiteral("✓ Saved · ⚑ Flagged"));

    // EXIT and SAVE says what will happen, after its own question.
    run.services.answers = { false };
    QVERIFY(click(window, "ExitButton"));
    // One of four is answered, and Q02's blanks do not count, so 3 are not answered.
    QCOMPARE(run.services.questions,
        QStringList { "Are you sure you want to quit?\nThe test will be saved. 3 questions are "
                      "not answered." });
}

void TestWindowTest::savedIsNeverRed_data()
{
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("Save Answer clicked") << true;
    QTest::newRow("Return in the field") << false;
}

// What is drawn in the answer field after a save: no red glyph.
void TestWindowTest::savedIsNeverRed()
{
    QFETCH(bool, byMouse);
    TestRun run;
    DWindow *window = run.open();
    QVERIFY(click(window, "StartButton"));
    auto *field = control<QLineEdit>(window, "StudentAnswerField");
    QVERIFY(typeInto(window, "StudentAnswerField", QStringLiteral("WWW 888")));
    if (byMouse)
        QVERIFY(click(window, "SaveAnswerButton"));
    else
        QTest::keyClick(field, Qt::Key_Return);
    // Either way the save lands in carray, with no reading since no tick has run.
    QCOMPARE(run.property("carray"), QStringLiteral("WWW 888T"));
    const QImage drawn = field->grab().toImage();
    int dark = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor pixel = drawn.pixelColor(x, y);
            // Strong red means a red channel over 150 with green and blue under 100; any such
            // pixel fails with its position.
            QVERIFY2(!(pixel.red() > 150 && pixel.green() < 100 && pixel.blue() < 100),
                qPrintable(QStringLiteral("red at %1,%2").arg(x).arg(y)));
            // Dark pixels are counted so the test cannot pass on an empty, unpainted field.
            dark += qGray(pixel.rgb()) < 100 ? 1 : 0;
        }
    }
    // The answer is drawn at all.
    QVERIFY(dark > 20);
    QCOMPARE(control<QLabel>(window, "AnswerStateLabel")->text(), QStringLiteral("✓ Saved"));
}

void TestWindowTest::answerLists()
{
    TestRun run;
    run.setChain({ { "Q01", "START", "Q02", "3/4" }, { "Q02", "Q01", "END", "Total 50%" } });
    DWindow *window = run.open();
    QVERIFY(click(window, "StartButton"));

    // Before the first tick there is no reading: the entry is "T" alone.
    QVERIFY(run.save(QStringLiteral("b")));
    // Two ticks, so the 3/4 save reads 29:58; after Next, the third tick gives 29:57.
    run.tick(2);
    QVERIFY(run.save(QStringLiteral("3/4")));
    QVERIFY(click(window, "NextButton"));
    run.tick();
    QVERIFY(run.save(QStringLiteral("Tea 5%")));

    QCOMPARE(run.property("qarray"), QStringLiteral("Q01Q01Q02"));
    // Each entry ends with T: "b" has no reading, so tarray starts with "T" alone; the T and % of
    // "Tea 5%" appear escaped; aarray repeats the question's correct answer for every save.
    QCOMPARE(run.property("carray"), QStringLiteral("bT3/4T%54ea 5%25T"));
    QCOMPARE(run.property("tarray"), QStringLiteral("T29:58T29:57T"));
    QCOMPARE(run.property("aarray"), QStringLiteral("3/4T3/4T%54otal 50%25T"));
    // The PR fields show the same four lists.
    QCOMPARE(run.text("PRQField"), run.property("qarray"));
    QCOMPARE(run.text("PRCField"), run.property("carray"));
    QCOMPARE(run.text("PRTField"), run.property("tarray"));
    QCOMPARE(run.text("PRAnswerField"), run.property("aarray"));

    // The answer saved last for a question is kept in its row.
    QCOMPARE(run.savedAnswer("Q01"), QStringLiteral("3/4"));
    QCOMPARE(run.savedAnswer("Q02"), QStringLiteral("Tea 5%"));
}

void TestWindowTest::answerRoundTrip_data()
{
    QTest::addColumn<QString>("answer");
    // Answers that could clash with the list format or the query: quotes, a capital T, a percent
    // with text that already looks escaped, non-ASCII, a very long answer and an SQL fragment.
    QTest::newRow("quotes") << "it's \"7\"";
    QTest::newRow("capital T") << "T = 12";
    QTest::newRow("percent and encoded-looking text") << "50% %54";
    QTest::newRow("non-ASCII") << "\u00BD \u03C0 \u00C9t\u00E9 \u221A2";
    QTest::newRow("100 000 characters") << QString(100000, QLatin1Char('T'));
    QTest::newRow("SQL") << "'); DELETE FROM Questions; --";
}

void TestWindowTest::answerRoundTrip()
{
    QFETCH(QString, answer);
    TestRun run;
    DWindow *window = run.open();
    QVERIFY(click(window, "StartButton"));
    QVERIFY(run.save(answer));
    // Stored in Q01's row unchanged.
    QCOMPARE(run.savedAnswer("Q01"), answer);

    QVERIFY(click(window, "NextButton"));
    QVERIFY(click(window, "PrevtButton"));
    // Leaving and coming back refills the field with the same text.
    QCOMPARE(run.text("StudentAnswerField"), answer);

    QVERIFY(click(window, "ExitButton"));
    const auto students = run.students();
    QCOMPARE(students.size(), 1);
    // parts splits the stored answers column at its T marks; a single answer gives that answer and
    // an empty tail after the final T.
    QCOMPARE(recordlists::parts(students.first().at(4)), QStringList({ answer, QString() }));
}

void TestWindowTest::savingOnTheLastQuestion()
{
    TestRun run(QStringLiteral("F"), 2);
    DWindow *window = run.open();
    QVERIFY(click(window, "StartButton"));
    QVERIFY(run.save(QStringLiteral("x")));
    // On the first of two questions the Flag button shows, while the popup and the flagged label
    // do not.
    QVERIFY(shown(window, "FlagButton"));
    QVERIFY(!shown(window, "ShowFlagsMenu"));
    QVERIFY(!shown(window, "FlagLabel"));

    QVERIFY(click(window, "NextButton"));
    QVERIFY(run.save(QStringLiteral("y")));
    // After a save on the last question, Flag gives way to the flagged label and the popup, while
    // FlagField stays hidden.
    QVERIFY(!shown(window, "FlagButton"));
    QVERIFY(shown(window, "ShowFlagsMenu"));
    QVERIFY(shown(window, "FlagLabel"));
    QVERIFY(!shown(window, "FlagField"));
}

void TestWindowTest::flagsAndThePopup()
{
    TestRun run(QStringLiteral("P"), 7);
    DWindow *window = run.open();
    QVERIFY(click(window, "StartButton"));
    // Helpers that press Next or Prior a given number of times.
    const auto next = [&](int times) {
        for (int i = 0; i < times; ++i)
            QVERIFY(click(window, "NextButton"));
    };
    const auto prior = [&](int times) {
        for (int i = 0; i < times; ++i)
            QVERIFY(click(window, "PrevtButton"));
    };
    // From Q01: two Next to Q03 and flag, four Next to Q07 and flag, four Prior to Q03 and flag
    // again, four Next back to Q07.
    next(2);
    QVERIFY(click(window, "FlagButton"));
    next(4);
    QVERIFY(click(window, "FlagButton"));
    prior(4);
    QVERIFY(click(window, "FlagButton"));
    next(4);
    QCOMPARE(run.text("QNumberField"), QStringLiteral("Q07"));
    // The flags list keeps every press in order, repeats included.
    QCOMPARE(run.text("FlagField"), QStringLiteral("Q03Q07Q03"));
    QCOMPARE(run.property("farray"), QStringLiteral("Q03Q07Q03"));

    QVERIFY(typeInto(window, "StudentAnswerField", QStringLiteral("my answer")));
    // Q03's difficulty is changed in the database after it was visited, so a reload of it would
    // show up in LNameField.
    run.folder.exec(QStringLiteral("UPDATE Questions SET TypeQuestion = 'Hard' WHERE DName = 'P' "
                                   "AND QNumber = 'Q03'"));
    QVERIFY(choosePopupItem(window, "ShowFlagsMenu", 0));
    // Each item shows a flag without its leading Q.
    QCOMPARE(popupItems(window), QStringList({ "03", "07", "03" }));

    // The flagged question is shown with the answer last saved for it (none
    // yet), never with the answer typed for the question left behind, which
    // a save would store for this one; the way on stays.
    QCOMPARE(run.text("QNumberField"), QStringLiteral("Q03"));
    QCOMPARE(run.text("QuestionField"), QStringLiteral("Question Q03"));
    QCOMPARE(run.text("CorrectAnswerField"), QStringLiteral("a3"));
    QCOMPARE(run.text("StudentAnswerField"), QString());
    QCOMPARE(window->property("mPK").toLongLong(),
        run.folder.value("SELECT ID FROM Questions WHERE DName = 'P' AND QNumber = 'Q03'")
            .toLongLong());
    // The difficulty and the way on are those of the question last stepped to.
    QCOMPARE(run.text("LNameField"), QStringLiteral("Easy"));
    QCOMPARE(run.property("NextQuest"), QStringLiteral("END"));
    QCOMPARE(run.property("PrevQuest"), QStringLiteral("Q06"));
    QVERIFY(!shown(window, "NextButton"));
    QVERIFY(run.save(QStringLiteral("my answer")));
    QCOMPARE(run.savedAnswer("Q03"), QStringLiteral("my answer"));
    // The save is stored for Q03 and adds Q03's correct answer, a3, to aarray, whose only entry it
    // is.
    QCOMPARE(run.property("qarray"), QStringLiteral("Q03"));
    QCOMPARE(run.property("aarray"), QStringLiteral("a3T"));

    // A question saved twice comes back with its last answer.
    QVERIFY(run.save(QStringLiteral("3/4")));
    // Jumping to Q07 shows its empty saved answer; jumping back shows 3/4, the later of Q03's two
    // saves.
    QVERIFY(choosePopupItem(window, "ShowFlagsMenu", 1));
    QCOMPARE(run.text("QNumberField"), QStringLiteral("Q07"));
    QCOMPARE(run.text("StudentAnswerField"), QString());
    QVERIFY(choosePopupItem(window, "ShowFlagsMenu", 0));
    QCOMPARE(run.text("StudentAnswerField"), QStringLiteral("3/4"));

    // A press alone rebuilds the items but loads nothing.
    QVERIFY(choosePopupItem(window, "ShowFlagsMenu", 1));
    QCOMPARE(run.text("QNumberField"), QStringLiteral("Q07"));
    QTest::mouseClick(control(window, "ShowFlagsMenu"), Qt::LeftButton);
    control<QComboBox>(window, "ShowFlagsMenu")->hidePopup();
    QCOMPARE(popupItems(window), QStringList({ "03", "07", "03" }));
    QCOMPARE(run.text("QNumberField"), QStringLiteral("Q07"));
}

void TestWindowTest::popupWithoutFlags()
{
    TestRun run(QStringLiteral("F"), 1);
    DWindow *window = run.open();
    QVERIFY(click(window, "StartButton"));
    QVERIFY(click(window, "NextButton"));
    QVERIFY(shown(window, "ShowFlagsMenu"));
    QTest::mouseClick(control(window, "ShowFlagsMenu"), Qt::LeftButton);
    control<QComboBox>(window, "ShowFlagsMenu")->hidePopup();
    // No flags: the popup, opened and closed, holds no items and Q01 stays.
    QVERIFY(popupItems(window).isEmpty());
    QCOMPARE(run.text("QNumberField"), QStringLiteral("Q01"));
}

void TestWindowTest::help()
{
    TestRun run;
    QVERIFY(click(run.open(), "HelpButton"));
    // Help asks the desktop services to open exactly one link, helpPage for nblintro.html.
    QCOMPARE(run.services.links, QStringList { helpPage(QStringLiteral("nblintro.html")) });
}

QTEST_MAIN(TestWindowTest)
#include "tst_testwindow.moc"
