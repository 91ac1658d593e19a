/*
 * Makes problems from the database's types through a plugin opened at the first request, falling
 * back to the catalogue's listing.
 */
#include "DeliveredProblems.h"

#include <utility>

DeliveredProblems::DeliveredProblems(QString practiceFile)
    : mFile(std::move(practiceFile))
    , mListed(mFile)
{
}

DeliveredProblems::~DeliveredProblems() = default;

std::optional<practice::GeneratedProblem> DeliveredProblems::make(
    const QString &probeId, quint32 seed) const
{
    // Tried once only: a missing plugin leaves mTypes null for good.
    if (!std::exchange(mOpened, true)) {
        if (const ProblemMaker *maker = mPlugin.use())
            mTypes = maker->open(mFile);
    }
    if (mTypes) {
        if (auto made = mTypes->make(probeId, seed))
            return made;
    }
    return mListed.make(probeId, seed);
}
