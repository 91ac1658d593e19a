/*
 * Holds one test's state between the window and storage. showQuestion sets the question shown,
 * saveAnswer and flag append to the stored-form lists, tick advances the countdown whose reading
 * the next save records, and record packs the lists into a TestRecord. start empties the answer
 * lists, so it must come before any save. setWalk fixes the order that progress and exitNote count
 * against. mSavedAnswers keeps the last answer per number beside the lists, which only ever grow.
 */
#include "TestSession.h"

#include "Judge.h"
#include "RecordLists.h"
#include "Sections.h"
#include "Text.h"

#include <QSet>

#include <algorithm>
#include <utility>

TestSession::TestSession(QString sectionCode)
    : mSectionCode(std::move(sectionCode))
{
}

QString TestSession::sectionTitle() const
{
    const Section *section = sections::byCode(mSectionCode);
    return section ? section->testName : QString();
}

void TestSession::start()
{
    Tstart = startedMark;
    qarray.clear();
    carray.clear();
    aarray.clear();
    tarray.clear();
    mSavedAnswers.clear();
}

void TestSession::showQuestion(const QuestionRow &question, bool moves)
{
    mPK = question.id;
    mQuestion = question;
    // Without moves, NextQuest and PrevQuest keep the steps set before, so a question picked from
    // the flag popup does not change where the chain leads.
    if (moves) {
        NextQuest = question.next;
        PrevQuest = question.prev;
    }
}

bool TestSession::atLastQuestion() const
{
    return text::same(mQuestion.next, QStringLiteral("END"));
}

bool TestSession::atFirstQuestion() const
{
    return text::same(mQuestion.prev, QStringLiteral("START"));
}

void TestSession::saveAnswer(const QString &answer)
{
    // Each save appends to all four lists, so the entries at the same place belong to one save; a
    // question saved twice appears twice, and tx is the latest timed reading, empty before any.
    qarray += mQuestion.number;
    aarray += recordlists::entry(mQuestion.answer);
    carray += recordlists::entry(answer);
    tarray += recordlists::entry(tx);
    // Overwrites an earlier save of the same number; this key is case-sensitive, unlike the
    // upper-cased lookups of setWalk.
    mSavedAnswers.insert(mQuestion.number, answer);
}

QString TestSession::lastSavedAnswer(const QString &questionNumber) const
{
    return mSavedAnswers.value(questionNumber);
}

void TestSession::flag()
{
    farray += mQuestion.number;
}

