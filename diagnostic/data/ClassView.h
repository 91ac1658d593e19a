#pragma once

#include "ClassGrid.h"
#include "Fetched.h"
#include "ItemStatistics.h"

#include <QList>
#include <QString>
#include <QStringList>

class Judge;
struct Stores;

// The tutor's view of the class from the stores: each figure worked out by
// the plain logic (ClassGrid, ItemStatistics, CsvExport) over what the stores
// read, every test judged by `judge`.
namespace classview {

// The student × section grid: every stored test with its kept score; a test
// without one is judged now and its score kept (scoresOf).
Fetched<classgrid::Grid> grid(Stores &stores, const Judge &judge);

// The figures of the section with that code over each student's first test
// of it.
Fetched<itemstats::Section> section(Stores &stores, const Judge &judge, const QString &code);

// The two exports: every stored test with its marks (csv::testsTable), and the
// figures of every section of the catalogue (csv::itemTable).
Fetched<QList<QStringList>> testsTable(Stores &stores, const Judge &judge);
Fetched<QList<QStringList>> itemTable(Stores &stores, const Judge &judge);

} // namespace classview
