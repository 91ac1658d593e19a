#include "AnswerJudge.h"

#include "judge/Exact.h"
#include "judge/Forms.h"
#include "judge/Notation.h"
#include "judge/Typing.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

namespace judge {
namespace {

using exact::Same;
using GiNaC::ex;
using notation::Kind;
using notation::Reading;
using notation::Relation;

// What the question text tells about the answer it expects.
struct Question
{
    bool howManySolutions = false; // "0" and "none" are one answer
    bool percent = false; // "12%" is 12
    bool line = false; // equations are the same line, not the same text
    bool inequality = false; // "(-2, 10)" is an interval, not a pair
    QStringList asked; // letters it asks for: "Give x as", "for x", "what is x", "value of y"
    QStringList solving; // letters of its "Solve ..." sentence
    QStringList pairOrder; // "(x, y)" in "Give the answer as (x, y)"
    QStringList letters; // every lone letter of the text: "x" of "3x - 7 = 20"
};

QStringList lettersOf(const QString &text, const QRegularExpression &pattern)
{
    QStringList letters;
    for (const QRegularExpressionMatch &match : pattern.globalMatch(text)) {
        for (int group = 1; group <= match.lastCapturedIndex(); ++group) {
            const QString letter = match.captured(group);
            // "a" is an article and "i" the imaginary unit, never an unknown.
            if (!letter.isEmpty() && letter != QLatin1String("a") && letter != QLatin1String("i")
                && !letters.contains(letter))
                letters << letter;
        }
    }
    return letters;
}

Question readQuestion(const QString &text)
{
    using Re = QRegularExpression;
    static const Re howMany(QStringLiteral(R"(\bhow many\s+(?:\w+\s+)?(?:solutions|roots)\b)"),
        Re::CaseInsensitiveOption);
    static const Re percent(QStringLiteral(R"(\bpercent)"), Re::CaseInsensitiveOption);
    // Only where the stored answer is an equation does this matter.
    static const Re line(QStringLiteral(R"(\bline\b)"), Re::CaseInsensitiveOption);
    static const Re inequality(
        QStringLiteral(R"([<>≤≥]|\binterval|\binequalit)"), Re::CaseInsensitiveOption);
    static const Re asked(QStringLiteral(R"(\b(?i:give|find|for|is|value of)\s+([a-z])\b)"));
    static const Re solveSentence(
        QStringLiteral(R"(\bsolve\b(.*?)(?:[.?](?:\s|$)|$))"), Re::CaseInsensitiveOption);
    static const Re letter(QStringLiteral(R"((?<![A-Za-z])([a-z])(?![A-Za-z]))"));
    static const Re pair(QStringLiteral(R"(\(\s*([a-z])\s*,\s*([a-z])\s*(?:,\s*([a-z])\s*)?\))"));

    Question q;
    q.howManySolutions = howMany.match(text).hasMatch();
    q.percent = percent.match(text).hasMatch();
    q.line = line.match(text).hasMatch();
    q.inequality = inequality.match(text).hasMatch();
    q.asked = lettersOf(text, asked);
    if (const QRegularExpressionMatch solve = solveSentence.match(text); solve.hasMatch())
        q.solving = lettersOf(solve.captured(1), letter);
    if (const QRegularExpressionMatch order = pair.match(text); order.hasMatch())
        q.pairOrder = lettersOf(order.captured(0), letter);
    // Letters next to a digit count too: the "x" of "3x".
    static const QRegularExpression anyLetter(
        QStringLiteral(R"((?<![A-Za-z])([a-z])(?![A-Za-z]))"));
    q.letters = lettersOf(text, anyLetter);
    return q;
}

enum class Word { NoSolution, InfinitelyMany, Zero };

// The words students use for "no solution" and "infinitely many", with the
// filler around them left out: "There are no real solutions." is "no".
std::optional<Word> wordOf(const QString &text)
{
    static const QSet<QString> fillers
        = { "there", "is", "are", "it", "has", "have", "exist", "exists", "the", "a", "an", "of",
              "number", "solution", "solutions", "root", "roots", "real", "answer", "answers" };
    static const QRegularExpression separators(QStringLiteral(R"([\s.,!]+)"));
    const QString trimmed = text.trimmed();
    if (trimmed.size() > 60) // longer than any of these phrases
        return std::nullopt;
    QStringList words = trimmed.toLower().split(separators, Qt::SkipEmptyParts);
    words.removeIf([](const QString &w) { return fillers.contains(w); });
    const QString phrase = words.join(QLatin1Char(' '));
    static const QSet<QString> none = { "none", "no", "∅", "{}", "{ }", "empty set", "empty" };
    static const QSet<QString> many
        = { "many", "infinitely many", "infinite", "infinitely", "infinity", "∞" };
    if (none.contains(phrase))
        return Word::NoSolution;
    if (many.contains(phrase))
        return Word::InfinitelyMany;
    if (phrase == QLatin1String("zero"))
        return Word::Zero;
    return std::nullopt;
}

struct End
{
    bool infinite = false;
    double at = 0; // for ordering; ±infinity at an infinite end
    ex value;
    bool closed = false;
};

struct Interval
{
    End low, high;
};

// One reading of an answer, in the form of the stored answer.
struct Answer
{
    enum class Form { Words, Values, Tuple, Intervals, Equation };
    Form form = Form::Values;
    Word word = Word::NoSolution;
    std::vector<ex> values; // Values: a set; Tuple: in order
    QStringList names; // the letters named by "x = ..." (Tuple: in order)
    std::vector<Interval> intervals; // sorted, not overlapping
    QString variable; // of the inequalities
    ex left, right; // Equation
};

// What reading one answer needs besides its text.
struct Context
{
    const Question &question;
    exact::Workspace &workspace;
    exact::PercentSign percent;

