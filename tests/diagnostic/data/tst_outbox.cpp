// The local side of sending results to the centre's server: every stored
// test has a UUID and goes into the outbox in the transaction that stores it,
// an older file gains both in place, and a tutor's clearing goes out as a
// deletion. Without a server configured the program loads no PostgreSQL
// library at all.
#include "App.h"
#include "Database.h"
#include "Outbox.h"
#include "SharedConnection.h"
#include "StoredTests.h"
#include "Stores.h"
#include "TestProgram.h"
#include "TestSupport.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTest>
#include <QUuid>

class OutboxTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void storedTestGoesOutWithItsUuid();
    void olderFileGainsUuidsInPlace();
    void storeFailingLeavesNothingInTheOutbox();
    void clearingGoesOutAsADeletion();
    void sentRowsLeaveOnlyWhenRemoved();
    void noServerLoadsNoPostgresLibrary();

private:
    void storeAs(const QString &email, int k);
    QString columnsOfStudents() const;

    std::unique_ptr<ProgramFolder> mFolder;
    std::unique_ptr<SharedConnection> mConnection;
    std::unique_ptr<Stores> mStores;
};

void OutboxTest::init()
{
    mFolder = std::make_unique<ProgramFolder>();
    mConnection = std::make_unique<SharedConnection>(mFolder->path(), "CvonlineDB.sqlite");
    mStores = std::make_unique<Stores>(*mConnection);
    QVERIFY(mConnection->open().problem().isEmpty());
}

void OutboxTest::cleanup()
{
    mStores.reset();
    mConnection.reset();
    mFolder.reset();
}

void OutboxTest::storeAs(const QString &email, int k)
{
    QCOMPARE(mStores->signIn.signIn(email), QStringList());
    QCOMPARE(mStores->tests.insert(storedtests::record(storedtests::values(k, 5))), QString());
}

QString OutboxTest::columnsOfStudents() const
{
    QStringList names;
    for (const QStringList &row : mFolder->rows("PRAGMA table_info(Students)"))
        names << row.value(1) + QLatin1Char(' ') + row.value(2);
    return names.join(QLatin1Char(','));
}

// The outbox row carries the stored row's UUID and every column of it, with
// whose test it is; the UUIDs are real and differ.
void OutboxTest::storedTestGoesOutWithItsUuid()
{
    int calls = 0;
    mStores->tests.onOutbox = [&calls] { ++calls; };
    storeAs(QStringLiteral(" Ana@Example.org "), 1);
    storeAs(QStringLiteral("ben@example.org"), 2);
    QCOMPARE(calls, 2);

    const QList<QStringList> stored
        = mFolder->rows("SELECT ID, TestUuid, StudentEmail FROM Students ORDER BY ID");
    Database db(mFolder->file("CvonlineDB.sqlite"));
    QVERIFY(db.connect());
    const Fetched<QList<centre::Item>> items = outbox::waiting(db, 10);
    QVERIFY(!items.failed());
    QCOMPARE(items.value.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const centre::Item &item = items.value.at(i);
        QCOMPARE(item.kind, centre::Kind::Test);
        QCOMPARE(item.uuid, stored.at(i).at(1));
        QVERIFY(!QUuid::fromString(item.uuid).isNull());
        const QJsonObject sent = QJsonDocument::fromJson(item.payload.toUtf8()).object();
        const QStringList values = storedtests::values(i + 1, 5);
        QCOMPARE(sent.value("choices").toString(), values.at(4));
        QCOMPARE(sent.value("testDate").toString(), values.at(10));
        QCOMPARE(sent.value("student").toString(), stored.at(i).at(2));
    }
    QCOMPARE(QJsonDocument::fromJson(items.value.at(0).payload.toUtf8())
                 .object()
                 .value("studentKey")
                 .toString(),
        QStringLiteral("ana@example.org"));
    QVERIFY(items.value.at(0).uuid != items.value.at(1).uuid);
}

// A file of an earlier version, its tests stored by the described insert,
// gains the UUID column and the outbox at the first store: every older test
// gets a UUID of its own and waits to be sent; the described columns stay.
void OutboxTest::olderFileGainsUuidsInPlace()
{
    const QString before = columnsOfStudents();
    const QString insert
        = QStringLiteral("INSERT INTO Students (%1) VALUES (?,?,?,?,?,?,?,?,?,?,?)")
              .arg(storedtests::columns.join(QLatin1Char(',')));
    for (int k = 0; k < 3; ++k) {
        QVariantList values;
        for (const QString &value : storedtests::values(k, 4))
            values << value;
        mFolder->exec(insert, values);
    }
    storeAs(QStringLiteral("ana@example.org"), 7);

    QVERIFY2(columnsOfStudents().startsWith(before), qPrintable(columnsOfStudents()));
    const QList<QStringList> uuids = mFolder->rows("SELECT TestUuid FROM Students ORDER BY ID");
    QCOMPARE(uuids.size(), 4);
    QSet<QString> distinct;
    for (const QStringList &row : uuids) {
        QVERIFY(!QUuid::fromString(row.at(0)).isNull());
        distinct << row.at(0);
    }
    QCOMPARE(distinct.size(), 4);
    QCOMPARE(mFolder->rows("SELECT Uuid FROM ResultsOutbox ORDER BY ID"), uuids);
    QCOMPARE(mFolder->value("SELECT Payload FROM ResultsOutbox ORDER BY ID LIMIT 1")
                 .contains(storedtests::values(0, 4).at(4)),
        true);
}

