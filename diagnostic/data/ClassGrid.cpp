/*
 * Builds the tutor's class grid from a flat list of tests. A QMap keyed by student key groups the
 * tests, so the rows come out in key order. Each row counts its tests and keeps, for each
 * upper-cased section code, the cell of the latest test. The columns are the catalogue codes, then
 * any other codes in sorted order.
 */
#include "ClassGrid.h"

#include "Sections.h"
#include "Student.h"

#include <QMap>

#include <algorithm>

namespace classgrid {

Grid grid(const QList<StoredTest> &tests)
{
    Grid result;
    for (const Section &section : sections::all())
        result.codes << section.code;
    QStringList others;

    // Per student key, the row and the test that is the row's latest.
    struct Building
    {
        Row row;
        const StoredTest *last = nullptr;
    };
    QMap<QString, Building> rows;
    for (const StoredTest &test : tests) {
        const QString who = student::key(test.student);
        // A test with no student key is only counted in unowned, and its code adds no column.
        if (who.isEmpty()) {
            ++result.unowned;
            continue;
        }
        const QString code = test.code.trimmed().toUpper();
        if (!result.codes.contains(code) && !others.contains(code))
            others << code;
        Building &b = rows[who];
        ++b.row.tests;
        // The test compared last by student::takenBefore names the row and dates it; b.last points
        // into `tests`, which outlives this loop.
        if (!b.last || student::takenBefore(b.last->testDate, b.last->id, test.testDate, test.id))
            b.last = &test;
        const auto cell = b.row.latest.constFind(code);
        if (cell == b.row.latest.cend()
            || student::takenBefore(cell->testDate, cell->id, test.testDate, test.id))
            b.row.latest.insert(code, Cell { test.score, test.testDate, test.id });
    }
    std::sort(others.begin(), others.end());
    result.codes << others;
    for (Building &b : rows) {
        // Every row is created by a test that also sets b.last, so it is never null here.
        b.row.student = b.last->student.trimmed();
        b.row.lastDate = b.last->testDate;
        result.rows << b.row;
    }
    return result;
}

} // namespace classgrid
