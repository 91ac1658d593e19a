/*
 * Checks the text format that keeps a list of entries in one string. recordlists::entry turns each
 * value into an entry ending in a capital T, parts splits such a string back into its values, and
 * part reads one of them by index. questionNumbers cuts a question list into three-character
 * codes. Building a list by joining entries and then splitting it must give back every value
 * unchanged.
 */
#include "RecordLists.h"

#include <QTest>

class RecordListsTest : public QObject
{
    Q_OBJECT

private slots:
    void entryForm_data();
    void entryForm();
    void roundTrip_data();
    void roundTrip();
    void partBeyondTheEnd();
    void questionNumbers_data();
    void questionNumbers();
};

void RecordListsTest::entryForm_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("stored");

    // Entries without "T" or "%" are stored exactly as typed.
    QTest::newRow("fraction") << "3/4"
                              << "3/4T";
    QTest::newRow("reading") << "29:41"
                             << "29:41T";
    QTest::newRow("empty reading") << ""
                                   << "T";
    QTest::newRow("quotes") << "it's \"b\""
                            << "it's \"b\"T";
    QTest::newRow("small t stays") << "t = 3"
                                   << "t = 3T";
    // A capital T or a percent sign is escaped as a percent sign and a code, so a T inside an
    // entry is never read as the end of that entry.
    QTest::newRow("capital T") << "T"
                               << "%54T";
    QTest::newRow("percent") << "50%"
                             << "50%25T";
    // Text that already looks escaped has its own percent sign escaped in turn, so it reads back
    // as typed and not as a T.
    QTest::newRow("encoded-looking text") << "%54"
                                          << "%2554T";
}

void RecordListsTest::entryForm()
{
    QFETCH(QString, value);
    QFETCH(QString, stored);
    QCOMPARE(recordlists::entry(value), stored);
}

void RecordListsTest::roundTrip_data()
{
    QTest::addColumn<QStringList>("values");

    QTest::newRow("none") << QStringList();
    QTest::newRow("plain") << QStringList { "b", "3/4" };
    QTest::newRow("empty entries") << QStringList { "", "", "29:41" };
    // Mixes the escapes with the characters they stand for, so a round trip that decoded a stored
    // escape twice would fail here.
    QTest::newRow("capital T and percent")
        << QStringList { "Total 100%", "T", "%", "%54%25", "TT%%" };
    QTest::newRow("non-ASCII") << QStringList { "\u00BD \u03C0 \u00C9t\u00E9", "\u221A2" };
    // Every one of the 100000 characters needs escaping, so this entry is stored three times as
    // long, plus its terminating T.
    QTest::newRow("long") << QStringList { QString(100000, QLatin1Char('T')), "x" };
}

void RecordListsTest::roundTrip()
{
    QFETCH(QStringList, values);
    QString list;
    for (const QString &value : values)
        list += recordlists::entry(value);

    const QStringList parts = recordlists::parts(list);
    // n entries give n + 1 parts, the last one empty.
    QCOMPARE(parts.size(), values.size() + 1);
    QVERIFY(parts.last().isEmpty());
    QCOMPARE(parts.mid(0, values.size()), values);
}

void RecordListsTest::partBeyondTheEnd()
{
    const QStringList parts = recordlists::parts(QStringLiteral("aTbT"));
    QCOMPARE(recordlists::part(parts, 1), QStringLiteral("b"));
    // aTbT splits into a, b and an empty last part; index 3 lies past all three and -1 before
    // them, and both give an empty string.
    QCOMPARE(recordlists::part(parts, 3), QString());
    QCOMPARE(recordlists::part(parts, -1), QString());
}

void RecordListsTest::questionNumbers_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("repeats kept") << "Q01Q02Q02" << QStringList { "Q01", "Q02", "Q02" };
    // The two characters left after Q03 make no full code and are dropped.
    QTest::newRow("short remainder left out") << "Q03Q0" << QStringList { "Q03" };
}

void RecordListsTest::questionNumbers()
{
    QFETCH(QString, list);
    QFETCH(QStringList, numbers);
    QCOMPARE(recordlists::questionNumbers(list), numbers);
}

QTEST_APPLESS_MAIN(RecordListsTest)
#include "tst_recordlists.moc"
