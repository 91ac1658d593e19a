/*
 * Decides whether a read answer is written in the form a question asks for, and turns a read
 * answer back into display text. fromText picks the asked form from cue phrases in the question,
 * and fromName and name map forms to and from the names in the names table. missing classifies the
 * answer's top node with writtenAs, a recursive walk over the notation nodes, and returns the note
 * for what the form lacks; missingInLine checks the y = mx + b shape on its own. Writer rebuilds
 * text from the node tree and brackets each operand by precedence.
 */
#include "judge/Forms.h"

#include "Judge.h"

#include <QRegularExpression>

#include <numeric>

namespace judge::forms {
namespace {

using notation::Kind;
using notation::Node;
using notation::Reading;

struct Named
{
    Form form;
    const char *name;
};

// Both fromName and name search this table, so a form left out of it has no name and cannot be
// parsed from text.
constexpr Named names[] = {
    { Form::Value, "value" },
    { Form::LowestTerms, "lowest terms" },
    { Form::Fraction, "fraction" },
    { Form::Decimal, "decimal" },
    { Form::Complex, "a + bi" },
    { Form::Simplified, "simplified" },
    { Form::Line, "y = mx + b" },
    { Form::Set, "set" },
    { Form::Interval, "interval" },
};

// How the top of an answer is spelled. Operation covers anything still to be worked out, such as a
// sum, a product or a fraction of non-integers.
enum class Written { Integer, Decimal, Fraction, Unreduced, Mixed, Percent, Operation };

bool isInteger(const Node &n)
{
    return n.kind == Kind::Number && !n.text.contains(QLatin1Char('.'));
}

// Whole numbers of up to 18 digits; larger ones count as reduced (no bank
// answer has them, and a gcd of them needs no exact answer here).
qint64 small(const QString &digits)
{
    bool ok = false;
    const qint64 v = digits.size() <= 18 ? digits.toLongLong(&ok) : 0;
    return ok ? v : 0;
}

// Whether top/bottom is in lowest terms. Examples: 3/4 gives gcd 1 and is reduced; 6/8 gives gcd 2
// and is not. 5/1, a zero denominator and a zero numerator (0/5) all count as not reduced, so they
// are classed Unreduced.
bool reduced(const Node &top, const Node &bottom)
{
    const qint64 n = small(top.text), d = small(bottom.text);
    if (d == 1 || (bottom.text.size() <= 18 && d == 0))
        return false;
    return n == 0 ? false : std::gcd(n, d) == 1;
}

Written writtenAs(const Reading &r, int index)
{
    const Node &n = r.node(index);
    switch (n.kind) {
    case Kind::Number:
        return isInteger(n) ? Written::Integer : Written::Decimal;
    // One minus sign takes the class of what it negates, so -3/4 is a Fraction. A doubled sign,
    // --3, is an Operation.
    case Kind::Negate: {
        const Node &inner = r.node(n.operands[0]);
        return inner.kind == Kind::Negate ? Written::Operation : writtenAs(r, n.operands[0]);
    }
    case Kind::Divide: {
        // A single leading minus on the numerator is looked through, so (-3)/4 is classed like
        // 3/4. Both sides must then be plain integers.
        const Node *top = &r.node(n.operands[0]);
        if (top->kind == Kind::Negate)
            top = &r.node(top->operands[0]);
        const Node &bottom = r.node(n.operands[1]);
        if (!isInteger(*top) || !isInteger(bottom))
            return Written::Operation;
        return reduced(*top, bottom) ? Written::Fraction : Written::Unreduced;
    }
    case Kind::Add:
        // A mixed number such as 2 3/4 needs its fraction part reduced and proper. So 2 6/8 and 2
        // 5/4 are Unreduced. This assumes the parser gives a mixed Add a Divide as its second
        // operand.
        if (n.mixed) {
            const Node &fraction = r.node(n.operands[1]);
            const Node &top = r.node(fraction.operands[0]), &bottom = r.node(fraction.operands[1]);
            return reduced(top, bottom) && small(top.text) < small(bottom.text)
                ? Written::Mixed
                : Written::Unreduced;
        }
        return Written::Operation;
    case Kind::Percent:
        return r.node(n.operands[0]).kind == Kind::Number ? Written::Percent : Written::Operation;
    default:
        return Written::Operation;
    }
}

// A literal zero however spelled, such as 0, 0.00 or -0: every character is a 0 or a decimal
// point.
bool isZero(const Reading &r, int index)
{
    const Node &n = r.node(index);
    if (n.kind == Kind::Negate)
        return isZero(r, n.operands[0]);
    return n.kind == Kind::Number
        && n.text.count(QLatin1Char('0')) == n.text.size() - n.text.count(QLatin1Char('.'));
}

// Unreduced fractions, percents and operations are left out, so 6/8 and 12% do not count as simple
// reals.
bool simpleReal(const Reading &r, int index)
{
    const Written w = writtenAs(r, index);
    return w == Written::Integer || w == Written::Decimal || w == Written::Fraction
        || w == Written::Mixed;
}

// "i", "4i", "4*i", "(-4)i", "-i", "i/2"...: a simplified number times i.
std::optional<bool> imaginaryTerm(const Reading &r, int index)
{
    // Three outcomes. It is empty when the node is not shaped like a multiple of i at all, false
    // when it is shaped like one but its coefficient is unsimplified or zero (0i, (6/8)i), and
    // true otherwise.
    const Node &n = r.node(index);
    if (n.kind == Kind::ImaginaryUnit)
        return true;
    if (n.kind == Kind::Negate)
        return imaginaryTerm(r, n.operands[0]);
    if (n.kind == Kind::Multiply) {
        const int a = n.operands[0], b = n.operands[1];
        if (r.node(b).kind == Kind::ImaginaryUnit)
            return simpleReal(r, a) && !isZero(r, a);
        if (r.node(a).kind == Kind::ImaginaryUnit)
            return simpleReal(r, b) && !isZero(r, b);
    }
    return std::nullopt;
}

bool isComplexForm(const Reading &r, int index)
{
    const Node &n = r.node(index);
    // A lone i-term decides the matter. Otherwise a sum needs exactly one i-term, beside a simple
    // real that is not zero.
    if (const auto term = imaginaryTerm(r, index))
        return *term;
    if (n.kind == Kind::Add || n.kind == Kind::Subtract) {
        // A mixed number is a real, so it passes only as a plain simple real.
        if (n.mixed)
            return simpleReal(r, index);
        const int a = n.operands[0], b = n.operands[1];
        const auto imaginaryB = imaginaryTerm(r, b), imaginaryA = imaginaryTerm(r, a);
        if (imaginaryB && !imaginaryA)
            return *imaginaryB && simpleReal(r, a) && !isZero(r, a);
        // With the i-term first, only a sum is accepted: 4i + 3 passes, while 4i - 3 is refused.
        if (imaginaryA && !imaginaryB && n.kind == Kind::Add)
            return *imaginaryA && simpleReal(r, b) && !isZero(r, b);
        return false;
    }
    // A plain simple real counts as a + 0i.
    return simpleReal(r, index);
}

// A term of mx + b: a simplified number, x, or a number times x.
bool lineTerm(const Reading &r, int index, int &xTerms, int &constants)
{
    // Walks a sum, adding to xTerms and constants as it goes; missingInLine allows at most one of
    // each. Negation is looked through. Accepted x terms are x, m*x with the coefficient written
    // first, and x/n for an integer n.
    const Node &n = r.node(index);
    if (n.kind == Kind::Negate)
        return lineTerm(r, n.operands[0], xTerms, constants);
    if (n.kind == Kind::Letter && n.text == QLatin1String("x"))
        return ++xTerms, true;
    if (n.kind == Kind::Multiply && r.node(n.operands[1]).kind == Kind::Letter
        && r.node(n.operands[1]).text == QLatin1String("x") && simpleReal(r, n.operands[0]))
        return ++xTerms, true;
    if (n.kind == Kind::Divide && r.node(n.operands[0]).kind == Kind::Letter
        && r.node(n.operands[0]).text == QLatin1String("x") && isInteger(r.node(n.operands[1])))
        return ++xTerms, true;
    // This test comes before the sum case, so a reduced mixed number such as 2 3/4 counts as one
    // constant. A non-mixed sum is split into its terms instead.
    if (simpleReal(r, index))
        return ++constants, true;
    if ((n.kind == Kind::Add && !n.mixed) || n.kind == Kind::Subtract)
        return lineTerm(r, n.operands[0], xTerms, constants)
            && lineTerm(r, n.operands[1], xTerms, constants);
    return false;
}

QString minus()
{
    // The typographic minus sign U+2212, not the ASCII hyphen.
    return QStringLiteral("\u2212");
}

class Writer
{
public:
    explicit Writer(const Reading &r)
        : mR(r)
    {
    }

