#include "Database.h"
#include "RecordLists.h"
#include "Report.h"
#include "TestSupport.h"

#include <QTest>

#include <limits>

namespace {

// A report row as one text: question number, seconds, flag, answer, choice.
QStringList written(const QList<report::Row> &rows)
{
    QStringList texts;
    for (const report::Row &row : rows)
        texts << QStringList { row.questionNumber, QString::number(row.seconds), row.flag,
            row.answer, row.choice }
                     .join(QLatin1Char('|'));
    return texts;
}

report::Record fractions(const QString &questions, const QString &times, const QString &flags = {})
{
    report::Record record;
    record.code = QStringLiteral("F");
    record.ending = QStringLiteral("Used full Time");
    record.section = QStringLiteral("Fractions");
    record.questions = questions;
    record.times = times;
    record.flags = flags;
    return record;
}

} // namespace

class ReportTest : public QObject
{
    Q_OBJECT
private slots:
    void readingSeconds_data();
    void readingSeconds();
    void rows_data();
    void rows();
    void rowsBeyondTheOldWorkingTables();

    void storeReplacesTheReport();
    void storeReportsEachFailingRowAndGoesOn();
    void storeOnAFailedConnection();
    void storeOnALockedDatabase();
};

void ReportTest::readingSeconds_data()
{
    QTest::addColumn<QString>("reading");
    QTest::addColumn<qint64>("seconds");
    QTest::newRow("two-digit reading") << "29:41" << qint64(1781);
    QTest::newRow("leading zeros") << "09:05" << qint64(545);
    QTest::newRow("last reading") << "00:01" << qint64(1);
    QTest::newRow("empty reading") << "" << qint64(0);
    QTest::newRow("one-digit parts") << "7:5" << qint64(425);
    QTest::newRow("letters") << "ab:cd" << qint64(0);
    QTest::newRow("allowance over 100 minutes") << "120:30" << qint64(7230);
    QTest::newRow("no colon: minutes only") << "5" << qint64(300);
    QTest::newRow("seconds only") << ":30" << qint64(30);
    QTest::newRow("too many digits")
        << "99999999999999999999:00" << std::numeric_limits<qint64>::max();
}

void ReportTest::readingSeconds()
{
    QFETCH(QString, reading);
    QFETCH(qint64, seconds);
    QCOMPARE(report::readingSeconds(reading), seconds);
}

