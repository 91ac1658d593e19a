#include "Database.h"
#include "Text.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class DatabaseTest : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir mDir;
    QString mPath;

    // A database file of our own, made with SQLite directly.
    void makeDatabase()
    {
        mPath = mDir.filePath(QStringLiteral("t%1.sqlite").arg(++mCount));
        QFile file(mPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        Database db(mPath);
        QVERIFY(db.connect());
        QVERIFY(db.execute(
            "CREATE TABLE Questions (ID INTEGER PRIMARY KEY, QNumber TEXT, passage TEXT)"));
        QVERIFY(db.execute("INSERT INTO Questions (QNumber, passage) VALUES ('QWelcome', 'Hello'), "
                           "('Q01', NULL)"));
    }
    int mCount = 0;

private slots:
    void init() { makeDatabase(); }

    void connectingFailsOnFilesItCannotUse_data()
    {
        QTest::addColumn<QString>("content"); // null: no file at all
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << QString() << "unable to open database file";
        QTest::newRow("not a database") << "just some text, long enough to look like a header....."
                                        << "file is not a database";
    }

    void connectingFailsOnFilesItCannotUse()
    {
        QFETCH(QString, content);
        QFETCH(QString, message);
        const QString path = mDir.filePath("other.sqlite");
        QFile::remove(path);
        if (!content.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content.toUtf8());
        }
        Database db(path);
        QVERIFY(!db.connect());
        QVERIFY(db.error());
        QCOMPARE(db.errorMessage(), message);
        QCOMPARE(QFile::exists(path), !content.isNull()); // nothing created

        // Statements on it fail too, with the open's message.
        QVERIFY(!db.select("SELECT * FROM Questions").isValid());
        QCOMPARE(db.errorMessage(), message);
        QVERIFY(!db.insertRecord("Questions", { { "QNumber", "x" } }));
        QCOMPARE(db.errorMessage(), message);
    }

    void columnsByNameInAnyCaseAndNullAsEmpty()
    {
        Database db(mPath);
        QVERIFY(db.connect());
        auto result = db.select("SELECT * FROM Questions ORDER BY ID");
        QVERIFY(result.isValid());
        QVERIFY(result.next());
        QCOMPARE(result.text("Passage"), QStringLiteral("Hello"));
        QCOMPARE(result.text("PASSAGE"), QStringLiteral("Hello"));
        QCOMPARE(result.integer("id"), 1);
        QCOMPARE(result.text("id"), QStringLiteral("1"));
#ifdef QT_NO_DEBUG
        // A column the statement does not return is the program's mistake: it
        // is logged loudly (and stops a debug build), never quietly empty text.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("no column NoSuchColumn"));
        QCOMPARE(result.text("NoSuchColumn"), QString());
#endif
        QVERIFY(result.next());
        QVERIFY(result.text("passage").isEmpty());
        QVERIFY(!result.next());
        QVERIFY(!db.error());
    }

    void valuesAreStoredAndComparedAsTyped_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("quote") << "O'Brien";
        QTest::newRow("statement") << "x'); DELETE FROM Questions; --";
        QTest::newRow("non-ASCII") << QString::fromUtf8("Zoë ∑ 😀");
        QTest::newRow("long") << QString(100000, QLatin1Char('a'));
        QTest::newRow("empty") << "";
    }

    void valuesAreStoredAndComparedAsTyped()
    {
        QFETCH(QString, value);
        Database db(mPath);
        QVERIFY(db.connect());
        QVERIFY(db.insertRecord("Questions", { { "QNumber", "Q02" }, { "PASSAGE", value } }));
        auto result = db.select("SELECT * FROM Questions where passage = ?", { value });
        QVERIFY(result.next());
        QCOMPARE(result.text("QNumber"), QStringLiteral("Q02"));
        QCOMPARE(result.text("passage"), value);
        result.close();
        auto count = db.select("SELECT count(*) AS n FROM Questions");
        QVERIFY(count.next());
        QCOMPARE(count.integer("n"), 3);
    }

    void failedStatementsCarrySQLitesMessage()
    {
        Database db(mPath);
        QVERIFY(db.connect());
        QVERIFY(!db.execute("DELETE FROM NoSuchTable"));
        QCOMPARE(db.errorMessage(), QStringLiteral("no such table: NoSuchTable"));
        QVERIFY(!db.insertRecord("Questions", { { "NoSuchColumn", "x" } }));
        QVERIFY(db.errorMessage().contains("NoSuchColumn"));
        // The next good statement clears the flag.
        QVERIFY(db.execute("UPDATE Questions SET  passage = ''"));
        QVERIFY(!db.error());
    }

    void closedConnectionFailsButStaysUsable()
    {
        Database db(mPath);
        QVERIFY(db.connect());
        auto open = db.select("SELECT * FROM Questions");
        db.close();
        QVERIFY(!db.isConnected());
        QVERIFY(!db.execute("DELETE FROM Questions"));
        QVERIFY(db.error());
        // A result outliving its connection ends quietly.
        while (open.next()) { }
        QVERIFY(db.connect());
        auto again = db.select("SELECT count(*) AS n FROM Questions");
        QVERIFY(again.next());
        QCOMPARE(again.integer("N"), 2);
    }

    void resultOutlivesItsConnection()
    {
        Database::Result result;
        {
            Database db(mPath);
            QVERIFY(db.connect());
            result = db.select("SELECT * FROM Questions ORDER BY ID");
        }
        QVERIFY(result.next());
        QCOMPARE(result.text("QNumber"), QStringLiteral("QWelcome"));
    }

    void readOnlyConnectionNeverWrites()
    {
        Database db(mPath, Database::Access::ReadOnly);
        QVERIFY(db.connect());
        QVERIFY(!db.execute("DELETE FROM Questions"));
        QVERIFY(db.errorMessage().contains("readonly"));
    }

    void transactionGroupsWrites()
    {
        Database db(mPath);
        QVERIFY(db.connect());
        {
            Database::Transaction transaction(db);
            QVERIFY(transaction.isActive());
            for (int i = 0; i < 100; ++i)
                QVERIFY(db.insertRecord("Questions", { { "QNumber", QString::number(i) } }));
            QVERIFY(transaction.commit());
        }
        auto count = db.select("SELECT count(*) AS n FROM Questions");
        QVERIFY(count.next());
        QCOMPARE(count.integer("n"), 102);
    }

    // Writes left without a commit, or whose commit failed, are undone and
    // leave no lock behind; the error that ended them stays readable.
    void transactionRollsBackUnlessCommitted()
    {
        Database db(mPath);
        QVERIFY(db.connect());
        {
            Database::Transaction transaction(db);
            QVERIFY(db.execute("DELETE FROM Questions"));
            QVERIFY(!db.execute("INSERT INTO NoSuchTable VALUES (1)"));
        }
        QVERIFY(db.errorMessage().contains("no such table"));
        auto count = db.select("SELECT count(*) AS n FROM Questions");
        QVERIFY(count.next());
        QCOMPARE(count.integer("n"), 2);
        count.close();

        Database other(mPath, Database::Access::ReadWrite, 50);
        QVERIFY(other.connect());
        QVERIFY(other.execute("DELETE FROM Questions"));
    }

    // Whole numbers bind as integers, so a numeric column compares as numbers.
    void valuesBindByType()
    {
        Database db(mPath);
        QVERIFY(db.connect());
        auto types = db.select("SELECT typeof(?) AS a, typeof(?) AS b, typeof(?) AS c",
            { qint64(7), QStringLiteral("7"), QVariant() });
        QVERIFY(types.next());
        QCOMPARE(types.text("a"), QStringLiteral("integer"));
        QCOMPARE(types.text("b"), QStringLiteral("text"));
        QCOMPARE(types.text("c"), QStringLiteral("null"));
    }

    // The wait for another connection's lock is the connection's own setting.
    void busyTimeoutIsAParameter()
    {
        Database holder(mPath);
        QVERIFY(holder.connect());
        QVERIFY(holder.execute("BEGIN EXCLUSIVE"));
        Database waiting(mPath, Database::Access::ReadWrite, 30);
        QVERIFY(!waiting.connect());
        QCOMPARE(waiting.errorMessage(), QStringLiteral("database is locked"));
        QVERIFY(holder.execute("ROLLBACK"));
        QVERIFY(waiting.connect());
    }

    void leadingNumber_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<qint64>("number");
        QTest::newRow("plain") << "1800" << qint64(1800);
        QTest::newRow("trailing text") << "1830 seconds" << qint64(1830);
        QTest::newRow("decimal truncated") << "29.9" << qint64(29);
        QTest::newRow("negative") << "-30" << qint64(-30);
        QTest::newRow("none") << "ab" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("huge saturates") << "99999999999999999999999" << qint64(9223372036854775807);
    }

    void leadingNumber()
    {
        QFETCH(QString, value);
        QFETCH(qint64, number);
        QCOMPARE(text::leadingNumber(value), number);
    }

    void sameIgnoresCaseOnly()
    {
        QVERIFY(text::same("END", "end"));
        QVERIFY(text::same("qfconcepts", "QFConcepts"));
        QVERIFY(!text::same("5093", "5093 "));
        QVERIFY(!text::same("", " "));
    }
};

QTEST_GUILESS_MAIN(DatabaseTest)
#include "tst_database.moc"
