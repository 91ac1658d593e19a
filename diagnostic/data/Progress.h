#pragma once

#include "Results.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The student's progress over time: per section, the per cent right of each
// judged test at the date it was taken.
namespace progress {

// A stored test with its score.
struct Test
{
    QString code; // the section's code (Students.Fname)
    QString testDate; // "yyyy-MM-dd HH:mm:ss"
    results::Score score;
};

struct Point
{
    QDateTime at;
    double percent = 0;

    bool operator==(const Point &) const = default;
};

struct Series
{
    QString section; // the section's name as the home window lists it, else its code
    QList<Point> points; // in date order
    // The section's own colour, 0xRRGGBB: the same at every drawing, whatever
    // other sections are drawn with it.
    quint32 colour = 0;

    bool operator==(const Series &) const = default;
};

// One series per section with a judged test, sections in the catalogue's
// order (unknown codes after them), points in date order. A test of no
// questions or without a readable date is left out.
QList<Series> series(const QList<Test> &tests);

// The colour of the section with that code: the catalogue's sections each a
// colour of their own, any other code one of them by its letters.
quint32 colour(const QString &code);

// The figures a chart draws, as a table reads them: one row per point, in
// the series' order, each "section", "yyyy-MM-dd HH:mm", "per cent right".
QList<QStringList> table(const QList<Series> &series);

} // namespace progress
