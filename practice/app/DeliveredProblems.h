#pragma once

#include "CatalogueSource.h"
#include "ProblemSource.h"
#include "ProblemTypes.h"

#include <QString>

#include <memory>

// The practice program's problems: made from the problem types of its
// database, read the first time a problem is asked for. A type the database
// lacks, or one whose source cannot be read, still shows the catalogue's own
// problem (seed 0), without an answer to judge.
class DeliveredProblems final : public practice::ProblemSource
{
public:
    // `practiceFile`: the practice database's full path.
    explicit DeliveredProblems(QString practiceFile);
    ~DeliveredProblems() override;

    std::optional<practice::GeneratedProblem> make(
        const QString &probeId, quint32 seed) const override;

private:
    QString mFile;
    CatalogueSource mListed;
    mutable std::unique_ptr<ProblemTypes> mTypes;
};
