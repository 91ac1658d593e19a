// The program killed at every write and sync of the three steps that change
// stored data: "EXIT and SAVE" storing a test, the review rebuilding its
// report, and the list deleting a stored test. After each kill the database,
// opened as the program opens it, passes SQLite's integrity check; every test
// stored before is there unchanged; and the change cut short is either whole
// or not there at all.
//
// The same for the two steps of an installed program's start on the student's
// copy: the first copy leaves no copy or a whole one, and bringing in a newer
// question bank leaves the old bank or the new one, with the stored tests.
//
// The same for the practice program's attempts database: an answer checked
// is kept whole or not at all, and every attempt kept before stays.
//
// Each attempt runs the step in a forked child whose file layer (FaultVfs)
// ends it at its n-th write or sync, just before or just after that reaches
// the file; n goes up until the step finishes without being cut short.

#include "Attempts.h"
#include "DataLocation.h"
#include "Database.h"
#include "FaultVfs.h"
#include "Report.h"
#include "SharedConnection.h"
#include "StoredTests.h"
#include "Stores.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The steps, each through the store call the program makes for it.

// "EXIT and SAVE" and the end of the time in the test window.
bool storeTestRecord(Stores &stores, const QStringList &values)
{
    return stores.tests.insert(storedtests::record(values)).isEmpty();
}

// The review of a stored test: its report table rebuilt.
bool rebuildReport(Stores &stores, const report::Record &record)
{
    return stores.report.rebuild(record, report::rows(record, 1800)).stored();
}

// The list's "Delete Record".
bool deleteStoredTest(Stores &stores, qint64 id)
{
    return stores.tests.remove(id).isEmpty();
}

enum class Step { StoreTest, RebuildReport, DeleteTest };
enum class StartStep { FirstCopy, BankUpgrade };

// A question bank as the program reads it: its rows and its version.
struct Bank
{
    QList<QStringList> questions;
    QString version;
    bool operator==(const Bank &) const = default;
};

Bank bankOf(const ProgramFolder &folder, const QString &name)
{
    return { folder.rows(QStringLiteral("SELECT * FROM Questions ORDER BY ID"), name),
        folder.value(QStringLiteral("PRAGMA user_version"), name) };
}

QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the steps change: the stored tests and the report table.
struct Contents
{
    QList<QStringList> tests;
    QList<QStringList> report;
    QList<QStringList> outbox;
    bool operator==(const Contents &) const = default;
};

constexpr int earlierTests = 3;
const QString workFile = QStringLiteral("work.sqlite");

} // namespace

Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(StartStep)
Q_DECLARE_METATYPE(faultvfs::Moment)

class CrashSafetyTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void killedAtEveryWriteAndSync_data();
    void killedAtEveryWriteAndSync();
    void startKilledAtEveryWriteAndSync_data();
    void startKilledAtEveryWriteAndSync();
    void attemptKilledAtEveryWriteAndSync_data();
    void attemptKilledAtEveryWriteAndSync();

private:
    bool runStep(Step step, Stores &stores) const;
    // Runs the step on a fresh copy of the prepared database in a child that
    // is killed at its `at`-th write or sync; whether it was killed.
    bool killedInChild(Step step, int at, faultvfs::Moment moment) const;
    void freshCopy() const;
    Contents contents() const;

    ProgramFolder mFolder;
};

// Three stored tests and the report of the first, as a student leaves them.
void CrashSafetyTest::initTestCase()
{
    SharedConnection connection(mFolder.path(), QStringLiteral("CvonlineDB.sqlite"));
    Stores stores(connection);
    QVERIFY(connection.open().problem().isEmpty());
    for (int k = 1; k <= earlierTests; ++k)
        QVERIFY(storeTestRecord(stores, storedtests::values(k)));
    QVERIFY(rebuildReport(stores, storedtests::reviewRecord(storedtests::values(1))));
}

