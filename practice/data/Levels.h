#pragma once

#include "Attempts.h"

#include <QList>
#include <QString>

// How far a student has come in a subject, from their attempts.
//
// Only the first answer checked on each problem counts, and only when it was
// judged right or wrong: a second try after seeing the verdict, an answer the
// judge could not judge, or an empty one says nothing about what the student
// could do alone.
//
//   none        no problem of the subject practised
//   attempted   practised, not yet familiar
//   familiar    at least 70 % of at least 5 first tries right
//   proficient  the last 3 first tries right, on at least 2 types
namespace levels {

enum class Level { None, Attempted, Familiar, Proficient };

inline constexpr int familiarFrom = 5; // first tries before a share counts
inline constexpr int familiarPercent = 70;
inline constexpr int proficientRun = 3; // right in a row on the first try
inline constexpr int proficientTypes = 2; // different types in that run

// "none", "attempted", "familiar", "proficient".
QString name(Level level);

struct SubjectLevel
{
    QString subject; // "12. Fractions"
    Level level = Level::None;
    QString reason; // why, as the student reads it
};

// The level of `subject` from the attempts (any order of subjects, oldest
// first); attempts of other subjects are left out.
SubjectLevel of(const QString &subject, const QList<Attempt> &attempts);

// The level of every subject of the catalogue, in the catalogue's order.
QList<SubjectLevel> all(const QList<Attempt> &attempts);

} // namespace levels
