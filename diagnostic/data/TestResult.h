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

    // "9 of 14 right · 3 flagged · 18 min 20 s used of 25 min", marked when
    // the score was worked out without the answer judge.
    QString statement;
    QList<Line> lines;
    QList<results::SuggestionGroup> practice;
    results::Score score;
};

namespace results {

// The result of a stored test `record` of `section`, its countdown started at
// `start` (none: untimed).
TestResult testResult(const Judge &judge, const TestRecord &record, const SectionQuestions &section,
    std::optional<qint64> start);

// The result line as it is shown: the statement, with a provisional score
// saying that the answer judge is missing.
QString shownStatement(const QString &statement, const Score &score);

} // namespace results
