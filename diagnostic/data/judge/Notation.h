#pragma once

#include <QChar>
#include <QString>

#include <optional>
#include <vector>

// The notation students type for an answer, read into a syntax tree: integers,
// decimals, fractions, mixed numbers ("4 1/12"), %, ±, sqrt and √, i, letters,
// implicit products ("3x", "2(x+1)"), powers, relations, brackets and lists.
// Nothing is computed here; Exact.h gives the tree its values.
namespace judge::notation {

// Beyond these an answer is not read at all: no answer in the bank comes near
// them, and they bound the work any typed text can cause.
constexpr int maxCharacters = 200; // spaces not counted
constexpr int maxDepth = 200; // nested brackets, signs and powers
constexpr int maxItems = 16; // comma-separated parts
constexpr int maxPlusMinus = 4; // each ± doubles the values
constexpr int maxLetters = 3; // distinct letters (i and pi are not letters)

enum class Kind {
    Number, // text: the digits as typed ("37.5", ".5", "12")
    Letter, // text: one lower-case letter
    ImaginaryUnit,
    Pi,
    Infinity,
    Add, // two operands
    Subtract, // two operands
    PlusMinus, // a ± b (two operands) or ±a (one operand)
    Multiply,
    Divide,
    Power,
    Negate,
    Root, // square root of its operand
    Percent, // its operand followed by %
    Group, // brackets around comma-separated operands (none for "{}")
};

struct Node
{
    Kind kind = Kind::Number;
    QString text;
    QChar open, close; // brackets of a Group
    std::vector<int> operands; // indices into Reading::nodes
    bool mixed = false; // an Add written as a mixed number ("4 1/12")
};

enum class Relation { Equal, Less, LessEqual, Greater, GreaterEqual };

// Sides joined by relations: "3" (one side), "x = 3", "-2 < x < 10".
struct Item
{
    std::vector<int> sides; // one more than relations
    std::vector<Relation> relations;
};

// What joins two items: "," or ";", "or", "and", "∪" (or a lone "U" between
// intervals).
enum class Joiner { List, Or, And, Union };

struct Reading
{
    std::vector<Node> nodes;
    std::vector<Item> items;
    std::vector<Joiner> joiners; // one fewer than items

    const Node &node(int index) const { return nodes[static_cast<size_t>(index)]; }
};

// Why a text was not read.
enum class Failure { NotNotation, TooLarge };

// The syntax tree of `text` (letter case ignored); nothing when the text is not
// in this notation or goes beyond the limits above (`failure` says which).
std::optional<Reading> read(const QString &text, Failure *failure = nullptr);

} // namespace judge::notation
