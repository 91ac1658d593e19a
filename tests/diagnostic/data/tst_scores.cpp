#include "../review/ReviewTesting.h"
#include "AnswerJudge.h"
#include "Database.h"
#include "ReviewModel.h"
#include "Sections.h"
#include "SharedConnection.h"
#include "Stores.h"

#include <QTest>

namespace {

QString questionCount(const ProgramFolder &folder, const QString &code)
{
    return folder.value(
        "SELECT count(*) FROM Questions WHERE DName = '" + code + "' AND QNumber GLOB 'Q[0-9]*'");
}

const QString keptScores
    = QStringLiteral("SELECT StudentID, RightAnswers, Questions FROM StudentScores ORDER BY 1");

} // namespace

class ScoresTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void deliveredSections_data();
    void deliveredSections();
    void judgedOnceAndKept();
    void olderFileWorksUnchanged();
    void scoresOfDeletedTestsAreDropped();
    void fileThatTakesNoScores();
    void lockedFile();
    void scoresComparedAsTextAreNotKept();
    void scoresOfEarlierMarkingAreJudgedAnew();
    void keptScoresHoldForOneBank_data();
    void keptScoresHoldForOneBank();

private:
    QHash<qint64, results::Score> listScores();

    std::unique_ptr<ProgramFolder> mFolder;
    std::unique_ptr<SharedConnection> mConnection;
    AnswerJudge mJudge;
    std::unique_ptr<Stores> mStores;
};

void ScoresTest::init()
{
    mFolder = std::make_unique<ProgramFolder>();
    mConnection = std::make_unique<SharedConnection>(mFolder->path(), "CvonlineDB.sqlite");
    mStores = std::make_unique<Stores>(*mConnection);
    QVERIFY(mConnection->open().problem().isEmpty());
}

void ScoresTest::cleanup()
{
    mStores.reset();
    mConnection.reset();
    mFolder.reset();
}

// As the list does: every stored test, then their scores.
QHash<qint64, results::Score> ScoresTest::listScores()
{
    return scoresOf(*mStores, mJudge, mStores->tests.listed().value);
}

// Every delivered section: its stored answers typed back score all right, and
// a test left empty suggests a practice problem of a known subject for every
// question.
void ScoresTest::deliveredSections_data()
{
    QTest::addColumn<QString>("code");
    for (const Section &section : sections::all())
        QTest::newRow(qPrintable(section.displayName)) << section.code;
}

void ScoresTest::deliveredSections()
{
    QFETCH(QString, code);
    const qint64 right = storeTest(*mFolder, deliveredTest(*mFolder, code)).toLongLong();
    StoredTest empty;
    empty.code = code;
    const qint64 none = storeTest(*mFolder, empty).toLongLong();

    const QHash<qint64, results::Score> scores = listScores();
    const qint64 count = questionCount(*mFolder, code).toLongLong();
    QVERIFY(count >= 14);
    QCOMPARE(scores.value(right), (results::Score { count, count }));
    QCOMPARE(scores.value(none), (results::Score { 0, count }));

    TestRecord record;
    record.code = code;
    const SectionQuestions questions = mStores->bank.sectionQuestions(code.toLower());
    const QList<results::SuggestionGroup> groups
        = results::suggestions(results::marks(mJudge, record, questions), QStringLiteral("?"));
    qsizetype suggested = 0;
    for (const results::SuggestionGroup &group : groups) {
        QVERIFY2(
            group.subject != QLatin1String("?"), qPrintable(group.problems.first().webProbeId));
        suggested += group.problems.size();
    }
    QCOMPARE(suggested, count);
}

