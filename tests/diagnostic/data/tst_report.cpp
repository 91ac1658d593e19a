/*
 * Checks how a stored test record becomes the rows of its report, and how ReportStore writes those
 * rows into the SqlReports table. report::readingSeconds turns a countdown reading into seconds,
 * and countdownStart picks the seconds the countdown began from. rows pairs each question code
 * with its time, flag, answer and choice, timing each save from the reading before it.
 * ReportStore::rebuild then replaces the table's rows with these, hands back the lines, and
 * reports each refused statement as a failure while carrying on after it.
 */
#include "Database.h"
#include "RecordLists.h"
#include "Report.h"
#include "ReportStore.h"
#include "TestSupport.h"

#include <QTest>

#include <limits>
#include <optional>

namespace {

// A report row as one text: question number, seconds (empty when untimed),
// flag, answer, choice.
QStringList written(const QList<report::Row> &rows)
{
    QStringList texts;
    for (const report::Row &row : rows)
        texts << QStringList { row.questionNumber,
            row.seconds ? QString::number(*row.seconds) : QString(), row.flag, row.answer,
            row.choice }
                     .join(QLatin1Char('|'));
    return texts;
}

// Table columns cannot hold an optional: -1 stands for an untimed test.
std::optional<qint64> startOf(qint64 start)
{
    // For example, startOf(-1) gives no start, which is how the untimed cases of the tables below
    // reach countdownStart and rows.
    return start < 0 ? std::nullopt : std::optional<qint64>(start);
}

// Every record built here has the code F, the section Fractions and the ending Used full Time; the
// store tests expect code and ending back in the FName and LName columns.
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
    void countdownStart_data();
    void countdownStart();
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
    // A reading is minutes and seconds: 29 × 60 + 41 = 1781.
    QTest::newRow("two-digit reading") << "29:41" << qint64(1781);
    QTest::newRow("leading zeros") << "09:05" << qint64(545);
    QTest::newRow("last reading") << "00:01" << qint64(1);
    QTest::newRow("empty reading") << "" << qint64(0);
    QTest::newRow("one-digit parts") << "7:5" << qint64(425);
    QTest::newRow("letters") << "ab:cd" << qint64(0);
    // Minutes are not capped at two digits: 120 × 60 + 30 = 7230.
    QTest::newRow("allowance over 100 minutes") << "120:30" << qint64(7230);
    QTest::newRow("no colon: minutes only") << "5" << qint64(300);
    QTest::newRow("seconds only") << ":30" << qint64(30);
    // A minutes part too large for qint64 is expected to give the largest qint64.
    QTest::newRow("too many digits")
        << "99999999999999999999:00" << std::numeric_limits<qint64>::max();
}

void ReportTest::readingSeconds()
{
    QFETCH(QString, reading);
    QFETCH(qint64, seconds);
    QCOMPARE(report::readingSeconds(reading), seconds);
}

void ReportTest::countdownStart_data()
{
    QTest::addColumn<QString>("timeAllowed");
    QTest::addColumn<QString>("sectionAllowance"); // "-" when the section has no time row
    QTest::addColumn<qint64>("start");
    // The record's own allowance is used when it is at least a minute, even though the section's
    // differs.
    QTest::newRow("the record's allowance") << "1800"
                                            << "1500" << qint64(1800);
    QTest::newRow("whole minutes, as the countdown counts") << "1830"
                                                            << "-" << qint64(1800);
    // A record allowance that is not a number falls back on the section's, rounded down the same
    // way: 1530 becomes 1500.
    QTest::newRow("exited early: the section's allowance") << "not relevant"
                                                           << "1530" << qint64(1500);
    QTest::newRow("empty: the section's allowance") << ""
                                                    << "1200" << qint64(1200);
    QTest::newRow("under a minute is not counted down") << "30"
                                                        << "1500" << qint64(1500);
    QTest::newRow("no time row: untimed") << "not relevant"
                                          << "-" << qint64(-1);
    // 59 seconds rounds down to no whole minute, which leaves nothing to count down.
    QTest::newRow("section allowance under a minute: untimed") << "not relevant"
                                                               << "59" << qint64(-1);
    QTest::newRow("section allowance not a number: untimed") << "not relevant"
                                                             << "soon" << qint64(-1);
}

