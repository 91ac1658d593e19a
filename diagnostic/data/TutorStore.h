#pragma once

#include "Fetched.h"
#include "Results.h"
#include "TestRecord.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class ScoreStore;
class StoreConnection;

// What the tutor reads and changes of the stored tests of every student:
// the class at a glance, a section's tests, clearing a student, and giving
// the tests stored before sign-in was recorded to a student. Students are
// told apart by StudentKey (student::key), bound as a value.
class TutorStore
{
public:
    TutorStore(StoreConnection &connection, ScoreStore &scores);

    // A stored test as the class view reads it: its ID, section code, date
    // and student (the record's lists stay empty), with its kept score when
    // it has one under the current marking rules.
    struct Listed
    {
        TestRecord record;
        std::optional<results::Score> kept;
    };
    // Every stored test with its kept score, in one query.
    Fetched<QList<Listed>> everyTest();
    // The students' tests of one section (its code, letter case ignored):
    // ID, student and date only; tests that belong to no one are left out.
    Fetched<QList<TestRecord>> sectionTests(const QString &code);
    // Every stored test whole, lists included, for the export.
    Fetched<QList<TestRecord>> everyRecord();

    // How many tests the student with that address has stored.
    Fetched<qsizetype> countOf(const QString &email);
    // Deletes the student's tests and their kept scores in one transaction;
    // the problem, empty when they went.
    QString clear(const QString &email);
    // How many tests belong to no one.
    Fetched<qsizetype> unownedCount();
    // Gives every test that belongs to no one to the student with that
    // address (as the student's latest test spells it), all at once; the problem, empty when they
    // were given.
    QString give(const QString &email);

    // Called once a clearing has been put in the outbox for the centre's
    // server.
    std::function<void()> onOutbox;

private:
    StoreConnection &mConnection;
    ScoreStore &mScores;
};
