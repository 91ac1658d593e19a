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
    mScore = results::score(mMarks, judge);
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

judge::Verdict ReviewModel::verdict(const ReportLine &line, const Judge &judge) const
{
    return results::verdict(judge, mQuestions, line.number, line.answer, line.choice);
}

void ReviewModel::choose(const QString &code, const QString &number, QuestionRow question)
{
    mChosenCode = code;
    mChosenNumber = number;
    mChosen = std::move(question);
}
