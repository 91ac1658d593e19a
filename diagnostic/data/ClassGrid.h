#pragma once

#include "Results.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The tutor's view of the class: one row per student with the number of
// stored tests, the date of the last one, and the latest score in each
// section. Students are told apart by student::key.
namespace classgrid {

// A stored test with its score.
struct StoredTest
{
    QString student; // e-mail as stored; empty when stored before sign-in was recorded
    QString code; // the section's code (Students.Fname)
    QString testDate; // "yyyy-MM-dd HH:mm:ss"
    results::Score score;
    qint64 id = 0; // the row key, to open the test's review

    bool operator==(const StoredTest &) const = default;
};

// The latest test of a student in a section.
struct Cell
{
    results::Score score;
    QString testDate;
    qint64 id = 0;

    bool operator==(const Cell &) const = default;
};

struct Row
{
    QString student; // the address as the student's latest test spells it, trimmed
    qsizetype tests = 0;
    QString lastDate; // the date of the latest test
    QHash<QString, Cell> latest; // by section code, in upper case

    bool operator==(const Row &) const = default;
};

struct Grid
{
    // The columns: the catalogue's section codes in order, then any other
    // code a test carries, in text order.
    QStringList codes;
    QList<Row> rows; // in the order of the students' keys
    qsizetype unowned = 0; // tests stored before sign-in was recorded

    bool operator==(const Grid &) const = default;
};

Grid grid(const QList<StoredTest> &tests);

} // namespace classgrid
