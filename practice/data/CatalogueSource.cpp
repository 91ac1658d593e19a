/*
 * Reads a problem's text and the list of problem types straight from the practice database. Each
 * call uses a read-only Database made for that call alone.
 */
#include "CatalogueSource.h"

#include "Database.h"
#include "Text.h"

CatalogueSource::CatalogueSource(QString practiceFile)
    : mFile(std::move(practiceFile))
{
}

std::optional<practice::GeneratedProblem> CatalogueSource::make(
    const QString &probeId, quint32 seed) const
{
    // Only seed 0 exists here, so any other seed makes no problem.
    if (seed != 0)
        return std::nullopt;
    Database db(mFile, Database::Access::ReadOnly);
    if (!db.connect())
        return std::nullopt;
    Database::Result row = db.select(
        QStringLiteral("SELECT Question FROM Probes WHERE ProbeID = ? ORDER BY ID LIMIT 1"),
        { probeId });
    // Takes the type's first Probes row by ID; an unknown type makes no problem.
    if (!row.next())
        return std::nullopt;
    practice::GeneratedProblem problem;
    problem.probeId = probeId;
    // As the list shows it: a tampered row with a huge text cannot freeze the pane.
    problem.text = text::shown(row.text(QStringLiteral("Question")));
    // The asked text is the problem text; its answer, form and mistakes stay empty.
    problem.asked.text = problem.text;
    return problem;
}

Fetched<QStringList> listedTypes(const QString &practiceFile)
{
    Database db(practiceFile, Database::Access::ReadOnly);
    if (!db.connect())
        return { {}, db.problem() };
    const auto found = fetchAll(db, QStringLiteral("SELECT ProbeID FROM Probes ORDER BY ID"), {},
        [](const Database::Result &row) { return row.text(QStringLiteral("ProbeID")); });
    // Rows read before a failure are kept beside its error, converted from the fetched list into a
    // QStringList.
    return { QStringList(found.value.begin(), found.value.end()), found.error };
}
