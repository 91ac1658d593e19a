#pragma once

#include <QString>

// One stored test: a Students row. The five lists are kept in their stored
// text form (see RecordLists.h).
struct TestRecord
{
    QString code {}; // section code (Fname)
    QString ending {}; // how the test ended (Lname)
    QString section {}; // section name
    QString questions {}; // PRQuestion
    QString choices {}; // PRChoice: the student's answers
    QString answers {}; // PRAnswer: the correct answers
    QString times {}; // PRTime: the countdown readings at each save
    QString flags {}; // flagged
    QString timeAllowed {}; // TimeAllowed: seconds, or "not relevant"
    QString diagnostic {};
    QString testDate {}; // testdate, "yyyy-MM-dd HH:mm:ss"
    qint64 id = 0; // ID, given by the database
    // StudentEmail: the signed-in student's address as typed, trimmed; empty
    // for a test stored before sign-in was recorded.
    QString student {};

    bool operator==(const TestRecord &) const = default;
};
