#include "Progress.h"

#include "Sections.h"

#include <QSet>
#include <QTest>

using progress::Point;
using progress::Series;

namespace {

QDateTime at(const char *date)
{
    return QDateTime::fromString(QString::fromLatin1(date), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

class ProgressTest : public QObject
{
    Q_OBJECT
private slots:
    void seriesPerSectionInDateOrder();
    void testsThatCannotBeDrawn();
    void eachSectionKeepsItsColour();
};

void ProgressTest::seriesPerSectionInDateOrder()
{
    const QList<progress::Test> tests {
        { "S", "2026-03-20 10:00:00", { 7, 14 } }, { "F", "2026-03-15 09:00:00", { 6, 15 } },
        { "F", "2026-03-14 09:26:53", { 3, 15 } },
        { "f", "2026-03-16 12:00:00", { 15, 15 } }, // a code in lower case is the same section
        { "X", "2026-03-01 08:00:00", { 1, 4 } }, // a teacher's own section
        { "F", "2026-03-15 09:00:00", { 9, 15 } }, // two tests saved in the same second
    };
    const QList<Series> expected {
        { "Fractions",
            { Point { at("2026-03-14 09:26:53"), 20 }, Point { at("2026-03-15 09:00:00"), 40 },
                Point { at("2026-03-15 09:00:00"), 60 }, Point { at("2026-03-16 12:00:00"), 100 } },
            progress::colour("F") },
        { "System of Equations", { Point { at("2026-03-20 10:00:00"), 50 } },
            progress::colour("S") },
        { "X", { Point { at("2026-03-01 08:00:00"), 25 } }, progress::colour("X") },
    };
    QCOMPARE(progress::series(tests), expected);
    // The table reads the same figures, one row per test.
    QCOMPARE(progress::table(progress::series(tests)).mid(0, 2),
        (QList<QStringList> { { "Fractions", "2026-03-14 09:26", "20 %" },
            { "Fractions", "2026-03-15 09:00", "40 %" } }));
    QCOMPARE(progress::table(progress::series(tests)).size(), 6);
}

// A section's colour does not depend on which other sections are drawn with
// it, and no two sections of the catalogue share one.
void ProgressTest::eachSectionKeepsItsColour()
{
    const QList<progress::Test> alone { { "A", "2026-03-20 10:00:00", { 7, 14 } } };
    const QList<progress::Test> together { { "F", "2026-03-15 09:00:00", { 6, 15 } },
        { "S", "2026-03-16 09:00:00", { 6, 15 } }, { "A", "2026-03-20 10:00:00", { 7, 14 } } };
    const QList<Series> drawnTogether = progress::series(together);
    QCOMPARE(drawnTogether.size(), 3);
    QCOMPARE(drawnTogether.at(1).section, QStringLiteral("Absolute Value"));
    QCOMPARE(progress::series(alone).first().colour, drawnTogether.at(1).colour);
    QVERIFY(drawnTogether.at(0).colour != drawnTogether.at(1).colour);
    QCOMPARE(progress::colour("a"), progress::colour("A"));
    QSet<quint32> colours;
    for (const Section &section : sections::all())
        colours.insert(progress::colour(section.code));
    QCOMPARE(qsizetype(colours.size()), qsizetype(sections::all().size()));
}

void ProgressTest::testsThatCannotBeDrawn()
{
    const QList<progress::Test> tests {
        { "F", "", { 3, 15 } }, // no date
        { "F", "yesterday", { 3, 15 } },
        { "A", "2026-03-14 09:26:53", { 0, 0 } }, // no question to count
    };
    QVERIFY(progress::series(tests).isEmpty());
    QVERIFY(progress::series({}).isEmpty());
}

QTEST_GUILESS_MAIN(ProgressTest)
#include "tst_progress.moc"
