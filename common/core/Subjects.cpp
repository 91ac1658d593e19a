/*
 * Holds the subject list of the practice catalogue and finds subjects by their two-character
 * codes. subjectFor searches the fixed rows in order. subjectOfProbe takes the code from the third
 * and fourth characters of a problem identifier.
 */
#include "Subjects.h"

#include "Text.h"

namespace subjects {

const QStringList &popupRows()
{
    // Rows are kept in display order, not code order: "11. Averages" comes after the Pre Algebra
    // rows. Each heading starts with "**".
    static const QStringList rows {
        QStringLiteral("***** 6th & 7th Grade math *****"),
        QStringLiteral("12. Fractions"),
        QStringLiteral("13. Ratios, Proportions"),
        QStringLiteral("14. Probability"),
        QStringLiteral("***** Pre Algebra *****"),
        QStringLiteral("21. Isolating Variables"),
        QStringLiteral("22. Percents"),
        QStringLiteral("23. Simple Algebra Equations"),
        QStringLiteral("***** Algebra *****"),
        QStringLiteral("11. Averages"),
        QStringLiteral("30. Mixture"),
        QStringLiteral("31. Numbers"),
        QStringLiteral("32. Rates"),
        QStringLiteral("33. Work"),
        QStringLiteral("34. Logic, Venn Diagrams"),
        QStringLiteral("10. Absolute value, Inequalities"),
        QStringLiteral("20. Functions"),
        QStringLiteral("40. Linear Equations"),
        QStringLiteral("***** Algebra extra *****"),
        QStringLiteral("41. System of Equations"),
        QStringLiteral("42. Quadratic Equations"),
        QStringLiteral("50. Exponents, Logrithms"),
        QStringLiteral("51. Complex Numbers"),
        QStringLiteral("***** Geometry *****"),
        QStringLiteral("60. Area, Perimeter, Volume"),
        QStringLiteral("61. Coordinate Geometry"),
        QStringLiteral("62. Pythagorean Theorem"),
        QStringLiteral("63. Triangles, Angles"),
    };
    return rows;
}

bool isHeading(const QString &row)
{
    // Headings are the only rows whose first two characters are "**".
    return codeOf(row) == QLatin1String("**");
}

QString codeOf(const QString &row)
{
    return row.left(2);
}

QString subjectFor(const QString &code)
{
    // A code of any other length is empty at once: "123" and "1" give nothing.
    if (code.size() != 2)
        return {};
    for (const QString &row : popupRows()) {
        // Headings are skipped, so "**" never matches. Codes compare without regard to letter
        // case.
        if (!isHeading(row) && text::same(codeOf(row), code))
            return row;
    }
    return {};
}

QString subjectOfProbe(const QString &probeId)
{
    // "XX3307" gives code "33" and so "33. Work". An identifier shorter than four characters gives
    // empty.
    return probeId.size() >= 4 ? subjectFor(probeId.mid(2, 2)) : QString();
}

} // namespace subjects
