/*
 * Finds and reads the diagnostic program's database: which file to use, the e-mail signed in
 * there, and the practice problems suggested by the latest test of each section. Each read opens
 * its own read-only SharedConnection on the file's folder and name, with Stores over it. A failed
 * open gives an empty e-mail, or a Found that carries only the problem.
 */
#include "Diagnosis.h"

#include "Results.h"
#include "SharedConnection.h"
#include "Stores.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace diagnosis {

namespace {
const QString databaseName = QStringLiteral("CvonlineDB.sqlite");
}

QString databaseFile(const QString &programFolder, const QString &studentFolder)
{
    const QFileInfo beside(QDir(programFolder).filePath(databaseName));
    const QString copy = QDir(studentFolder).filePath(databaseName);
    // The diagnostic program works on its own copy where it may not write
    // the file beside it (DataLocation).
    const bool besideUsed
        = !beside.isFile() || (beside.isWritable() && QFileInfo(programFolder).isWritable());
    // A file beside the programs that may be written, or no such file at all, gives the path
    // beside. A read-only one gives the student's copy when the student folder is known and the
    // copy exists, and otherwise still the path beside.
    if (besideUsed || studentFolder.isEmpty() || !QFileInfo(copy).isFile())
        return beside.filePath();
    return copy;
}

QString signedIn(const QString &file)
{
    const QFileInfo info(file);
    SharedConnection connection(info.absolutePath(), info.fileName(), Database::Access::ReadOnly);
    Stores stores(connection);
    // A failure to open gives an empty e-mail, the same as nobody signed in.
    if (!connection.open().problem().isEmpty())
        return {};
    return stores.signIn.signedInEmail().trimmed();
}

Found read(const QString &file, const Judge &judge)
{
    Found found;
    const QFileInfo info(file);
    SharedConnection connection(info.absolutePath(), info.fileName(), Database::Access::ReadOnly);
    Stores stores(connection);
    if (QString problem = connection.open().problem(); !problem.isEmpty()) {
        found.problem = problem;
        return found;
    }
    found.email = stores.signIn.signedInEmail().trimmed();

    const Fetched<QList<TestRecord>> listed = stores.tests.listed();
    // A failed listing ends the read with its error, keeping the e-mail already found.
    if (listed.failed()) {
        found.problem = listed.error;
        return found;
    }
    // The latest test of each section: the highest ID.
    QHash<QString, TestRecord> latest;
    // Codes are compared upper-cased, so "ab" and "AB" count as one section; of two records, the
    // one with the higher ID is kept.
    for (const TestRecord &record : listed.value) {
        const QString code = record.code.toUpper();
        if (!latest.contains(code) || latest[code].id < record.id)
            latest[code] = record;
    }
    QList<TestRecord> tests = latest.values();
    // Newest section first by ID, because a QHash gives its values in no set order.
    std::sort(tests.begin(), tests.end(),
        [](const TestRecord &a, const TestRecord &b) { return a.id > b.id; });
    for (const TestRecord &listedTest : tests) {
        const auto whole = stores.tests.record(listedTest.id);
        // A test whose full record cannot be read is skipped, and no problem is noted.
        if (!whole.value)
            continue;
        // The first ten characters are read as an ISO date; anything else gives an invalid date.
        const QDate day = QDate::fromString(whole.value->testDate.left(10), Qt::ISODate);
        const QList<results::QuestionMark> marks
            = results::marks(judge, *whole.value, stores.bank.sectionQuestions(listedTest.code));
        // The problems of every suggestion group are added, each dated with the test's day.
        for (const results::SuggestionGroup &group : results::suggestions(marks, QString()))
            for (const results::Suggestion &s : group.problems)
                found.weak << WeakProblem { s.webProbeId, day };
    }
    return found;
}

} // namespace diagnosis
