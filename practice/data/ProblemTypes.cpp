#include "ProblemTypes.h"

#include "Database.h"

ProblemTypes::ProblemTypes(Database &practiceDb)
{
    auto result = practiceDb.select(
        QStringLiteral("SELECT ProbeID, Source, Origin FROM ProblemTypes ORDER BY ProbeID"));
    if (!result) {
        mRefusals << practiceDb.problem();
        return;
    }
    while (result.next())
        add({ result.text(QStringLiteral("ProbeID")), result.text(QStringLiteral("Source")),
            result.text(QStringLiteral("Origin")) });
    if (practiceDb.error())
        mRefusals << practiceDb.problem();
}

ProblemTypes::ProblemTypes(const QList<Source> &sources)
{
    for (const Source &source : sources)
        add(source);
}

void ProblemTypes::add(const Source &source)
{
    // The origin names the file and the type's first line: "file:14".
    const qsizetype colon = source.origin.lastIndexOf(u':');
    const QString file = colon < 0 ? source.origin : source.origin.left(colon);
    const int first = colon < 0 ? 1 : source.origin.mid(colon + 1).toInt();
    auto read = practice::types::read(source.probeId, source.source, first > 0 ? first : 1);
    if (const auto *refusal = std::get_if<practice::types::Refusal>(&read)) {
        mRefusals << QStringLiteral("%1:%2: %3").arg(file).arg(refusal->line).arg(refusal->message);
        return;
    }
    mTypes.insert(
        source.probeId, std::get<std::shared_ptr<const practice::types::ProblemType>>(read));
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
    QStringList ids = mTypes.keys();
    ids.sort();
    return ids;
}

const practice::types::ProblemType *ProblemTypes::type(const QString &probeId) const
{
    const auto found = mTypes.constFind(probeId);
    return found == mTypes.constEnd() ? nullptr : found->get();
}
