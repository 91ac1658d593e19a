/*
 * Tests the tutor code's key derivation against fixed vectors, then the '$'-separated stored form
 * that hashed() writes and matches() reads. It then tests how TutorCode chooses and checks a code
 * kept in an INI settings file, and how TutorLock counts wrong codes against a clock the test
 * moves by hand. The free functions are tested on their own, before the classes that use them.
 */
#include "TutorCode.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class TutorCodeTest : public QObject
{
    Q_OBJECT
private slots:
    void publishedVectors_data();
    void publishedVectors();
    void storedFormMatchesOnlyItsCode();
    void storedValuesOfAnotherForm_data();
    void storedValuesOfAnotherForm();
    void chosenOnFirstUse();
    void lockAfterThreeWrongCodes();
};

// PBKDF2-HMAC-SHA256 test vectors: RFC 7914 section 11, and the SHA-256
// counterparts of the RFC 6070 cases.
void TutorCodeTest::publishedVectors_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QByteArray>("salt");
    QTest::addColumn<int>("iterations");
    QTest::addColumn<QByteArray>("derived"); // hex

    QTest::newRow("RFC 7914, 1 round, two blocks")
        << QByteArray("passwd") << QByteArray("salt") << 1
        << QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                      "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
    QTest::newRow("RFC 7914, 80000 rounds")
        << QByteArray("Password") << QByteArray("NaCl") << 80000
        << QByteArray("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
                      "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d");
    QTest::newRow("1 round") << QByteArray("password") << QByteArray("salt") << 1
                             << QByteArray("120fb6cffcf8b32c43e7225256c4f837"
                                           "a86548c92ccc35480805987cb70be17b");
    QTest::newRow("2 rounds") << QByteArray("password") << QByteArray("salt") << 2
                              << QByteArray("ae4d0c95af6b46d32d0adff928f06dd0"
                                            "2a303f8ef3c251dfd6e2d85a95474c43");
    QTest::newRow("4096 rounds") << QByteArray("password") << QByteArray("salt") << 4096
                                 << QByteArray("c5e478d59288c841aa530db6845c4c8d"
                                               "962893a001ce4e11a4963873aa98134a");
    QTest::newRow("long password and salt, 40 bytes")
        << QByteArray("passwordPASSWORDpassword")
        << QByteArray("saltSALTsaltSALTsaltSALTsaltSALTsalt") << 4096
        << QByteArray("348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1"
                      "c635518c7dac47e9");
    // The explicit lengths 9 and 5 keep the embedded NUL bytes, which a plain C-string constructor
    // would cut off at the first NUL.
    QTest::newRow("NUL bytes, 16 bytes") << QByteArray("pass\0word", 9) << QByteArray("sa\0lt", 5)
                                         << 4096 << QByteArray("89b69d0516f829893c696226650a8687");
}

void TutorCodeTest::publishedVectors()
{
    QFETCH(QByteArray, password);
    QFETCH(QByteArray, salt);
    QFETCH(int, iterations);
    QFETCH(QByteArray, derived);
    // Only the decoded length is used to ask for the output size, so the rows try outputs of two
    // 32-byte blocks, one block, 40 bytes and 16 bytes.
    const QByteArray expected = QByteArray::fromHex(derived);
    // Comparing in hex makes a failing row print readable text.
    QCOMPARE(tutorcode::pbkdf2Sha256(password, salt, iterations, expected.size()).toHex(), derived);
}

void TutorCodeTest::storedFormMatchesOnlyItsCode()
{
    // A fixed salt and 1000 rounds make the stored form reproducible, so its parts can be checked
    // one by one.
    const QString stored = tutorcode::hashed("Qüiet-7", QByteArray("0123456789abcdef"), 1000);
    const QStringList parts = stored.split('$');
    QCOMPARE(parts.size(), 4);
    QCOMPARE(parts.at(0), QStringLiteral("pbkdf2-sha256"));
    QCOMPARE(parts.at(1), QStringLiteral("1000"));
    QCOMPARE(QByteArray::fromBase64(parts.at(2).toLatin1()), QByteArray("0123456789abcdef"));
    // The last part is the 32-byte derivation of the code's UTF-8 bytes with the stored salt and
    // round count.
    QCOMPARE(QByteArray::fromBase64(parts.at(3).toLatin1()),
        tutorcode::pbkdf2Sha256(QStringLiteral("Qüiet-7").toUtf8(), "0123456789abcdef", 1000, 32));

    QVERIFY(tutorcode::matches("Qüiet-7", stored));
    // Near misses are each rejected: another case, a trailing space, u for ü, the empty code and a
    // prefix.
    for (const char *other : { "qüiet-7", "Qüiet-7 ", "Quiet-7", "", "Qüiet-" })
        QVERIFY2(!tutorcode::matches(QString::fromUtf8(other), stored), other);

    // A fresh salt each time: the same code never gives the same stored form.
    const QString first = tutorcode::hashed("same");
    // Without a salt or round count, hashed() draws a 16-byte salt and uses tutorcode::iterations,
    // as the checks below show.
    const QString second = tutorcode::hashed("same");
    QVERIFY(first != second);
    QCOMPARE(QByteArray::fromBase64(first.split('$').at(2).toLatin1()).size(), 16);
    QCOMPARE(first.split('$').at(1).toInt(), tutorcode::iterations);
    QVERIFY(!first.contains("same"));
    QVERIFY(tutorcode::matches("same", first) && tutorcode::matches("same", second));
}

