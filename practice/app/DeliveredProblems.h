#pragma once

#include "CatalogueSource.h"
#include "ProblemMaker.h"
#include "ProblemSource.h"
#include "ProgramPlugin.h"

#include <QString>

#include <memory>

// The practice program's problems: made from the problem types of its
// database by the problem types' plugin, loaded and read the first time a
// problem is asked for. A type the database lacks, one whose source cannot be
// read, or a missing plugin still shows the catalogue's own problem (seed 0),
// without an answer to judge.
class DeliveredProblems final : public practice::ProblemSource
{
public:
    // `practiceFile`: the practice database's full path.
    explicit DeliveredProblems(QString practiceFile);
    ~DeliveredProblems() override;

    std::optional<practice::GeneratedProblem> make(
        const QString &probeId, quint32 seed) const override;

    ProgramPlugin<ProblemMaker> &plugin() const { return mPlugin; }

private:
    QString mFile;
    CatalogueSource mListed;
    mutable ProgramPlugin<ProblemMaker> mPlugin { QStringLiteral("problem_types") };
    mutable std::unique_ptr<practice::ProblemSource> mTypes;
    mutable bool mOpened = false;
};
