#include "ReviewModel.h"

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
    mScore = results::score(mMarks);
    mFeedback.clear();
    for (const ReportLine &line : std::as_const(mLines))
        mFeedback.insert(line.id,
            { line.choice,
                results::judged(judge, mQuestions, line.number, line.answer, line.choice) });
}

qsizetype ReviewModel::flagged() const
{
    return results::flaggedQuestions(mRecord);
}

std::optional<qint64> ReviewModel::secondsUsed() const
{
    return report::secondsUsed(mRecord, mRows, mStart);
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