void ReportTest::countdownStart()
{
    QFETCH(QString, timeAllowed);
    QFETCH(QString, sectionAllowance);
    QFETCH(qint64, start);
    // The text "-" in the table becomes an empty optional, a section with no time row.
    const std::optional<QString> section = sectionAllowance == QLatin1String("-")
        ? std::nullopt
        : std::optional<QString>(sectionAllowance);
    QCOMPARE(report::countdownStart(timeAllowed, section), startOf(start));
}

void ReportTest::rows_data()
{
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("choices");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("times");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<QStringList>("expected");

    // Each row's time runs from the save before it (the start, for the first).
    QTest::newRow("three answers, one flagged twice")
        << "Q01Q02Q03"
        << "aTbTcT"
        << "xTyTzT"
        << "29:41T28:07T27:00T"
        << "Q02Q02" << qint64(1800) << QStringList { "Q01|19||x|a", "Q02|94|f|y|b", "Q03|67||z|c" };
    QTest::newRow("every question flagged")
        << "Q01Q02Q03"
        << "aTbTcT"
        << "xTyTzT"
        << "29:41T28:07T27:00T"
        << "Q01Q02Q03" << qint64(1800)
        << QStringList { "Q01|19|f|x|a", "Q02|94|f|y|b", "Q03|67|f|z|c" };
    // Q01 gets 1800 − 600 = 1200; 10:30 lies above the 10:00 before it, so Q02 gets 0, and Q03
    // counts from 630: 630 − 600 = 30.
    QTest::newRow("growing readings give 0, then count from the higher reading")
        << "Q01Q02Q03"
        << "aTbTcT"
        << "xTyTzT"
        << "10:00T10:30T10:00T"
        << "" << qint64(1800) << QStringList { "Q01|1200||x|a", "Q02|0||y|b", "Q03|30||z|c" };
    // The first reading, 1200, lies above the start of 600, so Q01 gets 0 and Q02 counts from that
    // reading: 1200 − 1140 = 60.
    QTest::newRow("first reading above the start")
        << "Q01Q02"
        << "aTbT"
        << "xTyT"
        << "20:00T19:00T"
        << "" << qint64(600) << QStringList { "Q01|0||x|a", "Q02|60||y|b" };
    // The two empty readings add no time, and Q03 gets 1800 − 1680 = 120.
    QTest::newRow("answers saved before the first tick")
        << "Q01Q02Q03"
        << "aTbTcT"
        << "xTyTzT"
        << "TT28:00T"
        << "" << qint64(1800) << QStringList { "Q01|0||x|a", "Q02|0||y|b", "Q03|120||z|c" };
    QTest::newRow("untimed: no time at all")
        << "Q01Q02"
        << "aTbT"
        << "xTyT"
        << "TT"
        << "Q02" << qint64(-1) << QStringList { "Q01|||x|a", "Q02||f|y|b" };
    // Q03 comes first and gets 1500 − 1200 = 300; Q01 comes second and carries the flag.
    QTest::newRow("flag follows the question number, not the position")
        << "Q03Q01"
        << "aTbT"
        << "xTyT"
        << "20:00T19:00T"
        << "Q01" << qint64(1500) << QStringList { "Q03|300||x|a", "Q01|60|f|y|b" };
    QTest::newRow("every flag entry counts")
        << "Q01"
        << "aT"
        << "xT"
        << "20:00T"
        << "Q05Q01" << qint64(1500) << QStringList { "Q01|300|f|x|a" };
    QTest::newRow("flag markers in either case")
        << "Q01"
        << "aT"
        << "xT"
        << "20:00T"
        << "q01" << qint64(1500) << QStringList { "Q01|300|f|x|a" };
    // Found by fuzzing: flags matched in upper case, unlike every other code.
    QTest::newRow("flag markers beyond ASCII compare as codes do")
        << "\u00DF01\u013101"
        << "aTbT"
        << "xTyT"
        << "20:00T10:00T"
        << "\u1E9E01I01" << qint64(1500)
        << QStringList { "\u00DF01|300|f|x|a", "\u013101|600||y|b" };
    // This list contains neither Q01 nor Q02, so no row is flagged, and the times still come out
    // as 300 and 600.
    QTest::newRow("garbage flag list")
        << "Q01Q02"
        << "aTbT"
        << "xTyT"
        << "20:00T10:00T"
        << "%%TQ\nQ0x01Q" << qint64(1500) << QStringList { "Q01|300||x|a", "Q02|600||y|b" };
    // With no question codes there are no rows, whatever the flag list holds.
    QTest::newRow("no answer saved, flags kept") << ""
                                                 << ""
                                                 << ""
                                                 << ""
                                                 << "Q01" << qint64(1500) << QStringList {};
    // Only full codes make rows: Q0 is dropped, and Q01 gets 120 − 60 = 60.
    QTest::newRow("remainder of the question list ignored")
        << "Q01Q0"
        << "aT"
        << "xT"
        << "01:00T"
        << "" << qint64(120) << QStringList { "Q01|60||x|a" };
    // Rows follow the question list: Q02 and Q03, which have no saved entries, get an empty answer
    // and choice and 0 seconds.
    QTest::newRow("lists shorter than the question list")
        << "Q01Q02Q03"
        << "aT"
        << ""
        << "05:00T"
        << "" << qint64(600) << QStringList { "Q01|300|||a", "Q02|0|||", "Q03|0|||" };
    // 7:5 is 425 seconds, so Q01 gets 1800 − 425 = 1375; ab:cd reads as 0, giving Q02 425; the
    // bare colon also reads as 0, giving Q03 0.
    QTest::newRow("odd readings") << "Q01Q02Q03"
                                  << "aTbTcT"
                                  << "xTyTzT"
                                  << "7:5Tab:cdT:T"
                                  << "" << qint64(1800)
                                  << QStringList { "Q01|1375||x|a", "Q02|425||y|b", "Q03|0||z|c" };
    // 7800 − 7230 = 570 and 7230 − 6000 = 1230.
    QTest::newRow("readings beyond 100 minutes")
        << "Q01Q02"
        << "aTbT"
        << "xTyT"
        << "120:30T100:00T"
        << "" << qint64(7800) << QStringList { "Q01|570||x|a", "Q02|1230||y|b" };
    // Entries made by recordlists::entry come back decoded, so a typed T or percent sign in an
    // answer or choice survives.
    QTest::newRow("answers as typed")
        << "Q01Q02" << recordlists::entry("3T4") + recordlists::entry("50%")
        << recordlists::entry("Three") + recordlists::entry("%54") << "02:00T01:00T"
        << "" << qint64(180) << QStringList { "Q01|60||Three|3T4", "Q02|60||%54|50%" };
}

