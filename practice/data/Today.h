#pragma once

#include "Attempts.h"
#include "Scheduler.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// A practice problem the latest diagnosis of a section suggests: a question
// of that test not judged right.
struct WeakProblem
{
    QString probeId;
    QDate testDay;

    bool operator==(const WeakProblem &) const = default;
};

// One row of the Today list: a problem type to practise and why.
struct TodayRow
{
    enum class Kind { Missed, Due, Mixed };
    QString probeId;
    Kind kind = Kind::Mixed;
    QString why; // "missed in Fractions, 12 March", "due again: last right 4 days ago"

    bool operator==(const TodayRow &) const = default;
};

// What to practise today, from three sources, each row saying why:
// - missed: the problems the latest diagnosis of each section suggests,
//   unless one of that type has been answered right on the first try since;
// - due: the types the scheduler (SM-2, Scheduler.h) finds due;
// - mixed: a type of a subject neither of those brings, the one practised
//   longest ago (or, for a student who has practised nothing and has no
//   diagnosis, the first types of the catalogue), so that practice never
//   stays on one subject.
// A type comes once, for its first reason. The rows are interleaved: no two
// of the same subject follow each other while another subject can come
// between them.
namespace today {

inline constexpr int missedRows = 4;
inline constexpr int dueRows = 4;
inline constexpr int mixedRows = 2;

// `catalogue`: every problem type the catalogue lists, in its order.
QList<TodayRow> rows(const QList<WeakProblem> &weak, const QList<Attempt> &attempts,
    const QStringList &catalogue, const QDate &today);

// A subject's name without its code: "Fractions" for "12. Fractions".
QString subjectName(const QString &probeId);

// "today", "yesterday", "4 days ago".
QString daysAgo(const QDate &day, const QDate &today);

} // namespace today
