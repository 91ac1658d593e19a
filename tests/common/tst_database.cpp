#include "Database.h"
#include "SharedConnection.h"
#include "Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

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

    // A transaction that could not begin (here: one is open already on the
    // connection) refuses every statement in its scope with BEGIN's failure,
    // so writes that belong together never land one by one; its commit fails.
    // Once it has gone, statements run again.
    void failedBeginRefusesStatements()
    {
        Database db(mPath);
        QVERIFY(db.connect());
        QVERIFY(db.execute("BEGIN"));
        {
            Database::Transaction transaction(db);
            QVERIFY(!transaction.isActive());
            const QString began = db.errorMessage();
            QVERIFY(began.contains("within a transaction"));
            QVERIFY(!db.execute("DELETE FROM Questions WHERE QNumber = 'Q01'"));
            QCOMPARE(db.errorMessage(), began);
            QVERIFY(!db.insertRecord("Questions", { { "QNumber", "Q02" } }));
            QVERIFY(!db.select("SELECT * FROM Questions"));
            QVERIFY(!transaction.commit());
            QCOMPARE(db.errorMessage(), began);
        }
        QVERIFY(db.execute("COMMIT"));
        auto rows = db.select("SELECT QNumber FROM Questions ORDER BY ID");
        QVERIFY(rows.next());
        QCOMPARE(rows.text("QNumber"), QStringLiteral("QWelcome"));
        QVERIFY(rows.next());
        QCOMPARE(rows.text("QNumber"), QStringLiteral("Q01"));
        QVERIFY(!rows.next());
        QVERIFY(!db.error());
    }

    // commit() of a transaction that is not active is an error of its own,
    // never the outcome of whatever ran last.
    void commitOfNothingIsAnError()
    {
        Database db(mPath);
        QVERIFY(db.connect());
        Database::Transaction transaction(db);
        QVERIFY(db.execute("DELETE FROM Questions WHERE QNumber = 'Q01'"));
        QVERIFY(transaction.commit());
        QVERIFY(!transaction.isActive());
        QVERIFY(db.execute("SELECT 1"));
        QVERIFY(!transaction.commit());
        QVERIFY(db.error());
        QVERIFY(db.errorMessage().contains("no transaction"));
    }

    // Reading a column the statement does not return is an error of the
    // connection in every build, and it stays the outcome of the reading even
    // after the last row.
    void unknownColumnIsAnError()
    {
        Database db(mPath);
        QVERIFY(db.connect());
        auto result = db.select("SELECT QNumber FROM Questions ORDER BY ID");
        QVERIFY(result.next());
        QCOMPARE(result.text("QNumber"), QStringLiteral("QWelcome"));
        QVERIFY(!db.error());
        // The program's mistake is logged loudly, and is the connection's error.
        QTest::ignoreMessage(
            QtCriticalMsg, QRegularExpression("no such column in the result: passage"));
        QCOMPARE(result.text("passage"), QString());
        QVERIFY(db.error());
        QVERIFY(db.errorMessage().contains("passage"));
        QTest::ignoreMessage(
            QtCriticalMsg, QRegularExpression("no such column in the result: Nothing"));
        QCOMPARE(result.integer("Nothing"), 0);
        QVERIFY(result.next());
        QVERIFY(!result.next());
        QVERIFY(db.error());
        QVERIFY(db.errorMessage().contains("Nothing"));
        // The next statement starts afresh.
        QVERIFY(db.execute("SELECT 1"));
        QVERIFY(!db.error());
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

    // A failure the student can meet names the file by its full path and says
    // what to do; a failure of the program's own statements adds nothing.
    void problemNamesTheFileAndWhatToDo_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("advice"); // empty: the problem is the message alone
        QTest::newRow("missing") << "missing"
                                 << "unable to open database file"
                                 << "is missing";
        QTest::newRow("a folder") << "folder"
                                  << "unable to open database file"
                                  << "is a folder, not a database file";
        QTest::newRow("not a database") << "garbage"
                                        << "file is not a database"
                                        << "is not a database of this program";
        QTest::newRow("another program's tables") << "foreign"
                                                  << "no such table: Questions"
                                                  << "belongs to another program";
        QTest::newRow("locked") << "locked"
                                << "database is locked"
                                << "Another program is using the database file";
        QTest::newRow("read-only") << "read-only"
                                   << "attempt to write a readonly database"
                                   << "cannot be written";
        QTest::newRow("the program's own mistake") << "syntax"
                                                   << "near \"SELEC\": syntax error" << QString();
    }

    void problemNamesTheFileAndWhatToDo()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        QFETCH(QString, advice);
        QString path = mPath;
        std::unique_ptr<Database> holder;
        Database::Access access = Database::Access::ReadWrite;
        if (fault == "missing") {
            path = mDir.filePath("missing.sqlite");
        } else if (fault == "folder") {
            path = mDir.filePath("folder.sqlite");
            QVERIFY(QDir().mkpath(path));
        } else if (fault == "garbage") {
            QFile file(mPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4096, 'x'));
        } else if (fault == "foreign") {
            Database db(mPath);
            QVERIFY(db.connect());
            QVERIFY(db.execute("ALTER TABLE Questions RENAME TO Invoices"));
        } else if (fault == "locked") {
            holder = std::make_unique<Database>(mPath);
            QVERIFY(holder->connect());
            QVERIFY(holder->execute("BEGIN EXCLUSIVE"));
        } else if (fault == "read-only") {
            access = Database::Access::ReadOnly;
        }
        Database db(path, access, 20);
        if (db.connect()) {
            const QString sql = fault == "syntax" ? "SELEC 1" : "DELETE FROM Questions";
            QVERIFY(!db.execute(sql));
        }
        QCOMPARE(db.errorMessage(), message);
        const QString problem = db.problem();
        const QString file = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
        if (advice.isEmpty()) {
            // No fault of the file: its path alone, for whoever helps.
            QCOMPARE(problem, message + "\nDatabase file: " + file);
            return;
        }
        const QStringList lines = problem.split('\n');
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0), message);
        QVERIFY2(lines.at(1).contains(advice), qPrintable(problem));
        QVERIFY2(lines.at(1).contains(file), qPrintable(problem));
        // One sentence: what is wrong, then what to do.
        QVERIFY2(lines.at(1).contains(": ") && lines.at(1).endsWith('.'), qPrintable(problem));

        // Nothing to tell once a statement has worked.
        if (fault == "locked") {
            QVERIFY(holder->execute("ROLLBACK"));
            QVERIFY(db.connect());
            QVERIFY(db.problem().isEmpty());
        }
    }

    // A database file is outside input: its schema cannot be written through
    // a connection of the program, and its views and triggers are trusted
    // with harmless functions only.
    void databaseFilesAreNotTrusted()
    {
        Database db(mPath);
        QVERIFY(db.connect());
        auto trusted = db.select("PRAGMA trusted_schema");
        QVERIFY(trusted.next());
        QCOMPARE(trusted.integer("trusted_schema"), 0);
        trusted.close();

        // Defensive mode: the schema is not writable, not even when asked.
        QVERIFY(db.execute("PRAGMA writable_schema = ON"));
        QVERIFY(!db.execute("UPDATE sqlite_master SET sql = 'CREATE TABLE x (y)' "
                            "WHERE name = 'Questions'"));
        QVERIFY(db.execute("PRAGMA writable_schema = OFF"));
    }

    // A shared connection whose open failed is opened again by the next step
    // that needs it, so a database that is back (unlocked, put in place) works
    // again; one closed on purpose stays closed.
    void failedSharedConnectionOpensAgain()
    {
        const QFileInfo file(mPath);
        const QString away = mPath + QStringLiteral(".away");
        QVERIFY(QFile::rename(mPath, away));
        SharedConnection shared(file.absolutePath(), file.fileName());
        QVERIFY(shared.open().openFailed());
        QVERIFY(!shared.db().isConnected());

        QVERIFY(QFile::rename(away, mPath));
        Database &db = shared.db();
        QVERIFY(db.isConnected());
        auto count = db.select("SELECT count(*) AS n FROM Questions");
        QVERIFY(count.next());
        QCOMPARE(count.integer("n"), 2);
        count.close();

        shared.close();
        QVERIFY(!shared.db().isConnected());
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

    // Texts shown from a database are cut far beyond any real question.
    void shownTextIsCut_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        const QString longest(text::shownLength, QLatin1Char('q'));
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("a real question") << "What is 3/4 of 20?"
                                         << "What is 3/4 of 20?";
        QTest::newRow("exactly the limit") << longest << longest;
        QTest::newRow("ten megabytes")
            << QString(10 * 1024 * 1024, QLatin1Char('q')) << longest + QChar(0x2026);
        // A character of two UTF-16 units is never split by the cut.
        const QString emoji = QString::fromUtf8("😀");
        QTest::newRow("a pair at the cut") << QString(text::shownLength - 1, QLatin1Char('q'))
                + emoji + emoji << QString(text::shownLength - 1, QLatin1Char('q')) + QChar(0x2026);
    }

    void shownTextIsCut()
    {
        QFETCH(QString, value);
        QFETCH(QString, shown);
        QCOMPARE(text::shown(value), shown);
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
