/*
 * Checks the CSV export in three parts. The first is csv::field, which quotes cells and guards
 * text a spreadsheet would take as a formula. The second is csv::write, which must leave a whole
 * file that reads back or report an error naming the path. The third is the tables built from
 * stored tests and item statistics. Written files are read back through readCsv, a strict reader
 * that accepts only a UTF-8 byte order mark, fully quoted fields and CR LF record ends, so looser
 * output fails a test rather than being read leniently. Each case writes into its own
 * QTemporaryDir.
 */
#include "CsvExport.h"
#include "RecordLists.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using judge::Verdict;
using results::QuestionMark;

namespace {

// A reader as a spreadsheet reads the files: fields separated by commas,
// records by CR LF; a quoted field may hold commas, line breaks and doubled
// quotes. Anything outside that form fails the reading.
std::optional<QList<QStringList>> readCsv(const QByteArray &bytes)
{
    // The three byte order mark bytes must lead the file, and they are cut off before the rest is
    // decoded as UTF-8.
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return std::nullopt;
    const QString text = QString::fromUtf8(bytes.mid(3));
    QList<QStringList> rows;
    QStringList row;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i) != u'"')
            return std::nullopt; // every field is quoted
        QString value;
        // Inside quotes, two quotes in a row add one quote and skip both, while a single quote
        // closes the field; commas and line breaks are kept as text.
        for (++i;; ++i) {
            // Text that ends while a quote is still open cannot be read.
            if (i >= text.size())
                return std::nullopt;
            if (text.at(i) == u'"') {
                if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                    value += u'"';
                    ++i;
                    continue;
                }
                ++i;
                break;
            }
            value += text.at(i);
        }
        row << value;
        // After a field, only a comma or CR LF may follow, so a bare LF or the end of the text
        // straight after a field fails.
        if (text.mid(i, 1) == QStringLiteral(",")) {
            ++i;
        } else if (text.mid(i, 2) == QStringLiteral("\r\n")) {
            rows << row;
            row.clear();
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    // This is reached only when the text ends right after a comma, leaving a started row.
    if (!row.isEmpty())
        return std::nullopt; // the last record has no line end
    return rows;
}

// A file that cannot be opened gives nullopt, just like unreadable content, so callers need only
// QVERIFY(back).
std::optional<QList<QStringList>> readBack(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return readCsv(file.readAll());
}

} // namespace

class CsvExportTest : public QObject
{
    Q_OBJECT
private slots:
    void field_data();
    void field();
    void oddContentReadsBack();
    void failureNamesTheFile_data();
    void failureNamesTheFile();
    void replacesAnEarlierFileWhole();
    void rowOfAStoredTest_data();
    void rowOfAStoredTest();
    void everyTest();
    void itemStatistics();
};

void CsvExportTest::field_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("cell");

    // Every cell is quoted and inner quotes are doubled; an apostrophe is put in front when the
    // text starts with =, +, -, @, tab or CR.
    QTest::newRow("plain") << "Fractions"
                           << "\"Fractions\"";
    QTest::newRow("empty") << ""
                           << "\"\"";
    QTest::newRow("quotes doubled") << "say \"x\""
                                    << "\"say \"\"x\"\"\"";
    QTest::newRow("formula") << "=HYPERLINK(\"http://x\")"
                             << "\"'=HYPERLINK(\"\"http://x\"\")\"";
    QTest::newRow("plus") << "+1+2"
                          << "\"'+1+2\"";
    QTest::newRow("minus command") << "-2+3+cmd|' /C calc'!A0"
                                   << "\"'-2+3+cmd|' /C calc'!A0\"";
    QTest::newRow("at") << "@SUM(A1)"
                        << "\"'@SUM(A1)\"";
    QTest::newRow("tab") << "\t=1"
                         << "\"'\t=1\"";
    QTest::newRow("carriage return") << "\r=1"
                                     << "\"'\r=1\"";
    // A leading sign is left alone when the whole text reads as a number, but "-1." does not, so
    // it is guarded.
    QTest::newRow("negative number stays a number") << "-0.132"
                                                    << "\"-0.132\"";
    QTest::newRow("signed whole number") << "+7"
                                         << "\"+7\"";
    QTest::newRow("not quite a number") << "-1."
                                        << "\"'-1.\"";
    // Only the first character counts, so a sign further in needs no guard.
    QTest::newRow("formula sign inside") << "a=b"
                                         << "\"a=b\"";
}