QStringList TestSession::flaggedChoices() const
{
    // Example: "Q3Q7" splits to "", "3", "7" and dropping the first leaves "3" and "7"; an empty
    // farray gives one empty field and so an empty list.
    QStringList fields = farray.split(QLatin1Char('Q'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    // The first field is whatever stands before the first "Q".
    fields.removeFirst();
    return fields;
}

void TestSession::setWalk(const QList<QuestionRow> &sectionQuestions)
{
    mWalk.clear();
    QHash<QString, const QuestionRow *> byNumber;
    const QuestionRow *first = nullptr;
    for (const QuestionRow &q : sectionQuestions) {
        // Upper-cased keys let next links match numbers in any case; a repeated number keeps the
        // later row. The pointers are used only within this call.
        byNumber.insert(q.number.toUpper(), &q);
        // Only the first row whose prev is START begins the chain; with none, first stays null and
        // the loop below adds every question in bank order.
        if (!first && text::same(q.prev, QStringLiteral("START")))
            first = &q;
    }
    // Along the chain, never round a loop; a chain that breaks off leaves the
    // questions it never reaches after it, in the bank's order.
    QSet<QString> walked;
    // Stops at a number already walked, which would be a loop, or at a next that names no question
    // such as END, where value() gives null.
    for (const QuestionRow *q = first; q && !walked.contains(q->number.toUpper());
         q = byNumber.value(q->next.toUpper())) {
        walked.insert(q->number.toUpper());
        mWalk << q->number;
    }
    // Example: chain 1, 2, END over bank 1, 2, 3 gives the walk 1, 2, 3; a number repeated in the
    // bank is added once.
    for (const QuestionRow &q : sectionQuestions) {
        if (!walked.contains(q.number.toUpper())) {
            walked.insert(q.number.toUpper());
            mWalk << q.number;
        }
    }
}

qsizetype TestSession::answeredQuestions() const
{
    qsizetype answered = 0;
    // Counts each question once, by its last save only, so a question whose last save is not an
    // answer counts as open even if an earlier save answered it.
    for (const QString &answer : mSavedAnswers)
        answered += judge::answered(answer) ? 1 : 0;
    return answered;
}

qsizetype TestSession::flaggedQuestions() const
{
    QSet<QString> flagged;
    // Upper-casing merges flags of one question in different cases, and the set counts a question
    // flagged twice once.
    for (const QString &number : recordlists::questionNumbers(farray))
        flagged.insert(number.toUpper());
    return flagged.size();
}

bool TestSession::questionFlagged() const
{
    if (mQuestion.number.isEmpty())
        return false;
    for (const QString &number : recordlists::questionNumbers(farray))
        if (text::same(number, mQuestion.number))
            return true;
    return false;
}

bool TestSession::isSaved(const QString &typed) const
{
    const auto saved = mSavedAnswers.constFind(mQuestion.number);
    // An empty field never counts as saved, even when an empty answer was saved.
    return saved != mSavedAnswers.cend() && *saved == typed && !typed.isEmpty();
}

QString TestSession::progress() const
{
    // indexOf is case-sensitive, so a number in other case than the walk's falls back to "Question
    // <number>"; a found place 6 of 15 shows as "Question 7 of 15".
    const qsizetype place = mWalk.indexOf(mQuestion.number, 0);
    const QString where = place >= 0
        ? QStringLiteral("Question %1 of %2").arg(place + 1).arg(mWalk.size())
        : QStringLiteral("Question ") + mQuestion.number;
    return where
        + QStringLiteral(" · %1 answered · %2 flagged")
              .arg(answeredQuestions())
              .arg(flaggedQuestions());
}

QString TestSession::exitNote() const
{
    // Clamped at zero because answers saved for numbers outside the walk can make the answered
    // count exceed the walk; for example, a walk of 15 with 10 answered gives "5 questions are not
    // answered."
    const qsizetype open = std::max<qsizetype>(0, mWalk.size() - answeredQuestions());
    const QString unanswered = open == 0 ? QStringLiteral("Every question is answered.")
        : open == 1                      ? QStringLiteral("1 question is not answered.")
                    : QStringLiteral("%1 questions are not answered.").arg(open);
    return QStringLiteral("The test will be saved. ") + unanswered;
}

countdown::Tick TestSession::tick(qint64 allowance)
{
    ++countdowntime;
    const countdown::Tick tick = countdown::at(allowance, countdowntime);
    // An untimed tick leaves tx as it was, so later saves keep the last timed reading.
    if (tick.timed)
        tx = tick.reading;
    return tick;
}

TestRecord TestSession::record(const QDateTime &now) const
{
    // Takes the section name from the question shown, so a record made before any question is
    // shown has an empty section name.
    return record(mSectionCode, mQuestion.section, QString(), now);
}

TestRecord TestSession::record(const QString &code, const QString &sectionName,
    const QString &diagnostic, const QDateTime &now) const
{
    TestRecord record;
    record.code = code;
    record.ending = ending();
    record.timeAllowed = timeAllowed();
    record.questions = qarray;
    record.choices = carray;
    record.times = tarray;
    record.answers = aarray;
    record.section = sectionName;
    record.diagnostic = diagnostic;
    record.flags = farray;
    // Written in local time with no zone, the same text form testDate holds when read back.
    record.testDate = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return record;
}

QString TestSession::ending() const
{
    // Follows timeOver(), so once timeRanOut has run every later record is stored as having used
    // the full time.
    return timeOver() ? QStringLiteral("Used full Time") : QStringLiteral("exited early");
}

QString TestSession::timeAllowed() const
{
    return timeOver() ? QString::number(*mTimeOverAllowance) : QStringLiteral("not relevant");
}
