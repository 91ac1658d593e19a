#pragma once

#include "ItemStatistics.h"
#include "Results.h"
#include "TestRecord.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The tutor's exports as CSV files a spreadsheet opens: UTF-8 (with a byte
// order mark, by which spreadsheets tell UTF-8 from their local code page), a
// header row, every field quoted, lines ended by CR LF. A cell that a
// spreadsheet would run as a formula is made harmless.
namespace csv {

// One field: between double quotes, a quote inside written twice. A value
// that starts with =, +, -, @, a tab or a carriage return gets a single quote
// in front, so that a spreadsheet shows it as text instead of running it; a
// plain decimal number ("-0.132") is left as it is, being no formula.
QString field(const QString &value);

// One line of fields, separated by commas, ended by CR LF.
QString line(const QStringList &fields);

// Why a file was not written.
struct WriteError
{
    QString path;
    QString problem;

    // "Could not write <path>: <problem>".
    QString text() const;
    bool operator==(const WriteError &) const = default;
};

// Writes `rows` (the header row first) to `path` at once: the file holds
// either its earlier content or all of the new one, never a part. None on
// success.
std::optional<WriteError> write(const QString &path, const QList<QStringList> &rows);

// A stored test as the tests export lists it.
struct TestRow
{
    QString student;
    QString section; // the section's name
    QString testDate;
    results::Score score;
    std::optional<qint64> secondsUsed; // none for an untimed test
    QList<results::QuestionMark> marks;
};

// A stored test's row from its record and its marks (results::marks), the
// time used counted as the review counts it (report::secondsUsed) from the
// countdown's `start` (none for an untimed test). The section's name is the
// catalogue's, else the one the record saved, else its code.
TestRow testRow(const QString &student, const TestRecord &record,
    const QList<results::QuestionMark> &marks, std::optional<qint64> start);

// Every test, one row each: Student, Section, Date, Right, Questions,
// Per cent, Seconds used, then one column per question number that any of
// the tests holds, in the numbers' order, with "1" right, "0" wrong, "not
// answered", "not judged", or empty where the test has no such question.
QList<QStringList> testsTable(const QList<TestRow> &tests);

// The statistics of one section as the item export lists them.
struct SectionFigures
{
    QString section; // the section's name
    itemstats::Section figures;
};

// One row per question of each section: Section, Question, Students,
// Answered, Right, Facility %, Discrimination, Flags, Notes, Section alpha,
// Warning.
QList<QStringList> itemTable(const QList<SectionFigures> &sections);

} // namespace csv
