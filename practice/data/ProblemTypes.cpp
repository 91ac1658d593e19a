/*
 * Holds each type's source under its probe ID and reads a type only when it is first asked for,
 * through practice::types::read. The result is kept either as the read type or as a refusal line,
 * so each source is read at most once, and const lookups can fill both caches. make and refusals
 * both go through type. The constructors only gather sources; a failing database goes to
 * mProblems.
 */
#include "ProblemTypes.h"

#include "Database.h"

ProblemTypes::ProblemTypes(Database &practiceDb)
{
    auto result = practiceDb.select(
        QStringLiteral("SELECT ProbeID, Source, Origin FROM ProblemTypes ORDER BY ProbeID"));
    // A failed select leaves no sources, so probeIds is empty and refusals holds only the
    // database's problem.
    if (!result) {
        mProblems << practiceDb.problem();
        return;
    }
    while (result.next()) {
        const QString id = result.text(QStringLiteral("ProbeID"));
        mSources.insert(id,
            { id, result.text(QStringLiteral("Source")), result.text(QStringLiteral("Origin")) });
    }
    // Rows read before the error stay usable.
    if (practiceDb.error())
        mProblems << practiceDb.problem();
}

ProblemTypes::ProblemTypes(const QList<Source> &sources)
{
    // A repeated probeId keeps the later source.
    for (const Source &source : sources)
        mSources.insert(source.probeId, source);
}

std::optional<practice::GeneratedProblem> ProblemTypes::make(
    const QString &probeId, quint32 seed) const
{
    const auto *t = type(probeId);
    if (!t)
        return std::nullopt;
    auto made = t->make(seed);
    if (!made)
        return std::nullopt;
    return made->problem;
}

QStringList ProblemTypes::probeIds() const
{
    QStringList ids = mSources.keys();
    ids.sort();
    return ids;
}

const practice::types::ProblemType *ProblemTypes::type(const QString &probeId) const
{
    if (const auto found = mTypes.constFind(probeId); found != mTypes.constEnd())
        return found->get();
    const auto source = mSources.constFind(probeId);
    // A type refused once is not read again; its line stays in mRefusals.
    if (source == mSources.constEnd() || mRefusals.contains(probeId))
        return nullptr;
    // The origin names the file and the type's first line: "file:14".
    const qsizetype colon = source->origin.lastIndexOf(u':');
    // "types/12-fractions.txt:14" gives file "types/12-fractions.txt" and first 14; with no colon
    // the whole origin is the file and first is 1.
    const QString file = colon < 0 ? source->origin : source->origin.left(colon);
    const int first = colon < 0 ? 1 : source->origin.mid(colon + 1).toInt();
    // A line number that is zero, negative or not a number after the colon counts from 1.
    auto read = practice::types::read(probeId, source->source, first > 0 ? first : 1);
    if (const auto *refusal = std::get_if<practice::types::Refusal>(&read)) {
        mRefusals.insert(probeId,
            QStringLiteral("%1:%2: %3").arg(file).arg(refusal->line).arg(refusal->message));
        return nullptr;
    }
    // The raw pointer returned stays valid when the hash grows, since the shared_ptr owns the type
    // and only the pointer moves.
    return mTypes
        .insert(probeId, std::get<std::shared_ptr<const practice::types::ProblemType>>(read))
        ->get();
}

QStringList ProblemTypes::refusals() const
{
    QStringList all = mProblems;
    // Each type call reads a type not read yet, so the refusals follow the database's problems in
    // probe order.
    for (const QString &id : probeIds())
        if (!type(id))
            all << mRefusals.value(id);
    return all;
}
