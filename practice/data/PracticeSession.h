#pragma once

#include "Attempts.h"
#include "Judge.h"
#include "ProblemSource.h"

#include <QDateTime>
#include <QString>

#include <optional>

// One problem at a time in the practice pane: made by the problem source,
// answers judged by the answer judge, the worked solution offered after a
// right answer, after two wrong tries, or when asked for. Each answer
// checked becomes an attempt.
class PracticeSession
{
public:
    PracticeSession(const practice::ProblemSource &source, const Judge &judge);

    // Wrong tries after which the solution is shown.
    static constexpr int triesBeforeSolution = 2;

    // Makes problem `seed` of type `probeId`, shown at `at`; false (and no
    // problem) when the source cannot make it.
    bool start(const QString &probeId, quint32 seed, const QDateTime &at);
    // Another problem of the same type: the next seed this session has not
    // shown. False when the source has no other one.
    bool another(const QDateTime &at);

    const std::optional<practice::GeneratedProblem> &problem() const { return mProblem; }
    // Whether answers to the problem can be judged (it has an answer).
    bool canJudge() const;
    // How `typed` is read, as the judge says it.
    QString readAs(const QString &typed) const;

    struct Checked
    {
        judge::Result result;
        Attempt attempt; // to be stored
        bool showSolution = false; // right, or the second wrong try
    };
    // Judges `typed` at `at`; none without a problem that can be judged, or
    // for an empty answer (nothing is stored for it).
    std::optional<Checked> check(const QString &typed, const QDateTime &at, const QString &student);

    // The worked solution, one step a line.
    QString solution() const;
    // Whether the problem has been answered right.
    bool solved() const { return mSolved; }

private:
    const practice::ProblemSource &mSource;
    const Judge &mJudge;
    std::optional<practice::GeneratedProblem> mProblem;
    QDateTime mSince;
    int mTries = 0;
    int mWrong = 0;
    bool mSolved = false;
};
