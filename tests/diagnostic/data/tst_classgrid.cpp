/*
 * Checks three things with Qt Test's data-driven cases. It checks how student addresses are
 * matched and how two stored tests are ordered by date and key. It also checks how classgrid::grid
 * folds a list of stored tests into one row per student, holding the latest result for each
 * section code. Each *_data slot fills a table, and its namesake slot runs once per row, reading
 * the columns with QFETCH.
 */
#include "ClassGrid.h"
#include "Student.h"

#include <QTest>

using classgrid::Cell;
using classgrid::StoredTest;

// Qt Test runs every private slot as a test function, and a slot ending in _data supplies the rows
// for the slot of the same name.
class ClassGridTest : public QObject
{
    Q_OBJECT
private slots:
    void sameStudent_data();
    void sameStudent();
    void takenBefore_data();
    void takenBefore();
    void oneRowPerStudent();
    void noTests();
};

void ClassGridTest::sameStudent_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");

    // Matching ignores letter case, including letters beyond ASCII, and whitespace around the
    // address, but a space inside the address makes it a different one.
    QTest::newRow("letter case") << "Ann.Lee@Example.ORG"
                                 << "ann.lee@example.org" << true;
    QTest::newRow("surrounding spaces") << "  ann@example.org\t"
                                        << "ann@example.org" << true;
    QTest::newRow("beyond ASCII") << "ÉLODIE@example.org"
                                  << "élodie@example.org" << true;
    QTest::newRow("a space inside") << "ann @example.org"
                                    << "ann@example.org" << false;
    QTest::newRow("another address") << "ann@example.org"
                                     << "anne@example.org" << false;
    QTest::newRow("nobody is nobody") << ""
                                      << "   " << true;
}

void ClassGridTest::sameStudent()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    // Equal keys must agree with same() in every row, so grouping by key treats addresses exactly
    // as same() does.
    QCOMPARE(student::same(a, b), same);
    QCOMPARE(student::key(a) == student::key(b), same);
}

void ClassGridTest::takenBefore_data()
{
    QTest::addColumn<QString>("dateA");
    QTest::addColumn<qint64>("idA");
    QTest::addColumn<QString>("dateB");
    QTest::addColumn<qint64>("idB");
    QTest::addColumn<bool>("before");

    // The date decides first, and the key only breaks a tie within the same second; a test is
    // never before itself, so the order is strict.
    QTest::newRow("earlier date, higher key")
        << "2026-03-01 09:00:00" << qint64(9) << "2026-03-01 09:00:01" << qint64(1) << true;
    QTest::newRow("later date") << "2026-03-02 00:00:00" << qint64(1) << "2026-03-01 23:59:59"
                                << qint64(9) << false;
    QTest::newRow("same second, lower key")
        << "2026-03-01 09:00:00" << qint64(3) << "2026-03-01 09:00:00" << qint64(4) << true;
    QTest::newRow("same test") << "2026-03-01 09:00:00" << qint64(3) << "2026-03-01 09:00:00"
                               << qint64(3) << false;
    // Any date that cannot be read sorts before a readable one, and impossible days or hours and
    // dates missing a digit all count as unreadable.
    QTest::newRow("unreadable date first")
        << "" << qint64(9) << "2026-03-01 09:00:00" << qint64(1) << true;
    QTest::newRow("no such day") << "2026-02-30 09:00:00" << qint64(9) << "2026-02-28 09:00:00"
                                 << qint64(1) << true;
    QTest::newRow("no such hour") << "2026-03-01 24:00:00" << qint64(9) << "2026-03-01 09:00:00"
                                  << qint64(1) << true;
    QTest::newRow("digits missing")
        << "2026-3-01 09:00:00" << qint64(9) << "2026-01-01 09:00:00" << qint64(1) << true;
    // Between two unreadable dates the key decides, so key 1 comes before key 2.
    QTest::newRow("two unreadable dates: by key")
        << "2026-13-01 09:00:00" << qint64(1) << "" << qint64(2) << true;
    QTest::newRow("readable date after unreadable")
        << "2026-03-01 09:00:00" << qint64(1) << "13/03/2026" << qint64(9) << false;
}

