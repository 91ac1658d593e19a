/*
 * Holds the fixed catalogue of nine sections in a function-local static built on first use.
 * Look-ups scan it in order, comparing one chosen member with text::same. all() returns a span
 * over that same static array, so the spans and pointers handed out stay valid for the life of the
 * program.
 */
#include "Sections.h"

#include "Text.h"

#include <array>

namespace sections {
namespace {

const std::array<Section, 9> &catalogue()
{
    // Each entry's fields are, in order: displayName, code, storedName, testName, practiceSet.
    static const std::array<Section, 9> table { {
        { "Fractions", "F", "Fractions", "Fractions", "FractionsDB" },
        { "Percents", "P", "Percents", "Percents", "PercentsDB" },
        { "Absolute Value", "A", "Absolute Value", "Absolute Value", "AbsoluteValueDB" },
        { "Linear Equations", "L", "Linear Equations", "Linear Equations", "EquationsDB" },
        { "Logic and Word Problems", "W", "Logic & Word Problems", "Logic and Word Problems",
            "LogicDB" },
        { "Quadratic Equations", "Q", "Quadratic Equations", "Quadratic Equations",
            "QuadraticsDB" },
        { "Exponents", "E", "Exponents", "Exponents", "ExponentsLogsDB" },
        { "Complex Numbers", "C", "Complex Numbers", "Complex Numbers", "ComplexNumbersDB" },
        { "System of Equations", "S", "System of Equations", "System of Equations",
            "SystemEquationsDB" },
    } };
    return table;
}

// `field` is a pointer to a Section member, so one scan serves every look-up; the first entry that
// matches wins.
template<typename Field> const Section *find(Field field, const QString &value)
{
    for (const Section &section : catalogue()) {
        if (text::same(section.*field, value))
            return &section;
    }
    return nullptr;
}

} // namespace

std::span<const Section> all()
{
    return catalogue();
}
const Section *byDisplayName(const QString &displayName)
{
    return find(&Section::displayName, displayName);
}
const Section *byCode(const QString &code)
{
    return find(&Section::code, code);
}

} // namespace sections
