/*
 * Turns a student's scored tests into chart data of per cent right over time, one series per
 * section. colour gives each catalogue section the palette entry at its catalogue position and any
 * other code an entry picked by hashing it. series groups tests under the catalogue's code, keeps
 * the catalogue's order, then drops empty series and sorts each series' points by date. table
 * flattens the series into text rows for a tabular view.
 */
#include "Progress.h"

#include "Sections.h"

#include <QHash>

#include <algorithm>

namespace progress {

namespace {

// Distinct on white, told apart also by most who see red and green alike
// (the Okabe-Ito colours, then darker companions), enough for every section.
constexpr quint32 palette[]
    = { 0x0072B2, 0xD55E00, 0x009E73, 0xCC79A7, 0xE69F00, 0x56B4E9, 0x000000, 0x882255, 0x117733,
          0x332288, 0x999933, 0xAA4499, 0x44AA99, 0x661100, 0x6699CC, 0x888888 };
// The entry count, 16, used to wrap indexes into the palette.
constexpr qsizetype paletteSize = sizeof palette / sizeof palette[0];

} // namespace

quint32 colour(const QString &code)
{
    const std::span<const Section> all = sections::all();
    if (const Section *known = sections::byCode(code)) {
        // The section's position in the catalogue picks the colour, wrapping modulo paletteSize
        // when there are more sections than colours.
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].code == known->code)
                return palette[i % paletteSize];
        }
    }
    // Upper-cased and hashed with the fixed seed 0, so codes differing only in case share a colour
    // and the pick does not change with the process's hash seed.
    return palette[qHash(code.toUpper(), 0) % paletteSize];
}

QList<QStringList> table(const QList<Series> &series)
{
    QList<QStringList> rows;
    for (const Series &s : series) {
        for (const Point &point : s.points)
            rows << QStringList { s.section, point.at.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                QString::number(point.percent, 'f', 0) + QStringLiteral(" %") };
    }
    return rows;
}

QList<Series> series(const QList<Test> &tests)
{
    // The catalogue's sections first, in order; other codes as they come.
    QList<Series> all;
    QStringList codes;
    // Every catalogue section gets a series up front, so the catalogue's order holds; the empty
    // ones are removed after the loop.
    for (const Section &section : sections::all()) {
        codes << section.code;
        all << Series { section.displayName, {}, colour(section.code) };
    }
    for (const Test &test : tests) {
        const std::optional<double> percent = test.score.percent();
        const QDateTime at
            = QDateTime::fromString(test.testDate, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // A test with no per cent (no questions) or an unparsable date is skipped.
        if (!percent || !at.isValid())
            continue;
        const Section *known = sections::byCode(test.code);
        // A code the catalogue recognises is replaced by the catalogue's own code, so the test
        // lands in that section's series.
        const QString code = known ? known->code : test.code;
        qsizetype index = codes.indexOf(code);
        if (index < 0) {
            index = codes.size();
            codes << code;
            all << Series { code, {}, colour(code) };
        }
        all[index].points << Point { at, *percent };
    }
    all.removeIf([](const Series &s) { return s.points.isEmpty(); });
    for (Series &s : all)
        std::stable_sort(s.points.begin(), s.points.end(),
            [](const Point &a, const Point &b) { return a.at < b.at; });
    return all;
}

} // namespace progress
