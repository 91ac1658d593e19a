#pragma once

#include "Judge.h"
#include "Results.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// How the questions of one section worked over the students' first attempts:
// per question the facility (per cent right) and the discrimination (how well
// the question tells the stronger students from the weaker ones), and for the
// section Cronbach's alpha. A question's mark is 1 when judged right and 0
// otherwise (wrong, not answered, or not judged); a question the attempt does
// not hold at all is 0 and not answered. Variances are population variances
// (divided by the number of students, not one less) throughout.
namespace itemstats {

// Questions whose facility is under `hardBelow` per cent or over `easyAbove`,
// or whose discrimination is under `weakBelow`, are flagged; fewer than
// `fewStudents` students give a warning that the figures can mislead.
inline constexpr int hardBelow = 30;
inline constexpr int easyAbove = 90;
inline constexpr double weakBelow = 0.1;
inline constexpr qsizetype fewStudents = 10;

// One answer of a test: the verdict on it and the notes the judge attached to
// it (a common mistake's name, a judge's remark), taken as plain text.
struct Answer
{
    QString number;
    judge::Verdict verdict = judge::Verdict::NotAnswered;
    QStringList notes;

    bool operator==(const Answer &) const = default;
};

// A stored test of the section as the statistics read it.
struct Attempt
{
    QString student; // the e-mail address; empty when stored before sign-in was recorded
    QString testDate; // "yyyy-MM-dd HH:mm:ss"
    qint64 id = 0; // the stored test's row key
    QList<Answer> answers;

    bool operator==(const Attempt &) const = default;
};

// The answers of a judged test (Results.h), without notes.
QList<Answer> answers(const QList<results::QuestionMark> &marks);

// Each student's first test out of `tests` (student::takenBefore), in the
// order of the students' keys. A test that belongs to no student is left out:
// nobody can say whose first attempt it was.
QList<Attempt> firstAttempts(const QList<Attempt> &tests);

struct NoteCount
{
    QString note;
    qsizetype count = 0; // the answers that carried the note

    bool operator==(const NoteCount &) const = default;
};

struct Item
{
    QString number;
    qsizetype students = 0; // first attempts counted
    qsizetype answered = 0; // of them, those that answered the question
    qsizetype right = 0; // of them, those judged right
    // Per cent of the students judged right; none without students.
    std::optional<double> facility;
    // The corrected item-total correlation: the Pearson correlation of the
    // question's 0/1 mark with the student's total over the other questions.
    // None where it is not defined: the mark or that total is the same for
    // every student (everyone right or everyone wrong, one student, a section
    // of one question).
    std::optional<double> discrimination;
    // Most frequent first, then in text order; empty notes are not counted.
    QList<NoteCount> notes;
    bool hard = false; // facility under hardBelow
    bool easy = false; // facility over easyAbove
    bool weak = false; // discrimination under weakBelow

    bool flagged() const { return hard || easy || weak; }
    bool operator==(const Item &) const = default;
};

struct Section
{
    qsizetype students = 0;
    QList<Item> items; // in the order the questions first appear in the attempts
    // k/(k−1) × (1 − Σ question variances / variance of the totals); none for
    // fewer than two questions or when every student has the same total.
    std::optional<double> alpha;

    bool operator==(const Section &) const = default;
};

// The statistics over `attempts`, one per student (firstAttempts).
Section statistics(const QList<Attempt> &attempts);

// The plain warning shown above the figures; empty with fewStudents or more.
QString warning(qsizetype students);

// A figure as the tutor reads it, with `decimals` places, or "not defined".
QString shown(const std::optional<double> &figure, int decimals);

// Why a question is flagged, in words ("very hard; weak discrimination");
// empty when it is not.
QString flagText(const Item &item);

} // namespace itemstats