void ReportTest::rows()
{
    QFETCH(QString, questions);
    QFETCH(QString, choices);
    QFETCH(QString, answers);
    QFETCH(QString, times);
    QFETCH(QString, flags);
    QFETCH(qint64, start);
    QFETCH(QStringList, expected);
    report::Record record = fractions(questions, times, flags);
    record.choices = choices;
    record.answers = answers;
    // The same start feeds rows and secondsUsed, so for the untimed cases the check after this
    // expects an empty optional back.
    const QList<report::Row> rows = report::rows(record, startOf(start));
    QCOMPARE(written(rows), expected);

    // A test whose time ran out used all of it.
    QCOMPARE(report::secondsUsed(record, rows, startOf(start)), startOf(start));
}

// The old builder kept 70 times and 20 flags; a long test is now reported in full.
void ReportTest::rowsBeyondTheOldWorkingTables()
{
    // Builds 500 saves whose codes run from Q01 to Q99 and then Q00, since k % 100 is padded to
    // two digits, and whose readings fall one minute per save from 599:00.
    report::Record record = fractions({}, {});
    for (int k = 1; k <= 500; ++k) {
        const QString number = QStringLiteral("Q%1").arg(k % 100, 2, 10, QLatin1Char('0'));
        record.questions += number;
        record.choices += recordlists::entry(QString::number(k));
        record.answers += recordlists::entry(QStringLiteral("c") + QString::number(k));
        record.times += recordlists::entry(QStringLiteral("%1:00").arg(600 - k));
    }
    record.flags = QStringLiteral("Q75Q99");

    // The start is 600 minutes, 36000 seconds, and the first reading is 35940, so every row, the
    // first included, gets 60 seconds.
    const QList<report::Row> rows = report::rows(record, 600 * 60);
    QCOMPARE(rows.size(), 500);
    // Index 74 is k = 75; a Row lists the question, seconds, flag, answer and choice in that
    // order.
    QCOMPARE(rows.at(74), (report::Row { "Q75", 60, "f", "c75", "75" }));
    QCOMPARE(rows.at(98).flag, QStringLiteral("f"));
    QCOMPARE(rows.at(174).flag, QStringLiteral("f")); // Q75 again
    QCOMPARE(rows.at(75).flag, QString());
    // k = 500 gives 500 % 100 = 0, so the last code is Q00.
    QCOMPARE(rows.at(499), (report::Row { "Q00", 60, "", "c500", "500" }));
}

