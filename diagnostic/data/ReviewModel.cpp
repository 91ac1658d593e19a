/*
 * Holds the state of one review. review() copies the stored test and its rows, judges every mark
 * and the score at once, and seeds feedback for the questions the test never saved. The feedback
 * of each report line is judged later: judgeRows() judges the lines in time-boxed slices while
 * mNextLine moves forward, and feedback() judges a line when it is asked for. Both paths go
 * through judgeLine, which caches the result in mFeedback by row ID, so each line is judged once.
 * The judge is held by pointer, so review() must run before any judging call.
 */
#include "ReviewModel.h"

#include "RecordLists.h"

#include <QElapsedTimer>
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
    mJudge = &judge;
    mMarks = results::marks(judge, mRecord, mQuestions);
    mScore = results::score(mMarks);
    mFeedback.clear();
    // Room for every row at once: a feedback handed out stays where it is.
    mFeedback.reserve(mLines.size() + mQuestions.all().size());
    mNextLine = 0;
    // The questions the test never saved: rows of the review's own, not of
    // the report, marked as not answered.
    mUnsaved.clear();
    QSet<QString> saved;
    // Numbers are upper-cased on both sides, so a saved "q3" counts as the bank's "Q3".
    for (const QString &number : recordlists::questionNumbers(mRecord.questions))
        saved.insert(number.toUpper());
    // One result is copied into the feedback of every unsaved row; it has no verdict other than
    // its default and the not-answered note.
    judge::Result notAnswered;
    notAnswered.note = judge::notes::notAnswered;
    for (const QuestionRow &question : mQuestions.all()) {
        if (saved.contains(question.number.toUpper()))
            continue;
        ReportLine line;
        // The first unsaved question gets -1, the next -2, and so on, in the bank's order.
        line.id = -(mUnsaved.size() + 1);
        line.code = mRecord.code;
        line.ending = mRecord.ending;
        line.section = mRecord.section;
        line.diagnostic = mRecord.diagnostic;
        line.number = question.number;
        line.answer = question.answer;
        mUnsaved << line;
        // The typed answer is left empty because the test saved none.
        mFeedback.insert(line.id, { QString(), notAnswered });
    }
}

QList<qsizetype> ReviewModel::judgeRows(std::chrono::milliseconds budget)
{
    QElapsedTimer clock;
    clock.start();
    QList<qsizetype> judged;
    // The isEmpty() test makes every call judge at least one line while any is left, even with a
    // zero budget or a slow first line; judgeAllRows passes milliseconds::max(), which elapsed
    // time cannot reach.
    while (mNextLine < mLines.size() && (judged.isEmpty() || clock.elapsed() < budget.count())) {
        // A line already judged on demand comes back from the cache, yet mNextLine still moves
        // past it, so allRowsJudged() stays accurate.
        judgeLine(mLines.at(mNextLine));
        judged << mNextLine++;
    }
    return judged;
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
    // Tests with an empty section field fall back to their code as the subject of problems with no
    // known subject.
    return results::suggestions(mMarks, mRecord.section.isEmpty() ? mRecord.code : mRecord.section);
}

const judge::Result *ReviewModel::judged(const ReportLine &line) const
{
    // Only looks up and never judges, so it can stay const; the pointer points into mFeedback.
    const auto found = mFeedback.constFind(line.id);
    return found == mFeedback.cend() ? nullptr : &found->result;
}

const ReviewModel::Feedback *ReviewModel::feedback(qint64 id)
{
    if (const auto found = mFeedback.constFind(id); found != mFeedback.cend())
        return &*found;
    // Only the report's lines are scanned; unsaved rows were put into mFeedback by review() and
    // are found by the lookup above.
    for (const ReportLine &line : std::as_const(mLines)) {
        if (line.id == id)
            return &judgeLine(line);
    }
    return nullptr;
}

const ReviewModel::Feedback &ReviewModel::judgeLine(const ReportLine &line)
{
    // A row asked for before its slice came (a double-click) is judged already.
    if (const auto found = mFeedback.constFind(line.id); found != mFeedback.cend())
        return *found;
    // The typed choice is judged against the correct answer saved on the row; mJudge is set only
    // by review(), which must have run first.
    return *mFeedback.insert(line.id,
        { line.choice,
            results::judged(*mJudge, mQuestions, line.number, line.answer, line.choice) });
}

void ReviewModel::choose(const QString &code, const QString &number, QuestionRow question)
{
    mChosenCode = code;
    mChosenNumber = number;
    mChosen = std::move(question);
}