void TutorCodeTest::storedValuesOfAnotherForm_data()
{
    QTest::addColumn<QString>("stored");

    // The good form uses only 10 rounds, which keeps each row cheap to derive.
    const QString good = tutorcode::hashed("code", QByteArray("saltsalt"), 10);
    const QStringList p = good.split('$');
    QTest::newRow("nothing stored") << QString();
    QTest::newRow("the code as text") << "code";
    QTest::newRow("another scheme") << QStringList { "pbkdf2-sha1", p[1], p[2], p[3] }.join('$');
    QTest::newRow("no rounds") << QStringList { p[0], "0", p[2], p[3] }.join('$');
    // A count of 0, a very large count and text as the count all give no match.
    QTest::newRow("too many rounds") << QStringList { p[0], "999999999", p[2], p[3] }.join('$');
    QTest::newRow("rounds not a number") << QStringList { p[0], "ten", p[2], p[3] }.join('$');
    QTest::newRow("no salt") << QStringList { p[0], p[1], "", p[3] }.join('$');
    QTest::newRow("salt not Base64") << QStringList { p[0], p[1], "***", p[3] }.join('$');
    // Keeping only 20 Base64 characters leaves a hash shorter than the 32 bytes derived.
    QTest::newRow("hash cut short") << QStringList { p[0], p[1], p[2], p[3].left(20) }.join('$');
    // The form is well made, but 11 rounds derive another hash than the 10 it was made with, so
    // the round count takes part in the match.
    QTest::newRow("another round count") << QStringList { p[0], "11", p[2], p[3] }.join('$');
    // A trailing '$' makes five parts instead of four.
    QTest::newRow("a part more") << good + "$";
}

void TutorCodeTest::storedValuesOfAnotherForm()
{
    QFETCH(QString, stored);
    // The unchanged form matches, so each failure below comes from the part the row altered.
    QVERIFY(tutorcode::matches("code", tutorcode::hashed("code", QByteArray("saltsalt"), 10)));
    QVERIFY(!tutorcode::matches("code", stored));
}

void TutorCodeTest::chosenOnFirstUse()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    {
        QSettings settings(file, QSettings::IniFormat);
        TutorCode code(settings);
        QVERIFY(!code.isChosen());
        // Before a code is chosen, nothing checks, and the empty code cannot be chosen.
        QVERIFY(!code.check(""));
        QVERIFY(!code.choose(""));
        QVERIFY(!code.isChosen());
        QVERIFY(code.choose("Staffroom 12"));
        QVERIFY(code.isChosen());
        QVERIFY(!code.choose("another")); // chosen once; not replaced this way
        QVERIFY(code.check("Staffroom 12"));
        QVERIFY(!code.check("another"));
    }
    // The file keeps the hashed form only, and it still checks after a restart.
    QFile raw(file);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray content = raw.readAll();
    QVERIFY(!content.contains("Staffroom"));
    QVERIFY(content.contains("pbkdf2-sha256$"));
    QSettings settings(file, QSettings::IniFormat);
    // A new TutorCode over a new QSettings on the same file reads the stored form back and still
    // checks the code.
    QVERIFY(TutorCode(settings).check("Staffroom 12"));
}

void TutorCodeTest::lockAfterThreeWrongCodes()
{
    QDateTime now = QDateTime::fromString("2026-03-02 09:00:00", "yyyy-MM-dd HH:mm:ss");
    // The lock asks the lambda for the time, and the lambda reads now by reference, so moving now
    // moves the lock's clock.
    TutorLock lock([&now] { return now; });
    QVERIFY(lock.isOpen());

    // Two wrong codes, then the right one: the count starts again.
    lock.wrongCode();
    lock.wrongCode();
    // A right code sets the count back to zero, so two more wrong codes still leave the lock open.
    lock.rightCode();
    lock.wrongCode();
    lock.wrongCode();
    QVERIFY(lock.isOpen());
    lock.wrongCode();
    QVERIFY(!lock.isOpen());
    // The third wrong code in a row closes the lock for 60 seconds.
    QCOMPARE(lock.secondsLeft(), 60);

    // Codes tried while it waits do not lengthen the wait.
    now = now.addMSecs(59001);
    lock.wrongCode();
    // With 999 ms left, secondsLeft() gives 1, so a part of a second counts as a whole one.
    QCOMPARE(lock.secondsLeft(), 1);
    now = now.addMSecs(999);
    // At exactly 60000 ms after the closing code, the lock is open again and no seconds are left.
    QVERIFY(lock.isOpen());
    QCOMPARE(lock.secondsLeft(), 0);

    // After the wait, three more wrong codes before it waits again.
    lock.wrongCode();
    lock.wrongCode();
    // If the code tried during the wait had counted, these two would make three and close the
    // lock; it stays open, so only codes tried while open count.
    QVERIFY(lock.isOpen());
    lock.wrongCode();
    QCOMPARE(lock.secondsLeft(), 60);
}

QTEST_GUILESS_MAIN(TutorCodeTest)
#include "tst_tutorcode.moc"
