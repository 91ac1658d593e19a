#include "TestSession.h"

#include "RecordLists.h"
#include "Sections.h"
#include "Text.h"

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
    qarray += mQuestion.number;
    aarray += recordlists::entry(mQuestion.answer);
    carray += recordlists::entry(answer);
    tarray += recordlists::entry(tx);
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
    QStringList fields = farray.split(QLatin1Char('Q'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    // The first field is whatever stands before the first "Q".
    fields.removeFirst();
    return fields;
}

countdown::Tick TestSession::tick(qint64 allowance)
{
    ++countdowntime;
    const countdown::Tick tick = countdown::at(allowance, countdowntime);
    if (tick.timed)
        tx = tick.reading;
    return tick;
}

TestRecord TestSession::record(const QDateTime &now) const
{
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
    record.testDate = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return record;
}

QString TestSession::ending() const
{
    return timeOver() ? QStringLiteral("Used full Time") : QStringLiteral("exited early");
}

QString TestSession::timeAllowed() const
{
    return timeOver() ? QString::number(*mTimeOverAllowance) : QStringLiteral("not relevant");
}
