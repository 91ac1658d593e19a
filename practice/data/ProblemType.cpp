/*
 * Reads a problem type's source lines into one shared tree of expressions, templates and named
 * lets, and makes problems from it with exact GiNaC arithmetic. read parses let, need, seed, text,
 * answer, step, mistake and form lines with Reader, checks that every name is defined on an
 * earlier line, then proves the type by making seed 0 and seeds 1 to seedsTried, returning a
 * Refusal with a line number on the first Fault. Parts::make resets the thread-local work budget,
 * draws values (the seed line's for seed 0, SplitMix64 draws otherwise), checks the need lines and
 * fills the templates. Faults are thrown anywhere and caught where the line or seed is known.
 */
#include "ProblemType.h"

#include "judge/Exact.h"
#include "judge/Forms.h"
#include "judge/Notation.h"

#include <ginac/ginac.h>

#include <QRegularExpression>

#include <cmath>
#include <stdexcept>

namespace practice::types {

namespace {

// ---- Expressions -----------------------------------------------------------

enum class Op {
    Number, // text: the digits
    Name, // text: the name
    String, // text: the words of a "..." (only among pick's choices)
    Negate,
    Add,
    Subtract,
    Multiply,
    Divide,
    Power,
    Call, // text: the function
    Compare, // text: the relation
    And,
    Or,
};

// One node of an expression tree; args holds indexes into Expressions::nodes, so every expression
// of a type lives in one vector and is named by the index of its top node.
struct Node
{
    Op op = Op::Number;
    QString text;
    std::vector<int> args;
};

// Reader appends here and value reads by index. Each parent is added after its children have been
// read, so an index in args is always lower than its parent's.
struct Expressions
{
    std::vector<Node> nodes;
};

// A failure while reading or valuing; caught where the line is known.
struct Fault : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const QString &message)
{
    throw Fault(message.toStdString());
}

// The two-character relations come before "<", ">" and "=", so that "<=" is not read as "<"
// followed by a stray "=".
const QStringList relations = { QStringLiteral("!="), QStringLiteral("<="), QStringLiteral(">="),
    QStringLiteral("="), QStringLiteral("<"), QStringLiteral(">") };

// Functions an expression may call, with the number of arguments each takes
// (-1: two or more).
const QHash<QString, int> &functions()
{
    // fixed and pick are not listed: atom gives fixed two arguments and pick two or more, and the
    // other writers fall to the default of one.
    static const QHash<QString, int> known = {
        { QStringLiteral("gcd"), 2 },
        { QStringLiteral("lcm"), 2 },
        { QStringLiteral("abs"), 1 },
        { QStringLiteral("min"), -1 },
        { QStringLiteral("max"), -1 },
        { QStringLiteral("floor"), 1 },
        { QStringLiteral("ceil"), 1 },
        { QStringLiteral("mod"), 2 },
        { QStringLiteral("num"), 1 },
        { QStringLiteral("den"), 1 },
        { QStringLiteral("sqrt"), 1 },
        { QStringLiteral("whole"), 1 },
        { QStringLiteral("prime"), 1 },
        { QStringLiteral("choose"), 2 },
        { QStringLiteral("fact"), 1 },
        { QStringLiteral("primes"), 1 },
        { QStringLiteral("nth"), -1 },
    };
    return known;
}

// Ways a hole of a template writes its value.
const QStringList &writers()
{
    // A call of one of these only formats its value: call refuses them inside an expression, so
    // they can stand only as the whole of a hole, where written handles them.
    static const QStringList known = { QStringLiteral("mixed"), QStringLiteral("dec"),
        QStringLiteral("signed"), QStringLiteral("coef"), QStringLiteral("fixed"),
        QStringLiteral("grouped"), QStringLiteral("pick") };
    return known;
}

// A recursive-descent reader of one expression or condition, bounded as the
// answer judge's reader is: no more characters than an answer may have, and
// brackets, signs and powers nested at most maxNesting deep.
class Reader
{
public:
    Reader(Expressions &into, const QString &text)
        : mInto(into)
        , mText(text)
    {
        // Only non-space characters count, so spacing never pushes an expression over the limit;
        // the check runs before any reading.
        qsizetype shown = 0;
        for (const QChar c : text)
            shown += c.isSpace() ? 0 : 1;
        if (shown > judge::notation::maxCharacters)
            fail(QStringLiteral("expression longer than %1 characters")
                     .arg(judge::notation::maxCharacters));
    }

    // A whole condition ("a < b and b != 0") or expression.
    int condition()
    {
        // Accepts and, or and comparisons; any text left after the top level is a fault rather
        // than being ignored.
        const int top = either();
        skipSpace();
        if (mAt < mText.size())
            fail(QStringLiteral("unexpected \"%1\" in \"%2\"").arg(mText.mid(mAt), mText));
        return top;
    }
    int expression()
    {
        // Arithmetic only: in "a < b" reading stops at "<", which is then reported as unexpected.
        const int top = sum();
        skipSpace();
        if (mAt < mText.size())
            fail(QStringLiteral("unexpected \"%1\" in \"%2\"").arg(mText.mid(mAt), mText));
        return top;
    }

private:
    struct Deeper
    {
        // Raises the depth on entry and lowers it on leaving, also when fail throws, so only the
        // current path of recursion counts. Chains of + or * loop rather than recurse and take no
        // level.
        explicit Deeper(int &depth)
            : mDepth(depth)
        {
            if (++mDepth > maxNesting)
                fail(QStringLiteral("nested more than %1 deep").arg(maxNesting));
        }
        ~Deeper() { --mDepth; }
        int &mDepth;
    };

    int add(Op op, QString text, std::vector<int> args)
    {
        mInto.nodes.push_back({ op, std::move(text), std::move(args) });
        return int(mInto.nodes.size()) - 1;
    }
    void skipSpace()
    {
        while (mAt < mText.size() && mText[mAt].isSpace())
            ++mAt;
    }
    // Matches w only as a whole word: "order" is not "or", since a letter follows. On no match mAt
    // has moved only past spaces.
    bool word(const QString &w)
    {
        skipSpace();
        if (!mText.mid(mAt).startsWith(w))
            return false;
        const qsizetype end = mAt + w.size();
        if (end < mText.size() && (mText[end].isLetterOrNumber() || mText[end] == u'_'))
            return false;
        mAt = end;
        return true;
    }
    bool symbol(QChar c)
    {
        skipSpace();
        if (mAt < mText.size() && mText[mAt] == c) {
            ++mAt;
            return true;
        }
        return false;
    }