void ScoresTest::judgedOnceAndKept()
{
    const QString right = storeTest(*mFolder, deliveredTest(*mFolder, "F"));
    const QString wrong = storeTest(*mFolder, deliveredTest(*mFolder, "P", 0));
    const QString fifteen = questionCount(*mFolder, "F");
    const QString fourteen = questionCount(*mFolder, "P");

    QHash<qint64, results::Score> scores = listScores();
    QCOMPARE(scores.size(), 2);
    QCOMPARE(scores.value(right.toLongLong()).text(), fifteen + "/" + fifteen);
    QCOMPARE(mFolder->rows(keptScores),
        (QList<QStringList> { { right, fifteen, fifteen }, { wrong, "0", fourteen } }));

    // Listed again, the kept scores are read, not judged anew: a changed
    // answer in the stored test does not move its score.
    mFolder->exec("UPDATE Students SET PRChoice = 'xT' WHERE ID = ?", { right });
    scores = listScores();
    QCOMPARE(scores.value(right.toLongLong()).text(), fifteen + "/" + fifteen);

    // A test stored later is judged at its first listing, once.
    const QString later = storeTest(*mFolder, deliveredTest(*mFolder, "F"));
    QCOMPARE(listScores().value(later.toLongLong()).right, fifteen.toLongLong());
    QCOMPARE(mFolder->value("SELECT count(*) FROM StudentScores"), QStringLiteral("3"));
}

// Scores kept under earlier marking rules (before the form asked counted) are
// judged anew at the next listing, once; then kept again.
void ScoresTest::scoresOfEarlierMarkingAreJudgedAnew()
{
    const QString test = storeTest(*mFolder, deliveredTest(*mFolder, "F"));
    const qint64 count = questionCount(*mFolder, "F").toLongLong();
    QCOMPARE(listScores().value(test.toLongLong()), (results::Score { count, count }));
    // As an earlier program kept it: no marking, a score that is out of date.
    mFolder->exec("DROP TABLE StudentScoresMarking");
    mFolder->exec("UPDATE StudentScores SET RightAnswers = 0");
    QCOMPARE(listScores().value(test.toLongLong()), (results::Score { count, count }));
    QCOMPARE(mFolder->value("SELECT Marking FROM StudentScoresMarking"),
        QString::number(judge::marking));
    // Kept again: a change to the stored answers does not move it.
    mFolder->exec("UPDATE Students SET PRChoice = 'xT' WHERE ID = ?", { test });
    QCOMPARE(listScores().value(test.toLongLong()), (results::Score { count, count }));
    // An earlier marking number is not current either.
    mFolder->exec("UPDATE StudentScoresMarking SET Marking = 1");
    QCOMPARE(listScores().value(test.toLongLong()).right, 0);
}

// A kept score holds for the bank it was judged against and for the marking
// rules of the day: a bank changed in any way the judge reads (a question
// added, an answer changed, a new version stamped by the generator) or a new
// marking generation makes the listing judge again, and the list then shows
// the score the review works out. What the judge does not read (the answers
// saved during a running test) keeps them.
void ScoresTest::keptScoresHoldForOneBank_data()
{
    QTest::addColumn<QStringList>("change");
    QTest::addColumn<bool>("judgedAnew");
    const QString marking = QString::number(judge::marking);
    QTest::newRow("nothing changed") << QStringList {} << false;
    QTest::newRow("an answer saved in a running test")
        << QStringList { "UPDATE Questions SET SChoice = '5' WHERE DName = 'F'" } << false;
    QTest::newRow("a sixteenth question") << QStringList {} << true;
    QTest::newRow("a stored answer changed")
        << QStringList { "UPDATE Questions SET Answer = '999998' WHERE DName = 'F' AND "
                         "QNumber = 'Q01'" }
        << true;
    QTest::newRow("a form asked") << QStringList {
        "UPDATE Questions SET AnswerForm = 'decimal' WHERE DName = 'F' AND "
        "QNumber = 'Q02'"
    } << true;
    QTest::newRow("the bank's version") << QStringList { "PRAGMA user_version = 424242" } << true;
    QTest::newRow("an earlier marking generation")
        << QStringList { "UPDATE StudentScoresMarking SET Marking = " + marking + " - 1" } << true;
    QTest::newRow("a stamp without the bank, as an earlier program kept it")
        << QStringList { "DROP TABLE StudentScoresMarking",
               "CREATE TABLE StudentScoresMarking (Marking INTEGER NOT NULL)",
               "INSERT INTO StudentScoresMarking (Marking) VALUES (" + marking + ")" }
        << true;
}

