#pragma once

#include "judge/Notation.h"

#include <ginac/ginac.h>

#include <QHash>

#include <optional>
#include <vector>

// Exact values of a read answer, and whether two values are equal. GiNaC does
// the algebra; this only guards it: no power, number or polynomial beyond a
// small size is ever built, and every GiNaC exception stays in here.
namespace judge::exact {

// Powers and sizes beyond these are not evaluated: nothing a student types as
// an answer needs them, and evaluating them could take minutes.
constexpr int maxExponent = 4096; // |numerator| of an exponent
constexpr int maxRootIndex = 6; // denominator of an exponent
constexpr int maxBits = 1 << 16; // of any number built
constexpr int maxDegree = 16; // of any polynomial built
constexpr int maxTerms = 100; // of any expression once expanded
constexpr int maxTermsInAll = 200; // of all the values of one judging

// What one judging shares: its symbols, so that "x" of the stored answer is
// "x" of the typed one (two GiNaC symbols of the same name are different
// symbols), and its budget of terms, so that a long list of large powers is
// refused as a whole.
class Workspace
{
public:
    GiNaC::symbol symbol(const QString &letter);
    // Takes `terms` from the budget; false once it is spent.
    bool spend(double terms);
    // Set once a value was refused for its size rather than for having none.
    bool tooLarge = false;

private:
    QHash<QString, GiNaC::symbol> mSymbols;
    double mTermsLeft = maxTermsInAll;
};

// How "%" reads: in a question that asks for a percent, "12%" is the answer
// 12; elsewhere it is 12/100.
enum class PercentSign { Label, Hundredth };

// The values of node `node` under every choice of its ± signs (one value when
// there is no ±), expanded; nothing when it has no finite value within the
// limits above: division by zero, a huge power, infinity, a bracketed group.
std::optional<std::vector<GiNaC::ex>> values(
    const notation::Reading &reading, int node, Workspace &workspace, PercentSign percent);
// The one value of a node without ±.
std::optional<GiNaC::ex> value(
    const notation::Reading &reading, int node, Workspace &workspace, PercentSign percent);

// Whether two values are equal. Unknown where their difference does not
// simplify to zero although it looks like zero in floating point (nested
// radicals such as sqrt(3 + 2 sqrt(2)) = 1 + sqrt(2)).
enum class Same { Yes, No, Unknown };
Same same(const GiNaC::ex &a, const GiNaC::ex &b);
// Both, or either, of two findings.
Same both(Same a, Same b);
Same either(Same a, Same b);

bool hasLetters(const GiNaC::ex &e);
// The value as a real floating-point number; nothing when it has letters or an
// imaginary part.
std::optional<double> realNumber(const GiNaC::ex &e);
// Whether a / b is a constant other than zero ("3x - y = 1" and "y = 3x - 1"
// are one line).
bool proportional(const GiNaC::ex &a, const GiNaC::ex &b);

} // namespace judge::exact