void CsvExportTest::field()
{
    QFETCH(QString, value);
    QFETCH(QString, cell);
    QCOMPARE(csv::field(value), cell);
}

void CsvExportTest::oddContentReadsBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("odd.csv");
    const QList<QStringList> rows {
        { "Student", "Answer" },
        { "zoë@example.org", "a, b and \"c\"" },
        { "line one\nline two", "" },
        { "=1+1", "√2 · π ≠ 3" },
        { "-5", "@home\r\nnext" },
    };
    // write returns an empty optional on success, hence the negation.
    QVERIFY(!csv::write(path, rows));

    const auto back = readBack(path);
    QVERIFY(back);
    // Guarded cells read back with their apostrophe; commas, quotes, line breaks and non-ASCII
    // text come back unchanged, and "-5" stays a number.
    const QList<QStringList> expected {
        { "Student", "Answer" },
        { "zoë@example.org", "a, b and \"c\"" },
        { "line one\nline two", "" },
        { "'=1+1", "√2 · π ≠ 3" },
        { "-5", "'@home\r\nnext" },
    };
    QCOMPARE(*back, expected);
}

void CsvExportTest::failureNamesTheFile_data()
{
    QTest::addColumn<QString>("name");

    // There are two ways writing fails: the parent folder is missing, or a folder already has the
    // file's name.
    QTest::newRow("missing folder") << "no such folder/tests.csv";
    QTest::newRow("a folder in the way") << "folder";
}

void CsvExportTest::failureNamesTheFile()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    const QString path = dir.filePath(name);

    const std::optional<csv::WriteError> error = csv::write(path, { { "Student" } });
    QVERIFY(error);
    QCOMPARE(error->path, path);
    QVERIFY(!error->problem.isEmpty());
    QVERIFY(error->text().startsWith(QStringLiteral("Could not write ") + path + ": "));
    // Nothing half-written is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
        QStringList { "folder" });
}

void CsvExportTest::replacesAnEarlierFileWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("items.csv");
    // The second, shorter write must replace the file whole, leaving no tail of the longer first
    // content.
    QVERIFY(!csv::write(path, { { "A" }, { "first, longer content" }, { "more" } }));
    QVERIFY(!csv::write(path, { { "B" } }));
    const auto back = readBack(path);
    QVERIFY(back);
    QCOMPARE(*back, (QList<QStringList> { { "B" } }));
}

void CsvExportTest::rowOfAStoredTest_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("savedName");
    QTest::addColumn<std::optional<qint64>>("start");
    QTest::addColumn<QString>("section");
    QTest::addColumn<std::optional<qint64>>("secondsUsed");

    // Saves at 29:41 and 28:07 of a 30-minute countdown: 19 s, then 94 s.
    QTest::newRow("left early") << "F"
                                << "exited early"
                                << "" << std::optional<qint64>(1800) << "Fractions"
                                << std::optional<qint64>(113);
    // An ending of "Used full Time" counts the whole allowance whatever the saved readings say;
    // code "f" with a saved name still gives Fractions.
    QTest::newRow("time ran out") << "f"
                                  << "Used full Time"
                                  << "Fractions" << std::optional<qint64>(1800) << "Fractions"
                                  << std::optional<qint64>(1800);
    // Without a start there are no seconds used; with no saved name, F maps to Fractions while X,
    // which is not in the catalogue, falls back to the code itself.
    QTest::newRow("untimed, a section of its own")
        << "X"
        << "exited early"
        << "Extra" << std::optional<qint64>() << "Extra" << std::optional<qint64>();
    QTest::newRow("nothing but a code")
        << "X"
        << "exited early"
        << "" << std::optional<qint64>() << "X" << std::optional<qint64>();
}

