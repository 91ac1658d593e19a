#pragma once

#include "Attempts.h"

#include <QDate>
#include <QList>
#include <QString>

// When a problem type is due again, by SM-2 (P. A. Wozniak, 1990: the
// SuperMemo 2 algorithm as published), with its own constants: easiness
// factor 2.5 at the start and never below 1.3, intervals of 1 and 6 days for
// the first two good reviews, then the last interval times the easiness.
//
// A review is one problem of the type: the first answer checked on it, and
// the answers checked after it on the same problem. Its quality (0 to 5):
// right on the first try 5, right on a later try 3 (the lowest good one),
// never right 1.
namespace sm2 {

struct Card
{
    int repetitions = 0; // good reviews in a row
    double easiness = 2.5;
    int intervalDays = 0;
};

// The card after a review of `quality` (0 to 5).
Card review(Card card, int quality);

} // namespace sm2

// A problem type the student has practised, as the scheduler sees it.
struct Scheduled
{
    QString probeId;
    sm2::Card card;
    QDate lastReview; // the day of its last problem
    bool lastRight = false; // whether that problem was right at any try
    QDate due; // last review + interval
};

// Every type practised, in the order first practised. NotJudged and empty
// answers leave a review as it was.
QList<Scheduled> schedule(const QList<Attempt> &attempts);

// The types due on `today` (due that day or before), the longest overdue first.
QList<Scheduled> dueOn(const QList<Scheduled> &scheduled, const QDate &today);