namespace {
// Reads the columns in insertion order; as the expected rows show, FName holds the record's code
// and LName its ending.
const QString reportRows = QStringLiteral("SELECT FName, LName, Section, QNumber, Time, Flag, "
                                          "Answer, Choice FROM SqlReports ORDER BY ID");

// The failures of a rebuild as SQLite's messages (each problem's first line)
// and the rows they concern.
QList<std::pair<QString, qsizetype>> messages(const QList<report::Failure> &failures)
{
    QList<std::pair<QString, qsizetype>> found;
    for (const report::Failure &failure : failures)
        found.append({ failure.problem.section(QLatin1Char('\n'), 0, 0), failure.row });
    return found;
}
using Messages = QList<std::pair<QString, qsizetype>>;
} // namespace

void ReportTest::storeReplacesTheReport()
{
    ProgramFolder folder;
    // A row left from an earlier report, which the rebuild must remove.
    folder.exec(
        QStringLiteral("INSERT INTO SqlReports (FName, Section) VALUES ('Fractions', 'F')"));
    auto db = folder.open();
    QList<report::Failure> failures;

    report::Record record = fractions("Q01Q02", "29:41T28:07T", "Q02");
    record.choices = QStringLiteral("1/2T3/4T");
    record.answers = QStringLiteral("1/2T2/3T");
    // The failures of each rebuild are gathered and checked only at the end, where they must all
    // be empty.
    failures += ReportStore::rebuild(*db, record, 1800).failures;
    const QList<QStringList> expected { { "F", "Used full Time", "Fractions", "Q01", "19", "",
                                            "1/2", "1/2" },
        { "F", "Used full Time", "Fractions", "Q02", "94", "f", "2/3", "3/4" } };
    QCOMPARE(folder.rows(reportRows), expected);

    // The rows come back as the table holds them, numbered as it numbered
    // them, so nothing needs to read them back.
    const ReportStore::Rebuilt again = ReportStore::rebuild(*db, record, 1800);
    failures += again.failures;
    QCOMPARE(folder.rows(reportRows), expected);
    QList<QStringList> handedBack;
    for (const ReportLine &line : again.lines)
        handedBack << QStringList { QString::number(line.id), line.code, line.ending, line.section,
            line.number, line.time, line.flag, line.answer, line.choice };
    QCOMPARE(handedBack,
        folder.rows(QStringLiteral("SELECT ID, FName, LName, Section, QNumber, Time, Flag, Answer, "
                                   "Choice FROM SqlReports ORDER BY ID")));
    // The leftover row and the first rebuild held the IDs 1 to 3; the new lines beginning above 2
    // shows the IDs are not restarted after the delete.
    QVERIFY(again.lines.first().id > 2);

    // An untimed test: no time.
    failures += ReportStore::rebuild(*db, fractions("Q09", "T"), std::nullopt).failures;
    QCOMPARE(folder.rows(reportRows),
        (QList<QStringList> { { "F", "Used full Time", "Fractions", "Q09", "", "", "", "" } }));

    // An empty question list still clears the table, leaving no row.
    failures += ReportStore::rebuild(*db, fractions("", ""), 1800).failures;
    QCOMPARE(folder.value(QStringLiteral("SELECT count(*) FROM SqlReports")), QStringLiteral("0"));
    QCOMPARE(failures, QList<report::Failure>());
}

