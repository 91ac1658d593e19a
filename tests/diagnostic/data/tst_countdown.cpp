/*
 * Checks countdown::at, which turns an allowance in seconds and a count of elapsed one-second
 * ticks into the reading shown and whether the test ends. It also checks countdown::allowance,
 * which reads an allowance from text. Only whole minutes of the allowance are counted down, and
 * anything under a minute gives no countdown at all.
 */
#include "Countdown.h"

#include <QTest>

class CountdownTest : public QObject
{
    Q_OBJECT

private slots:
    void readings_data();
    void readings();
    void untimed_data();
    void untimed();
    void allowanceText_data();
    void allowanceText();
};

void CountdownTest::readings_data()
{
    QTest::addColumn<qint64>("allowance");
    QTest::addColumn<qint64>("ticks");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<bool>("ends");

    // The reading is whole minutes × 60 minus ticks; for 1800 and one tick that is 1799 s, shown
    // as 29:59.
    QTest::newRow("1800, first tick") << qint64(1800) << qint64(1) << "29:59" << false;
    QTest::newRow("1800, 60th tick") << qint64(1800) << qint64(60) << "29:00" << false;
    QTest::newRow("1800, 61st tick") << qint64(1800) << qint64(61) << "28:59" << false;
    QTest::newRow("1800, 1798th tick") << qint64(1800) << qint64(1798) << "00:02" << false;
    // The tick that shows 00:01 ends the test: 1800 − 1799 = 1 s left.
    QTest::newRow("1800, 1799th tick ends") << qint64(1800) << qint64(1799) << "00:01" << true;
    // Whole minutes only: the extra half minute is never counted.
    QTest::newRow("1830, first tick") << qint64(1830) << qint64(1) << "29:59" << false;
    QTest::newRow("1830, 1799th tick ends") << qint64(1830) << qint64(1799) << "00:01" << true;
    QTest::newRow("one minute ends at 59") << qint64(60) << qint64(59) << "00:01" << true;
    // 119 s keeps one whole minute, so one tick leaves 59 s.
    QTest::newRow("119 counts as one minute") << qint64(119) << qint64(1) << "00:59" << false;
    QTest::newRow("single-digit minutes padded") << qint64(600) << qint64(55) << "09:05" << false;
    // Minutes are not held to two digits: 7200 − 1 = 7199 s reads 119:59.
    QTest::newRow("beyond 100 minutes") << qint64(7200) << qint64(1) << "119:59" << false;
    // An allowance lowered below the time already counted ends the test
    // without ever showing a negative reading.
    QTest::newRow("allowance lowered mid-test") << qint64(60) << qint64(100) << "00:00" << true;
    QTest::newRow("exactly used up") << qint64(60) << qint64(60) << "00:00" << true;
}

void CountdownTest::readings()
{
    QFETCH(qint64, allowance);
    QFETCH(qint64, ticks);
    QFETCH(QString, reading);
    QFETCH(bool, ends);

    const countdown::Tick tick = countdown::at(allowance, ticks);
    QVERIFY(tick.timed);
    QCOMPARE(tick.reading, reading);
    QCOMPARE(tick.ends, ends);
}

void CountdownTest::untimed_data()
{
    QTest::addColumn<qint64>("allowance");
    // Every row here is under 60 s, which leaves zero whole minutes, so no countdown runs.
    QTest::newRow("no allowance") << qint64(0);
    QTest::newRow("59 seconds") << qint64(59);
    QTest::newRow("one second") << qint64(1);
    QTest::newRow("negative") << qint64(-120);
}

void CountdownTest::untimed()
{
    QFETCH(qint64, allowance);
    // Tick counts from 1 up to 100000 never end an untimed test or give it a reading.
    for (const qint64 ticks : { qint64(1), qint64(59), qint64(60), qint64(100000) }) {
        const countdown::Tick tick = countdown::at(allowance, ticks);
        QVERIFY(!tick.timed);
        QVERIFY(!tick.ends);
        QVERIFY(tick.reading.isEmpty());
    }
}

void CountdownTest::allowanceText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("seconds");
    QTest::newRow("plain") << "1800" << qint64(1800);
    // Only leading digits count, so a fraction or trailing unit is dropped, and text that does not
    // start with a number gives 0, which means untimed.
    QTest::newRow("fraction truncated") << "1830.9" << qint64(1830);
    QTest::newRow("trailing text") << "900 s" << qint64(900);
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("not a number") << "thirty minutes" << qint64(0);
}

void CountdownTest::allowanceText()
{
    QFETCH(QString, text);
    QFETCH(qint64, seconds);
    QCOMPARE(countdown::allowance(text), seconds);
}

// QTEST_APPLESS_MAIN runs the tests without creating any application object.
QTEST_APPLESS_MAIN(CountdownTest)
#include "tst_countdown.moc"
