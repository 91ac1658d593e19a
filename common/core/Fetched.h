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

// Every row of a query, each made by `read` from the result at that row.
template<typename Read>
auto fetchAll(Database &db, const QString &sql, const QVariantList &values, Read read)
    -> Fetched<QList<decltype(read(std::declval<const Database::Result &>()))>>
{
    Fetched<QList<decltype(read(std::declval<const Database::Result &>()))>> found;
    Database::Result result = db.select(sql, values);
    if (!result) {
        found.error = db.errorMessage();
        return found;
    }
    while (result.next())
        found.value << read(result);
    found.error = db.errorMessage();
    return found;
}
