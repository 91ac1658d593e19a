#include "DeliveredProblems.h"

#include "Database.h"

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
    if (!mTypes) {
        // The sources are read once, on a connection of their own; a file
        // that cannot be read leaves no types, and the catalogue's problems.
        Database db(mFile, Database::Access::ReadOnly);
        mTypes = db.connect() ? std::make_unique<ProblemTypes>(db)
                              : std::make_unique<ProblemTypes>(QList<ProblemTypes::Source> {});
    }
    if (auto made = mTypes->make(probeId, seed))
        return made;
    return mListed.make(probeId, seed);
}
