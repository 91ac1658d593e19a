#pragma once

#include <QString>
#include <QtPlugin>

namespace judge {

enum class Verdict { Right, Wrong, NotAnswered, NotJudged };

// Text without regard to letter case and spacing; a closing full stop is
// punctuation, not answer.
QString plain(const QString &text);

// The marking rules' generation: scores kept under an earlier one are judged
// anew (the forms asked, the notes, the honest forms read).
constexpr int marking = 2;

// Whether a saved answer counts as an answer at all: anything but spaces and
// invisible characters (zero-width spaces, joiners, direction marks). The one
// test of "answered" wherever answers are counted.
bool answered(const QString &typed);

// What a question asks, as the bank holds it.
struct Asked
{
    QString text; // the question text (Category)
    QString correct; // the stored answer
    // The form the answer must take where the text does not say it
    // (Questions.AnswerForm; empty: the value alone counts).
    QString form;
    // The common mistakes: one per line, "wrong value<TAB>sentence".
    QString mistakes;
};

// What the judge finds, and the short reason the student reads.
struct Result
{
    Verdict verdict = Verdict::NotAnswered;
    QString note; // "right", "not in lowest terms", "sign", ...
    QString mistake; // the sentence of the common mistake recognised, if any
    QString readAs; // how the typed answer was read (readAs() below)
    // Made without the answer judge (TextJudge, its plugin missing): a score
    // that counts it is not kept, so that it is judged again once the answer
    // judge is back.
    bool withoutJudge = false;

    bool operator==(const Result &) const = default;
};

// The notes, word for word as the review shows them.
namespace notes {
inline const QString right = QStringLiteral("right");
inline const QString wrong = QStringLiteral("not the answer");
inline const QString notAnswered = QStringLiteral("not answered");
inline const QString notSimplified = QStringLiteral("not simplified");
inline const QString notLowestTerms = QStringLiteral("not in lowest terms");
inline const QString fractionAsked = QStringLiteral("the value is right but a fraction is asked");
inline const QString decimalAsked = QStringLiteral("the value is right but a decimal is asked");
inline const QString complexAsked = QStringLiteral("the value is right but a + bi is asked");
inline const QString lineAsked = QStringLiteral("the line is right but y = mx + b is asked");
inline const QString sign = QStringLiteral("sign");
inline const QString reciprocal = QStringLiteral("reciprocal");
inline const QString solutionMissing = QStringLiteral("one of two solutions missing");
inline const QString extraSolution = QStringLiteral("an extra solution");
inline const QString commonMistake = QStringLiteral("a common mistake");
inline const QString unitNotRead = QStringLiteral("unit not read"); // ": <unit>" follows
inline const QString couldNotRead = QStringLiteral("could not read the answer");
inline const QString tooLarge = QStringLiteral("too large to judge");
inline const QString textOnly = QStringLiteral("compared as text only");
} // namespace notes

} // namespace judge

// Whether a typed answer means the stored correct answer, in the form the
// question asks for. The program reaches the answer judge (AnswerJudge.h, with
// GiNaC) through this, from a plugin it loads the first time an answer is
// judged.
class Judge
{
public:
    virtual ~Judge() = default;

    // The verdict on `typed` (what the student saved) with its note.
    virtual judge::Result judge(const judge::Asked &asked, const QString &typed) const = 0;
    // How `typed` is read, in mathematical notation ("5/2", "x = 3 or x = −3"),
    // or what to change where it cannot be read. Never whether it is right.
    virtual QString readAs(const judge::Asked &asked, const QString &typed) const = 0;

    // The verdict alone, for a question known by its text and stored answer.
    judge::Verdict verdict(
        const QString &question, const QString &correct, const QString &typed) const
    {
        return judge({ question, correct, {}, {} }, typed).verdict;
    }
};

#define Judge_iid "example.corvanta.Judge/3.0"
Q_DECLARE_INTERFACE(Judge, Judge_iid)

// What is left without the answer judge: an answer typed as stored, without
// regard to letter case and spacing, is right; any other is not judged, as no
// mathematics can tell it right or wrong here. Each of its results says it
// was made without the answer judge.
class TextJudge final : public Judge
{
public:
    judge::Result judge(const judge::Asked &asked, const QString &typed) const override;
    QString readAs(const judge::Asked &asked, const QString &typed) const override;
};