    // "or" binds looser than "and"; both group to the left, so "a or b or c" is Or(Or(a, b), c).
    int either()
    {
        int left = both();
        while (word(QStringLiteral("or")))
            left = add(Op::Or, {}, { left, both() });
        return left;
    }
    int both()
    {
        int left = comparison();
        while (word(QStringLiteral("and")))
            left = add(Op::And, {}, { left, comparison() });
        return left;
    }
    // "a < b", "0 < a <= 9": a chain is the relations of neighbours, all of them.
    int comparison()
    {
        int left = sum();
        int chain = -1;
        for (;;) {
            skipSpace();
            QString found;
            for (const QString &r : relations)
                if (mText.mid(mAt).startsWith(r)) {
                    found = r;
                    break;
                }
            if (found.isEmpty())
                return chain < 0 ? left : chain;
            mAt += found.size();
            const int right = sum();
            const int link = add(Op::Compare, found, { left, right });
            chain = chain < 0 ? link : add(Op::And, {}, { chain, link });
            left = right;
        }
    }
    // Groups to the left: "8 - 3 - 2" is (8 - 3) - 2, that is 3.
    int sum()
    {
        int left = product();
        for (;;) {
            if (symbol(u'+'))
                left = add(Op::Add, {}, { left, product() });
            else if (symbol(u'-'))
                left = add(Op::Subtract, {}, { left, product() });
            else
                return left;
        }
    }
    int product()
    {
        int left = unary();
        for (;;) {
            if (symbol(u'*'))
                left = add(Op::Multiply, {}, { left, unary() });
            else if (symbol(u'/'))
                left = add(Op::Divide, {}, { left, unary() });
            else
                return left;
        }
    }
    // The operand of a minus is read through power, so "-2^2" is Negate(Power(2, 2)), which is -4.
    int unary()
    {
        if (symbol(u'-')) {
            Deeper d(mDepth);
            return add(Op::Negate, {}, { unary() });
        }
        return power();
    }
    // The exponent is read by unary, which reaches power again: "2^3^2" is 2^(3^2) = 512, and
    // "2^-1" is allowed.
    int power()
    {
        const int base = atom();
        if (symbol(u'^')) {
            Deeper d(mDepth);
            return add(Op::Power, {}, { base, unary() });
        }
        return base;
    }
    int atom()
    {
        skipSpace();
        if (mAt >= mText.size())
            fail(QStringLiteral("\"%1\" ends too soon").arg(mText));
        const QChar c = mText[mAt];
        if (c == u'(') {
            Deeper d(mDepth);
            ++mAt;
            // A bracket holds a whole condition, so "(a < b) + 1" is read, the comparison valuing
            // to 1 or 0.
            const int inner = either();
            if (!symbol(u')'))
                fail(QStringLiteral("a bracket is not closed in \"%1\"").arg(mText));
            return inner;
        }
        if (c.isDigit()) {
            const qsizetype start = mAt;
            while (mAt < mText.size() && mText[mAt].isDigit())
                ++mAt;
            // "1..9" is a range, not the decimal "1."
            if (mAt + 1 < mText.size() && mText[mAt] == u'.' && mText[mAt + 1].isDigit()) {
                ++mAt;
                while (mAt < mText.size() && mText[mAt].isDigit())
                    ++mAt;
            }
            const QString digits = mText.mid(start, mAt - start);
            // The limit counts the point as well: "12.5" is four characters.
            if (digits.size() > 18)
                fail(QStringLiteral("number %1 has too many digits").arg(digits));
            return add(Op::Number, digits, {});
        }
        // A name is a lowercase ASCII letter followed by lowercase ASCII letters, digits or
        // underscores; the same name followed by "(" is a call.
        if (c.isLower() && c.unicode() < 128) {
            const qsizetype start = mAt;
            while (mAt < mText.size() && mText[mAt].unicode() < 128
                && (mText[mAt].isLower() || mText[mAt].isDigit() || mText[mAt] == u'_'))
                ++mAt;
            const QString name = mText.mid(start, mAt - start);
            if (!symbol(u'('))
                return add(Op::Name, name, {});
            if (!functions().contains(name) && !writers().contains(name))
                fail(QStringLiteral("unknown function %1").arg(name));
            // The first argument is always a sum, so pick's selector is a value; only the later
            // arguments of pick may be quoted words.
            std::vector<int> args { sum() };
            while (symbol(u','))
                args.push_back(name == u"pick" ? choice() : sum());
            if (!symbol(u')'))
                fail(QStringLiteral("a bracket is not closed in \"%1\"").arg(mText));
            // fixed needs exactly 2, pick a selector and at least one choice, and table entries of
            // -1 two or more.
            const int wanted
                = name == u"fixed" ? 2 : (name == u"pick" ? -1 : functions().value(name, 1));
            if ((wanted < 0 && args.size() < 2) || (wanted > 0 && int(args.size()) != wanted))
                fail(QStringLiteral("%1 takes %2 arguments")
                         .arg(name,
                             wanted < 0 ? QStringLiteral("two or more") : QString::number(wanted)));
            return add(Op::Call, name, std::move(args));
        }
        fail(QStringLiteral("unexpected \"%1\" in \"%2\"").arg(mText.mid(mAt), mText));
    }

    // One of pick's choices: words in double quotes, or a value.
    int choice()
    {
        skipSpace();
        if (!symbol(u'"'))
            return sum();
        const qsizetype end = mText.indexOf(u'"', mAt);
        if (end < 0)
            fail(QStringLiteral("a \" without its closing \" in \"%1\"").arg(mText));
        const int words = add(Op::String, mText.mid(mAt, end - mAt), {});
        mAt = end + 1;
        return words;
    }

