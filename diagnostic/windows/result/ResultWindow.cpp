/*
 * Shows the outcome of one stored test as soon as it ends. The constructor keeps its own copy of
 * the record, judges it once through results::testResult with the section's questions and the
 * countdown start, and fills the result line, one row per question and the practice list from that
 * single TestResult. Escape, the close box and Home all go home through the program's moves.
 * Review hands the same record on, and the practice list opens a problem on a double click or on
 * the key the event filter recognises.
 */
#include "ResultWindow.h"

#include "Controls.h"
#include "PracticeNext.h"
#include "Program.h"
#include "ResultStatement.h"
#include "Stores.h"
#include "TestResult.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

ResultWindow::ResultWindow(Program &program, const TestRecord &record)
    : mProgram(program)
    , mRecord(record)
{
    setObjectName(QStringLiteral("ResultWindow"));
    setWindowTitle(QStringLiteral("Your Result"));
    setTitleBarBoxes(true, false, false);
    // A resize rather than a fixed size, so the student can change the window's size.
    resize(700, 440);

    ResultLabel = controls::label(this, "ResultLabel", QString(), { 12, 8, 676, 40 });
    ResultLabel->setWordWrap(true);
    ResultLabel->setTextFormat(Qt::PlainText);
    // Plain text that can be selected, so the statement can be copied and no markup in it is
    // interpreted.
    ResultLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = ResultLabel->font();
    bold.setBold(true);
    ResultLabel->setFont(bold);

    QuestionResultList = new QTreeWidget(this);
    QuestionResultList->setObjectName(QStringLiteral("QuestionResultList"));
    QuestionResultList->setAccessibleName(QStringLiteral("Your answers and their marks"));
    QuestionResultList->setGeometry(12, 54, 440, 334);
    QuestionResultList->setHeaderLabels({ QStringLiteral("Question"), QStringLiteral("Your answer"),
        QStringLiteral("Mark"), QStringLiteral("Note") });
    QuestionResultList->setRootIsDecorated(false);
    QuestionResultList->setAllColumnsShowFocus(true);
    QuestionResultList->setWordWrap(true);
    QuestionResultList->header()->setStretchLastSection(true);

    PracticeNextList = practicenext::list(this, { 460, 54, 228, 304 });
    // The window sees the list's events first, in eventFilter.
    PracticeNextList->installEventFilter(this);
    PracticeHereButton = practicenext::hereButton(this, PracticeNextList, { 460, 362, 228, 26 });

    ReviewButton = controls::button(
        this, "ReviewButton", QStringLiteral("Review this test"), { 452, 398, 130, 30 });
    HomeButton = controls::button(this, "HomeButton", QStringLiteral("Home"), { 590, 398, 98, 30 });
    setReturnButton(HomeButton);
    // The close box goes home, as "Home" does.
    setCloseBoxAction([this] { HomeButton_Action(); });

    follow(ResultLabel, GrowsAcross);
    follow(QuestionResultList, GrowsAcross | GrowsDown);
    follow(PracticeNextList, MovesRight | GrowsDown);
    follow(PracticeHereButton, MovesRight | MovesDown);
    follow(ReviewButton, MovesRight | MovesDown);
    follow(HomeButton, MovesRight | MovesDown);

    connect(ReviewButton, &QPushButton::clicked, this, &ResultWindow::ReviewButton_Action);
    connect(HomeButton, &QPushButton::clicked, this, &ResultWindow::HomeButton_Action);
    connect(PracticeNextList, &QTreeWidget::itemDoubleClicked, this,
        &ResultWindow::PracticeNextList_Action);
    connect(
        PracticeHereButton, &QPushButton::clicked, this, &ResultWindow::PracticeHereButton_Action);
    // Called after every control and connection exists, and before the texts are filled in.
    controlsReady();

    Stores &stores = mProgram.stores();
    // The result is computed once, here; the window keeps only the record, which
    // ReviewButton_Action passes on.
    const TestResult result = results::testResult(mProgram.judge(), mRecord,
        stores.bank.sectionQuestions(mRecord.code), stores.bank.countdownStart(mRecord));
    const QString statement
        = resultStatement(result.score, result.flagged, result.secondsUsed, result.start);
    ResultLabel->setText(statement);
    // The statement is also the label's accessible name, so a screen reader announces the result
    // itself.
    ResultLabel->setAccessibleName(statement);
    for (const TestResult::Line &line : result.lines) {
        auto *row = new QTreeWidgetItem(QuestionResultList,
            { line.number, line.answer, results::symbol(line.verdict), line.note });
        // Column 2 holds the mark's symbol.
        row->setTextAlignment(2, Qt::AlignCenter);
    }
    // Only the number and mark columns are sized to their contents; the note, the last column,
    // stretches over the rest.
    QuestionResultList->resizeColumnToContents(0);
    QuestionResultList->resizeColumnToContents(2);
    QuestionResultList->setColumnWidth(1, QuestionResultList->columnWidth(1));
    // With no lines there is no first item, and nothing is made current.
    if (QTreeWidgetItem *first = QuestionResultList->topLevelItem(0))
        QuestionResultList->setCurrentItem(first);
    // The score goes to practicenext::fill together with the suggestions.
    practicenext::fill(PracticeNextList, result.practice, result.score);

    // The first thing the student reads is the list of marks.
    QuestionResultList->setFocus();
}

void ResultWindow::keyPressEvent(QKeyEvent *event)
{
    // A bare Escape clicks Home, so it takes the same path as the button and the close box.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        HomeButton->click();
        return;
    }
    Window::keyPressEvent(event);
}

bool ResultWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true consumes the event, so the list does not also act on it; every other event,
    // and every other watched object, goes to the base window.
    if (watched == PracticeNextList && practicenext::opensProblem(event)) {
        PracticeNextList_Action();
        return true;
    }
    return Window::eventFilter(watched, event);
}

void ResultWindow::ReviewButton_Action()
{
    mProgram.moves().reviewResult(this, mRecord);
}

void ResultWindow::HomeButton_Action()
{
    mProgram.moves().resultToHome(this);
}

void ResultWindow::PracticeNextList_Action()
{
    const QString probe = practicenext::chosenProblem(PracticeNextList);
    // An empty id means the chosen row has no problem to open, and then nothing happens.
    if (!probe.isEmpty())
        practicenext::open(mProgram, this, probe);
}

void ResultWindow::PracticeHereButton_Action()
{
    // Unlike the list's action, this one passes the chosen id on without checking whether it is
    // empty.
    practicenext::practiseHere(mProgram, this, practicenext::chosenProblem(PracticeNextList));
}
