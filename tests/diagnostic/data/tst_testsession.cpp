// The test window's state without its window: the chain position, the lists
// in their stored form, the flags, the countdown and the record.
#include "TestSession.h"

#include <QTest>

Q_DECLARE_METATYPE(QuestionRow)

namespace {

QuestionRow question(const QString &number, const QString &prev, const QString &next,
    const QString &answer = QStringLiteral("a"))
{
    QuestionRow row;
    row.id = number.mid(1).toLongLong();
    row.section = QStringLiteral("Fractions");
    row.number = number;
    row.answer = answer;
    row.prev = prev;
    row.next = next;
    return row;
}

} // namespace

class TestSessionTest : public QObject
{
    Q_OBJECT

private slots:
    // Saves append to the four lists with the reading at the save; an answer
    // holding the list's terminator comes back whole in the record.
    void savesBuildTheStoredLists()
    {
        TestSession session;
        session.start();
        QVERIFY(session.started());
        QCOMPARE(session.tick(1800).reading, QStringLiteral("29:59"));
        session.showQuestion(question("Q01", "START", "Q02", "2/3"), true);
        session.saveAnswer(QStringLiteral("It's 3T"));
        session.tick(1800);
        session.showQuestion(question("Q02", "Q01", "END", "50%"), true);
        session.saveAnswer(QStringLiteral("50%"));
        session.saveAnswer(QStringLiteral("0.5"));

        QCOMPARE(session.qarray, QStringLiteral("Q01Q02Q02"));
        QCOMPARE(session.carray, QStringLiteral("It's 3%54T50%25T0.5T"));
        QCOMPARE(session.aarray, QStringLiteral("2/3T50%25T50%25T"));
        QCOMPARE(session.tarray, QStringLiteral("29:59T29:58T29:58T"));

        const TestRecord record = session.record(QStringLiteral("F"), QStringLiteral("Fractions"),
            QString(), QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53)));
        QCOMPARE(record.questions, session.qarray);
        QCOMPARE(record.choices, session.carray);
        QCOMPARE(record.testDate, QStringLiteral("2026-03-14 09:26:53"));
        QCOMPARE(record.code, QStringLiteral("F"));
    }

    // "Start Section" empties the answer lists but keeps the flags.
    void startEmptiesTheAnswerLists()
    {
        TestSession session;
        session.showQuestion(question("Q03", "Q02", "Q04"), true);
        session.saveAnswer(QStringLiteral("x"));
        session.flag();
        session.start();
        QVERIFY(session.qarray.isEmpty() && session.carray.isEmpty());
        QCOMPARE(session.farray, QStringLiteral("Q03"));
    }

    // A flagged question chosen from the popup is shown without moving the
    // chain: Next and Prior still lead from the question the student left.
    void flaggedQuestionKeepsTheChain()
    {
        TestSession session;
        session.showQuestion(question("Q05", "Q04", "END"), true);
        QVERIFY(session.atLastQuestion());
        session.showQuestion(question("Q02", "Q01", "Q03"), false);
        QCOMPARE(session.question().number, QStringLiteral("Q02"));
        QCOMPARE(session.mPK, 2);
        QCOMPARE(session.NextQuest, QStringLiteral("END"));
        QCOMPARE(session.PrevQuest, QStringLiteral("Q04"));
        QVERIFY(!session.atLastQuestion());
    }

    void flaggedChoices_data()
    {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QStringList>("choices");
        QTest::newRow("none") << "" << QStringList {};
        QTest::newRow("two") << "Q03Q07" << QStringList { "03", "07" };
        QTest::newRow("twice") << "Q03Q03" << QStringList { "03", "03" };
        QTest::newRow("lower case q is no separator") << "Q03q07" << QStringList { "03q07" };
    }

    void flaggedChoices()
    {
        QFETCH(QString, flags);
        QFETCH(QStringList, choices);
        TestSession session;
        session.farray = flags;
        QCOMPARE(session.flaggedChoices(), choices);
    }

    // An untimed test reads nothing and never ends; a timed one ends at 00:01.
    void countdown()
    {
        TestSession untimed;
        untimed.start();
        const countdown::Tick none = untimed.tick(0);
        QVERIFY(!none.timed && !none.ends);
        QVERIFY(untimed.tx.isEmpty());

        TestSession timed;
        timed.start();
        countdown::Tick tick;
        for (int i = 0; i < 59; ++i)
            tick = timed.tick(60);
        QCOMPARE(timed.tx, QStringLiteral("00:01"));
        QVERIFY(tick.ends);
    }

    // The section a session is handed is the record's code and gives the
    // title shown; the record's section name is that of the question shown
    // (none before the first), its diagnostic text empty.
    void sectionComesWithTheSession_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("title");
        QTest::newRow("known") << "W"
                               << "Logic and Word Problems";
        QTest::newRow("lower case") << "f"
                                    << "Fractions";
        QTest::newRow("unknown") << "Z"
                                 << "";
        QTest::newRow("none") << ""
                              << "";
    }

    void sectionComesWithTheSession()
    {
        QFETCH(QString, code);
        QFETCH(QString, title);
        TestSession session(code);
        QCOMPARE(session.sectionCode(), code);
        QCOMPARE(session.sectionTitle(), title);

        const QDateTime at(QDate(2026, 3, 14), QTime(9, 26, 53));
        const TestRecord before = session.record(at);
        QCOMPARE(before.code, code);
        QCOMPARE(before.section, QString());
        QCOMPARE(before.testDate, QStringLiteral("2026-03-14 09:26:53"));

        session.start();
        session.showQuestion(question("Q01", "START", "END"), true);
        session.flag();
        const TestRecord after = session.record(at);
        QCOMPARE(after.code, code);
        QCOMPARE(after.section, QStringLiteral("Fractions"));
        QCOMPARE(after.diagnostic, QString());
        QCOMPARE(after.flags, QStringLiteral("Q01"));
        QCOMPARE(after.ending, QStringLiteral("exited early"));
    }

    // The place of a question is its place along the chain from START, not
    // in the bank's order; a loop is walked once, and questions the chain
    // never reaches come after it.
    void placeOnTheWalk_data()
    {
        QTest::addColumn<QList<QuestionRow>>("bank");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("expected");
        const QList<QuestionRow> shuffled { question("Q01", "Q03", "Q02"),
            question("Q02", "Q01", "END"), question("Q03", "START", "Q01") };
        QTest::newRow("chain order, first") << shuffled << "Q03"
                                            << "Question 1 of 3";
        QTest::newRow("chain order, last") << shuffled << "Q02"
                                           << "Question 3 of 3";
        const QList<QuestionRow> looped { question("Q01", "START", "Q02"),
            question("Q02", "Q01", "Q01"), question("Q03", "Q02", "END") };
        QTest::newRow("loop walked once, the rest after") << looped << "Q03"
                                                          << "Question 3 of 3";
        QTest::newRow("not in the bank") << looped << "Q09"
                                         << "Question Q09";
        QTest::newRow("no START at all")
            << QList<QuestionRow> { question("Q01", "Q09", "Q02"), question("Q02", "Q01", "END") }
            << "Q02"
            << "Question 2 of 2";
    }

    void placeOnTheWalk()
    {
        QFETCH(QList<QuestionRow>, bank);
        QFETCH(QString, shown);
        QFETCH(QString, expected);
        TestSession session;
        session.start();
        session.setWalk(bank);
        session.showQuestion(question(shown, "START", "END"), true);
        QCOMPARE(session.progress(), expected + QStringLiteral(" · 0 answered · 0 flagged"));
    }

    // Answered counts the questions whose last save is an answer; flagged
    // counts different questions; the exit note counts what is left.
    void answeredFlaggedAndLeft()
    {
        TestSession session;
        session.start();
        session.setWalk({ question("Q01", "START", "Q02"), question("Q02", "Q01", "Q03"),
            question("Q03", "Q02", "END") });
        QCOMPARE(session.exitNote(),
            QStringLiteral("The test will be saved. 3 questions are not answered."));
        session.showQuestion(question("Q01", "START", "Q02"), true);
        session.saveAnswer(QStringLiteral("1"));
        session.saveAnswer(QStringLiteral("2"));
        session.flag();
        session.flag();
        QVERIFY(session.isSaved(QStringLiteral("2")));
        QVERIFY(!session.isSaved(QStringLiteral("1")));
        QVERIFY(session.questionFlagged());
        session.showQuestion(question("Q02", "Q01", "Q03"), true);
        QVERIFY(!session.questionFlagged());
        // A zero-width space is no answer, even saved.
        session.saveAnswer(QStringLiteral("\u200B"));
        session.flag();
        QCOMPARE(session.progress(), QStringLiteral("Question 2 of 3 · 1 answered · 2 flagged"));
        QCOMPARE(session.exitNote(),
            QStringLiteral("The test will be saved. 2 questions are not answered."));
        session.showQuestion(question("Q03", "Q02", "END"), true);
        session.saveAnswer(QStringLiteral("x"));
        QCOMPARE(session.exitNote(),
            QStringLiteral("The test will be saved. 1 question is not answered."));
        session.showQuestion(question("Q02", "Q01", "Q03"), true);
        session.saveAnswer(QStringLiteral("y"));
        QCOMPARE(session.exitNote(),
            QStringLiteral("The test will be saved. Every question is answered."));
    }
};

QTEST_GUILESS_MAIN(TestSessionTest)
#include "tst_testsession.moc"