void ReportTest::storeReportsEachFailingRowAndGoesOn()
{
    ProgramFolder folder;
    // The trigger refuses only rows numbered Q02, which appears twice below, at row indexes 1 and
    // 3.
    folder.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON SqlReports "
                               "WHEN NEW.QNumber = 'Q02' BEGIN SELECT RAISE(ABORT, 'no room for "
                               "Q02'); END"));
    auto db = folder.open();
    const QList<report::Failure> failures
        = ReportStore::rebuild(*db, fractions("Q01Q02Q03Q02", "04:00T03:00T02:00T01:00T"), 300)
              .failures;
    // Both Q02 rows fail with the trigger's message, and the rebuild goes on to Q03, whose time
    // still counts from Q02's reading: 180 − 120 = 60.
    QCOMPARE(messages(failures), (Messages { { "no room for Q02", 1 }, { "no room for Q02", 3 } }));
    QCOMPARE(folder.rows(QStringLiteral("SELECT QNumber, Time FROM SqlReports ORDER BY ID")),
        (QList<QStringList> { { "Q01", "60" }, { "Q03", "60" } }));
}

void ReportTest::storeOnAFailedConnection()
{
    ProgramFolder folder;
    // The file does not exist, so connect fails and the rebuild runs on a connection that never
    // opened.
    Database db(folder.file(QStringLiteral("missing.sqlite")));
    QVERIFY(!db.connect());
    const QList<report::Failure> failures
        = ReportStore::rebuild(db, fractions("Q01Q02", "02:00T01:00T"), 180).failures;
    // The delete, then each row.
    const QString missing = QStringLiteral("unable to open database file");
    // Two rows plus the delete give three failures, all with the same message.
    QCOMPARE(messages(failures), (Messages { { missing, -1 }, { missing, 0 }, { missing, 1 } }));
}

void ReportTest::storeOnALockedDatabase()
{
    ProgramFolder folder;
    folder.exec(QStringLiteral("INSERT INTO SqlReports (QNumber) VALUES ('Q42')"));
    auto other = folder.open();
    // The other connection takes the write lock and keeps it, so the writes from db below fail.
    QVERIFY(other->execute(QStringLiteral("BEGIN IMMEDIATE")));

    auto db = folder.open(QStringLiteral("CvonlineDB.sqlite"), 50);
    const ReportStore::Rebuilt rebuilt = ReportStore::rebuild(*db, fractions("Q01", "01:00T"), 120);
    const QString locked = QStringLiteral("database is locked");
    // Only the delete and the one row fail, and the table is left as it was.
    QCOMPARE(messages(rebuilt.failures), (Messages { { locked, -1 }, { locked, 0 } }));
    // Not stored: the rows are numbered as a table of them alone would number them.
    QCOMPARE(rebuilt.lines.size(), 1);
    QCOMPARE(rebuilt.lines.first().id, 1);
    QCOMPARE(rebuilt.lines.first().number, QStringLiteral("Q01"));

    QVERIFY(other->execute(QStringLiteral("ROLLBACK")));
    // The leftover Q42 is still there, so the failed delete removed nothing.
    QCOMPARE(folder.rows(QStringLiteral("SELECT QNumber FROM SqlReports")),
        (QList<QStringList> { { "Q42" } }));
    // The review's connection is left usable, not stuck in its transaction.
    QVERIFY(ReportStore::rebuild(*db, fractions("Q01", "01:00T"), 120).failures.isEmpty());
    // The same connection's next rebuild replaces Q42 with Q01.
    QCOMPARE(folder.rows(QStringLiteral("SELECT QNumber FROM SqlReports")),
        (QList<QStringList> { { "Q01" } }));
}

QTEST_GUILESS_MAIN(ReportTest)
#include "tst_report.moc"
