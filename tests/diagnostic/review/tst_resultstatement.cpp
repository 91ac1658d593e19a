/*
 * Table-driven check of resultStatement, the one-line summary built from the score, a record's
 * flags, the time used and the time allowed. Every row fixes the score at 9 of 14 and varies the
 * rest.
 */
#include "ResultStatement.h"
#include "Results.h"

#include <QTest>

// The sentence above the review's report: the score, the questions flagged,
// the time used, and a mark when the answer judge was missing.
class ResultStatementTest : public QObject
{
    Q_OBJECT
private slots:
    void statement_data();
    void statement();
};

void ResultStatementTest::statement_data()
{
    QTest::addColumn<QString>("flags");
    QTest::addColumn<qint64>("used"); // -1: untimed
    QTest::addColumn<qint64>("start");
    QTest::addColumn<bool>("provisional");
    QTest::addColumn<QString>("expected");

    // Q03 appears twice alongside Q07 and Q09, yet 3 are counted as flagged, so a repeated
    // question counts once; 1100 s reads as 18 min 20 s.
    QTest::newRow("timed") << "Q03Q07Q03Q09" << qint64(1100) << qint64(1500) << false
                           << "9 of 14 right · 3 flagged · 18 min 20 s used of 25 min";
    // An exact number of minutes shows no seconds part.
    QTest::newRow("whole minutes") << "" << qint64(1500) << qint64(1500) << false
                                   << "9 of 14 right · 0 flagged · 25 min used of 25 min";
    // "q01Q01" counts as one flagged question.
    QTest::newRow("under a minute") << "q01Q01" << qint64(40) << qint64(1200) << false
                                    << "9 of 14 right · 1 flagged · 40 s used of 20 min";
    QTest::newRow("untimed: no time part")
        << "Q02" << qint64(-1) << qint64(-1) << false << "9 of 14 right · 1 flagged";
    QTest::newRow("without the answer judge, timed")
        << "Q02" << qint64(40) << qint64(1200) << true
        << "9 of 14 right · 1 flagged · 40 s used of 20 min · ? not judged: the answer judge "
           "is missing";
    QTest::newRow("without the answer judge, untimed")
        << "" << qint64(-1) << qint64(-1) << true
        << "9 of 14 right · 0 flagged · ? not judged: the answer judge is missing";
}

void ResultStatementTest::statement()
{
    QFETCH(QString, flags);
    QFETCH(qint64, used);
    QFETCH(qint64, start);
    QFETCH(bool, provisional);
    QFETCH(QString, expected);
    TestRecord record;
    record.flags = flags;
    // A negative value becomes an empty optional, which drops the time part from the sentence.
    const auto optional = [](qint64 v) { return v < 0 ? std::nullopt : std::optional(v); };
    QCOMPARE(resultStatement({ 9, 14, provisional }, results::flaggedQuestions(record),
                 optional(used), optional(start)),
        expected);
}

QTEST_GUILESS_MAIN(ResultStatementTest)
#include "tst_resultstatement.moc"
