#include "ReviewModel.h"

#include "RecordLists.h"

#include <QSet>

#include <utility>

void ReviewModel::review(const TestRecord &record, SectionQuestions questions,
    std::optional<qint64> start, QList<report::Row> rows, QList<ReportLine> lines,
    const Judge &judge)
{
    mRecord = record;
    mQuestions = std::move(questions);
    mStart = start;
    mRows = std::move(rows);
    mLines = std::move(lines);
    mMarks = results::marks(judge, mRecord, mQuestions);
    mScore = results::score(mMarks, judge);
    mUnsaved.clear();
    QSet<QString> saved;
    for (const QString &number : recordlists::questionNumbers(mRecord.questions))
        saved.insert(number.toUpper());
    for (const QuestionRow &question : mQuestions.all()) {
        if (saved.contains(question.number.toUpper()))
            continue;
        ReportLine line;
        line.id = -(mUnsaved.size() + 1);
        line.code = mRecord.code;
        line.ending = mRecord.ending;
        line.section = mRecord.section;
        line.diagnostic = mRecord.diagnostic;
        line.number = question.number;
        line.answer = question.answer;
        mUnsaved << line;
    }
    mFeedback.clear();
    for (const ReportLine &line : std::as_const(mLines))
        mFeedback.insert(line.id,
            { line.choice,
                results::judged(judge, mQuestions, line.number, line.answer, line.choice) });
    const judge::Result notAnswered { judge::Verdict::NotAnswered, judge::notes::notAnswered, {},
        {} };
    for (const ReportLine &line : std::as_const(mUnsaved))
        mFeedback.insert(line.id, { QString(), notAnswered });
}

QString ReviewModel::statement() const
{
    return results::statement(mScore, results::flaggedQuestions(mRecord),
        report::secondsUsed(mRecord, mRows, mStart), mStart);
}

QList<results::SuggestionGroup> ReviewModel::suggestions() const
{
    return results::suggestions(mMarks, mRecord.section.isEmpty() ? mRecord.code : mRecord.section);
}

const judge::Result &ReviewModel::judged(const ReportLine &line) const
{
    static const judge::Result none;
    const auto found = mFeedback.constFind(line.id);
    return found == mFeedback.cend() ? none : found->result;
}

const ReviewModel::Feedback *ReviewModel::feedback(qint64 id) const
{
    const auto found = mFeedback.constFind(id);
    return found == mFeedback.cend() ? nullptr : &*found;
}

void ReviewModel::choose(const QString &code, const QString &number, QuestionRow question)
{
    mChosenCode = code;
    mChosenNumber = number;
    mChosen = std::move(question);
}
