#include "judge/Exact.h"

#include <cmath>
#include <cstdlib>

using namespace GiNaC;

namespace judge::exact {
namespace {

using notation::Kind;
using notation::Reading;

// Thrown inside the evaluation only: the node has no value within the limits.
struct NoValue
{
    bool tooLarge = false;
};

int bits(const numeric &n)
{
    if (!n.is_rational() && !n.is_crational())
        return 0;
    const numeric re = n.real(), im = n.imag();
    return re.numer().int_length() + re.denom().int_length() + im.numer().int_length()
        + im.denom().int_length();
}

// "37.5" is 375/10: decimals stay exact.
numeric number(const QString &digits)
{
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    if (point < 0)
        return numeric(digits.toLatin1().constData());
    const QString whole = digits.left(point) + digits.mid(point + 1);
    const numeric scale = GiNaC::pow(numeric(10), numeric(int(digits.size() - point - 1)));
    return numeric(whole.toLatin1().constData()) / scale;
}

// The q-th root of a whole number with its radicand split into primes:
// sqrt(20) is 2 sqrt(5) and sqrt(6) is sqrt(2) sqrt(3), so that sums of roots
// of different numbers compare exactly. Only primes up to 1000 are split off;
// what is left stays one radicand (an answer never holds a larger prime twice,
// and if one did the comparison would answer Unknown, not a wrong finding).
ex integerRoot(numeric n, int q)
{
    const ex whole = GiNaC::pow(ex(n), numeric(1, q)); // exact when n is a perfect power
    if (is_a<numeric>(whole))
        return whole;
    ex root = 1;
    for (int f = 2; f <= 1000 && numeric(f * f) <= n; ++f) {
        if (!irem(n, f).is_zero())
            continue;
        int times = 0;
        for (const int step : { 64, 1 }) { // 2^4095 is not divided 4095 times
            const numeric factor = GiNaC::pow(numeric(f), numeric(step));
            while (irem(n, factor).is_zero()) {
                n = n / factor;
                times += step;
            }
        }
        root *= GiNaC::pow(ex(f), numeric(times, q));
    }
    return root * GiNaC::pow(ex(n), numeric(1, q));
}

// r^(p/q) for a rational r, with the radicand a whole number: sqrt(2/3) is
// sqrt(6)/3, sqrt(-8) is 2 sqrt(2) i.
ex rationalPower(const numeric &r, const numeric &exponent)
{
    const numeric p = exponent.numer(), q = exponent.denom();
    if (q == 1 || r.is_zero())
        return GiNaC::pow(ex(r), exponent);
    if (r.is_negative()) {
        if (q != 2) // principal value, as GiNaC has it
            return GiNaC::pow(ex(r), exponent);
        return GiNaC::pow(I * rationalPower(-r, numeric(1, 2)), p);
    }
    const numeric a = r.numer(), b = r.denom();
    const ex root = integerRoot(a * GiNaC::pow(b, q - 1), q.to_int()) / b;
    return GiNaC::pow(root, p);
}

// The number of terms of (a_1 + ... + a_terms)^n expanded: C(n + terms - 1, n).
double expandedTerms(int n, double terms)
{
    double count = 1;
    for (int k = 1; k <= n && count <= maxTerms; ++k)
        count = count * (terms - 1 + k) / k;
    return count;
}

class Evaluator
{
public:
    Evaluator(const Reading &reading, Workspace &workspace, PercentSign percent,
        const QHash<int, int> &signs)
        : mReading(reading)
        , mWorkspace(workspace)
        , mPercent(percent)
        , mSigns(signs)
    {
    }

    struct Value
    {
        ex e;
        // Upper bounds of the degree and the number of terms once expanded;
        // letters and irrational numbers count as one unknown.
        int degree = 0;
        double terms = 1;
    };