    Expressions &mInto;
    const QString &mText;
    qsizetype mAt = 0;
    int mDepth = 0;
};

// ---- Values ----------------------------------------------------------------

using Values = QHash<QString, GiNaC::ex>;

// Uses GiNaC's stream output, so a rational prints as "-3/4".
QString digits(const GiNaC::numeric &n)
{
    std::ostringstream out;
    out << n;
    return QString::fromStdString(out.str());
}

// The work left for the problem being made, in steps of valuing; a step on a
// large number costs more. Every problem starts with maxWork.
thread_local qint64 workLeft = maxWork;

void spend(qint64 steps)
{
    workLeft -= steps;
    if (workLeft < 0)
        fail(QStringLiteral("too much work for one problem"));
}

// A value within the size every number built may have.
GiNaC::ex bounded(const GiNaC::ex &e)
{
    if (GiNaC::is_a<GiNaC::numeric>(e)) {
        const auto &n = GiNaC::ex_to<GiNaC::numeric>(e);
        const auto bits
            = [](const GiNaC::numeric &x) { return x.is_zero() ? 0 : GiNaC::abs(x).int_length(); };
        const long size = n.is_rational() ? bits(n.numer()) + bits(n.denom()) : 0;
        if (size > judge::exact::maxBits)
            fail(QStringLiteral("a number too large"));
        spend(size / 64);
    } else if (e.nops() > judge::exact::maxTerms) {
        fail(QStringLiteral("an expression too large"));
    }
    return e;
}

// `what` names the function or construct in the fault message.
GiNaC::numeric rational(const GiNaC::ex &e, const char *what)
{
    if (!GiNaC::is_a<GiNaC::numeric>(e) || !GiNaC::ex_to<GiNaC::numeric>(e).is_rational())
        fail(
            QStringLiteral("%1 of a value that is not a rational number").arg(QLatin1String(what)));
    return GiNaC::ex_to<GiNaC::numeric>(e);
}

GiNaC::numeric integer(const GiNaC::ex &e, const char *what)
{
    const GiNaC::numeric n = rational(e, what);
    if (!n.is_integer())
        fail(QStringLiteral("%1 of a value that is not whole").arg(QLatin1String(what)));
    return n;
}

double real(const GiNaC::ex &e)
{
    const auto value = judge::exact::realNumber(e);
    if (!value)
        fail(QStringLiteral("a comparison of a value that is not a real number"));
    return *value;
}

// -1, 0 or 1 as a is less than, equal to or greater than b.
int compare(const GiNaC::ex &a, const GiNaC::ex &b)
{
    if (GiNaC::is_a<GiNaC::numeric>(a) && GiNaC::is_a<GiNaC::numeric>(b)
        && GiNaC::ex_to<GiNaC::numeric>(a).is_real() && GiNaC::ex_to<GiNaC::numeric>(b).is_real())
        return GiNaC::ex_to<GiNaC::numeric>(a).compare(GiNaC::ex_to<GiNaC::numeric>(b));
    if (judge::exact::same(a, b) == judge::exact::Same::Yes)
        return 0;
    const double x = real(a), y = real(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Any nonzero value is true; comparisons, and, or, whole and prime value to 1 or 0.
bool truth(const GiNaC::ex &e)
{
    return !e.is_zero();
}

GiNaC::ex value(const Expressions &in, int index, const Values &values);

// The square root with the square factors of a rational taken out:
// sqrt(8) is 2 sqrt(2), sqrt(12/5) is 2/5 sqrt(15).
GiNaC::ex root(const GiNaC::ex &x)
{
    if (!GiNaC::is_a<GiNaC::numeric>(x) || !GiNaC::ex_to<GiNaC::numeric>(x).is_rational())
        return GiNaC::sqrt(x);
    const GiNaC::numeric q = GiNaC::ex_to<GiNaC::numeric>(x);
    const GiNaC::numeric product = q.numer() * q.denom();
    if (product > GiNaC::numeric(10000000000LL)) // beyond what a problem needs: left as it is
        return GiNaC::sqrt(x);
    qint64 n = product.to_long(), out = 1;
    // With the product at most 10^10, k runs up to 10^5, so this charge covers the loop whatever n
    // is.
    spend(100000); // the most the loop below takes
    for (qint64 k = 2; k * k <= n; ++k)
        while (n % (k * k) == 0) {
            n /= k * k;
            out *= k;
        }
    return GiNaC::numeric(long(out)) / q.denom() * GiNaC::sqrt(GiNaC::ex(GiNaC::numeric(long(n))));
}

GiNaC::ex call(const Expressions &in, const Node &node, const Values &values)
{
    // Only the index and the chosen argument are valued, so a choice that would fail (a division
    // by zero) does no harm unless chosen: nth(2, a, b, c) gives b.
    if (node.text == u"nth") { // only the value chosen is worked out
        const GiNaC::numeric k = integer(value(in, node.args[0], values), "nth");
        if (k < 1 || k >= GiNaC::numeric(long(node.args.size())))
            fail(QStringLiteral("nth of %1 among %2 values")
                     .arg(digits(k))
                     .arg(node.args.size() - 1));
        return value(in, node.args[size_t(k.to_long())], values);
    }
    std::vector<GiNaC::ex> a;
    // Every other function values all its arguments first, in order.
    for (int arg : node.args)
        a.push_back(value(in, arg, values));
    const QString &f = node.text;
    using GiNaC::numeric;
    if (f == u"gcd")
        return GiNaC::gcd(integer(a[0], "gcd"), integer(a[1], "gcd"));
    if (f == u"lcm")
        return GiNaC::lcm(integer(a[0], "lcm"), integer(a[1], "lcm"));
    if (f == u"abs")
        return compare(a[0], 0) < 0 ? GiNaC::ex(-a[0]) : a[0];
    if (f == u"min" || f == u"max") {
        GiNaC::ex best = a[0];
        for (const auto &x : a)
            if ((f == u"min") == (compare(x, best) < 0))
                best = x;
        return best;
    }
    if (f == u"floor" || f == u"ceil") {
        const numeric x = rational(a[0], "floor");
        // iquo cuts toward zero, so the quotient is moved for the other direction: floor(-7/2)
        // starts at -3 and becomes -4, ceil(7/2) starts at 3 and becomes 4.
        numeric q = GiNaC::iquo(x.numer(), x.denom());
        if (f == u"floor" && x.is_negative() && !x.is_integer())
            q -= 1;
        if (f == u"ceil" && x.is_positive() && !x.is_integer())
            q += 1;
        return q;
    }
    if (f == u"mod") {
        const numeric n = integer(a[0], "mod"), m = integer(a[1], "mod");
        if (m.is_zero())
            fail(QStringLiteral("mod by zero"));
        // Dividing by |m| keeps the result in 0 to |m| - 1 whatever the signs: mod(-7, 3) is 2.
        return GiNaC::mod(n, GiNaC::abs(m));
    }
    if (f == u"num")
        return rational(a[0], "num").numer();
    if (f == u"den")
        return rational(a[0], "den").denom();
    if (f == u"sqrt") {
        if (compare(a[0], 0) < 0)
            fail(QStringLiteral("square root of a negative value"));
        return root(a[0]);
    }
    if (f == u"whole")
        return GiNaC::is_a<numeric>(a[0]) && GiNaC::ex_to<numeric>(a[0]).is_integer() ? 1 : 0;
    if (f == u"prime") {
        const numeric n = integer(a[0], "prime");
        if (n > 1000000)
            fail(QStringLiteral("prime of a number over 1000000"));
        return n.is_prime() ? 1 : 0;
    }
    if (f == u"choose") {
        const numeric n = integer(a[0], "choose"), &k = integer(a[1], "choose");
        if (n.is_negative() || n > 1000)
            fail(QStringLiteral("choose of a number outside 0 to 1000"));
        return GiNaC::binomial(n, k);
    }
    if (f == u"primes") {
        const numeric n = integer(a[0], "primes");
        if (n > 10000)
            fail(QStringLiteral("primes of a number over 10000"));
        // Charged n steps before the trial division runs; primes(10) counts 2, 3, 5 and 7, giving
        // 4.
        spend(n.to_long());
        int count = 0;
        for (long k = 2; k <= n.to_long(); ++k) {
            bool prime = true;
            for (long d = 2; d * d <= k && prime; ++d)
                prime = k % d != 0;
            count += prime ? 1 : 0;
        }
        return count;
    }
    if (f == u"fact") {
        const numeric n = integer(a[0], "fact");
        if (n.is_negative() || n > 100)
            fail(QStringLiteral("fact of a number outside 0 to 100"));
        return GiNaC::factorial(n);
    }
    // Reached by the writers (mixed, dec and the others) used inside an expression rather than
    // alone in a hole.
    fail(QStringLiteral("%1 writes a value and can only stand alone in a hole").arg(f));
}

GiNaC::ex value(const Expressions &in, int index, const Values &values)
{
    // Every node valued costs one step, so a name used many times or a deep tree draws on the same
    // budget as large numbers do.
    spend(1);
    const Node &node = in.nodes[size_t(index)];
    const auto arg = [&](size_t k) { return value(in, node.args[k], values); };
    switch (node.op) {
    case Op::Number: {
        // A decimal stays exact: "2.35" becomes 235 / 10^2, which is 47/20.
        const qsizetype point = node.text.indexOf(u'.');
        if (point < 0)
            return GiNaC::numeric(node.text.toLatin1().constData());
        const QString digits = QString(node.text).remove(u'.');
        const int places = int(node.text.size() - point - 1);
        return GiNaC::numeric(digits.toLatin1().constData())
            / GiNaC::pow(GiNaC::numeric(10), places);
    }
    case Op::String:
        fail(QStringLiteral("words \"%1\" where a value is needed").arg(node.text));
    case Op::Name: {
        // read refuses lets named i or pi, so a drawn value never hides the constants.
        const auto found = values.constFind(node.text);
        if (found != values.constEnd())
            return *found;
        if (node.text == u"i")
            return GiNaC::I;
        if (node.text == u"pi")
            return GiNaC::Pi;
        fail(QStringLiteral("%1 has no value here").arg(node.text));
    }
    case Op::Negate:
        return bounded(-arg(0));
    case Op::Add:
        // expand and normal keep results in one written form, so sizes are measured and values
        // compared on it.
        return bounded((arg(0) + arg(1)).expand());
    case Op::Subtract:
        return bounded((arg(0) - arg(1)).expand());
    case Op::Multiply:
        return bounded((arg(0) * arg(1)).expand());
    case Op::Divide: {
        const GiNaC::ex d = arg(1);
        // A divisor is refused when it is zero or when the judge finds it the same as zero.
        if (d.is_zero() || judge::exact::same(d, 0) == judge::exact::Same::Yes)
            fail(QStringLiteral("division by zero"));
        return bounded((arg(0) / d).normal());
    }
    case Op::Power: {
        const GiNaC::ex base = arg(0);
        const GiNaC::numeric e = rational(arg(1), "a power");
        // The exponent must be rational, its numerator and denominator within the judge's limits,
        // before anything is computed.
        if (GiNaC::abs(e.numer()) > judge::exact::maxExponent
            || e.denom() > judge::exact::maxRootIndex)
            fail(QStringLiteral("a power too large"));
        if (base.is_zero() && !e.is_positive())
            fail(QStringLiteral("division by zero"));
        if (GiNaC::is_a<GiNaC::numeric>(base)) {
            const auto &b = GiNaC::ex_to<GiNaC::numeric>(base);
            if (b.is_rational() && !b.is_zero()) {
                // The size of the result is estimated as the base's bits times the exponent:
                // 10^1000 gives (log2 11 + log2 2) × 1000, about 4459 bits, checked against
                // maxBits.
                const double bits = std::log2(std::abs(b.numer().to_double()) + 1)
                    + std::log2(b.denom().to_double() + 1);
                if (bits * std::abs(e.to_double()) > judge::exact::maxBits)
                    fail(QStringLiteral("a number too large"));
            }
        }
        return bounded(GiNaC::pow(base, e));
    }
    case Op::Call:
        return call(in, node, values);
    case Op::Compare: {
        const int c = compare(arg(0), arg(1));
        const QString &r = node.text;
        // Reader stores only the six relations of `relations`, so the last branch is ">=".
        const bool holds = r == u"=" ? c == 0
            : r == u"!="             ? c != 0
            : r == u"<"              ? c < 0
            : r == u"<="             ? c <= 0
            : r == u">"              ? c > 0
                                     : c >= 0;
        return holds ? 1 : 0;
    }
    case Op::And:
        // The && and || of C++ skip the right side when the left decides, so "b != 0 and a/b > 1"
        // never divides by zero.
        return truth(arg(0)) && truth(arg(1)) ? 1 : 0;
    case Op::Or:
        return truth(arg(0)) || truth(arg(1)) ? 1 : 0;
    }
    fail(QStringLiteral("unknown operation"));
}

// ---- Writing values ----------------------------------------------------------

// "7", "-3/4", "6-4i", "-i"; anything else as GiNaC writes it, with "i" and
// "pi" as students type them ("2*sqrt(2)", "25*pi").
QString plainly(const GiNaC::ex &e)
{
    // A complex numeric is written from its parts: 6 - 4i has re 6 and im -4, giving "6" + "-4" +
    // "i"; -i has re 0 and im -1, giving "-i".
    if (GiNaC::is_a<GiNaC::numeric>(e)) {
        const auto &n = GiNaC::ex_to<GiNaC::numeric>(e);
        if (n.is_real())
            return digits(n);
        const GiNaC::numeric re = n.real(), im = n.imag();
        const QString times = im == 1 ? QString() : (im == -1 ? QStringLiteral("-") : digits(im));
        if (re.is_zero())
            return times + u'i';
        return digits(re) + (im.is_positive() ? QStringLiteral("+") : QString()) + times + u'i';
    }
    std::ostringstream out;
    out << e;
    static const QRegularExpression unit(QStringLiteral("\\bI\\b")), pi(QStringLiteral("\\bPi\\b"));
    return QString::fromStdString(out.str())
        .replace(unit, QStringLiteral("i"))
        .replace(pi, QStringLiteral("pi"));
}

// "3 1/2", "-2 3/4", "5", "2/3".
QString mixed(const GiNaC::numeric &n)
{
    // Trace -11/4: the absolute value 11/4 has whole 2 and part 3/4, written "2 3/4" and then "-2
    // 3/4"; -2/3 has whole 0 and is written "-2/3".
    if (n.is_integer())
        return digits(n);
    const GiNaC::numeric a = GiNaC::abs(n);
    const GiNaC::numeric whole = GiNaC::iquo(a.numer(), a.denom());
    const GiNaC::numeric part = a - whole;
    QString text = whole.is_zero() ? digits(part) : digits(whole) + u' ' + digits(part);
    return n.is_negative() ? u'-' + text : text;
}

// "0.625", "-12.5", "3"; refused where the decimal does not end.
QString decimal(const GiNaC::numeric &n)
{
    // A fraction ends in decimal only when its denominator has no prime factors but 2 and 5; the
    // larger of the two counts is the number of places. The denominator is at least 1, so both
    // loops end.
    GiNaC::numeric d = n.denom();
    int twos = 0, fives = 0;
    while (GiNaC::mod(d, 2).is_zero()) {
        d = d / 2;
        ++twos;
    }
    while (GiNaC::mod(d, 5).is_zero()) {
        d = d / 5;
        ++fives;
    }
    if (d != 1)
        fail(QStringLiteral("%1 has no ending decimal").arg(digits(n)));
    const int places = std::max(twos, fives);
    // Trace 5/8: three twos give 3 places; 5/8 × 1000 is 625, padded to "0625", with the point put
    // in three from the end: "0.625".
    const GiNaC::numeric scaled = GiNaC::abs(n) * GiNaC::numeric(10).power(places);
    QString text = digits(scaled);
    if (places > 0) {
        text = text.rightJustified(places + 1, u'0');
        text.insert(text.size() - places, u'.');
    }
    return n.is_negative() ? u'-' + text : text;
}

// A hole's top node decides: quoted words are written as they stand, a value not wrapped in a
// writer as plainly writes it, and a writer formats the value of its first argument.
QString written(const Expressions &in, int index, const Values &values)
{
    const Node &node = in.nodes[size_t(index)];
    if (node.op == Op::String)
        return node.text;
    if (node.op != Op::Call || !writers().contains(node.text))
        return plainly(value(in, index, values));
    const GiNaC::ex v = value(in, node.args[0], values);
    // pick(2, "half", "third") writes "third"; the chosen choice is written by this method again,
    // so it may itself be a writer call.
    if (node.text == u"pick") {
        const GiNaC::numeric k = integer(v, "pick");
        if (k < 1 || k >= GiNaC::numeric(long(node.args.size())))
            fail(QStringLiteral("pick of %1 among %2 choices")
                     .arg(digits(k))
                     .arg(node.args.size() - 1));
        return written(in, node.args[size_t(k.to_long())], values);
    }
    // Pads but never rounds: fixed(2.5, 2) gives "2.50", fixed(3, 2) gives "3.00", and a value
    // needing more places than asked is refused.
    if (node.text == u"fixed") {
        const GiNaC::numeric places = integer(value(in, node.args[1], values), "fixed");
        if (places < 0 || places > 12)
            fail(QStringLiteral("fixed with %1 places").arg(digits(places)));
        QString text = decimal(rational(v, "fixed"));
        const qsizetype point = text.indexOf(u'.');
        const int has = point < 0 ? 0 : int(text.size() - point - 1);
        if (has > places.to_int())
            fail(QStringLiteral("%1 has more than %2 decimal places").arg(text, digits(places)));
        if (has == 0 && places > 0)
            text += u'.';
        return text + QString(places.to_int() - has, u'0');
    }
    if (node.text == u"grouped") {
        const GiNaC::numeric n = integer(v, "grouped");
        // Spaces go in every three digits from the right: 1234567 becomes "1234 567" and then "1
        // 234 567".
        QString text = digits(GiNaC::abs(n));
        for (qsizetype at = text.size() - 3; at > 0; at -= 3)
            text.insert(at, u' ');
        return n.is_negative() ? u'-' + text : text;
    }
    if (node.text == u"mixed")
        return mixed(rational(v, "mixed"));
    if (node.text == u"dec")
        return decimal(rational(v, "dec"));
    // signed writes a term after another, with a space: "+ 3", "- 3/4". coef writes a coefficient
    // before a letter: 1 gives "x", -1 gives "-x", 3 gives "3x".
    const bool negative = compare(v, 0) < 0;
    if (node.text == u"signed")
        return (negative ? QStringLiteral("- ") : QStringLiteral("+ "))
            + plainly(negative ? -v : v);
    // coef: a coefficient written before a letter
    if (v.is_equal(1))
        return {};
    if (v.is_equal(-1))
        return QStringLiteral("-");
    return plainly(v);
}

// ---- Templates -------------------------------------------------------------

// Literal text and holes: "Add {a}/{b}." is "Add ", hole a, "/", hole b, ".".
struct Template
{
    // fill writes literals[0], then each hole followed by the literal after it.
    QStringList literals; // one more than holes
    std::vector<int> holes;
};

// A hole runs to the first "}" after its "{" and is read as a condition, so a hole may hold a
// comparison that writes 1 or 0.
Template readTemplate(Expressions &into, const QString &text)
{
    Template t;
    QString literal;
    qsizetype at = 0;
    while (at < text.size()) {
        const QChar c = text[at];
        // "{{" and "}}" write a brace itself: "Set A = {{1, 2}}".
        if ((c == u'{' || c == u'}') && at + 1 < text.size() && text[at + 1] == c) {
            literal += c;
            at += 2;
            continue;
        }
        if (c == u'}')
            fail(QStringLiteral("a \"}\" without its \"{\""));
        if (c != u'{') {
            literal += c;
            ++at;
            continue;
        }
        const qsizetype end = text.indexOf(u'}', at);
        if (end < 0)
            fail(QStringLiteral("a \"{\" without its \"}\""));
        const QString inside = text.mid(at + 1, end - at - 1);
        if (inside.contains(u'{'))
            fail(QStringLiteral("a \"{\" inside a hole"));
        t.literals << literal;
        literal.clear();
        t.holes.push_back(Reader(into, inside).condition());
        at = end + 1;
    }
    t.literals << literal;
    return t;
}

// Relies on a template from readTemplate, with literals one longer than holes.
QString fill(const Expressions &in, const Template &t, const Values &values)
{
    QString out = t.literals[0];
    for (size_t k = 0; k < t.holes.size(); ++k)
        out += written(in, t.holes[k], values) + t.literals[qsizetype(k) + 1];
    return out;
}

// Names in an expression, in the order they appear.
void names(const Expressions &in, int index, QStringList &out)
{
    // Depth-first with duplicates dropped; used to check that names are defined above and that
    // seed values name nothing.
    const Node &node = in.nodes[size_t(index)];
    if (node.op == Op::Name && !out.contains(node.text))
        out << node.text;
    for (int arg : node.args)
        names(in, arg, out);
}

// ---- Drawing ---------------------------------------------------------------

// SplitMix64: the same numbers from the same seed on every machine and
// compiler, which the standard library's distributions do not promise.
class Draw
{
public:
    // next and below depend only on the seed given here, so a type and seed number always give the
    // same draws.
    explicit Draw(quint64 seed)
        : mState(seed)
    {
    }
    quint64 next()
    {
        quint64 z = (mState += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // A whole number in [0, n), each equally likely.
    quint64 below(quint64 n)
    {
        // limit is ~0 less its remainder by n; values at or above it are drawn again, so every
        // remainder below n comes up equally often. n is never zero where it is called: a choice
        // list or a range span has at least one value.
        const quint64 limit = ~0ULL - (~0ULL % n);
        quint64 x;
        do
            x = next();
        while (x >= limit);
        return x % n;
    }

private:
    quint64 mState;
};

quint64 typeHash(const QString &probeId)
{
    // FNV-1a over the UTF-16 code units of the id, so two types with the same seed number draw
    // different sequences.
    quint64 h = 1469598103934665603ULL; // FNV-1a
    for (const QChar c : probeId) {
        h ^= c.unicode();
        h *= 1099511628211ULL;
    }
    return h;
}

} // namespace

// ---- The type --------------------------------------------------------------

struct ProblemType::Parts
{
    QString probeId;
    Expressions in;
    struct Let
    {
        QString name;
        enum Kind { Range, Choice, Value } kind = Value;
        // Indexes of top nodes in `in`; line is where the let stood, for refusals.
        std::vector<int> exprs; // Range: low, high; Choice: the values; Value: one
        int line = 0;
    };
    std::vector<Let> lets;
    std::vector<std::pair<int, int>> needs; // condition, line
    // For each drawn let, the node of its seed-line value; read makes sure every Range or Choice
    // let has one and that no other name does.
    QHash<QString, int> seed; // name -> expression
    // The text and the answer: the first whose condition holds (-1: always).
    std::vector<std::pair<int, Template>> text, answer;
    QString form;
    // Common mistakes: a wrong value and the sentence the student reads, each
    // with its condition (-1: always).
    struct Mistake
    {
        int condition = -1;
        Template value, sentence;
    };
    std::vector<Mistake> mistakes;
    // Steps, each with its condition (-1: always).
    std::vector<std::pair<int, Template>> steps;

    // The values of one draw; nothing where the draw breaks a condition or
    // cannot be valued (a division by zero).
    // `line`, when given, follows the line being valued: the line of a
    // failure, or of the need line a draw breaks.
    std::optional<Values> draw(Draw *random, bool *inRange, int *line = nullptr) const
    {
        Values values;
        for (const Let &let : lets) {
            if (line)
                *line = let.line;
            if (let.kind == Let::Value) {
                values.insert(let.name, value(in, let.exprs[0], values));
                continue;
            }
            if (!random) {
                const GiNaC::ex v = value(in, seed.value(let.name), values);
                if (inRange)
                    *inRange = *inRange && fits(let, v, values);
                values.insert(let.name, v);
                continue;
            }
            if (let.kind == Let::Choice) {
                values.insert(let.name,
                    value(in, let.exprs[size_t(random->below(let.exprs.size()))], values));
                continue;
            }
            const GiNaC::numeric low = integer(value(in, let.exprs[0], values), "a range");
            const GiNaC::numeric high = integer(value(in, let.exprs[1], values), "a range");
            // An empty range does not fault: it makes this draw fail and make draws again.
            if (high < low)
                return std::nullopt;
            const GiNaC::numeric span = high - low + 1;
            if (span > maxRange)
                fail(QStringLiteral("the range of %1 holds more than %2 values")
                         .arg(let.name)
                         .arg(maxRange));
            values.insert(
                let.name, low + GiNaC::numeric(long(random->below(quint64(span.to_long())))));
        }
        // The need lines are checked only after every let has been drawn, so a broken need costs a
        // whole draw.
        for (const auto &[condition, needLine] : needs) {
            if (line)
                *line = needLine;
            if (!truth(value(in, condition, values)))
                return std::nullopt;
        }
        return values;
    }

    bool fits(const Let &let, const GiNaC::ex &v, const Values &values) const
    {
        // A choice value must equal one of the choices as valued with the values so far; a range
        // value must be a whole number from low to high, both included.
        if (let.kind == Let::Choice) {
            for (int e : let.exprs)
                if (compare(value(in, e, values), v) == 0)
                    return true;
            return false;
        }
        return GiNaC::is_a<GiNaC::numeric>(v) && GiNaC::ex_to<GiNaC::numeric>(v).is_integer()
            && compare(v, value(in, let.exprs[0], values)) >= 0
            && compare(v, value(in, let.exprs[1], values)) <= 0;
    }

    QString first(const std::vector<std::pair<int, Template>> &choices, const Values &values) const
    {
        // read requires a text and an answer that hold always and refuses any after them, so for
        // those lists the loop stops by the last entry.
        for (const auto &[condition, t] : choices)
            if (condition < 0 || truth(value(in, condition, values)))
                return fill(in, t, values);
        fail(QStringLiteral("no text whose condition holds"));
    }

    // The problem written from one draw's values.
    Made written(quint32 seedNumber, const Values &values) const
    {
        Made made;
        GeneratedProblem &p = made.problem;
        p.probeId = probeId;
        p.seed = seedNumber;
        p.text = first(text, values);
        p.asked = { p.text, first(answer, values), form, {} };
        // Mistakes join as lines of "value", a tab and "sentence".
        QStringList wrong;
        for (const Mistake &m : mistakes) {
            if (m.condition >= 0 && !truth(value(in, m.condition, values)))
                continue;
            const QString typed = fill(in, m.value, values);
            if (typed != p.asked.correct) // a mistake that happens to give the answer is none
                wrong << typed + u'\t' + fill(in, m.sentence, values);
        }
        p.asked.mistakes = wrong.join(u'\n');
        // Steps are numbered only as their conditions hold, so the numbers stay consecutive; the
        // answer line always comes last.
        int number = 0;
        for (const auto &[condition, step] : steps)
            if (condition < 0 || truth(value(in, condition, values)))
                p.steps << QStringLiteral("%1. %2").arg(++number).arg(fill(in, step, values));
        p.steps << QStringLiteral("Answer: ") + p.asked.correct;
        // The drawn values, written plainly, travel with the problem alongside it.
        for (const Let &let : lets)
            if (let.kind != Let::Value)
                made.values.insert(let.name, plainly(values.value(let.name)));
        return made;
    }

    // Seed 0 is the seed line's values, whatever they give; any other seed
    // draws until a draw meets the need lines and its problem can be written
    // (no division by zero, no decimal that does not end).
    std::optional<Made> make(quint32 seedNumber) const
    {
        // Set once per seed, so all the draws of one seed share one budget.
        workLeft = maxWork;
        // Seed 0 is not retried: a fault in valuing or writing it goes to the caller.
        if (seedNumber == 0) {
            bool inRange = true;
            const auto values = draw(nullptr, &inRange);
            if (!values)
                return std::nullopt;
            Made made = written(0, *values);
            made.inRange = inRange;
            return made;
        }
        // Mixes the seed number into the type's hash, so each type and seed pair gives its own
        // sequence.
        Draw random(typeHash(probeId) ^ (quint64(seedNumber) * 0xD1B54A32D192ED03ULL));
        for (int k = 0; k < maxDraws; ++k) {
            try {
                if (const auto values = draw(&random, nullptr))
                    return written(seedNumber, *values);
            } catch (const Fault &) {
                // An exhausted budget would fail every further draw, so it ends this seed instead
                // of drawing again.
                if (workLeft < 0)
                    throw; // the seed has had all the work it may have
                // otherwise not a problem: drawn again
            }
        }
        return std::nullopt;
    }
};

ProblemType::ProblemType(std::unique_ptr<Parts> parts)
    : mParts(std::move(parts))
{
}

ProblemType::~ProblemType() = default;

QString ProblemType::probeId() const
{
    return mParts->probeId;
}

// Every failure, ours or GiNaC's, becomes no problem, so callers see only a value or nothing.
std::optional<Made> ProblemType::make(quint32 seed) const
{
    try {
        return mParts->make(seed);
    } catch (const Fault &) {
        return std::nullopt;
    } catch (const std::exception &) { // GiNaC's own
        return std::nullopt;
    }
}

namespace {

// "name = body", with the same name rule as Reader's names.
const QRegularExpression nameLine(QStringLiteral("^([a-z][a-z0-9_]*)\\s*=\\s*(.+)$"));

bool known(const QStringList &defined, const Expressions &in, int index, QString *unknown)
{
    QStringList used;
    names(in, index, used);
    for (const QString &n : used)
        if (!defined.contains(n)) {
            *unknown = n;
            return false;
        }
    return true;
}

// The range "low..high" split at its top-level "..", or nothing.
std::optional<std::pair<QString, QString>> range(const QString &text)
{
    int depth = 0;
    for (qsizetype k = 0; k + 1 < text.size(); ++k) {
        depth += text[k] == u'(' ? 1 : (text[k] == u')' ? -1 : 0);
        if (depth == 0 && text[k] == u'.' && text[k + 1] == u'.')
            return std::pair { text.left(k), text.mid(k + 2) };
    }
    return std::nullopt;
}

// Commas outside brackets.
QStringList topLevelParts(const QString &text)
{
    QStringList parts;
    int depth = 0;
    QString part;
    for (const QChar c : text) {
        depth += c == u'(' ? 1 : (c == u')' ? -1 : 0);
        if (c == u',' && depth == 0) {
            parts << part;
            part.clear();
        } else {
            part += c;
        }
    }
    parts << part;
    return parts;
}

} // namespace

// Reads the source line by line, each line seeing only the names defined above it, then checks the
// seed line and makes seeds 0 to seedsTried before handing out the type. Every refusal carries the
// probe id and a line number.
std::variant<std::shared_ptr<const ProblemType>, Refusal> read(
    const QString &probeId, const QString &source, int firstLine)
{
    auto parts = std::make_unique<ProblemType::Parts>();
    parts->probeId = probeId;
    Expressions &in = parts->in;
    // i and pi start as defined, so no let may take their names; the name limit below allows for
    // these two.
    QStringList defined = { QStringLiteral("i"), QStringLiteral("pi") }; // the constants
    bool haveText = false, haveAnswer = false, haveSeed = false;
    int seedLine = firstLine;
    const QStringList lines = source.split(u'\n');
    if (lines.size() > maxLines)
        return Refusal { QStringLiteral("%1: more than %2 lines").arg(probeId).arg(maxLines),
            firstLine };
    int lineNumber = firstLine - 1;
    try {
        for (const QString &raw : lines) {
            ++lineNumber;
            const QString line = raw.trimmed();
            // Blank lines, "#" lines and a line holding only the probe id are passed over.
            if (line.isEmpty() || line.startsWith(u'#') || line == probeId)
                continue;
            const qsizetype space = line.indexOf(u' ');
            const QString key = space < 0 ? line : line.left(space);
            const QString rest = space < 0 ? QString() : line.mid(space + 1).trimmed();
            // Any name used must belong to a let on an earlier line, so a let can never use
            // itself.
            const auto check = [&](int index) {
                QString unknown;
                if (!known(defined, in, index, &unknown))
                    fail(QStringLiteral("%1 is not defined above").arg(unknown));
                return index;
            };
            if (key == u"let") {
                const auto m = nameLine.match(rest);
                if (!m.hasMatch())
                    fail(QStringLiteral("a let line reads \"let name = ...\""));
                ProblemType::Parts::Let let;
                let.name = m.captured(1);
                let.line = lineNumber;
                // Names of functions, writers, and/or and names already taken are refused, since
                // Reader would read them as something else.
                if (defined.contains(let.name) || functions().contains(let.name)
                    || writers().contains(let.name) || let.name == u"and" || let.name == u"or")
                    fail(QStringLiteral("%1 is defined twice or is a function's name")
                             .arg(let.name));
                const QString body = m.captured(2).trimmed();
                // "one of 2, 3, 5" is a choice of three; a body with a top-level ".." is a range;
                // anything else is a value computed from the lets above.
                if (body.startsWith(QStringLiteral("one of "))) {
                    let.kind = ProblemType::Parts::Let::Choice;
                    for (const QString &choice : topLevelParts(body.mid(7)))
                        let.exprs.push_back(check(Reader(in, choice).expression()));
                } else if (const auto r = range(body)) {
                    let.kind = ProblemType::Parts::Let::Range;
                    let.exprs = { check(Reader(in, r->first).expression()),
                        check(Reader(in, r->second).expression()) };
                } else {
                    let.exprs = { check(Reader(in, body).expression()) };
                }
                defined << let.name;
                if (defined.size() > maxNames + 2)
                    fail(QStringLiteral("more than %1 names").arg(maxNames));
                parts->lets.push_back(let);
            } else if (key == u"need") {
                parts->needs.push_back({ check(Reader(in, rest).condition()), lineNumber });
            } else if (key == u"seed") {
                haveSeed = true;
                seedLine = lineNumber;
                // "seed a = 3, b = -2/5" is accepted: each value may be arithmetic on numbers but
                // names nothing, not even i or pi.
                for (const QString &pair : topLevelParts(rest)) {
                    const auto m = nameLine.match(pair.trimmed());
                    if (!m.hasMatch())
                        fail(QStringLiteral("a seed line reads \"seed a = 1, b = 2\""));
                    const int e = Reader(in, m.captured(2)).expression();
                    QStringList used;
                    names(in, e, used);
                    if (!used.isEmpty())
                        fail(QStringLiteral("a seed value is a number"));
                    parts->seed.insert(m.captured(1), e);
                }
            } else if (key == u"text" || key == u"answer" || key == u"step" || key == u"mistake") {
                // "step if a > 1: ..." is a step only where its condition holds;
                // "text if ...: ..." the text where it holds.
                int condition = -1;
                QString body = rest;
                // The condition runs from "if " to the first colon, and the rest after it is the
                // body.
                if (rest.startsWith(QStringLiteral("if "))) {
                    const qsizetype colon = rest.indexOf(u':');
                    if (colon < 0)
                        fail(QStringLiteral("a conditional %1 reads \"%1 if condition: text\"")
                                 .arg(key));
                    condition = check(Reader(in, rest.mid(3, colon - 3)).condition());
                    body = rest.mid(colon + 1).trimmed();
                }
                if (key == u"mistake") {
                    // "mistake {wrong value} | what the student reads"
                    const qsizetype bar = body.indexOf(QStringLiteral(" | "));
                    if (bar < 0 || body.left(bar).trimmed().isEmpty()
                        || body.mid(bar + 3).trimmed().isEmpty())
                        fail(QStringLiteral("a mistake reads \"mistake value | sentence\""));
                    const Template wrongValue = readTemplate(in, body.left(bar).trimmed());
                    const Template sentence = readTemplate(in, body.mid(bar + 3).trimmed());
                    for (const Template *t : { &wrongValue, &sentence })
                        for (int hole : t->holes)
                            check(hole);
                    parts->mistakes.push_back({ condition, wrongValue, sentence });
                    continue;
                }
                const Template t = readTemplate(in, body);
                for (int hole : t.holes)
                    check(hole);
                if (body.isEmpty())
                    fail(QStringLiteral("an empty %1").arg(key));
                if (key == u"text" || key == u"answer") {
                    // Conditional texts may come before the one that holds always; once that one
                    // is read, any text after it is refused, so it stays the last of the list.
                    bool &have = key == u"text" ? haveText : haveAnswer;
                    if (have)
                        fail(QStringLiteral("a %1 after the %1 that holds always").arg(key));
                    (key == u"text" ? parts->text : parts->answer).push_back({ condition, t });
                    have = condition < 0;
                } else {
                    parts->steps.push_back({ condition, t });
                }
            } else if (key == u"form") {
                // Either a form the judge knows by name, or "value".
                if (!judge::forms::fromName(rest) && rest != u"value")
                    fail(QStringLiteral("unknown answer form \"%1\"").arg(rest));
                parts->form = rest;
            } else {
                fail(QStringLiteral("unknown line \"%1\"").arg(key));
            }
        }
        // Refusals from here on point at the first line, and then at the seed line, rather than at
        // the last line read.
        lineNumber = firstLine;
        if (!haveText || !haveAnswer || !haveSeed)
            fail(QStringLiteral(
                "a type needs a text and an answer that hold always, and a seed line"));
        lineNumber = seedLine;
        for (const auto &let : parts->lets)
            if (let.kind != ProblemType::Parts::Let::Value && !parts->seed.contains(let.name))
                fail(QStringLiteral("the seed line gives no value to %1").arg(let.name));
        for (auto it = parts->seed.cbegin(); it != parts->seed.cend(); ++it) {
            bool drawn = false;
            for (const auto &let : parts->lets)
                drawn
                    = drawn || (let.name == it.key() && let.kind != ProblemType::Parts::Let::Value);
            if (!drawn)
                fail(QStringLiteral("the seed line names %1, which is not drawn").arg(it.key()));
        }
        bool inRange = true;
        // draw does not reset the budget itself, so it is set here before seed 0 is valued.
        workLeft = maxWork;
        // draw moves lineNumber to each let or need line as it values it, so a fault or a broken
        // need points at that line.
        if (!parts->draw(nullptr, &inRange, &lineNumber))
            fail(QStringLiteral("the seed-0 values break this need line"));
        lineNumber = seedLine;
        if (!inRange)
            fail(QStringLiteral("a seed-0 value lies outside its range"));
        // The faults met here come from writing seed 0's problem, such as a decimal that does not
        // end or a pick out of its range; a template whose condition fails for seed 0 is not
        // written.
        parts->make(0); // every text, answer and step written
    } catch (const Fault &f) {
        return Refusal { QStringLiteral("%1: %2").arg(probeId, QString::fromStdString(f.what())),
            lineNumber };
    } catch (const std::exception &e) {
        return Refusal { QStringLiteral("%1: %2").arg(probeId, QString::fromStdString(e.what())),
            lineNumber };
    }
    // Every seed from 1 to seedsTried must make a problem; the first that cannot refuses the type
    // with its seed number. Fault derives from std::runtime_error, so a spent budget is caught
    // here too.
    for (quint32 seed = 1; seed <= seedsTried; ++seed) {
        QString fault = QStringLiteral("no draw meets the need lines");
        try {
            if (parts->make(seed))
                continue;
        } catch (const std::exception &e) {
            fault = QString::fromStdString(e.what());
        }
        return Refusal { QStringLiteral("%1: seed %2: %3").arg(probeId).arg(seed).arg(fault),
            firstLine };
    }
    // Handed out as const, so the type cannot change once read.
    return std::make_shared<const ProblemType>(std::move(parts));
}

} // namespace practice::types
