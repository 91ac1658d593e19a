#pragma once

#include "ProblemSource.h"
#include "ProblemType.h"

#include <QHash>
#include <QStringList>

#include <memory>

class Database;

// The problem types of the practice database (table ProblemTypes). Each type
// is read the first time a problem of it is made, so that opening the
// practice program does not read two hundred types. A type whose source
// cannot be read makes nothing; its refusal names the type, its file and its
// line.
class ProblemTypes final : public practice::ProblemSource
{
public:
    // The sources of every type, over an open connection to the practice
    // database; a failed read leaves no types and its problem as a refusal.
    explicit ProblemTypes(Database &practiceDb);
    // Types from sources given directly.
    struct Source
    {
        QString probeId;
        QString source;
        QString origin; // the file and the type's first line: "types/12-fractions.txt:14"
    };
    explicit ProblemTypes(const QList<Source> &sources);

    std::optional<practice::GeneratedProblem> make(
        const QString &probeId, quint32 seed) const override;

    // Every type the database holds, read or not.
    QStringList probeIds() const;
    // The type read; nothing for a type refused or unknown.
    const practice::types::ProblemType *type(const QString &probeId) const;
    // Why types cannot be read, one line each ("file:line: ID: reason"),
    // reading every type not read yet; empty when every type can be read.
    QStringList refusals() const;

private:
    QHash<QString, Source> mSources;
    QStringList mProblems; // of the database itself
    mutable QHash<QString, std::shared_ptr<const practice::types::ProblemType>> mTypes;
    mutable QHash<QString, QString> mRefusals;
};