    std::optional<std::vector<ex>> values(const Reading &r, int node) const
    {
        return exact::values(r, node, workspace, percent);
    }
    std::optional<ex> value(const Reading &r, int node) const
    {
        return exact::value(r, node, workspace, percent);
    }
};

bool contains(const Reading &r, int node, Kind kind)
{
    if (r.node(node).kind == kind)
        return true;
    return std::any_of(r.node(node).operands.begin(), r.node(node).operands.end(),
        [&](int operand) { return contains(r, operand, kind); });
}

bool isGroup(const Reading &r, int node, QChar open)
{
    return r.node(node).kind == Kind::Group && r.node(node).open == open;
}

// The letter of "x" (not of "2x"); empty for anything else.
QString letterOf(const Reading &r, int node)
{
    return r.node(node).kind == Kind::Letter ? r.node(node).text : QString();
}

bool isAssignment(const Reading &r, const notation::Item &item)
{
    return item.relations.size() == 1 && item.relations.front() == Relation::Equal
        && !letterOf(r, item.sides[0]).isEmpty();
}

bool isInequality(Relation relation)
{
    return relation != Relation::Equal;
}

// The form of the stored answer, from its notation.
Answer::Form formOf(const Reading &r, const Question &question)
{
    const auto anyNode = [&](const auto &test) {
        for (int i = 0; i < int(r.nodes.size()); ++i)
            if (test(r.node(i)))
                return true;
        return false;
    };
    const bool inequalities = std::any_of(r.items.begin(), r.items.end(), [](const auto &item) {
        return std::any_of(item.relations.begin(), item.relations.end(), isInequality);
    });
    if (inequalities || anyNode([](const notation::Node &n) {
            return n.kind == Kind::Infinity
                || (n.kind == Kind::Group
                    && (n.open == QLatin1Char('[') || n.close == QLatin1Char(']')));
        }))
        return Answer::Form::Intervals;
    const notation::Item &first = r.items.front();
    if (r.items.size() == 1 && first.relations.empty() && isGroup(r, first.sides[0], u'(')
        && r.node(first.sides[0]).operands.size() >= 2)
        return question.inequality && r.node(first.sides[0]).operands.size() == 2
            ? Answer::Form::Intervals
            : Answer::Form::Tuple;
    if (r.items.size() == 1 && first.relations.size() == 1
        && first.relations.front() == Relation::Equal) {
        if (r.node(first.sides[0]).kind == Kind::Group)
            return Answer::Form::Tuple;
        if (isAssignment(r, first) && !contains(r, first.sides[1], Kind::Letter))
            return Answer::Form::Values;
        return Answer::Form::Equation;
    }
    QStringList assigned;
    for (const notation::Item &item : r.items)
        if (isAssignment(r, item) && !assigned.contains(letterOf(r, item.sides[0])))
            assigned << letterOf(r, item.sides[0]);
    if (assigned.size() >= 2 && assigned.size() == qsizetype(r.items.size()))
        return Answer::Form::Tuple;
    return Answer::Form::Values;
}

// A solution set: "-7, 7", "±7", "x = -7 or x = 7", "{-7, 7}". `allowed` are
// the letters a typed "x = " may name (every letter for the stored answer).
std::optional<Answer> asValues(const Reading &r, const Context &c, const QStringList *allowed)
{
    Answer a;
    for (const notation::Joiner joiner : r.joiners)
        if (joiner == notation::Joiner::Union)
            return std::nullopt;
    for (const notation::Item &item : r.items) {
        std::vector<int> nodes;
        if (item.relations.empty() && isGroup(r, item.sides[0], u'{')) {
            nodes = r.node(item.sides[0]).operands;
        } else if (item.relations.empty()) {
            nodes = { item.sides[0] };
        } else if (isAssignment(r, item)) {
            const QString name = letterOf(r, item.sides[0]);
            if (allowed && !allowed->contains(name))
                return std::nullopt;
            if (!a.names.contains(name))
                a.names << name;
            nodes = { item.sides[1] };
        } else {
            return std::nullopt;
        }
        for (const int node : nodes) {
            const auto values = c.values(r, node);
            if (!values)
                return std::nullopt;
            a.values.insert(a.values.end(), values->begin(), values->end());
        }
    }
    return a;
}

// The order of named elements ("y = 3, x = 7"): the question's "(x, y)", else
// the stored answer's own order.
std::optional<std::vector<ex>> inOrder(
    const QStringList &names, const std::vector<ex> &values, const QStringList &order)
{
    if (names.size() != order.size()
        || QSet(names.begin(), names.end()) != QSet(order.begin(), order.end()))
        return std::nullopt;
    std::vector<ex> ordered;
    for (const QString &name : order)
        ordered.push_back(values[size_t(names.indexOf(name))]);
    return ordered;
}

// An ordered pair or triple: "(7, 3)", "7, 3", "x = 7, y = 3", "(x, y) = (7, 3)".
// `size` and `order` come from the stored answer (none while reading it).
std::optional<Answer> asTuple(
    const Reading &r, const Context &c, size_t size, const QStringList &order)
{
    Answer a;
    a.form = Answer::Form::Tuple;
    std::vector<int> nodes;
    const notation::Item &first = r.items.front();
    const bool grouped = r.items.size() == 1 && r.node(first.sides[0]).kind == Kind::Group
        && r.node(first.sides[0]).open != QLatin1Char('{');
    if (grouped && first.relations.empty()) {
        nodes = r.node(first.sides[0]).operands;
    } else if (grouped && first.relations.size() == 1 && first.relations.front() == Relation::Equal
        && r.node(first.sides[1]).kind == Kind::Group) {
        for (const int name : r.node(first.sides[0]).operands)
            a.names << letterOf(r, name);
        nodes = r.node(first.sides[1]).operands;
    } else {
        for (size_t i = 0; i < r.joiners.size(); ++i)
            if (r.joiners[i] != notation::Joiner::List && r.joiners[i] != notation::Joiner::And)
                return std::nullopt;
        for (const notation::Item &item : r.items) {
            if (isAssignment(r, item)) {
                a.names << letterOf(r, item.sides[0]);
                nodes.push_back(item.sides[1]);
            } else if (item.relations.empty() && r.node(item.sides[0]).kind != Kind::Group) {
                nodes.push_back(item.sides[0]);
            } else {
                return std::nullopt;
            }
        }
    }
    if (nodes.size() < 2 || (size && nodes.size() != size)
        || (!a.names.isEmpty() && a.names.size() != qsizetype(nodes.size())))
        return std::nullopt;
    for (const int node : nodes) {
        const auto value = c.value(r, node);
        if (!value)
            return std::nullopt;
        a.values.push_back(*value);
    }
    if (!a.names.isEmpty()) {
        QStringList sorted = a.names;
        sorted.sort();
        const QStringList &known = !order.isEmpty()         ? order
            : c.question.pairOrder.size() == a.names.size() ? c.question.pairOrder
                                                            : sorted;
        auto ordered = inOrder(a.names, a.values, known);
        if (!ordered)
            return std::nullopt;
        a.values = std::move(*ordered);
        a.names = known;
    }
    return a;
}

// An end of an interval: a real number or ±∞.
std::optional<End> endOf(const Reading &r, int node, const Context &c)
{
    End end;
    const notation::Node &n = r.node(node);
    const bool negated = n.kind == Kind::Negate;
    if (n.kind == Kind::Infinity || (negated && r.node(n.operands[0]).kind == Kind::Infinity)) {
        end.infinite = true;
        end.at = negated ? -std::numeric_limits<double>::infinity()
                         : std::numeric_limits<double>::infinity();
        return end;
    }
    const auto value = c.value(r, node);
    if (!value)
        return std::nullopt;
    const auto at = exact::realNumber(*value);
    if (!at)
        return std::nullopt;
    end.value = *value;
    end.at = *at;
    return end;
}

// Ordering of ends, exact where the floating-point values are too close to tell.
int compareEnds(const End &a, const End &b)
{
    if (a.infinite || b.infinite || std::abs(a.at - b.at) > 1e-9 * (1 + std::abs(a.at)))
        return a.at < b.at ? -1 : (a.at > b.at ? 1 : 0);
    return exact::same(a.value, b.value) == Same::No ? (a.at < b.at ? -1 : 1) : 0;
}

bool isValid(const Interval &i)
{
    if ((i.low.infinite && (i.low.closed || i.low.at > 0))
        || (i.high.infinite && (i.high.closed || i.high.at < 0)))
        return false;
    const int order = compareEnds(i.low, i.high);
    return order < 0 || (order == 0 && i.low.closed && i.high.closed);
}

// One interval: "(-2, 10)", "[3, ∞)", "-2 < x < 10", "x >= 3", "4 > x".
std::optional<Interval> intervalOf(
    const Reading &r, const notation::Item &item, const Context &c, QString &variable)
{
    Interval result;
    result.low.infinite = result.high.infinite = true;
    result.low.at = -std::numeric_limits<double>::infinity();
    result.high.at = std::numeric_limits<double>::infinity();
    if (item.relations.empty()) {
        const notation::Node &group = r.node(item.sides[0]);
        if (group.kind != Kind::Group || group.operands.size() != 2 || group.open == u'{'
            || group.close == u'}')
            return std::nullopt;
        const auto low = endOf(r, group.operands[0], c), high = endOf(r, group.operands[1], c);
        if (!low || !high)
            return std::nullopt;
        result.low = *low;
        result.high = *high;
        result.low.closed = group.open == QLatin1Char('[');
        result.high.closed = group.close == QLatin1Char(']');
        return isValid(result) ? std::optional(result) : std::nullopt;
    }
    // The variable is one side; "a < x < b" reads as "x > a" and "x < b".
    const auto at = std::find_if(item.sides.begin(), item.sides.end(),
        [&](int side) { return !letterOf(r, side).isEmpty(); });
    if (at == item.sides.end() || item.relations.size() > 2
        || !std::all_of(item.relations.begin(), item.relations.end(), isInequality))
        return std::nullopt;
    const QString name = letterOf(r, *at);
    if (!variable.isEmpty() && variable != name)
        return std::nullopt;
    variable = name;
    const size_t position = size_t(at - item.sides.begin());
    for (size_t k = 0; k < item.relations.size(); ++k) {
        // Relation k sits between sides k and k + 1; read it as "x R bound".
        const bool variableLeft = position == k;
        if (!variableLeft && position != k + 1)
            return std::nullopt;
        const auto bound = endOf(r, item.sides[variableLeft ? k + 1 : k], c);
        if (!bound)
            return std::nullopt;
        Relation relation = item.relations[k];
        const bool less
            = (relation == Relation::Less || relation == Relation::LessEqual) == variableLeft;
        End end = *bound;
        end.closed = relation == Relation::LessEqual || relation == Relation::GreaterEqual;
        End &slot = less ? result.high : result.low;
        if (!slot.infinite)
            return std::nullopt; // "x < 3 < 5" and the like
        slot = end;
    }
    return isValid(result) ? std::optional(result) : std::nullopt;
}

std::optional<Interval> intersection(const Interval &a, const Interval &b)
{
    Interval i;
    const int low = compareEnds(a.low, b.low), high = compareEnds(a.high, b.high);
    i.low = low > 0 ? a.low : b.low;
    if (low == 0)
        i.low.closed = a.low.closed && b.low.closed;
    i.high = high < 0 ? a.high : b.high;
    if (high == 0)
        i.high.closed = a.high.closed && b.high.closed;
    return isValid(i) ? std::optional(i) : std::nullopt;
}

// Sorted, with overlapping and touching intervals joined.
std::vector<Interval> joined(std::vector<Interval> intervals)
{
    std::sort(intervals.begin(), intervals.end(), [](const Interval &a, const Interval &b) {
        const int order = compareEnds(a.low, b.low);
        return order < 0 || (order == 0 && a.low.closed && !b.low.closed);
    });
    std::vector<Interval> result;
    for (const Interval &next : intervals) {
        if (!result.empty()) {
            Interval &last = result.back();
            const int gap = compareEnds(next.low, last.high);
            if (gap < 0 || (gap == 0 && (next.low.closed || last.high.closed))) {
                const int high = compareEnds(next.high, last.high);
                if (high > 0 || (high == 0 && next.high.closed))
                    last.high = next.high;
                continue;
            }
        }
        result.push_back(next);
    }
    return result;
}

// A set of numbers on the line: inequalities joined by "or" (and "and"), or
// intervals joined by "∪". `variable` is the stored answer's letter, if any.
std::optional<Answer> asIntervals(const Reading &r, const Context &c, const QString &variable)
{
    Answer a;
    a.form = Answer::Form::Intervals;
    a.variable = variable;
    std::vector<Interval> unionOf;
    std::optional<Interval> current;
    for (size_t k = 0; k < r.items.size(); ++k) {
        const auto interval = intervalOf(r, r.items[k], c, a.variable);
        if (!interval)
            return std::nullopt;
        if (k > 0 && r.joiners[k - 1] == notation::Joiner::And) {
            current = current ? intersection(*current, *interval) : std::nullopt;
            continue;
        }
        if (current)
            unionOf.push_back(*current);
        current = interval;
    }
    if (current)
        unionOf.push_back(*current);
    a.intervals = joined(std::move(unionOf));
    return a;
}

std::optional<Answer> asEquation(const Reading &r, const Context &c)
{
    if (r.items.size() != 1 || r.items[0].relations.size() != 1
        || r.items[0].relations[0] != Relation::Equal)
        return std::nullopt;
    const auto left = c.value(r, r.items[0].sides[0]), right = c.value(r, r.items[0].sides[1]);
    if (!left || !right)
        return std::nullopt;
    Answer a;
    a.form = Answer::Form::Equation;
    a.left = *left;
    a.right = *right;
    return a;
}

// A word answer, read as the question reads it: where it asks how many
// solutions there are, "none" is the number 0.
Answer fromWord(Word word, const Question &question)
{
    Answer a;
    if (word == Word::Zero || (word == Word::NoSolution && question.howManySolutions)) {
        a.values = { ex(0) };
        return a;
    }
    a.form = Answer::Form::Words;
    a.word = word;
    return a;
}

std::optional<Answer> readStored(const QString &text, const Context &c)
{
    if (const auto word = wordOf(text))
        return fromWord(*word, c.question);
    const auto reading = notation::read(text);
    if (!reading)
        return std::nullopt;
    switch (formOf(*reading, c.question)) {
    case Answer::Form::Intervals:
        return asIntervals(*reading, c, {});
    case Answer::Form::Tuple:
        return asTuple(*reading, c, 0, {});
    case Answer::Form::Equation:
        return asEquation(*reading, c);
    default:
        return asValues(*reading, c, nullptr);
    }
}

// The typed answer read in the form of the stored one.
std::optional<Answer> readTyped(
    const std::optional<Reading> &reading, const Answer &stored, const Context &c)
{
    switch (stored.form) {
    case Answer::Form::Words:
        return std::nullopt;
    case Answer::Form::Intervals:
        return asIntervals(*reading, c, stored.variable);
    case Answer::Form::Tuple:
        return asTuple(*reading, c, stored.values.size(), stored.names);
    case Answer::Form::Equation:
        return asEquation(*reading, c);
    case Answer::Form::Values: {
        // "x = 3" only for a letter the question asks for (or the stored answer names).
        QStringList allowed = stored.names;
        if (!c.question.howManySolutions) {
            allowed += c.question.asked;
            if (c.question.solving.size() == 1)
                allowed += c.question.solving;
        }
        // One value asked for "the number" or a quantity the question does
        // not name with a letter: "x = 10", "m = 2" (a letter of the question
        // would say something else: "x = 7" where x is the base).
        if (stored.values.size() == 1 && reading->items.size() == 1 && c.question.asked.isEmpty()
            && c.question.solving.isEmpty())
            for (char letter = 'a'; letter <= 'z'; ++letter)
                if (letter != 'i' && !c.question.letters.contains(QString(QLatin1Char(letter))))
                    allowed << QString(QLatin1Char(letter));
        return asValues(*reading, c, &allowed);
    }
    }
    return std::nullopt;
}

// Whether every value of `from` is among `in`.
Same covers(const std::vector<ex> &from, const std::vector<ex> &in)
{
    Same all = Same::Yes;
    for (const ex &value : from) {
        Same found = Same::No;
        for (const ex &candidate : in) {
            found = exact::either(found, exact::same(value, candidate));
            if (found == Same::Yes)
                break;
        }
        all = exact::both(all, found);
        if (all == Same::No)
            break;
    }
    return all;
}

Same sameEnd(const End &a, const End &b)
{
    if (a.infinite || b.infinite)
        return a.infinite && b.infinite && a.at == b.at ? Same::Yes : Same::No;
    return a.closed == b.closed ? exact::same(a.value, b.value) : Same::No;
}

Same compare(const Answer &stored, const Answer &typed, const Question &question)
{
    switch (stored.form) {
    case Answer::Form::Words:
        return stored.word == typed.word ? Same::Yes : Same::No;
    case Answer::Form::Values:
        return exact::both(
            covers(stored.values, typed.values), covers(typed.values, stored.values));
    case Answer::Form::Tuple: {
        Same all = stored.values.size() == typed.values.size() ? Same::Yes : Same::No;
        for (size_t i = 0; i < stored.values.size() && all != Same::No; ++i)
            all = exact::both(all, exact::same(stored.values[i], typed.values[i]));
        return all;
    }
    case Answer::Form::Intervals: {
        Same all = stored.intervals.size() == typed.intervals.size() ? Same::Yes : Same::No;
        for (size_t i = 0; i < stored.intervals.size() && all != Same::No; ++i) {
            const Interval &a = stored.intervals[i], &b = typed.intervals[i];
            all = exact::both(all, exact::both(sameEnd(a.low, b.low), sameEnd(a.high, b.high)));
        }
        return all;
    }
    case Answer::Form::Equation:
        if (question.line)
            return exact::proportional(stored.left - stored.right, typed.left - typed.right)
                ? Same::Yes
                : Same::No;
        return exact::either(exact::both(exact::same(stored.left, typed.left),
                                 exact::same(stored.right, typed.right)),
            exact::both(
                exact::same(stored.left, typed.right), exact::same(stored.right, typed.left)));
    }
    return Same::Unknown;
}

// Whether two expressions are the same but for spacing: typed as stored.
QString withoutSpaces(const QString &text)
{
    QString result;
    for (const QChar c : text)
        if (!c.isSpace() && c.category() != QChar::Other_Format)
            result += c;
    return result;
}

// The question without its form sentence ("Give the answer as ..."), without
// spaces: what typing it back would copy.
QString askedPart(const QString &question)
{
    static const QRegularExpression form(
        QStringLiteral(R"(\s(?:Give|Write the answer|Write it in|Answer 0)\b.*$)"));
    QString text = question;
    text.remove(form);
    text.replace(QStringLiteral("×"), QStringLiteral("*"))
        .replace(QStringLiteral("÷"), QStringLiteral("/"));
    return withoutSpaces(text).toLower();
}

// Everything one typed answer comes to before it is compared.
struct Typing
{
    typing::Typed typed;
    std::optional<Word> word;
    std::optional<Reading> reading;
    notation::Failure failure = notation::Failure::NotNotation;
};

Typing readTypedText(const QString &typed, const QString &question, bool single)
{
    Typing t;
    t.typed = typing::prepare(typed, question, single);
    t.word = wordOf(t.typed.text);
    if (!t.word)
        t.reading = notation::read(t.typed.text, &t.failure);
    return t;
}

QString wordText(Word word)
{
    switch (word) {
    case Word::NoSolution:
        return QStringLiteral("no solution");
    case Word::InfinitelyMany:
        return QStringLiteral("infinitely many");
    case Word::Zero:
        return QStringLiteral("0");
    }
    return {};
}

// How a typed answer was read, or what to change.
QString readingOf(const Typing &t)
{
    if (t.word)
        return wordText(*t.word);
    if (t.typed.ambiguousComma)
        return QStringLiteral("Use a full stop for decimals, or a comma to list");
    if (!t.typed.unreadUnit.isEmpty()) {
        const QString number = t.reading ? forms::written(*t.reading) : t.typed.text;
        const QString alone = QStringLiteral("Type the number alone: '%1'").arg(number);
        return t.typed.questionUnit.isEmpty()
            ? alone
            : alone + QStringLiteral(" (the unit is %1)").arg(t.typed.questionUnit);
    }
    if (!t.reading) {
        if (t.failure == notation::Failure::TooLarge)
            return QStringLiteral("Too long to read: shorten the answer");
        static const QRegularExpression commaInNumber(QStringLiteral(R"(\d,\d)"));
        if (commaInNumber.match(t.typed.text).hasMatch())
            return QStringLiteral("Use a full stop for decimals, or a comma to list");
        return QStringLiteral("Type numbers, letters and + − × / ^ ( ) only");
    }
    QString text = forms::written(*t.reading);
    if (!t.typed.unit.isEmpty())
        text += QLatin1Char(' ') + t.typed.unit;
    return text;
}

// The one value of a one-value answer, to check its notation.
std::optional<int> onlyValue(const Reading &r)
{
    if (r.items.size() != 1)
        return std::nullopt;
    const notation::Item &item = r.items[0];
    if (item.relations.empty())
        return item.sides[0];
    if (item.relations.size() == 1 && item.relations[0] == Relation::Equal
        && !letterOf(r, item.sides[0]).isEmpty())
        return item.sides[1];
    return std::nullopt;
}

// "not simplified" where a solution without roots, i, π or ± is not written
// as a number: "-2/2", "3 + 1".
std::optional<QString> unsimplifiedSolution(const Reading &r)
{
    for (const notation::Item &item : r.items) {
        std::vector<int> nodes;
        if (item.relations.empty() && isGroup(r, item.sides[0], u'{'))
            nodes = r.node(item.sides[0]).operands;
        else if (item.relations.empty())
            nodes = { item.sides[0] };
        else if (isAssignment(r, item))
            nodes = { item.sides[1] };
        for (const int node : nodes) {
            if (contains(r, node, Kind::Root) || contains(r, node, Kind::ImaginaryUnit)
                || contains(r, node, Kind::Pi) || contains(r, node, Kind::PlusMinus))
                continue;
            if (const auto missing = forms::missing(forms::Form::Simplified, r, node, false))
                return missing;
        }
    }
    return std::nullopt;
}

// Why a wrong answer is wrong, where one look tells: a sign, the reciprocal,
// a solution missing or one too many.
QString whyWrong(const Answer &stored, const Answer &typed)
{
    if (stored.form != Answer::Form::Values)
        return notes::wrong;
    const auto negated = [](std::vector<ex> values) {
        for (ex &v : values)
            v = -v;
        return values;
    };
    const std::vector<ex> &s = stored.values, &t = typed.values;
    if (s.size() == t.size() && !s.empty()) {
        if (exact::both(covers(s, negated(t)), covers(negated(t), s)) == Same::Yes)
            return notes::sign;
        if (s.size() == 1 && !s[0].is_zero() && exact::same(ex(1) / s[0], t[0]) == Same::Yes)
            return notes::reciprocal;
    }
    if (t.size() + 1 == s.size() && covers(t, s) == Same::Yes)
        return notes::solutionMissing;
    if (s.size() + 1 == t.size() && covers(s, t) == Same::Yes)
        return notes::extraSolution;
    return notes::wrong;
}

// The common mistake `typed` makes, if the bank stores it.
std::optional<QString> mistakeOf(
    const QString &mistakes, const Answer &typed, const Context &c, const Question &q)
{
    for (const QString &line : mistakes.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab < 0)
            continue;
        const auto value = readStored(line.left(tab), c);
        if (value && value->form == typed.form && compare(*value, typed, q) == Same::Yes)
            return line.mid(tab + 1).trimmed();
    }
    return std::nullopt;
}

// Values of a one-value answer typed in another unit, in the question's.
void scale(Answer &a, const typing::Typed &t)
{
    if (t.scaleNumerator == t.scaleDenominator || a.form != Answer::Form::Values)
        return;
    for (ex &v : a.values)
        v = expand(v * GiNaC::numeric(t.scaleNumerator) / GiNaC::numeric(t.scaleDenominator));
}

Result judged(const Asked &asked, const QString &typed)
{
    Result result;
    result.verdict = Verdict::NotJudged;
    if (!answered(typed))
        return { Verdict::NotAnswered, notes::notAnswered, {}, {}, false };
    const Question q = readQuestion(asked.text);
    exact::Workspace workspace;
    const Context context { q, workspace,
        q.percent ? exact::PercentSign::Label : exact::PercentSign::Hundredth };
    const bool single = !asked.correct.contains(QLatin1Char(','));
    const Typing t = readTypedText(typed, asked.text, single);
    result.readAs = readingOf(t);
    // Typed exactly as stored, but for spacing, is right whatever it says,
    // also where it lies beyond what the judge evaluates.
    if (withoutSpaces(typed) == withoutSpaces(asked.correct)) {
        result.verdict = Verdict::Right;
        result.note = notes::right;
        return result;
    }
    const auto stored = readStored(asked.correct, context);
    if (!stored) { // a teacher's own answer in words: compare the text
        const bool same = plain(asked.correct) == plain(typed);
        result.verdict = same ? Verdict::Right : Verdict::Wrong;
        result.note = same ? notes::right : notes::wrong;
        return result;
    }
    // The question's own expression typed back, or part of it.
    const QString compact = withoutSpaces(t.typed.text).toLower();
    if (t.reading && compact.size() >= 3 && askedPart(asked.text).contains(compact)) {
        const auto only = onlyValue(*t.reading);
        if (!only || forms::holdsOperation(*t.reading, *only)) {
            result.verdict = Verdict::Wrong;
            result.note = notes::notSimplified;
            return result;
        }
    }
    if (!t.typed.unreadUnit.isEmpty()) {
        result.note = notes::unitNotRead + QStringLiteral(": ") + t.typed.unreadUnit;
        return result;
    }
    if (t.typed.ambiguousComma) {
        result.verdict = Verdict::Wrong;
        result.note = notes::couldNotRead;
        return result;
    }
    std::optional<Answer> answer;
    if (t.word) {
        const Answer fromTyped = fromWord(*t.word, q);
        if (fromTyped.form == stored->form)
            answer = fromTyped;
    } else if (t.reading) {
        answer = readTyped(t.reading, *stored, context);
    }
    if (!answer) {
        const bool tooLarge
            = (!t.reading && t.failure == notation::Failure::TooLarge) || workspace.tooLarge;
        result.verdict = tooLarge ? Verdict::NotJudged : Verdict::Wrong;
        result.note = tooLarge ? notes::tooLarge : notes::couldNotRead;
        if (!tooLarge && t.reading && stored->form == Answer::Form::Values)
            result.note = notes::wrong; // read, but not as what the question asks
        return result;
    }
    Answer typedAnswer = std::move(*answer);
    scale(typedAnswer, t.typed);
    switch (compare(*stored, typedAnswer, q)) {
    case Same::Unknown:
        result.note = notes::tooLarge;
        return result;
    case Same::No:
        result.verdict = Verdict::Wrong;
        if (const auto mistake = mistakeOf(asked.mistakes, typedAnswer, context, q)) {
            result.note = notes::commonMistake;
            result.mistake = *mistake;
        } else {
            result.note = whyWrong(*stored, typedAnswer);
        }
        return result;
    case Same::Yes:
        break;
    }
    // The value is right; is it written in the form asked?
    const std::optional<forms::Form> form
        = forms::fromText(asked.text) ? forms::fromText(asked.text) : forms::fromName(asked.form);
    std::optional<QString> missing;
    if (form == forms::Form::Line) {
        if (stored->form == Answer::Form::Equation && t.reading)
            missing = forms::missingInLine(*t.reading);
    } else if (form && t.reading && stored->form == Answer::Form::Values
        && stored->values.size() == 1 && *form != forms::Form::Set) {
        if (const auto only = onlyValue(*t.reading))
            missing = forms::missing(*form, *t.reading, *only, q.percent);
    } else if (form == forms::Form::Set && t.reading && stored->form == Answer::Form::Values) {
        // Each solution a number where it is a rational one ("-2/2" is not
        // simplified); roots, i and ± in any exact form.
        missing = unsimplifiedSolution(*t.reading);
    }
    result.verdict = missing ? Verdict::Wrong : Verdict::Right;
    result.note = missing ? *missing : notes::right;
    return result;
}

} // namespace

Result judge(const Asked &asked, const QString &typed)
{
    try {
        return judged(asked, typed);
    } catch (...) { // GiNaC's own are caught nearer; this is the last guard
    }
    return { Verdict::NotJudged, notes::tooLarge, {}, {}, false };
}

Verdict judge(const QString &question, const QString &correct, const QString &typed)
{
    return judge(Asked { question, correct, {}, {} }, typed).verdict;
}

QString readAs(const Asked &asked, const QString &typed)
{
    if (!answered(typed))
        return {};
    try {
        return readingOf(
            readTypedText(typed, asked.text, !asked.correct.contains(QLatin1Char(','))));
    } catch (...) {
    }
    return {};
}

} // namespace judge

judge::Result AnswerJudge::judge(const judge::Asked &asked, const QString &typed) const
{
    return judge::judge(asked, typed);
}

QString AnswerJudge::readAs(const judge::Asked &asked, const QString &typed) const
{
    return judge::readAs(asked, typed);
}