void ClassGridTest::takenBefore()
{
    QFETCH(QString, dateA);
    QFETCH(qint64, idA);
    QFETCH(QString, dateB);
    QFETCH(qint64, idB);
    QFETCH(bool, before);
    QCOMPARE(student::takenBefore(dateA, idA, dateB, idB), before);
}

void ClassGridTest::oneRowPerStudent()
{
    // Each entry gives an address, a section code, a date, a pair of figures and a key.
    const QList<StoredTest> tests {
        { "bo@example.org", "F", "2026-03-01 09:00:00", { 3, 15 }, 1 },
        { "ann@example.org", "F", "2026-03-02 09:00:00", { 6, 15 }, 2 },
        { "Bo@Example.org ", "F", "2026-03-05 09:00:00", { 9, 15 }, 3 },
        { "bo@example.org", "f", "2026-03-04 09:00:00", { 12, 15 }, 4 }, // older than 3
        { "bo@example.org", "S", "2026-03-03 09:00:00", { 7, 14 }, 5 },
        { "", "F", "2026-03-06 09:00:00", { 1, 15 }, 6 }, // before sign-in was recorded
        { "ann@example.org", "X", "2026-03-02 10:00:00", { 1, 4 },
            7 }, // a code not in the catalogue
        { "ann@example.org", "F", "2026-03-02 09:00:00", { 8, 15 }, 8 }, // same second as 2: later
        { "   ", "S", "2026-03-06 09:00:00", { 1, 14 }, 9 },
    };
    const classgrid::Grid g = classgrid::grid(tests);

    // The ten columns are the nine catalogue sections plus X, which comes last; lowercase "f" is
    // folded into F and adds no column.
    QCOMPARE(g.codes.size(), 10);
    QCOMPARE(g.codes.first(), QStringLiteral("F"));
    QCOMPARE(g.codes.last(), QStringLiteral("X"));
    // Keys 6 and 9 have blank addresses, one empty and one of spaces, so they are counted here and
    // get no row.
    QCOMPARE(g.unowned, 2);
    // The four differently spelled addresses of keys 1, 3, 4 and 5 fold into one row, giving two
    // rows in all.
    QCOMPARE(g.rows.size(), 2);

    const classgrid::Row &ann = g.rows.at(0);
    QCOMPARE(ann.student, QStringLiteral("ann@example.org"));
    // The count covers every test of the student, including the X test and the one sharing a
    // second with key 2, and lastDate is the latest of their dates.
    QCOMPARE(ann.tests, 3);
    QCOMPARE(ann.lastDate, QStringLiteral("2026-03-02 10:00:00"));
    // Keys 2 and 8 were taken in the same second, so key 8 is the later one and holds the F cell.
    const QHash<QString, Cell> annLatest {
        { "F", { { 8, 15 }, "2026-03-02 09:00:00", 8 } },
        { "X", { { 1, 4 }, "2026-03-02 10:00:00", 7 } },
    };
    QCOMPARE(ann.latest, annLatest);

    // Bo's address as the latest test spells it, trimmed.
    const classgrid::Row &bo = g.rows.at(1);
    QCOMPARE(bo.student, QStringLiteral("Bo@Example.org"));
    QCOMPARE(bo.tests, 4);
    QCOMPARE(bo.lastDate, QStringLiteral("2026-03-05 09:00:00"));
    // The F cell comes from key 3, not key 4, because key 3 has the later date even though its key
    // is lower.
    const QHash<QString, Cell> boLatest {
        { "F", { { 9, 15 }, "2026-03-05 09:00:00", 3 } },
        { "S", { { 7, 14 }, "2026-03-03 09:00:00", 5 } },
    };
    QCOMPARE(bo.latest, boLatest);
}

void ClassGridTest::noTests()
{
    const classgrid::Grid g = classgrid::grid({});
    QVERIFY(g.rows.isEmpty());
    QCOMPARE(g.unowned, 0);
    QCOMPARE(g.codes.size(), 9); // the catalogue's sections are the columns all the same
}

// QTEST_GUILESS_MAIN creates a QCoreApplication, and the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(ClassGridTest)
#include "tst_classgrid.moc"
