/*
 * Opens the practice file read-only and serves its problem types, or null if connecting fails.
 */
#include "ProblemTypesPlugin.h"

#include "Database.h"
#include "ProblemTypes.h"

std::unique_ptr<practice::ProblemSource> ProblemTypesPlugin::open(const QString &practiceFile) const
{
    Database db(practiceFile, Database::Access::ReadOnly);
    if (!db.connect())
        return nullptr;
    return std::make_unique<ProblemTypes>(db);
}
