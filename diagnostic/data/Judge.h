#pragma once

#include <QString>
#include <QtPlugin>

namespace judge {

enum class Verdict { Right, Wrong, NotAnswered, NotJudged };

// Text without regard to letter case and spacing; a closing full stop is
// punctuation, not answer.
QString plain(const QString &text);

} // namespace judge

// Whether a typed answer means the stored correct answer. The program reaches
// the answer judge (AnswerJudge.h, with GiNaC) through this, from a plugin it
// loads the first time an answer is judged.
class Judge
{
public:
    virtual ~Judge() = default;

    // question: the question text; correct: the stored answer; typed: what the
    // student saved. NotAnswered when `typed` is empty or only spaces.
    virtual judge::Verdict verdict(
        const QString &question, const QString &correct, const QString &typed) const = 0;
    // Whether answers are only compared as text (TextJudge): its verdicts are
    // not kept, so that they are judged again once the answer judge is back.
    virtual bool comparesText() const { return false; }
};

#define Judge_iid "example.corvanta.Judge/1.0"
Q_DECLARE_INTERFACE(Judge, Judge_iid)

// What is left without the answer judge: an answer typed as stored, without
// regard to letter case and spacing, is right; any other is not judged, as no
// mathematics can tell it right or wrong here.
class TextJudge final : public Judge
{
public:
    judge::Verdict verdict(
        const QString &question, const QString &correct, const QString &typed) const override;
    bool comparesText() const override { return true; }
};
