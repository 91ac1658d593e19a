#pragma once

#include "Judge.h"
#include "QuestionRow.h"
#include "TestRecord.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The questions of one section, in the bank's order, found by number. Judging
// reads a question's number, text (the judge reads the question) and answer;
// practising its WebProbeID.
class SectionQuestions
{
public:
    SectionQuestions() = default;
    explicit SectionQuestions(QList<QuestionRow> questions);

    const QList<QuestionRow> &all() const { return mQuestions; }
    // The question with that number (letter case ignored); null when the bank lacks it.
    const QuestionRow *find(const QString &number) const;

private:
    QList<QuestionRow> mQuestions;
    QHash<QString, qsizetype> mByNumber;
};

// What a stored test comes to once its answers are judged: a mark per
// question, the score, and the practice problems to do next.
namespace results {

// A question's mark is the verdict on its last saved answer; earlier saves of
// the same question are superseded.
struct QuestionMark
{
    QString number;
    judge::Verdict verdict = judge::Verdict::NotAnswered;
    QString webProbeId;
    QString note; // why: "right", "not in lowest terms", ...
    // Judged without the answer judge (judge::Result::withoutJudge).
    bool withoutJudge = false;

    bool operator==(const QuestionMark &) const = default;
};

struct Score
{
    qint64 right = 0;
    qint64 questions = 0;
    // Judged without the answer judge (its plugin missing): only answers typed
    // as stored are right, the others not judged. Such a score is shown
    // marked, never kept, and judged again once the answer judge is back.
    bool provisional = false;

    // "9/14"; "9/14 ?" when provisional.
    QString text() const;
    // Per cent right; none for a test of no questions.
    std::optional<double> percent() const;

    bool operator==(const Score &) const = default;
};

// What the bank tells the judge about a question: its text, form and common
// mistakes (none for a question the bank lacks), with the correct answer given.
judge::Asked asked(const QuestionRow *question, const QString &correct);

// The verdict on one saved answer of a question of the section, with its note
// and reading, the question read as the bank has it.
judge::Result judged(const Judge &judge, const SectionQuestions &section, const QString &number,
    const QString &correct, const QString &typed);

// The marks of a stored test: every question of its section in the bank's
// order, then any question the test saved that the bank no longer has. A
// question is judged by its last saved answer against the correct answer
// saved with it (the bank's, where the test kept none); a question never
// saved is not answered.
QList<QuestionMark> marks(
    const Judge &judge, const TestRecord &record, const SectionQuestions &section);

// Out of all the marked questions, those judged right; provisional when any
// of them was judged without the answer judge.
Score score(const QList<QuestionMark> &marks);

// A mark as the review's list shows it: ✓ right, ✗ wrong, – not answered,
// ? not judged (an answer the judge could not decide).
QString symbol(judge::Verdict verdict);

// The number of different questions the student flagged.
qsizetype flaggedQuestions(const TestRecord &record);

// A practice problem to do next: a question not judged right, and its problem.
struct Suggestion
{
    QString number;
    QString webProbeId;

    bool operator==(const Suggestion &) const = default;
};

struct SuggestionGroup
{
    QString subject;
    QList<Suggestion> problems;

    bool operator==(const SuggestionGroup &) const = default;
};

// The practice problems of the questions judged anything but right, grouped
// by the practice subject their problem belongs to, groups and problems in the
// order of the questions. A problem of no known subject goes under
// `otherSubject`; a question without a problem is left out. Empty when every
// question is right.
QList<SuggestionGroup> suggestions(const QList<QuestionMark> &marks, const QString &otherSubject);

} // namespace results
