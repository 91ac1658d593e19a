#pragma once

#include "Countdown.h"
#include "RecordLists.h"
#include "Report.h"
#include "TestRecord.h"

#include <QStringList>

// Stored tests as the test window records them, for arranging a database
// full of them. Needs the diagnostic program's data classes.
namespace storedtests {

// The columns of Students the test window fills, in the order of its insert.
inline const QStringList columns = { QStringLiteral("Fname"), QStringLiteral("Lname"),
    QStringLiteral("TimeAllowed"), QStringLiteral("PRQuestion"), QStringLiteral("PRChoice"),
    QStringLiteral("PRTime"), QStringLiteral("PRAnswer"), QStringLiteral("section"),
    QStringLiteral("diagnostic"), QStringLiteral("flagged"), QStringLiteral("testdate") };

// The values of one stored test, in the order of `columns`: `answers` answers
// (some holding the lists' terminator "T" and "%"), readings falling from
// 30:00, every fifth question flagged. `k` makes each test different.
inline QStringList values(int k, int answers = 70)
{
    QString questions, choices, times, typed, flags;
    for (int i = 1; i <= answers; ++i) {
        const QString number = QStringLiteral("Q%1").arg(i % 100, 2, 10, QLatin1Char('0'));
        questions += number;
        choices += recordlists::entry(QStringLiteral("%1/%2").arg(i).arg(k + 2));
        times += recordlists::entry(countdown::reading(1800 - 20 * i - k % 20));
        typed += recordlists::entry(QStringLiteral("T%1 = %2%").arg(k).arg(i));
        if (i % 5 == 0)
            flags += number;
    }
    return { QStringLiteral("F"), QStringLiteral("exited early"), QStringLiteral("not relevant"),
        questions, choices, times, typed, QStringLiteral("Fractions"),
        QStringLiteral("student%1@example.org").arg(k), flags,
        QStringLiteral("2026-03-%1 09:26:53").arg(10 + k % 18) };
}

// The same stored test as the test window hands it to the store.
inline TestRecord record(const QStringList &values)
{
    TestRecord r;
    r.code = values.at(0);
    r.ending = values.at(1);
    r.timeAllowed = values.at(2);
    r.questions = values.at(3);
    r.choices = values.at(4);
    r.times = values.at(5);
    r.answers = values.at(6);
    r.section = values.at(7);
    r.diagnostic = values.at(8);
    r.flags = values.at(9);
    r.testDate = values.at(10);
    return r;
}

// The review's record of a stored test, as the list hands it over.
inline report::Record reviewRecord(const QStringList &values)
{
    return { values.at(0), values.at(1), values.at(7), values.at(3), values.at(4), values.at(6),
        values.at(5), values.at(9) };
}

} // namespace storedtests
