#pragma once

#include "Judge.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace practice {

// One problem made from a problem type with one seed: what the student reads,
// what the judge needs to mark an answer, and the worked solution.
struct GeneratedProblem
{
    QString probeId; // the problem type, as the catalogue lists it ("FR1204")
    quint32 seed = 0; // seed 0 is the catalogue's own problem
    QString text; // the problem as the student reads it
    judge::Asked asked; // text, computed answer, its form, common mistakes
    // The worked solution, one numbered step per line; the last reads
    // "Answer: " followed by the answer.
    QStringList steps;
};

// Where problems come from. The practice pane and the Today list ask this;
// the problem types of the practice database answer it.
class ProblemSource
{
public:
    virtual ~ProblemSource() = default;

    // The problem of type `probeId` made with `seed`; nothing for a type the
    // source does not know or cannot make.
    virtual std::optional<GeneratedProblem> make(const QString &probeId, quint32 seed) const = 0;
};

} // namespace practice
