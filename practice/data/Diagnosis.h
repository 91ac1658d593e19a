#pragma once

#include "Today.h"

#include <QList>
#include <QString>

class Judge;

// What the practice program learns from the diagnostic program's database:
// who signed in there, and the practice problems its latest test of each
// section suggests. The database is only read.
namespace diagnosis {

// The diagnostic database as the diagnostic program finds it: beside the
// programs in a portable folder (when it may be written there), else the
// student's own copy in `studentFolder`, the diagnostic program's data folder.
QString databaseFile(const QString &programFolder, const QString &studentFolder);

struct Found
{
    QString email; // signed in with the diagnostic program; empty when none
    // The problems of the questions not judged right in the latest test of
    // each section, the sections' latest tests newest first.
    QList<WeakProblem> weak;
    QString problem; // why the database could not be read, naming it; empty when it could
};

// The e-mail signed in with, alone: nothing is judged.
QString signedIn(const QString &file);

// Reads `file`, judging the latest test of each section with `judge`.
Found read(const QString &file, const Judge &judge);

} // namespace diagnosis
