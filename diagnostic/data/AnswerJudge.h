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

// question: the question text; correct: the stored answer; typed: what the student saved.
// NotAnswered when `typed` is empty or only spaces; NotJudged only where the two
// values cannot be told apart exactly nor told different.
Verdict judge(const QString &question, const QString &correct, const QString &typed);

} // namespace judge

// The same, as the program reaches it.
class AnswerJudge : public Judge
{
public:
    judge::Verdict verdict(
        const QString &question, const QString &correct, const QString &typed) const override;
};