    Value evaluate(int index)
    {
        const notation::Node &node = mReading.node(index);
        const auto operand = [&](size_t i) { return evaluate(node.operands.at(i)); };
        switch (node.kind) {
        case Kind::Number:
            return checked({ number(node.text) });
        case Kind::Letter:
            return { mWorkspace.symbol(node.text), 1, 1 };
        case Kind::ImaginaryUnit:
            return { I };
        case Kind::Pi:
            return { Pi, 1, 1 };
        case Kind::Infinity:
        case Kind::Group:
            throw NoValue();
        case Kind::Add:
        case Kind::Subtract: {
            const Value a = operand(0), b = operand(1);
            const ex sum = node.kind == Kind::Add ? a.e + b.e : a.e - b.e;
            return checked({ sum, std::max(a.degree, b.degree), a.terms + b.terms });
        }
        case Kind::PlusMinus: {
            const int sign = mSigns.value(index, 1);
            if (node.operands.size() == 1) {
                const Value a = operand(0);
                return { sign * a.e, a.degree, a.terms };
            }
            const Value a = operand(0), b = operand(1);
            return checked({ a.e + sign * b.e, std::max(a.degree, b.degree), a.terms + b.terms });
        }
        case Kind::Multiply:
        case Kind::Divide: {
            const Value a = operand(0), b = operand(1);
            const ex result = node.kind == Kind::Multiply ? a.e * b.e : a.e / b.e;
            return checked({ result, a.degree + b.degree, a.terms * b.terms });
        }
        case Kind::Negate: {
            const Value a = operand(0);
            return { -a.e, a.degree, a.terms };
        }
        case Kind::Percent: {
            const Value a = operand(0);
            return mPercent == PercentSign::Label ? a : checked({ a.e / 100, a.degree, a.terms });
        }
        case Kind::Root:
            return raise(operand(0), numeric(1, 2));
        case Kind::Power: {
            const Value base = operand(0), exponent = operand(1);
            if (!is_a<numeric>(exponent.e) || !ex_to<numeric>(exponent.e).is_rational())
                throw NoValue();
            return raise(base, ex_to<numeric>(exponent.e));
        }
        }
        throw NoValue();
    }

private:
    // The size limits, checked on every number as it is built.
    static Value checked(Value v)
    {
        if (v.degree > maxDegree || v.terms > maxTerms
            || (is_a<numeric>(v.e) && bits(ex_to<numeric>(v.e)) > maxBits))
            throw NoValue { true };
        if (is_a<numeric>(v.e)) {
            v.degree = 0;
            v.terms = 1;
        }
        return v;
    }

    // Sized before it is built: 10^10^10 is refused, not computed.
    static Value raise(const Value &base, const numeric &exponent)
    {
        const numeric p = abs(exponent.numer()), q = exponent.denom();
        if (p > maxExponent || q > maxRootIndex)
            throw NoValue { true };
        if (is_a<numeric>(base.e)) {
            const numeric &n = ex_to<numeric>(base.e);
            if (numeric(std::max(bits(n), 1)) * p > maxBits)
                throw NoValue { true };
            // 0 to the power 0 or below has no value. Asked of GiNaC, it throws
            // from inside the power it is building and loses that memory.
            if (n.is_zero() && !exponent.is_positive())
                throw NoValue();
            const ex result
                = n.is_rational() ? rationalPower(n, exponent) : GiNaC::pow(base.e, exponent);
            return checked({ result, q == 1 ? 0 : 1, 1 });
        }
        const numeric rounded = iquo(p + q - 1, q); // |exponent| rounded up
        if (numeric(std::max(base.degree, 1)) * rounded > maxDegree)
            throw NoValue { true };
        const int n = rounded.to_int();
        return checked({ GiNaC::pow(base.e, exponent), std::max(base.degree, 1) * n,
            expandedTerms(n, base.terms) });
    }