    // Precedence: 1 sum, 2 product, 3 sign, 4 power, 5 atom.
    QString write(int index, int &level) const
    {
        const Node &n = mR.node(index);
        int a = 0, b = 0;
        switch (n.kind) {
        case Kind::Number:
            level = 5;
            // A bare leading point gets a zero, so .5 is shown as 0.5.
            return n.text.startsWith(QLatin1Char('.')) ? QLatin1Char('0') + n.text : n.text;
        case Kind::Letter:
            level = 5;
            return n.text;
        case Kind::ImaginaryUnit:
            level = 5;
            return QStringLiteral("i");
        case Kind::Pi:
            level = 5;
            return QStringLiteral("π");
        case Kind::Infinity:
            level = 5;
            return QStringLiteral("∞");
        case Kind::Add: {
            level = 1;
            const QString left = write(n.operands[0], a), right = write(n.operands[1], b);
            if (n.mixed)
                return left + QLatin1Char(' ') + right;
            return left + QStringLiteral(" + ") + right;
        }
        case Kind::Subtract: {
            level = 1;
            const QString left = write(n.operands[0], a), right = write(n.operands[1], b);
            return left + QLatin1Char(' ') + minus() + QLatin1Char(' ') + wrap(right, b, 2);
        }
        case Kind::PlusMinus: {
            level = 1;
            if (n.operands.size() == 1) {
                const QString only = write(n.operands[0], a);
                return QStringLiteral("±") + wrap(only, a, 2);
            }
            const QString left = write(n.operands[0], a), right = write(n.operands[1], b);
            return left + QStringLiteral(" ± ") + wrap(right, b, 2);
        }
        case Kind::Multiply: {
            level = 2;
            const QString left = write(n.operands[0], a), right = write(n.operands[1], b);
            const Kind rk = mR.node(n.operands[1]).kind;
            // The times sign is left out only after an atom or a signed term, as in 3x or −2√5. A
            // power on the left keeps it, since 2^3x would read as 2^(3x).
            const bool implicit = a >= 3 && a != 4
                && (rk == Kind::Letter || rk == Kind::ImaginaryUnit || rk == Kind::Pi
                    || rk == Kind::Root);
            if (implicit)
                return wrap(left, a, 2) + right;
            return wrap(left, a, 2) + QStringLiteral(" × ") + wrap(right, b, 3);
        }
        case Kind::Divide: {
            level = 2;
            const QString left = write(n.operands[0], a), right = write(n.operands[1], b);
            // Any denominator that is not an atom is bracketed, so the output is 1/(2x) rather
            // than 1/2x.
            return wrap(left, a, 2) + QLatin1Char('/') + wrap(right, b, 5);
        }
        case Kind::Power: {
            level = 4;
            const QString left = write(n.operands[0], a), right = write(n.operands[1], b);
            // Both base and exponent are bracketed unless they are atoms, as in (−2)^2 and
            // x^(1/2).
            return wrap(left, a, 5) + QLatin1Char('^') + wrap(right, b, 5);
        }
        case Kind::Negate: {
            level = 3;
            const QString inner = write(n.operands[0], a);
            return minus() + wrap(inner, a, 2);
        }
        case Kind::Root: {
            level = 5;
            const QString inner = write(n.operands[0], a);
            return QStringLiteral("√") + wrap(inner, a, 5);
        }
        case Kind::Percent: {
            level = 5;
            const QString inner = write(n.operands[0], a);
            return wrap(inner, a, 5) + QLatin1Char('%');
        }
        case Kind::Group: {
            level = 5;
            QStringList parts;
            for (const int operand : n.operands)
                parts << write(operand, a);
            return n.open + parts.join(QStringLiteral(", ")) + n.close;
        }
        }
        return {};
    }

