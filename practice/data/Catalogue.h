#pragma once

#include "Fetched.h"

#include <QList>
#include <QString>

class SharedConnection;

// A practice problem of the catalogue, as the list shows it.
struct Problem
{
    QString id;
    QString question;
    QString difficulty; // Dificulty
    QString probeId;
};

// Every statement of the practice program, over its shared read-only
// connection to the practice database. Failures come back as the student is
// told them (Database::problem), texts as a window shows them (text::shown).
class Catalogue
{
public:
    explicit Catalogue(SharedConnection &connection);

    // Opens the shared connection anew: the open's problem, empty when it connected.
    QString open();
    QString fileName();
    void close();

    // The problems of one subject, and of every subject. A statement that
    // fails while the rows are read keeps the rows read before, and its problem.
    Fetched<QList<Problem>> problems(const QString &subject);
    Fetched<QList<Problem>> allProblems();

private:
    Fetched<QList<Problem>> read(const QString &sql, const QVariantList &values);

    SharedConnection &mConnection;
};