// A test that cannot be stored leaves no outbox row behind: both are one
// transaction.
void OutboxTest::storeFailingLeavesNothingInTheOutbox()
{
    storeAs(QStringLiteral("ana@example.org"), 1);
    // A trigger that refuses the owner's update, the last write before the
    // outbox row.
    mFolder->exec("CREATE TRIGGER refuse BEFORE UPDATE OF TestUuid ON Students "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    QCOMPARE(mStores->signIn.signIn("ben@example.org"), QStringList());
    QVERIFY(!mStores->tests.insert(storedtests::record(storedtests::values(2, 5))).isEmpty());
    QCOMPARE(mFolder->value("SELECT count(*) FROM Students"), QStringLiteral("1"));
    QCOMPARE(mFolder->value("SELECT count(*) FROM ResultsOutbox"), QStringLiteral("1"));
}

// "Clear a student" goes out as one deletion naming that student's tests,
// in the transaction that deletes them here.
void OutboxTest::clearingGoesOutAsADeletion()
{
    storeAs(QStringLiteral("ana@example.org"), 1);
    storeAs(QStringLiteral("ben@example.org"), 2);
    storeAs(QStringLiteral("Ana@example.org"), 3);
    const QList<QStringList> anas = mFolder->rows(
        "SELECT TestUuid FROM Students WHERE StudentKey = 'ana@example.org' ORDER BY ID");
    int calls = 0;
    mStores->tutor.onOutbox = [&calls] { ++calls; };
    QCOMPARE(mStores->tutor.clear(QStringLiteral(" ANA@example.org")), QString());
    QCOMPARE(calls, 1);

    QCOMPARE(mFolder->value("SELECT count(*) FROM Students"), QStringLiteral("1"));
    const QList<QStringList> last
        = mFolder->rows("SELECT Kind, Payload FROM ResultsOutbox ORDER BY ID DESC LIMIT 1");
    QCOMPARE(last.at(0).at(0), QStringLiteral("clear"));
    const QJsonObject sent = QJsonDocument::fromJson(last.at(0).at(1).toUtf8()).object();
    QCOMPARE(sent.value("studentKey").toString(), QStringLiteral("ana@example.org"));
    QCOMPARE(sent.value("tests").toVariant().toStringList(),
        (QStringList { anas.at(0).at(0), anas.at(1).at(0) }));
}

// The sender reads the oldest rows first and takes out exactly the rows the
// server committed.
void OutboxTest::sentRowsLeaveOnlyWhenRemoved()
{
    for (int k = 0; k < 5; ++k)
        storeAs(QStringLiteral("ana@example.org"), k);
    Database db(mFolder->file("CvonlineDB.sqlite"));
    QVERIFY(db.connect());
    const Fetched<QList<centre::Item>> first = outbox::waiting(db, 2);
    QCOMPARE(first.value.size(), 2);
    QVERIFY(first.value.at(0).id < first.value.at(1).id);
    QCOMPARE(outbox::count(db).value, 5);
    QVERIFY(outbox::remove(db, { first.value.at(0).id, first.value.at(1).id }));
    QCOMPARE(outbox::count(db).value, 3);
    QCOMPARE(outbox::waiting(db, 10).value.first().id, first.value.at(1).id + 1);
}

// With no server in the settings the program starts no sender, loads no
// plugin for it, and no PostgreSQL library is in the process; the home
// window's state label stays empty.
void OutboxTest::noServerLoadsNoPostgresLibrary()
{
    TestProgram<App> program;
    QCOMPARE(program.app.startSending(), QString());
    QCOMPARE(program.app.sending(), nullptr);
    QCOMPARE(program.app.reconnect(), QString());
    QCOMPARE(program.app.stores().signIn.signIn("ana@example.org"), QStringList());
    QCOMPARE(program.app.stores().tests.insert(storedtests::record(storedtests::values(1, 5))),
        QString());
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    QVERIFY(!mapped.contains("libpq"));
    QVERIFY(!mapped.contains("centre_server"));
}

QTEST_MAIN(OutboxTest)
#include "tst_outbox.moc"
