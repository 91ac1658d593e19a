#pragma once

#include "QuestionRow.h"
#include "Report.h"
#include "ReportStore.h"
#include "Results.h"
#include "TestRecord.h"

#include <QHash>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>

class Judge;

// The state of one review, apart from its window: the stored test under
// review, the bank's questions of its section, its report rows as stored,
// the marks, and the question chosen in the list. The review window shows it;
// its hidden fields are mirrors of it, never read back.
class ReviewModel
{
public:
    // The review of `record`: its report `rows`, counted from `start`, and
    // those rows as stored (`lines`, numbered as the table numbered them),
    // judged by `judge` against `questions`. The marks and the score are
    // judged at once; each row's feedback by judgeRows(), a slice at a time,
    // or when it is asked for. `judge` must outlive the review.
    void review(const TestRecord &record, SectionQuestions questions, std::optional<qint64> start,
        QList<report::Row> rows, QList<ReportLine> lines, const Judge &judge);
    // Judges the feedback of the next rows until `budget` has passed (at least
    // one row, while any is left): the indexes in lines() of the rows judged.
    QList<qsizetype> judgeRows(std::chrono::milliseconds budget);
    // Judges every row left.
    void judgeAllRows() { judgeRows(std::chrono::milliseconds::max()); }
    bool allRowsJudged() const { return mNextLine >= mLines.size(); }

    const TestRecord &record() const { return mRecord; }
    const SectionQuestions &questions() const { return mQuestions; }
    const QList<ReportLine> &lines() const { return mLines; }
    // The review's own rows after the report's: a question of the section the
    // test never saved, in the bank's order, its ID negative (no report row
    // has it), its answer the bank's, not answered.
    const QList<ReportLine> &unsaved() const { return mUnsaved; }
    const QList<results::QuestionMark> &marks() const { return mMarks; }
    const results::Score &score() const { return mScore; }
    // The number of different questions flagged, and the time the test took
    // out of its allowance (none for an untimed test).
    qsizetype flagged() const;
    std::optional<qint64> secondsUsed() const;
    std::optional<qint64> start() const { return mStart; }
    // The practice problems of the questions not judged right, by subject.
    QList<results::SuggestionGroup> suggestions() const;
    // One report row's answer and what the judge made of it, judged once.
    struct Feedback
    {
        QString typed;
        judge::Result result;
    };
    // A row's feedback judged so far; none for a row not judged yet.
    const judge::Result *judged(const ReportLine &line) const;
    // The same by the row's ID, judged now when it was not yet; none for a
    // row not in the report.
    const Feedback *feedback(qint64 id);

    // The question chosen in the list, by the section code and question
    // number of its row, with the bank's row (empty when the bank lacks it).
    void choose(const QString &code, const QString &number, QuestionRow question);
    const QString &chosenCode() const { return mChosenCode; }
    const QString &chosenNumber() const { return mChosenNumber; }
    const QuestionRow &chosen() const { return mChosen; }

private:
    const Feedback &judgeLine(const ReportLine &line);

    TestRecord mRecord;
    SectionQuestions mQuestions;
    std::optional<qint64> mStart;
    QList<report::Row> mRows;
    QList<ReportLine> mLines;
    QList<ReportLine> mUnsaved;
    QList<results::QuestionMark> mMarks;
    QHash<qint64, Feedback> mFeedback;
    qsizetype mNextLine = 0;
    const Judge *mJudge = nullptr;
    results::Score mScore;
    QString mChosenCode;
    QString mChosenNumber;
    QuestionRow mChosen;
};