void ScoresTest::keptScoresHoldForOneBank()
{
    QFETCH(QStringList, change);
    QFETCH(bool, judgedAnew);
    const qint64 test = storeTest(*mFolder, deliveredTest(*mFolder, "F")).toLongLong();
    const qint64 other = storeTest(*mFolder, deliveredTest(*mFolder, "A", 3)).toLongLong();
    listScores();
    // Kept scores no judge would give, to tell a kept score from a judged one.
    mFolder->exec("UPDATE StudentScores SET RightAnswers = 99, Questions = 99");
    for (const QString &sql : std::as_const(change))
        mFolder->exec(sql);
    const bool sixteenth = QTest::currentDataTag() == QLatin1String("a sixteenth question");
    if (sixteenth)
        addQuestion(*mFolder, "F", "Q16");

    const QHash<qint64, results::Score> listed = listScores();
    for (const qint64 id : { test, other }) {
        const TestRecord record = *mStores->tests.record(id).value;
        // What the review of the test works out against the bank as it is now.
        ReviewModel review;
        review.review(
            record, mStores->bank.sectionQuestions(record.code), std::nullopt, {}, {}, mJudge);
        QCOMPARE(listed.value(id), (judgedAnew ? review.score() : results::Score { 99, 99 }));
    }
    if (sixteenth)
        QCOMPARE(listed.value(test), (results::Score { 15, 16 }));
    // One stamp, of today's marking and bank; the scores kept under it.
    QCOMPARE(mFolder->rows("SELECT Marking, length(Bank) > 0 FROM StudentScoresMarking"),
        (QList<QStringList> { { QString::number(judge::marking), "1" } }));
    QCOMPARE(mFolder->value("SELECT count(*) FROM StudentScores WHERE Questions < 99"),
        judgedAnew ? QStringLiteral("2") : QStringLiteral("0"));
    // Listed again: read, not judged.
    mFolder->exec("UPDATE Students SET PRChoice = 'xT'");
    QCOMPARE(listScores(), listed);
}

void ScoresTest::olderFileWorksUnchanged()
{
    // Beside the kept scores the file gains only the student columns of
    // Students and their index (checked where tests are told apart).
    const QString schema
        = QStringLiteral("SELECT name, sql FROM sqlite_master WHERE name NOT IN ('StudentScores', "
                         "'StudentScoresMarking', 'StudentsByKey', 'Students') ORDER BY name");
    const QString students = QStringLiteral(
        "SELECT ID, Fname, Lname, TimeAllowed, PRQuestion, PRChoice, PRTime, PRAnswer, section, "
        "diagnostic, flagged, testdate FROM Students ORDER BY ID");
    storeTest(*mFolder, deliveredTest(*mFolder, "A"));
    const QList<QStringList> schemaBefore = mFolder->rows(schema);
    const QList<QStringList> studentsBefore = mFolder->rows(students);
    QVERIFY(mFolder->value("SELECT count(*) FROM sqlite_master WHERE name = 'StudentScores'")
        == QLatin1String("0"));

    QCOMPARE(listScores().size(), 1);
    QCOMPARE(mFolder->value("SELECT count(*) FROM StudentScores"), QStringLiteral("1"));
    QCOMPARE(mFolder->rows(schema), schemaBefore);
    QCOMPARE(mFolder->rows(students), studentsBefore);
}

