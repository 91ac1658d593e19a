#pragma once

#include "Results.h"

#include <QString>

#include <optional>

// The review's statement of the result, as the student reads it above the
// report: "9 of 14 right · 3 flagged · 18 min 20 s used of 25 min". An
// untimed test (no start) has no time part; a score worked out without the
// answer judge says so at its end.
QString resultStatement(const results::Score &score, qsizetype flagged,
    std::optional<qint64> secondsUsed, std::optional<qint64> start);
