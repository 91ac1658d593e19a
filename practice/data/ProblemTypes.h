#pragma once

#include "ProblemSource.h"
#include "ProblemType.h"

#include <QHash>
#include <QStringList>

#include <memory>

class Database;

// The problem types of the practice database (table ProblemTypes), read once.
// A type whose source cannot be read is left out and its refusal kept, naming
// the type, its file and its line.
class ProblemTypes final : public practice::ProblemSource
{
public:
    // Reads every type over an open connection to the practice database.
    explicit ProblemTypes(Database &practiceDb);
    // Reads types from sources given directly: probeId, source, origin
    // ("types/12-fractions.txt:14", the file and the first line).
    struct Source
    {
        QString probeId, source, origin;
    };
    explicit ProblemTypes(const QList<Source> &sources);

    std::optional<practice::GeneratedProblem> make(
        const QString &probeId, quint32 seed) const override;

    QStringList probeIds() const;
    const practice::types::ProblemType *type(const QString &probeId) const;
    // Why types were left out, one line each; empty when every type was read.
    QStringList refusals() const { return mRefusals; }

private:
    void add(const Source &source);

    QHash<QString, std::shared_ptr<const practice::types::ProblemType>> mTypes;
    QStringList mRefusals;
};
