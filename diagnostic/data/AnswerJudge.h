#pragma once

#include "Judge.h"

#include <QString>

// Whether a typed answer means the stored correct answer: numbers as exact
// values, surds and complex numbers, expressions and equations up to algebra,
// solution sets in any order with ± expanded, ordered pairs in order,
// inequalities and intervals as sets, and the words for "no solution" and
// "infinitely many". The question is read where the kind of answer matters:
// "0" is "no solution" only where it asks how many solutions there are, "x = 3"
// is right only where it asks for x, "12%" is 12 where it asks for a percent.
// A stored answer that is none of these ("Alice") is compared as text, without
// regard to letter case and spacing.
//
// Bounded work on any input; no state is kept between calls.
namespace judge {

// The verdict on `typed` (what the student saved) with its note and reading.
// NotAnswered when `typed` holds nothing but spaces and invisible characters
// (answered()); NotJudged where the values cannot be told apart exactly nor told
// different, where the answer is beyond the size limits, or where it carries a
// unit that cannot be converted to the question's.
//
// The form: the question's text where it says one (forms::fromText), else
// `asked.form`. A right value in another form is Wrong with a note saying
// what is missing; so is the question's own expression typed back.
Result judge(const Asked &asked, const QString &typed);
// The verdict alone, for a question known by its text and stored answer.
Verdict judge(const QString &question, const QString &correct, const QString &typed);
// How `typed` is read, or what to change where it cannot be read.
QString readAs(const Asked &asked, const QString &typed);

} // namespace judge

// The same, as the program reaches it.
class AnswerJudge : public Judge
{
public:
    judge::Result judge(const judge::Asked &asked, const QString &typed) const override;
    QString readAs(const judge::Asked &asked, const QString &typed) const override;
};
