/*
 * Holds one generated problem at a time and turns each judged answer into an attempt to be stored.
 * start asks the source for a problem and resets the counters; another tries seed + 1 and keeps
 * the shown problem when the source refuses it; check judges through the judge, counts tries and
 * wrong verdicts, and reports when the solution may be shown. mSince moves to each check's time,
 * so each attempt's seconds run from the previous check or from the start.
 */
#include "PracticeSession.h"

PracticeSession::PracticeSession(const practice::ProblemSource &source, const Judge &judge)
    : mSource(source)
    , mJudge(judge)
{
}

bool PracticeSession::start(const QString &probeId, quint32 seed, const QDateTime &at)
{
    mProblem = mSource.make(probeId, seed);
    mSince = at;
    mTries = 0;
    mWrong = 0;
    mSolved = false;
    return mProblem.has_value();
}

bool PracticeSession::another(const QDateTime &at)
{
    if (!mProblem)
        return false;
    const practice::GeneratedProblem shown = *mProblem;
    // Only seed + 1 is tried; start clears mProblem when the source cannot make it, which is why
    // the shown problem is put back below.
    if (start(shown.probeId, shown.seed + 1, at))
        return true;
    // The one shown stays.
    mProblem = shown;
    return false;
}

bool PracticeSession::canJudge() const
{
    return mProblem && !mProblem->asked.correct.trimmed().isEmpty();
}

QString PracticeSession::readAs(const QString &typed) const
{
    if (!mProblem || !judge::answered(typed))
        return {};
    return mJudge.readAs(mProblem->asked, typed);
}

std::optional<PracticeSession::Checked> PracticeSession::check(
    const QString &typed, const QDateTime &at, const QString &student)
{
    if (!canJudge() || !judge::answered(typed))
        return std::nullopt;
    Checked checked;
    checked.result = mJudge.judge(mProblem->asked, typed);
    ++mTries;
    const bool right = checked.result.verdict == judge::Verdict::Right;
    if (right)
        mSolved = true;
    else if (checked.result.verdict == judge::Verdict::Wrong)
        ++mWrong;
    // With triesBeforeSolution at 2: wrong, then wrong again gives true on the second check. A
    // verdict that is neither Right nor Wrong counts as a try but not toward the solution.
    checked.showSolution = right || mWrong >= triesBeforeSolution;
    checked.attempt = Attempt { student, mProblem->probeId, mProblem->seed, typed,
        checked.result.verdict, mTries, qMax<qint64>(0, mSince.secsTo(at)), at };
    mSince = at;
    return checked;
}

QString PracticeSession::solution() const
{
    return mProblem ? mProblem->steps.join(QLatin1Char('\n')) : QString();
}