    QString item(const notation::Item &item) const
    {
        // Indexed by the relation's enum value, so the order of this table must follow that enum.
        // There is one more side than there are relations.
        static const QString relations[] = { QStringLiteral(" = "), QStringLiteral(" < "),
            QStringLiteral(" ≤ "), QStringLiteral(" > "), QStringLiteral(" ≥ ") };
        int level = 0;
        QString text = write(item.sides[0], level);
        for (size_t k = 0; k < item.relations.size(); ++k)
            text += relations[int(item.relations[k])] + write(item.sides[k + 1], level);
        return text;
    }

private:
    static QString wrap(const QString &text, int level, int needed)
    {
        return level < needed ? QLatin1Char('(') + text + QLatin1Char(')') : text;
    }

    const Reading &mR;
};

} // namespace

std::optional<Form> fromText(const QString &question)
{
    using Re = QRegularExpression;
    // The first cue that matches wins, so the order here matters. "a fraction in lowest terms"
    // gives LowestTerms, and since simplify comes last, "simplify, as a decimal" gives Decimal.
    static const std::pair<Re, Form> cues[] = {
        { Re(QStringLiteral(R"(lowest terms|as it is written)"), Re::CaseInsensitiveOption),
            Form::LowestTerms },
        { Re(QStringLiteral(R"(form a ?\+ ?bi|form bi\b|as 1, -1, i or -i)"),
              Re::CaseInsensitiveOption),
            Form::Complex },
        { Re(QStringLiteral(R"(y = mx \+ b)"), Re::CaseInsensitiveOption), Form::Line },
        { Re(QStringLiteral(R"(\bfraction\b)"), Re::CaseInsensitiveOption), Form::Fraction },
        { Re(QStringLiteral(R"(\bdecimal\b)"), Re::CaseInsensitiveOption), Form::Decimal },
        { Re(QStringLiteral(R"(separated by a comma)"), Re::CaseInsensitiveOption), Form::Set },
        { Re(QStringLiteral(R"(write the answer like .*<)"), Re::CaseInsensitiveOption),
            Form::Interval },
        { Re(QStringLiteral(R"(\bsimplify\b|\bwhole number\b)"), Re::CaseInsensitiveOption),
            Form::Simplified },
    };
    for (const auto &[cue, form] : cues)
        if (cue.match(question).hasMatch())
            return form;
    return std::nullopt;
}

std::optional<Form> fromName(const QString &text)
{
    // Surrounding and repeated spaces and letter case are ignored, so "  Lowest   Terms " matches
    // lowest terms.
    const QString wanted = text.simplified().toLower();
    for (const Named &n : names)
        if (wanted == QLatin1String(n.name))
            return n.form;
    return std::nullopt;
}

QString name(Form form)
{
    for (const Named &n : names)
        if (n.form == form)
            return QString::fromLatin1(n.name);
    return {};
}

bool holdsOperation(const Reading &r, int node)
{
    // An a + bi answer is an Operation to writtenAs, but it does not count as one here.
    return writtenAs(r, node) == Written::Operation && !isComplexForm(r, node);
}

// Returns the note for what the answer lacks, or nothing when it is in the asked form. Value, Set
// and Interval ask for nothing here, and Line is checked by missingInLine.
std::optional<QString> missing(Form form, const Reading &r, int node, bool percentLabel)
{
    const Written w = writtenAs(r, node);
    switch (form) {
    case Form::Value:
    case Form::Set:
    case Form::Interval:
    case Form::Line:
        return std::nullopt;
    case Form::Complex:
        if (isComplexForm(r, node))
            return std::nullopt;
        return w == Written::Unreduced ? notes::notLowestTerms : notes::notSimplified;
    default:
        break;
    }
    switch (w) {
    case Written::Operation:
        return notes::notSimplified;
    case Written::Unreduced:
        if (form == Form::Decimal)
            return notes::decimalAsked;
        // Under Fraction an unreduced fraction such as 6/8 is accepted; only lowest terms demands
        // it reduced.
        return form == Form::Fraction ? std::nullopt : std::optional(notes::notLowestTerms);
    case Written::Integer:
        return std::nullopt;
    case Written::Fraction:
    case Written::Mixed:
        return form == Form::Decimal ? std::optional(notes::decimalAsked) : std::nullopt;
    case Written::Decimal:
        return form == Form::LowestTerms || form == Form::Fraction
            ? std::optional(notes::fractionAsked)
            : std::nullopt;
    case Written::Percent:
        if (form == Form::LowestTerms || form == Form::Fraction)
            return notes::fractionAsked;
        if (form == Form::Decimal)
            return notes::decimalAsked;
        // Under Simplified or Value, 12% passes only when the question reads % as a label.
        return percentLabel ? std::nullopt : std::optional(notes::notSimplified);
    }
    return std::nullopt;
}

std::optional<QString> missingInLine(const Reading &r)
{
    // The answer must be one relation between two sides, y on the left. The right side must have
    // at most one x term and one constant, so y = 3 and y = 2x + 1 pass, while 2x + 1 = y and y =
    // 2x + 3x are refused.
    if (r.items.size() != 1 || r.items[0].relations.size() != 1)
        return notes::lineAsked;
    const notation::Item &item = r.items[0];
    const Node &left = r.node(item.sides[0]);
    int xTerms = 0, constants = 0;
    if (left.kind != Kind::Letter || left.text != QLatin1String("y")
        || !lineTerm(r, item.sides[1], xTerms, constants) || xTerms > 1 || constants > 1)
        return notes::lineAsked;
    return std::nullopt;
}

QString written(const Reading &r)
{
    // Needs at least one item. Joiners are indexed by their enum value, and there is one fewer
    // joiner than there are items.
    const Writer writer(r);
    static const QString joiners[] = { QStringLiteral(", "), QStringLiteral(" or "),
        QStringLiteral(" and "), QStringLiteral(" ∪ ") };
    QString text = writer.item(r.items[0]);
    for (size_t k = 0; k < r.joiners.size(); ++k)
        text += joiners[int(r.joiners[k])] + writer.item(r.items[k + 1]);
    return text;
}

} // namespace judge::forms