void ReportTest::rows_data()
{
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("choices");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("times");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("three answers, one flagged twice")
        << "Q01Q02Q03"
        << "aTbTcT"
        << "xTyTzT"
        << "29:41T28:07T27:00T"
        << "Q02Q02" << QStringList { "Q01|94||x|a", "Q02|67|f|y|b", "Q03|1620||z|c" };
    QTest::newRow("every question flagged")
        << "Q01Q02Q03"
        << "aTbTcT"
        << "xTyTzT"
        << "29:41T28:07T27:00T"
        << "Q01Q02Q03" << QStringList { "Q01|94|f|x|a", "Q02|67|f|y|b", "Q03|1620|f|z|c" };
    QTest::newRow("growing readings give a negative time")
        << "Q01Q02"
        << "aTbT"
        << "xTyT"
        << "10:00T10:30T"
        << "" << QStringList { "Q01|-30||x|a", "Q02|630||y|b" };
    QTest::newRow("answer saved before the first tick")
        << "Q01Q02"
        << "aTbT"
        << "xTyT"
        << "T28:00T"
        << "" << QStringList { "Q01|-1680||x|a", "Q02|1680||y|b" };
    QTest::newRow("flag follows the question number, not the position")
        << "Q03Q01"
        << "aTbT"
        << "xTyT"
        << "20:00T19:00T"
        << "Q01" << QStringList { "Q03|60||x|a", "Q01|1140|f|y|b" };
    QTest::newRow("every flag entry counts") << "Q01"
                                             << "aT"
                                             << "xT"
                                             << "20:00T"
                                             << "Q05Q01" << QStringList { "Q01|1200|f|x|a" };
    QTest::newRow("flag markers in either case") << "Q01"
                                                 << "aT"
                                                 << "xT"
                                                 << "20:00T"
                                                 << "q01" << QStringList { "Q01|1200|f|x|a" };
    // Found by fuzzing: flags matched in upper case, unlike every other code.
    QTest::newRow("flag markers beyond ASCII compare as codes do")
        << "\u00DF01\u013101"
        << "aTbT"
        << "xTyT"
        << "20:00T10:00T"
        << "\u1E9E01I01" << QStringList { "\u00DF01|600|f|x|a", "\u013101|600||y|b" };
    QTest::newRow("garbage flag list")
        << "Q01Q02"
        << "aTbT"
        << "xTyT"
        << "20:00T10:00T"
        << "%%TQ\nQ0x01Q" << QStringList { "Q01|600||x|a", "Q02|600||y|b" };
    QTest::newRow("no answer saved, flags kept") << ""
                                                 << ""
                                                 << ""
                                                 << ""
                                                 << "Q01" << QStringList {};
    QTest::newRow("remainder of the question list ignored") << "Q01Q0"
                                                            << "aT"
                                                            << "xT"
                                                            << "01:00T"
                                                            << "" << QStringList { "Q01|60||x|a" };
    QTest::newRow("lists shorter than the question list")
        << "Q01Q02Q03"
        << "aT"
        << ""
        << "05:00T"
        << "" << QStringList { "Q01|300|||a", "Q02|0|||", "Q03|0|||" };
    QTest::newRow("odd readings") << "Q01Q02Q03"
                                  << "aTbTcT"
                                  << "xTyTzT"
                                  << "7:5Tab:cdT:T"
                                  << ""
                                  << QStringList { "Q01|425||x|a", "Q02|0||y|b", "Q03|0||z|c" };
    QTest::newRow("readings beyond 100 minutes")
        << "Q01Q02"
        << "aTbT"
        << "xTyT"
        << "120:30T100:00T"
        << "" << QStringList { "Q01|1230||x|a", "Q02|6000||y|b" };
    QTest::newRow("answers as typed")
        << "Q01Q02" << recordlists::entry("3T4") + recordlists::entry("50%")
        << recordlists::entry("Three") + recordlists::entry("%54") << "02:00T01:00T"
        << "" << QStringList { "Q01|60||Three|3T4", "Q02|60||%54|50%" };
}

void ReportTest::rows()
{
    QFETCH(QString, questions);
    QFETCH(QString, choices);
    QFETCH(QString, answers);
    QFETCH(QString, times);
    QFETCH(QString, flags);
    QFETCH(QStringList, expected);
    report::Record record = fractions(questions, times, flags);
    record.choices = choices;
    record.answers = answers;
    QCOMPARE(written(report::rows(record)), expected);
}

// The old builder kept 70 times and 20 flags; a long test is now reported in full.
void ReportTest::rowsBeyondTheOldWorkingTables()
{
    report::Record record = fractions({}, {});
    for (int k = 1; k <= 500; ++k) {
        const QString number = QStringLiteral("Q%1").arg(k % 100, 2, 10, QLatin1Char('0'));
        record.questions += number;
        record.choices += recordlists::entry(QString::number(k));
        record.answers += recordlists::entry(QStringLiteral("c") + QString::number(k));
        record.times += recordlists::entry(QStringLiteral("%1:00").arg(600 - k));
    }
    record.flags = QStringLiteral("Q75Q99");

    const QList<report::Row> rows = report::rows(record);
    QCOMPARE(rows.size(), 500);
    QCOMPARE(rows.at(74), (report::Row { "Q75", 60, "f", "c75", "75" }));
    QCOMPARE(rows.at(98).flag, QStringLiteral("f"));
    QCOMPARE(rows.at(174).flag, QStringLiteral("f")); // Q75 again
    QCOMPARE(rows.at(75).flag, QString());
    QCOMPARE(rows.at(499), (report::Row { "Q00", 100 * 60, "", "c500", "500" }));
}

namespace {
const QString reportRows = QStringLiteral("SELECT FName, LName, Section, QNumber, Time, Flag, "
                                          "Answer, Choice FROM SqlReports ORDER BY ID");
}

