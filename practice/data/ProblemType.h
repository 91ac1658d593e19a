#pragma once

#include "ProblemSource.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <variant>

// One problem type read from its source text (the format is described in
// resources/data/practice/types/FORMAT.md): parameters drawn from ranges,
// conditions they must meet, templates for the text, the answer and the worked
// solution. The source is data: its expressions are read by a small parser of
// their own, with the answer judge's limits on length and nesting, and valued
// exactly with GiNaC under limits on the size of every number built. Making a
// problem draws at most a fixed number of times, so any source costs bounded
// work.
namespace practice::types {

// Limits on what a source may ask for.
constexpr int maxDraws = 5000; // draws per seed before a seed is given up
// Steps of valuing one problem may take over all its draws (a step on a large
// number counts one more per 64 bits): about a second at most, far above what
// a type needs (tenths of a millisecond).
constexpr qint64 maxWork = 2000000;
constexpr int maxLines = 200; // lines of one type
constexpr int maxNames = 40; // parameters and values of one type
constexpr qint64 maxRange = 1000000; // values of one parameter's range
constexpr int seedsTried = 8; // seeds a type must make when it is read
// Brackets, signs and powers nested in one expression: well within what the
// answer judge reads, and more than any problem needs.
constexpr int maxNesting = 32;

// Why a source was not read, and the line it was found on (counted in the
// source text, from the type's first line).
struct Refusal
{
    QString message;
    int line = 0;
};

class ProblemType;

// The type `probeId` read from `source`; `firstLine` is the number of the
// source's first line in its file, so that a refusal names the file's line.
// Refused when the source breaks the format, its seed-0 values break its own
// conditions or ranges, or no parameters meet its conditions.
std::variant<std::shared_ptr<const ProblemType>, Refusal> read(
    const QString &probeId, const QString &source, int firstLine = 1);

// A problem made, with the values it was made from (for checks).
struct Made
{
    GeneratedProblem problem;
    // Each drawn parameter, and whether it lies in its stated range.
    QHash<QString, QString> values;
    bool inRange = true;
};

class ProblemType
{
public:
    struct Parts;
    explicit ProblemType(std::unique_ptr<Parts> parts);
    ~ProblemType();

    QString probeId() const;
    // The problem made with `seed` (0: the seed line's values); nothing when
    // no draw within the limit meets the conditions.
    std::optional<Made> make(quint32 seed) const;

private:
    std::unique_ptr<Parts> mParts;
};

} // namespace practice::types
