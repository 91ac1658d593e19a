#include "Progress.h"

#include "Sections.h"

#include <algorithm>

namespace progress {

QList<Series> series(const QList<Test> &tests)
{
    // The catalogue's sections first, in order; other codes as they come.
    QList<Series> all;
    QStringList codes;
    for (const Section &section : sections::all()) {
        codes << section.code;
        all << Series { section.displayName, {} };
    }
    for (const Test &test : tests) {
        const std::optional<double> percent = test.score.percent();
        const QDateTime at
            = QDateTime::fromString(test.testDate, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!percent || !at.isValid())
            continue;
        const Section *known = sections::byCode(test.code);
        const QString code = known ? known->code : test.code;
        qsizetype index = codes.indexOf(code);
        if (index < 0) {
            index = codes.size();
            codes << code;
            all << Series { code, {} };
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