bool CrashSafetyTest::runStep(Step step, Stores &stores) const
{
    switch (step) {
    case Step::StoreTest:
        return storeTestRecord(stores, storedtests::values(earlierTests + 1));
    case Step::RebuildReport:
        return rebuildReport(stores, storedtests::reviewRecord(storedtests::values(2)));
    case Step::DeleteTest:
        return deleteStoredTest(stores, 2);
    }
    return false;
}

void CrashSafetyTest::freshCopy() const
{
    for (const QString &name : { workFile, workFile + QStringLiteral("-journal") })
        QFile::remove(mFolder.file(name));
    if (!QFile::copy(mFolder.file(QStringLiteral("CvonlineDB.sqlite")), mFolder.file(workFile)))
        qFatal("cannot copy the prepared database");
}

bool CrashSafetyTest::killedInChild(Step step, int at, faultvfs::Moment moment) const
{
    freshCopy();
    // No connection is open here: SQLite's connections must not cross a fork.
    const pid_t child = fork();
    if (child == 0) {
        faultvfs::install(at, moment);
        SharedConnection connection(mFolder.path(), workFile);
        Stores stores(connection);
        _exit(connection.open().problem().isEmpty() && runStep(step, stores) ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        qFatal("the child running the step was lost");
    if (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != faultvfs::killedExitCode)
        qFatal("the step failed in the child without being killed");
    return WEXITSTATUS(status) == faultvfs::killedExitCode;
}

Contents CrashSafetyTest::contents() const
{
    // A stored test's UUID is new at every run: whether it has one counts,
    // and that the outbox holds it, as one with the test.
    QList<QStringList> tests
        = mFolder.rows(QStringLiteral("SELECT * FROM Students ORDER BY ID"), workFile);
    const QList<QStringList> columns
        = mFolder.rows(QStringLiteral("PRAGMA table_info(Students)"), workFile);
    for (qsizetype c = 0; c < columns.size(); ++c) {
        if (columns.at(c).value(1) == QLatin1String("TestUuid")) {
            for (QStringList &row : tests)
                row[c] = row.at(c).isEmpty() ? QString() : QStringLiteral("uuid");
        }
    }
    return { tests,
        mFolder.rows(QStringLiteral("SELECT FName, LName, Section, QNumber, Time, Flag, Answer, "
                                    "Choice FROM SqlReports ORDER BY ID"),
            workFile),
        mFolder.rows(QStringLiteral("SELECT Students.ID, ResultsOutbox.Kind FROM ResultsOutbox "
                                    "LEFT JOIN Students ON Students.TestUuid = ResultsOutbox.Uuid "
                                    "ORDER BY ResultsOutbox.ID"),
            workFile) };
}

void CrashSafetyTest::killedAtEveryWriteAndSync_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<faultvfs::Moment>("moment");
    const std::pair<const char *, Step> steps[] = { { "storing a test", Step::StoreTest },
        { "rebuilding the report", Step::RebuildReport }, { "deleting a test", Step::DeleteTest } };
    for (const auto &[name, step] : steps) {
        QTest::addRow("%s, before the write or sync", name) << step << faultvfs::Moment::Before;
        QTest::addRow("%s, after the write or sync", name) << step << faultvfs::Moment::After;
    }
}

void CrashSafetyTest::killedAtEveryWriteAndSync()
{
    QFETCH(Step, step);
    QFETCH(faultvfs::Moment, moment);

    // The two states a kill may leave: the step not done, or done whole.
    freshCopy();
    const Contents before = contents();
    QCOMPARE(before.tests.size(), earlierTests);
    {
        SharedConnection connection(mFolder.path(), workFile);
        Stores stores(connection);
        QVERIFY(connection.open().problem().isEmpty() && runStep(step, stores));
    }
    const Contents after = contents();
    QVERIFY(after != before);

    int kills = 0;
    for (int at = 1; killedInChild(step, at, moment); ++at) {
        ++kills;
        const QString where = QStringLiteral("killed at write or sync %1").arg(at);
        QVERIFY2(mFolder.value(QStringLiteral("PRAGMA integrity_check"), workFile)
                == QStringLiteral("ok"),
            qPrintable(where));
        const Contents found = contents();
        QVERIFY2(found == before || found == after, qPrintable(where));
    }
    qInfo("killed at each of %d writes and syncs", kills);
    QCOMPARE(contents(), after);
    // The step wrote its journal and the file, and synced both.
    QVERIFY2(kills >= 4, qPrintable(QString::number(kills)));
}

void CrashSafetyTest::startKilledAtEveryWriteAndSync_data()
{
    QTest::addColumn<StartStep>("step");
    QTest::addColumn<faultvfs::Moment>("moment");
    const std::pair<const char *, StartStep> steps[] = { { "the first copy", StartStep::FirstCopy },
        { "a newer bank", StartStep::BankUpgrade } };
    for (const auto &[name, step] : steps) {
        QTest::addRow("%s, before the write or sync", name) << step << faultvfs::Moment::Before;
        QTest::addRow("%s, after the write or sync", name) << step << faultvfs::Moment::After;
    }
}

void CrashSafetyTest::startKilledAtEveryWriteAndSync()
{
    QFETCH(StartStep, step);
    QFETCH(faultvfs::Moment, moment);
    const QString name = QStringLiteral("CvonlineDB.sqlite");
    const ProgramFolder installed;
    const ProgramFolder home { QStringList() };
    const QString delivered = installed.file(name);
    const QString folder = home.file(QStringLiteral("data/diagnostic"));
    const QString copyName = QStringLiteral("data/diagnostic/") + name;
    const QString copy = home.file(copyName);
    const QString allTests = QStringLiteral("SELECT * FROM Students ORDER BY ID");

    // For a newer bank: a copy of the older one that holds stored tests.
    QByteArray olderCopy;
    Bank older;
    QList<QStringList> tests;
    if (step == StartStep::BankUpgrade) {
        QVERIFY(DataLocation::studentCopy(delivered, folder).error.isEmpty());
        for (int k = 1; k <= earlierTests; ++k)
            home.exec(QStringLiteral("INSERT INTO Students (Fname, section, PRAnswer) "
                                     "VALUES ('ann@example.org', 'F', ?)"),
                { QString::number(k) }, copyName);
        tests = home.rows(allTests, copyName);
        older = bankOf(home, copyName);
        olderCopy = fileContents(copy);
        installed.exec("UPDATE Questions SET passage = 'Reworded' WHERE QNumber = 'Q01'");
        installed.exec(
            "INSERT INTO Questions (QNumber, DName, passage) VALUES ('F99', 'F', 'New')");
        installed.exec(QStringLiteral("PRAGMA user_version = %1").arg(older.version.toInt() + 1));
    }
    const Bank newer = bankOf(installed, name);
    QVERIFY(newer != older);

    const auto reset = [&] {
        for (const QString &left :
            { copy, copy + QStringLiteral("-journal"), copy + QStringLiteral(".part") })
            QFile::remove(left);
        if (!olderCopy.isEmpty()) {
            QFile file(copy);
            if (!file.open(QIODevice::WriteOnly) || file.write(olderCopy) != olderCopy.size())
                qFatal("cannot put back the older copy");
        }
    };
    int kills = 0;
    for (int at = 1;; ++at) {
        reset();
        const pid_t child = fork();
        if (child == 0) {
            faultvfs::install(at, moment);
            _exit(DataLocation::studentCopy(delivered, folder).error.isEmpty() ? 0 : 1);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
            qFatal("the child running the start was lost");
        if (WEXITSTATUS(status) == 0)
            break;
        QVERIFY2(WEXITSTATUS(status) == faultvfs::killedExitCode,
            "the start failed in the child without being killed");
        ++kills;
        const QString where = QStringLiteral("killed at write or sync %1").arg(at);
        if (step == StartStep::FirstCopy && !QFile::exists(copy)) {
            // No copy: the next start makes one.
        } else {
            QVERIFY2(home.value(QStringLiteral("PRAGMA integrity_check"), copyName)
                    == QStringLiteral("ok"),
                qPrintable(where));
            const Bank found = bankOf(home, copyName);
            QVERIFY2(found == newer || (step == StartStep::BankUpgrade && found == older),
                qPrintable(where));
            if (step == StartStep::BankUpgrade)
                QVERIFY2(home.rows(allTests, copyName) == tests, qPrintable(where));
        }
        // The next start finishes what the killed one began.
        QVERIFY2(DataLocation::studentCopy(delivered, folder).error.isEmpty(), qPrintable(where));
        QVERIFY2(bankOf(home, copyName) == newer, qPrintable(where));
    }
    qInfo("killed at each of %d writes and syncs", kills);
    QCOMPARE(bankOf(home, copyName), newer);
    if (step == StartStep::BankUpgrade)
        QCOMPARE(home.rows(allTests, copyName), tests);
    QVERIFY2(kills >= 2, qPrintable(QString::number(kills)));
}

void CrashSafetyTest::attemptKilledAtEveryWriteAndSync_data()
{
    QTest::addColumn<faultvfs::Moment>("moment");
    QTest::newRow("before the write or sync") << faultvfs::Moment::Before;
    QTest::newRow("after the write or sync") << faultvfs::Moment::After;
}

void CrashSafetyTest::attemptKilledAtEveryWriteAndSync()
{
    QFETCH(faultvfs::Moment, moment);
    const ProgramFolder home { QStringList() };
    const QString prepared = home.file(QStringLiteral("prepared"));
    const QString work = home.file(QStringLiteral("work"));
    const QString student = QStringLiteral("ann@example.org");
    const auto checked = [&](int k) {
        return Attempt { student, QStringLiteral("FR1204"), quint32(k), QString::number(k),
            k % 2 ? judge::Verdict::Right : judge::Verdict::Wrong, 1, 20 + k,
            QDateTime(QDate(2026, 3, 14), QTime(9, k)) };
    };
    QList<Attempt> before;
    {
        AttemptStore store(prepared);
        for (int k = 1; k <= earlierTests; ++k) {
            QCOMPARE(store.record(checked(k)), QString());
            before << checked(k);
        }
    }
    const QList<Attempt> after = before + QList<Attempt> { checked(earlierTests + 1) };
    const QString file = QDir(work).filePath(AttemptStore::fileName);
    const auto reset = [&] {
        QDir(work).removeRecursively();
        QDir().mkpath(work);
        if (!QFile::copy(QDir(prepared).filePath(AttemptStore::fileName), file))
            qFatal("cannot copy the prepared attempts");
    };
    const auto kept = [&] { return AttemptStore(work).attempts(student); };

    int kills = 0;
    for (int at = 1;; ++at) {
        reset();
        const pid_t child = fork();
        if (child == 0) {
            faultvfs::install(at, moment);
            AttemptStore store(work);
            _exit(store.record(checked(earlierTests + 1)).isEmpty() ? 0 : 1);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
            qFatal("the child storing the attempt was lost");
        if (WEXITSTATUS(status) == 0)
            break;
        QVERIFY2(WEXITSTATUS(status) == faultvfs::killedExitCode,
            "the attempt failed in the child without being killed");
        ++kills;
        const QString where = QStringLiteral("killed at write or sync %1").arg(at);
        Database check(file);
        QVERIFY2(check.connect(), qPrintable(where));
        Database::Result integrity = check.select(QStringLiteral("PRAGMA integrity_check"));
        QVERIFY2(integrity.next() && integrity.text(QStringLiteral("integrity_check")) == "ok",
            qPrintable(where));
        integrity.close();
        check.close();
        const auto found = kept();
        QVERIFY2(found.error.isEmpty(), qPrintable(where + QLatin1Char(' ') + found.error));
        QVERIFY2(found.value == before || found.value == after, qPrintable(where));
    }
    qInfo("killed at each of %d writes and syncs", kills);
    QCOMPARE(kept().value, after);
    // The insert wrote its journal and the file, and synced both.
    QVERIFY2(kills >= 4, qPrintable(QString::number(kills)));
}

QTEST_APPLESS_MAIN(CrashSafetyTest)
#include "tst_crashsafety.moc"
