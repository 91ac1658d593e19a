#pragma once

#include "Countdown.h"
#include "QuestionRow.h"
#include "TestRecord.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// The state of one timed test, apart from its window: the question shown and
// its neighbours in the chain, the lists of saved answers and flags in their
// stored form, the countdown, and the record that will be stored.
class TestSession
{
public:
    // A test of the section with that code, as the home window hands it over.
    explicit TestSession(QString sectionCode = {});

    // The section under test: its code, and its title as the window shows it
    // (empty for a code the catalogue does not know).
    const QString &sectionCode() const { return mSectionCode; }
    QString sectionTitle() const;

    // "Start Section": the test has begun and the lists start empty.
    void start();
    bool started() const { return Tstart == startedMark; }

    // The question loaded; `moves` takes the chain's neighbours as the next
    // steps (a flagged question chosen from the popup leaves them).
    void showQuestion(const QuestionRow &question, bool moves);
    const QuestionRow &question() const { return mQuestion; }
    qint64 questionId() const { return mPK; }
    bool atLastQuestion() const;
    bool atFirstQuestion() const;

    // Appends a saved answer of the question shown to the four lists, with the
    // countdown reading at the save.
    void saveAnswer(const QString &answer);
    // The answer last saved for a question in this test; empty when none was.
    QString lastSavedAnswer(const QString &questionNumber) const;
    // Flags the question shown.
    void flag();
    // The question numbers of the flag list as the popup offers them: every
    // field after a "Q", without it.
    QStringList flaggedChoices() const;

    // Where the student is: the section's questions in the order the test
    // walks them (from the question after START along each next question),
    // given once the test starts.
    void setWalk(const QList<QuestionRow> &sectionQuestions);
    // "Question 7 of 15 · 9 answered · 2 flagged": the question shown by its
    // place on the walk (its number where the walk lacks it), the questions
    // whose last saved answer is an answer, the different questions flagged.
    QString progress() const;
    qsizetype answeredQuestions() const;
    qsizetype flaggedQuestions() const;
    // Whether the question shown is flagged; whether the field's `typed` text
    // is the answer last saved for it.
    bool questionFlagged() const;
    bool isSaved(const QString &typed) const;
    // What EXIT and SAVE's question adds: "The test will be saved. 5
    // questions are not answered."
    QString exitNote() const;

    // One tick of the countdown against the allowance.
    countdown::Tick tick(qint64 allowance);

    // The record to store, for the test as it ends now (ending(), timeAllowed()):
    // the section under test, the section name of the question shown, no
    // diagnostic text.
    TestRecord record(const QDateTime &now) const;
    // The same with the code, section name and diagnostic text given.
    TestRecord record(const QString &code, const QString &sectionName, const QString &diagnostic,
        const QDateTime &now) const;

    // How the test ends. The time running out is final: a save that fails
    // after it keeps the test's ending, and every later try stores the test
    // as one that used its full time.
    void timeRanOut(qint64 allowance) { mTimeOverAllowance = allowance; }
    bool timeOver() const { return mTimeOverAllowance.has_value(); }
    // The ending's Lname and TimeAllowed: "Used full Time" and the allowance
    // once the time is over, otherwise "exited early" and "not relevant".
    QString ending() const;
    QString timeAllowed() const;

    // Whether a save of the ending has failed, so the test is not stored yet
    // and everything the student entered is still only here.
    bool saveFailed() const { return mSaveFailed; }
    void setSaveFailed() { mSaveFailed = true; }

    // The stored-form state, under the names the window shows it by.
    qint64 mPK = 0;
    qint64 countdowntime = 0;
    QString qarray;
    QString carray;
    QString tarray;
    QString tx;
    QString aarray;
    QString Tstart;
    QString farray;
    QString NextQuest;
    QString PrevQuest;

private:
    static inline const QString startedMark = QStringLiteral("start");
    QString mSectionCode;
    QuestionRow mQuestion;
    // The last answer saved per question number, as typed.
    QHash<QString, QString> mSavedAnswers;
    // The question numbers in walking order.
    QStringList mWalk;
    std::optional<qint64> mTimeOverAllowance;
    bool mSaveFailed = false;
};
