#pragma once

#include "Results.h"
#include "TestRecord.h"

#include <QList>
#include <QString>

#include <optional>

class Judge;

// What the student reads the moment a test is stored: the result line, every
// question of the section with the last answer saved for it, its mark and the
// judge's note, and the practice problems to do next.
struct TestResult
{
    struct Line
    {
        QString number;
        QString answer; // as typed; empty when never saved
        judge::Verdict verdict = judge::Verdict::NotAnswered;
        QString note;

        bool operator==(const Line &) const = default;
    };

    // What the result line says: the score, the questions flagged, and the
    // time used of the allowance (none for an untimed test, whose countdown
    // `start` is none too).
    qsizetype flagged = 0;
    std::optional<qint64> secondsUsed;
    std::optional<qint64> start;
    QList<Line> lines;
    QList<results::SuggestionGroup> practice;
    results::Score score;
};

namespace results {

// The result of a stored test `record` of `section`, its countdown started at
// `start` (none: untimed).
TestResult testResult(const Judge &judge, const TestRecord &record, const SectionQuestions &section,
    std::optional<qint64> start);

} // namespace results
