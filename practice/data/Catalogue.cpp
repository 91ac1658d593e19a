#include "Catalogue.h"

#include "SharedConnection.h"

Catalogue::Catalogue(SharedConnection &connection)
    : mConnection(connection)
{
}

QString Catalogue::open()
{
    return mConnection.open().errorMessage();
}

QString Catalogue::fileName()
{
    return mConnection.db().fileName();
}

void Catalogue::close()
{
    mConnection.close();
}

Fetched<QList<Problem>> Catalogue::problems(const QString &subject)
{
    return read(QStringLiteral("SELECT * FROM Probes where SubjectID = ? "), { subject });
}

Fetched<QList<Problem>> Catalogue::allProblems()
{
    return read(QStringLiteral("SELECT * FROM Probes"), {});
}

Fetched<QList<Problem>> Catalogue::read(const QString &sql, const QVariantList &values)
{
    return fetchAll(mConnection.db(), sql, values, [](const auto &result) {
        return Problem { result.text(QStringLiteral("ID")), result.text(QStringLiteral("Question")),
            result.text(QStringLiteral("Dificulty")), result.text(QStringLiteral("ProbeID")) };
    });
}
