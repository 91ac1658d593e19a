#pragma once

#include "Database.h"

#include <QList>
#include <QString>
#include <QVariantList>

// What a look-up found, and the error text of its statement when it failed
// (empty when it ran to its end). A statement that fails while its rows are
// read keeps the rows read before.
template<typename T> struct Fetched
{
    T value {};
    QString error;
    bool failed() const { return !error.isEmpty(); }
};

// Every row of a query, each made by `read` from the result at that row,
// and the problem of the statement (Database::problem) when it failed.
template<typename Read>
auto fetchAll(Database &db, const QString &sql, const QVariantList &values, Read read)
    -> Fetched<QList<decltype(read(std::declval<const Database::Result &>()))>>
{
    Fetched<QList<decltype(read(std::declval<const Database::Result &>()))>> found;
    Database::Result result = db.select(sql, values);
    if (!result) {
        found.error = db.problem();
        return found;
    }
    while (result.next())
        found.value << read(result);
    found.error = db.problem();
    return found;
}

// The problem of a list's reading as the student is told it; empty when it
// ran to its end. A reading that failed part way says, after SQLite's message
// (the problem's first line), that the list is incomplete and how much of it
// is shown: "database disk image is malformed (the list is incomplete: 28
// tests shown)".
template<typename T>
QString listProblem(const Fetched<QList<T>> &found, const QString &one, const QString &many)
{
    if (!found.failed() || found.value.isEmpty())
        return found.error;
    const qsizetype shown = found.value.size();
    const QString incomplete = QStringLiteral(" (the list is incomplete: %1 %2 shown)")
                                   .arg(shown)
                                   .arg(shown == 1 ? one : many);
    QString problem = found.error;
    const qsizetype firstLineEnd = problem.indexOf(QLatin1Char('\n'));
    return problem.insert(firstLineEnd < 0 ? problem.size() : firstLineEnd, incomplete);
}