void ScoresTest::scoresOfDeletedTestsAreDropped()
{
    const QString first = storeTest(*mFolder, deliveredTest(*mFolder, "F"));
    const QString second = storeTest(*mFolder, deliveredTest(*mFolder, "A"));
    const QString third = storeTest(*mFolder, deliveredTest(*mFolder, "C"));
    listScores();
    QCOMPARE(mFolder->rows(keptScores).size(), 3);

    // Deleted in the list: its score goes with it.
    QVERIFY(mStores->tests.remove(first.toLongLong()).isEmpty());
    QCOMPARE(mFolder->rows("SELECT StudentID FROM StudentScores ORDER BY 1"),
        (QList<QStringList> { { second }, { third } }));

    // Deleted by a program that knows no scores: dropped at the next listing.
    mFolder->exec("DELETE FROM Students WHERE ID = ?", { second });
    QCOMPARE(listScores().keys(), QList<qint64> { third.toLongLong() });
    QCOMPARE(
        mFolder->rows("SELECT StudentID FROM StudentScores"), (QList<QStringList> { { third } }));
}

// A file that refuses the scores (read-only, or a table that takes none):
// every test is still scored, and judged again at the next listing.
void ScoresTest::fileThatTakesNoScores()
{
    mFolder->exec("CREATE TABLE StudentScores (StudentID INTEGER PRIMARY KEY, RightAnswers "
                  "INTEGER NOT NULL, Questions INTEGER NOT NULL)");
    mFolder->exec("CREATE TRIGGER refuse BEFORE INSERT ON StudentScores BEGIN SELECT "
                  "RAISE(ABORT, 'no scores here'); END");
    const QString test = storeTest(*mFolder, deliveredTest(*mFolder, "E"));
    const qint64 count = questionCount(*mFolder, "E").toLongLong();
    for (int listing = 0; listing < 2; ++listing)
        QCOMPARE(listScores().value(test.toLongLong()), (results::Score { count, count }));
    QCOMPARE(mFolder->value("SELECT count(*) FROM StudentScores"), QStringLiteral("0"));
}

void ScoresTest::lockedFile()
{
    listScores(); // the table made
    const QString test = storeTest(*mFolder, deliveredTest(*mFolder, "Q"));
    auto other = mFolder->open();
    QVERIFY(other->execute(QStringLiteral("BEGIN IMMEDIATE")));
    mConnection->setBusyTimeout(50);
    QVERIFY(mConnection->open().problem().isEmpty());

    const qint64 count = questionCount(*mFolder, "Q").toLongLong();
    QCOMPARE(listScores().value(test.toLongLong()), (results::Score { count, count }));
    QVERIFY(other->execute(QStringLiteral("ROLLBACK")));
    QCOMPARE(mFolder->value("SELECT count(*) FROM StudentScores"), QStringLiteral("0"));
    // Kept at the next listing the file allows.
    listScores();
    QCOMPARE(mFolder->value("SELECT count(*) FROM StudentScores"), QStringLiteral("1"));
}

// Without the answer judge (its plugin missing), answers typed as stored are
// right and the others not judged; those scores are not kept, so the answer
// judge scores the test once it is back.
void ScoresTest::scoresComparedAsTextAreNotKept()
{
    // Q01 (3/4) in another form, Q02 typed as stored, the others wrong.
    StoredTest typed = deliveredTest(*mFolder, "F", 2);
    const QString asStored = recordlists::entry(QStringLiteral("3/4"));
    QVERIFY(typed.choices.startsWith(asStored));
    typed.choices.replace(0, asStored.size(), recordlists::entry(QStringLiteral("¾")));
    const qint64 test = storeTest(*mFolder, typed).toLongLong();
    const qint64 count = questionCount(*mFolder, "F").toLongLong();

    const TextJudge text;
    for (int listing = 0; listing < 2; ++listing)
        QCOMPARE(scoresOf(*mStores, text, mStores->tests.listed().value).value(test),
            (results::Score { 1, count, true }));
    QCOMPARE(mFolder->value("SELECT count(*) FROM StudentScores"), QStringLiteral("0"));

    QCOMPARE(listScores().value(test), (results::Score { 2, count }));
    QCOMPARE(mFolder->value("SELECT count(*) FROM StudentScores"), QStringLiteral("1"));
}

QTEST_GUILESS_MAIN(ScoresTest)
#include "tst_scores.moc"