void CsvExportTest::rowOfAStoredTest()
{
    QFETCH(QString, code);
    QFETCH(QString, ending);
    QFETCH(QString, savedName);
    QFETCH(std::optional<qint64>, start);
    QFETCH(QString, section);
    QFETCH(std::optional<qint64>, secondsUsed);

    TestRecord record;
    record.code = code;
    record.ending = ending;
    record.section = savedName;
    record.questions = "Q01Q02";
    record.choices = recordlists::entry("3/4") + recordlists::entry("2");
    record.answers = recordlists::entry("3/4") + recordlists::entry("3");
    record.times = recordlists::entry("29:41") + recordlists::entry("28:07");
    record.testDate = "2026-03-02 09:00:00";
    const QList<QuestionMark> marks { { "Q01", Verdict::Right, {}, {} },
        { "Q02", Verdict::Wrong, {}, {} }, { "Q03", Verdict::NotAnswered, {}, {} } };

    // The address is trimmed before it goes into the row.
    const csv::TestRow row = csv::testRow(" ann@example.org ", record, marks, start);
    QCOMPARE(row.student, QStringLiteral("ann@example.org"));
    QCOMPARE(row.section, section);
    QCOMPARE(row.testDate, record.testDate);
    QCOMPARE(row.score, (results::Score { 1, 3 }));
    QCOMPARE(row.secondsUsed, secondsUsed);
    QCOMPARE(row.marks, marks);
}

void CsvExportTest::everyTest()
{
    const QList<csv::TestRow> tests {
        { "ann@example.org", "Fractions", "2026-03-02 09:00:00", { 1, 3 }, 754,
            { { "Q01", Verdict::Right, {}, {} }, { "Q02", Verdict::Wrong, {}, {} },
                { "Q03", Verdict::NotAnswered, {}, {} } } },
        { "bo@example.org", "Percents", "2026-03-03 10:00:00", { 0, 2 }, std::nullopt,
            { { "q04", Verdict::NotJudged, {}, {} }, { "Q01", Verdict::Wrong, {}, {} } } },
        { "cy@example.org", "Exponents", "2026-03-04 11:00:00", { 0, 0 }, 0, {} },
    };
    // Fixed columns come first, then one per question code met, with "q04" shown as Q04. Per cent
    // has one decimal (1 of 3 → 33.3) and is "not defined" for 0 of 0. An absent secondsUsed
    // leaves its cell empty. Right and Wrong show 1 and 0, and a question a test lacks is left
    // empty.
    const QList<QStringList> expected {
        { "Student", "Section", "Date", "Right", "Questions", "Per cent", "Seconds used", "Q01",
            "Q02", "Q03", "Q04" },
        { "ann@example.org", "Fractions", "2026-03-02 09:00:00", "1", "3", "33.3", "754", "1", "0",
            "not answered", "" },
        { "bo@example.org", "Percents", "2026-03-03 10:00:00", "0", "2", "0.0", "", "0", "", "",
            "not judged" },
        { "cy@example.org", "Exponents", "2026-03-04 11:00:00", "0", "0", "not defined", "0", "",
            "", "", "" },
    };
    QCOMPARE(csv::testsTable(tests), expected);
}

void CsvExportTest::itemStatistics()
{
    itemstats::Item hard { "Q01", 4, 3, 1, 25.0, std::nullopt, { { "sign error", 2 }, { "=x", 1 } },
        true, false, false };
    // In these two items, the set first flag shows as "very hard" and the set third flag as "weak
    // discrimination".
    itemstats::Item fine { "Q02", 4, 4, 2, 50.0, -0.25, {}, false, false, true };
    const csv::SectionFigures section { "Fractions", { 4, { hard, fine }, 0.5 } };

    QTemporaryDir dir;
    const QString path = dir.filePath("items.csv");
    QVERIFY(!csv::write(path, csv::itemTable({ section })));
    const auto back = readBack(path);
    QVERIFY(back);
    // The section's warning for four students is repeated on every row of that section, as is its
    // alpha.
    const QString warning = itemstats::warning(4);
    // A missing discrimination reads "not defined", and figures get three decimals, so -0.25
    // becomes "-0.250" with no apostrophe since it is a number. Notes read "count × text", one per
    // line.
    const QList<QStringList> expected {
        { "Section", "Question", "Students", "Answered", "Right", "Facility %", "Discrimination",
            "Flags", "Notes", "Section alpha", "Warning" },
        { "Fractions", "Q01", "4", "3", "1", "25.0", "not defined", "very hard",
            "2 × sign error\n1 × =x", "0.500", warning },
        { "Fractions", "Q02", "4", "4", "2", "50.0", "-0.250", "weak discrimination", "", "0.500",
            warning },
    };
    QCOMPARE(*back, expected);
}

// QTEST_GUILESS_MAIN gives the tests a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(CsvExportTest)
#include "tst_csvexport.moc"
