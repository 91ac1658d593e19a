#include "Progress.h"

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
                Point { at("2026-03-15 09:00:00"), 60 },
                Point { at("2026-03-16 12:00:00"), 100 } } },
        { "System of Equations", { Point { at("2026-03-20 10:00:00"), 50 } } },
        { "X", { Point { at("2026-03-01 08:00:00"), 25 } } },
    };
    QCOMPARE(progress::series(tests), expected);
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