void ReportTest::storeReplacesTheReport()
{
    ProgramFolder folder;
    folder.exec(
        QStringLiteral("INSERT INTO SqlReports (FName, Section) VALUES ('Fractions', 'F')"));
    auto db = folder.open();
    QStringList failures;
    const auto failed = [&failures](const QString &error) { failures << error; };

    report::Record record = fractions("Q01Q02", "29:41T28:07T", "Q02");
    record.choices = QStringLiteral("1/2T3/4T");
    record.answers = QStringLiteral("1/2T2/3T");
    report::store(*db, record, failed);
    const QList<QStringList> expected { { "F", "Used full Time", "Fractions", "Q01", "94", "",
                                            "1/2", "1/2" },
        { "F", "Used full Time", "Fractions", "Q02", "1687", "f", "2/3", "3/4" } };
    QCOMPARE(folder.rows(reportRows), expected);

    report::store(*db, record, failed);
    QCOMPARE(folder.rows(reportRows), expected);

    report::store(*db, fractions("Q09", "01:00T"), failed);
    QCOMPARE(folder.rows(reportRows),
        (QList<QStringList> { { "F", "Used full Time", "Fractions", "Q09", "60", "", "", "" } }));

    report::store(*db, fractions("", ""), failed);
    QCOMPARE(folder.value(QStringLiteral("SELECT count(*) FROM SqlReports")), QStringLiteral("0"));
    QCOMPARE(failures, QStringList());
}

void ReportTest::storeReportsEachFailingRowAndGoesOn()
{
    ProgramFolder folder;
    folder.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON SqlReports "
                               "WHEN NEW.QNumber = 'Q02' BEGIN SELECT RAISE(ABORT, 'no room for "
                               "Q02'); END"));
    auto db = folder.open();
    QStringList failures;
    report::store(*db, fractions("Q01Q02Q03Q02", "04:00T03:00T02:00T01:00T"),
        [&failures](const QString &error) { failures << error; });
    QCOMPARE(failures, (QStringList { "no room for Q02", "no room for Q02" }));
    QCOMPARE(folder.rows(QStringLiteral("SELECT QNumber, Time FROM SqlReports ORDER BY ID")),
        (QList<QStringList> { { "Q01", "60" }, { "Q03", "60" } }));
}

void ReportTest::storeOnAFailedConnection()
{
    ProgramFolder folder;
    Database db(folder.file(QStringLiteral("missing.sqlite")));
    QVERIFY(!db.connect());
    QStringList failures;
    report::store(db, fractions("Q01Q02", "02:00T01:00T"),
        [&failures](const QString &error) { failures << error; });
    // The delete, then each row.
    QCOMPARE(failures, QStringList(3, QStringLiteral("unable to open database file")));
}

void ReportTest::storeOnALockedDatabase()
{
    ProgramFolder folder;
    folder.exec(QStringLiteral("INSERT INTO SqlReports (QNumber) VALUES ('Q42')"));
    auto other = folder.open();
    QVERIFY(other->execute(QStringLiteral("BEGIN IMMEDIATE")));

    auto db = folder.open(QStringLiteral("CvonlineDB.sqlite"), 50);
    QStringList failures;
    report::store(
        *db, fractions("Q01", "01:00T"), [&failures](const QString &error) { failures << error; });
    QCOMPARE(failures, QStringList(2, QStringLiteral("database is locked")));

    QVERIFY(other->execute(QStringLiteral("ROLLBACK")));
    QCOMPARE(folder.rows(QStringLiteral("SELECT QNumber FROM SqlReports")),
        (QList<QStringList> { { "Q42" } }));
    // The review's connection is left usable, not stuck in its transaction.
    report::store(*db, fractions("Q01", "01:00T"), [](const QString &) {});
    QCOMPARE(folder.rows(QStringLiteral("SELECT QNumber FROM SqlReports")),
        (QList<QStringList> { { "Q01" } }));
}

QTEST_GUILESS_MAIN(ReportTest)
#include "tst_report.moc"