    const Reading &mReading;
    Workspace &mWorkspace;
    PercentSign mPercent;
    const QHash<int, int> &mSigns;
};

void collectPlusMinus(const Reading &reading, int index, std::vector<int> &found)
{
    const notation::Node &node = reading.node(index);
    if (node.kind == Kind::PlusMinus)
        found.push_back(index);
    for (const int operand : node.operands)
        collectPlusMinus(reading, operand, found);
}

// Whether an expanded expression is a polynomial in letters, pi and roots of
// primes: such a polynomial is zero only when it is written as zero, so
// nothing more needs trying. Roots are built with their radicands split into
// primes up to 1000, so a radicand below 1000^2 is a prime; a larger one may
// hide a square.
bool isCanonical(const ex &expanded)
{
    for (auto i = expanded.preorder_begin(); i != expanded.preorder_end(); ++i) {
        if (!is_a<power>(*i))
            continue;
        const ex base = i->op(0), exponent = i->op(1);
        if (!is_a<numeric>(exponent))
            return false;
        if (ex_to<numeric>(exponent).is_integer()) {
            if (ex_to<numeric>(exponent).is_negative() && !is_a<numeric>(base))
                return false; // a denominator
            continue;
        }
        if (!is_a<numeric>(base) || !ex_to<numeric>(base).is_pos_integer()
            || ex_to<numeric>(base) >= 1000000)
            return false;
    }
    return true;
}

bool looksLikeZero(const ex &difference, const ex &a, const ex &b)
{
    // Awkward points, so that a difference of polynomials is not zero there by chance.
    exmap points[2];
    int k = 0;
    for (auto i = difference.preorder_begin(); i != difference.preorder_end(); ++i) {
        if (is_a<symbol>(*i) && !points[0].count(*i)) {
            points[0][*i] = numeric(7 + 4 * k, 11 + 2 * k);
            points[1][*i] = numeric(-(13 + 6 * k), 17 + 4 * k);
            ++k;
        }
    }
    for (const exmap &point : points) {
        try {
            const auto size = [&](const ex &e) -> std::optional<double> {
                const ex v = evalf(e.subs(point));
                if (!is_a<numeric>(v))
                    return std::nullopt;
                return abs(ex_to<numeric>(v)).real().to_double();
            };
            const auto d = size(difference), sizeA = size(a), sizeB = size(b);
            if (!d || !sizeA || !sizeB)
                return true;
            if (*d > 1e-10 * (1 + *sizeA + *sizeB))
                return false;
        } catch (const std::exception &) { // a pole at that point: try the next
        }
    }
    return true;
}

} // namespace

symbol Workspace::symbol(const QString &letter)
{
    const auto found = mSymbols.constFind(letter);
    if (found != mSymbols.constEnd())
        return *found;
    const GiNaC::symbol made(letter.toStdString());
    mSymbols.insert(letter, made);
    return made;
}

bool Workspace::spend(double terms)
{
    mTermsLeft -= terms;
    return mTermsLeft >= 0;
}

std::optional<std::vector<ex>> values(
    const Reading &reading, int node, Workspace &workspace, PercentSign percent)
{
    std::vector<int> plusMinus;
    collectPlusMinus(reading, node, plusMinus);
    std::vector<ex> result;
    try {
        for (int choice = 0; choice < (1 << plusMinus.size()); ++choice) {
            QHash<int, int> signs;
            for (size_t i = 0; i < plusMinus.size(); ++i)
                signs.insert(plusMinus[i], (choice >> i) & 1 ? 1 : -1);
            const auto v = Evaluator(reading, workspace, percent, signs).evaluate(node);
            // Expanded once here, so that comparing it with others is cheap.
            if (!workspace.spend(v.terms)) {
                workspace.tooLarge = true;
                return std::nullopt;
            }
            result.push_back(expand(v.e));
        }
    } catch (const NoValue &noValue) {
        workspace.tooLarge = workspace.tooLarge || noValue.tooLarge;
        return std::nullopt;
    } catch (const std::exception &) { // division by zero, among others
        return std::nullopt;
    }
    return result;
}

std::optional<ex> value(const Reading &reading, int node, Workspace &workspace, PercentSign percent)
{
    const auto all = values(reading, node, workspace, percent);
    if (!all || all->size() != 1)
        return std::nullopt;
    return all->front();
}

Same same(const ex &a, const ex &b)
{
    try {
        const ex d = a - b;
        if (d.is_zero())
            return Same::Yes;
        if (is_a<numeric>(d))
            return Same::No;
        const ex expanded = expand(d);
        if (expanded.is_zero())
            return Same::Yes;
        if (isCanonical(expanded))
            return Same::No;
        if (normal(d).is_zero()) // over one denominator: 1/(sqrt(2) - 1) = sqrt(2) + 1
            return Same::Yes;
        return looksLikeZero(d, a, b) ? Same::Unknown : Same::No;
    } catch (const std::exception &) {
        return Same::Unknown;
    }
}

Same both(Same a, Same b)
{
    if (a == Same::No || b == Same::No)
        return Same::No;
    return a == Same::Yes && b == Same::Yes ? Same::Yes : Same::Unknown;
}

Same either(Same a, Same b)
{
    if (a == Same::Yes || b == Same::Yes)
        return Same::Yes;
    return a == Same::No && b == Same::No ? Same::No : Same::Unknown;
}

bool hasLetters(const ex &e)
{
    for (auto i = e.preorder_begin(); i != e.preorder_end(); ++i)
        if (is_a<symbol>(*i))
            return true;
    return false;
}

std::optional<double> realNumber(const ex &e)
{
    if (hasLetters(e))
        return std::nullopt;
    try {
        const ex v = evalf(e);
        if (!is_a<numeric>(v) || !ex_to<numeric>(v).is_real())
            return std::nullopt;
        return ex_to<numeric>(v).to_double();
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

bool proportional(const ex &a, const ex &b)
{
    try {
        if (a.is_zero() || b.is_zero())
            return false;
        const ex ratio = normal(a / b);
        if (hasLetters(ratio))
            return false;
        const ex v = evalf(ratio);
        return is_a<numeric>(v) && !ex_to<numeric>(v).is_zero();
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace judge::exact
