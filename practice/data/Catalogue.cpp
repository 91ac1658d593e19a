/*
 * Runs the catalogue's queries on a connection it holds by reference, opening and closing that
 * connection on request. Each query maps its rows to Problem through read.
 */
#include "Catalogue.h"

#include "SharedConnection.h"
#include "Text.h"

Catalogue::Catalogue(SharedConnection &connection)
    : mConnection(connection)
{
}

QString Catalogue::open()
{
    return mConnection.open().problem();
}

QString Catalogue::fileName()
{
    return mConnection.db().fileName();
}

void Catalogue::close()
{
    mConnection.close();
}

// Only the Probes rows whose SubjectID equals `subject`.
Fetched<QList<Problem>> Catalogue::problems(const QString &subject)
{
    return read(QStringLiteral("SELECT * FROM Probes where SubjectID = ? "), { subject });
}

Fetched<QList<Problem>> Catalogue::allProblems()
{
    return read(QStringLiteral("SELECT * FROM Probes"), {});
}

// Rows read before a failure come back together with its problem.
Fetched<QList<Problem>> Catalogue::read(const QString &sql, const QVariantList &values)
{
    // As the list shows them: a tampered row with a huge text cannot freeze it.
    return fetchAll(mConnection.db(), sql, values, [](const auto &result) {
        // Fields in Problem's order: ID, Question, the difficulty column and ProbeID, each passed
        // through text::shown.
        return Problem { text::shown(result.text(QStringLiteral("ID"))),
            text::shown(result.text(QStringLiteral("Question"))),
            text::shown(result.text(QStringLiteral("Dificulty"))),
            text::shown(result.text(QStringLiteral("ProbeID"))) };
    });
}
