#pragma once

#include "judge/Notation.h"

#include <QString>

#include <functional>
#include <optional>

// The forms a question may ask its answer in, beyond its value, and how a read
// answer is written back in mathematical notation.
namespace judge::forms {

enum class Form {
    Value, // any notation of the value
    LowestTerms, // a fraction in lowest terms, a whole number or a mixed number
    Fraction, // a fraction (or a whole or mixed number), not a decimal or a percent
    Decimal, // a decimal or a whole number, not a fraction
    Complex, // a + bi, each part a simplified number, no part that is 0
    Simplified, // a number with no operation left to carry out
    Line, // y = mx + b
    Set, // solutions in any order
    Interval, // inequalities or intervals
};

// The form a question's text asks for ("in lowest terms", "as a fraction",
// "in the form a+bi", "y = mx + b", "Simplify", "a whole number"); nothing
// where the text does not say.
std::optional<Form> fromText(const QString &question);
// The form stored in the bank ("lowest terms", "a + bi", ...); nothing for
// text that names no form.
std::optional<Form> fromName(const QString &name);
QString name(Form form);

// Whether the value `node` of a read answer is written in `form`; the note
// telling what is missing where it is not. Only the one-value forms look at
// the notation; a set, an interval or a value in any notation passes.
// `percentLabel`: "12%" is the number 12 in a question that asks for a percent.
std::optional<QString> missing(
    Form form, const notation::Reading &reading, int node, bool percentLabel);
// The same for a line: "y = 3x - 1", "y = -1 + 3x".
std::optional<QString> missingInLine(const notation::Reading &reading);

// Whether `node` still holds an operation: anything but a number, a fraction,
// a mixed number, a percent or a number times i.
bool holdsOperation(const notation::Reading &reading, int node);

// A read answer in mathematical notation: "5/2", "x = 3 or x = −3", "(7, 3)",
// "x ≤ −11/3 or x ≥ 3".
QString written(const notation::Reading &reading);

} // namespace judge::forms
