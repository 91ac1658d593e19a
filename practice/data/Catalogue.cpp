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
    Fetched<QList<Problem>> found;
    Database &db = mConnection.db();
    Database::Result result = db.select(sql, values);
    if (!result) {
        found.error = db.errorMessage();
        return found;
    }
    while (result.next()) {
        found.value << Problem { result.text(QStringLiteral("ID")),
            result.text(QStringLiteral("Question")), result.text(QStringLiteral("Dificulty")),
            result.text(QStringLiteral("ProbeID")) };
    }
    found.error = db.errorMessage();
    return found;
}
