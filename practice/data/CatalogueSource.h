#pragma once

#include "Fetched.h"
#include "ProblemSource.h"

#include <QString>
#include <QStringList>

// The problems the practice database itself holds, while no problem type
// makes others: problem 0 of each listed type, its text as the catalogue has
// it, without an answer (so nothing typed can be judged) or a worked
// solution. The file is only read, on a connection of its own.
class CatalogueSource final : public practice::ProblemSource
{
public:
    // `practiceFile`: the practice database's full path.
    explicit CatalogueSource(QString practiceFile);

    std::optional<practice::GeneratedProblem> make(
        const QString &probeId, quint32 seed) const override;

private:
    QString mFile;
};

// Every problem type the practice database `practiceFile` lists, in its
// order, and the problem of reading it (naming the file).
Fetched<QStringList> listedTypes(const QString &practiceFile);
