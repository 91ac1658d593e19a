// What the practice program keeps and works out from a student's practice,
// without any window: the attempts database, the levels by subject, the SM-2
// scheduler, the Today list, one problem's session, and what it reads of the
// diagnostic program's database.

#include "AnswerJudge.h"
#include "Attempts.h"
#include "Database.h"
#include "Diagnosis.h"
#include "Levels.h"
#include "PracticeSession.h"
#include "Scheduler.h"
#include "SharedConnection.h"
#include "Stores.h"
#include "TestSupport.h"
#include "Today.h"

#include <QFile>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using judge::Verdict;

namespace {

// A fixed "today" for the scheduler, the Today list and the session tests, so their results do not
// depend on the clock.
const QDate march14(2026, 3, 14);

// An attempt at `probe` (`seed`), the `tryNumber`-th on that problem, on the
// day `day` of March 2026.
Attempt attempt(
    const QString &probe, Verdict verdict, int day = 14, int tryNumber = 1, quint32 seed = 0)
{
    // Every attempt belongs to the same student and has answer "5", 30 seconds and 10:00 on its
    // day. Only probe, verdict, try number and seed vary, so whole attempts can be compared with
    // the ones read back.
    return Attempt { QStringLiteral("ann@example.org"), probe, seed, QStringLiteral("5"), verdict,
        tryNumber, 30, QDateTime(QDate(2026, 3, day), QTime(10, 0)) };
}

// A few hand-written problems of two types, two seeds each.
class FixtureSource final : public practice::ProblemSource
{
public:
    std::optional<practice::GeneratedProblem> make(
        const QString &probeId, quint32 seed) const override
    {
        // The source yields nothing for seeds above 1 or for any other probe. So a session cannot
        // start on "XX0000", and a third "another" fails.
        if (seed > 1 || (probeId != QLatin1String("FR1204") && probeId != QLatin1String("PC2201")))
            return std::nullopt;
        // 1/3 + 1/3 = 2/3, and 1/4 + 1/4 = 1/2.
        const int a = int(seed) + 3;
        const QString answer = seed == 0 ? QStringLiteral("2/3") : QStringLiteral("1/2");
        practice::GeneratedProblem p;
        p.probeId = probeId;
        p.seed = seed;
        p.text = QStringLiteral("What is 1/%1 + 1/%1?").arg(a);
        p.asked = { p.text, answer, QStringLiteral("lowest terms"), {} };
        // The last step is "Answer: " plus the answer; the session's solution joins the steps with
        // a newline.
        p.steps = { QStringLiteral("1. Same denominators: add the numerators, 2/%1.").arg(a),
            QStringLiteral("Answer: ") + answer };
        return p;
    }
};

} // namespace

// These declarations let the data rows carry attempt lists and levels through addColumn and
// QFETCH.
Q_DECLARE_METATYPE(QList<Attempt>)
Q_DECLARE_METATYPE(levels::Level)

class PracticeProgressTest : public QObject
{
    Q_OBJECT

private slots:
    void attemptsAreKeptAndReadBack();
    void attemptsFileFaults_data();
    void attemptsFileFaults();
    void levels_data();
    void levels();
    void sm2FollowsItsPublishedSteps();
    void scheduleFromAttempts();
    void todayMixesMissedDueAndOtherSubjects();
    void todayForANewStudent();
    void sessionChecksAndOffersTheSolution();
    void sessionAnotherLikeThis();
    void diagnosisReadsTheLatestTestOfEachSection();
    void diagnosisFileAsTheDiagnosticProgramFindsIt();
};

// Three attempts of one student and one of another are recorded; each record returns an empty
// string on success. Reading back by student must return exactly the first three, in the order
// recorded.
void PracticeProgressTest::attemptsAreKeptAndReadBack()
{
    const ProgramFolder home { QStringList() };
    const QString folder = home.file(QStringLiteral("data/practice"));
    const QList<Attempt> kept { attempt(QStringLiteral("FR1204"), Verdict::Wrong),
        attempt(QStringLiteral("FR1204"), Verdict::Right, 14, 2),
        attempt(QStringLiteral("PC2201"), Verdict::NotJudged, 15, 1, 7) };
    Attempt someoneElse = attempt(QStringLiteral("FR1204"), Verdict::Right);
    someoneElse.student = QStringLiteral("bob@example.org");
    {
        AttemptStore store(folder);
        for (const Attempt &a : kept)
            QCOMPARE(store.record(a), QString());
        QCOMPARE(store.record(someoneElse), QString());
    }
    // The folder and the file are the student's alone.
    struct stat status = {};
    QCOMPARE(::stat(QFile::encodeName(folder).constData(), &status), 0);
    // The mask 0077 keeps the group and other permission bits; all must be clear.
    QCOMPARE(status.st_mode & 0077u, 0u);
    // A new store, as the next start of the program makes it, reads them back.
    AttemptStore again(folder);
    const auto read = again.attempts(QStringLiteral("ann@example.org"));
    QCOMPARE(read.error, QString());
    QCOMPARE(read.value, kept);
}

void PracticeProgressTest::attemptsFileFaults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a database") << "garbage"
                                    << "file is not a database";
    QTest::newRow("a folder in its place") << "directory"
                                           << "unable to open database file";
}

// The store's file is replaced either by 4096 bytes of 'x' or by a folder. Both recording and
// reading must then report the SQLite message together with the file's path.
void PracticeProgressTest::attemptsFileFaults()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    const ProgramFolder home { QStringList() };
    AttemptStore store(home.path());
    if (fault == QLatin1String("directory")) {
        QVERIFY(QDir().mkdir(store.filePath()));
    } else {
        QFile file(store.filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    const QString problem = store.record(attempt(QStringLiteral("FR1204"), Verdict::Right));
    QVERIFY2(tellsProblem(problem, message, store.filePath()), qPrintable(problem));
    // Reading for an empty student still opens the file, so it meets the same fault.
    QVERIFY(tellsProblem(store.attempts(QString()).error, message, store.filePath()));
}

// Each row gives the attempts, the expected level and the reason text for the subject "12.
// Fractions". In the "nothing" row, only PC2201 was practised, which the row expects to fall
// outside that subject, so the level is None.
void PracticeProgressTest::levels_data()
{
    QTest::addColumn<QList<Attempt>>("attempts");
    QTest::addColumn<levels::Level>("level");
    QTest::addColumn<QString>("reason");
    const QString fr1 = QStringLiteral("FR1204"), fr2 = QStringLiteral("FR1205");
    const auto right = [](const QString &p) { return attempt(p, Verdict::Right); };
    const auto wrong = [](const QString &p) { return attempt(p, Verdict::Wrong); };

    QTest::newRow("nothing") << QList<Attempt> { right(QStringLiteral("PC2201")) }
                             << levels::Level::None << "not practised yet";
    QTest::newRow("only not judged") << QList<Attempt> { attempt(fr1, Verdict::NotJudged) }
                                     << levels::Level::Attempted << "practised, nothing judged yet";
    QTest::newRow("few first tries")
        << QList<Attempt> { wrong(fr1), right(fr1) } << levels::Level::Attempted
        << "1 of 2 right on the first try (50 %); familiar from 70 % of at least 5";
    // A second try right after a wrong first one does not count.
    QTest::newRow("second tries left out")
        << QList<Attempt> { wrong(fr1), attempt(fr1, Verdict::Right, 14, 2), wrong(fr1), right(fr1),
               right(fr1), right(fr1), wrong(fr1) }
        << levels::Level::Attempted
        << "3 of 6 right on the first try (50 %); familiar from 70 % of at least 5";
    // 7 right of 10 first tries is 70 % with at least 5 tries, which is just enough for Familiar.
    QTest::newRow("70 % of 10") << QList<Attempt> { wrong(fr1), right(fr1), wrong(fr1), right(fr1),
        right(fr1), right(fr1), right(fr1), wrong(fr1), right(fr1), right(fr1) }
                                << levels::Level::Familiar
                                << "7 of 10 right on the first try (70 %)";
    QTest::newRow("three right, one type")
        << QList<Attempt> { wrong(fr1), wrong(fr1), right(fr1), right(fr1), right(fr1) }
        << levels::Level::Attempted
        << "3 of 5 right on the first try (60 %); familiar from 70 % of at least 5";
    // Still only 3 of 5 (60 %), but the last three first tries are right and span two problem
    // types. The row expects Proficient for that.
    QTest::newRow("three right, two types")
        << QList<Attempt> { wrong(fr1), wrong(fr1), right(fr1), right(fr2), right(fr1) }
        << levels::Level::Proficient << "the last 3 right on the first try, on 2 types";
    // Four of five are right (80 %, Familiar), but the wrong answer last breaks the run that
    // Proficient needs.
    QTest::newRow("run broken last")
        << QList<Attempt> { right(fr1), right(fr2), right(fr1), right(fr2), wrong(fr1) }
        << levels::Level::Familiar << "4 of 5 right on the first try (80 %)";
}

// Names are compared rather than the enum values, so a failing row prints readable levels.
void PracticeProgressTest::levels()
{
    QFETCH(QList<Attempt>, attempts);
    QFETCH(levels::Level, level);
    QFETCH(QString, reason);
    const levels::SubjectLevel found = levels::of(QStringLiteral("12. Fractions"), attempts);
    QCOMPARE(levels::name(found.level), levels::name(level));
    QCOMPARE(found.reason, reason);
}

// The steps of SM-2 as published: intervals 1, 6, then times the easiness;
// the easiness moved by 0.1 - (5 - q)(0.08 + (5 - q) 0.02), never below 1.3;
// a quality below 3 starts the repetitions again.
void PracticeProgressTest::sm2FollowsItsPublishedSteps()
{
    // A new card has easiness 2.5: one review of quality 5 adds 0.1 and gives 2.6.
    sm2::Card card;
    card = sm2::review(card, 5);
    QCOMPARE(card.intervalDays, 1);
    QCOMPARE(card.easiness, 2.6);
    card = sm2::review(card, 5);
    QCOMPARE(card.intervalDays, 6);
    // Quality 3 moves the easiness by 0.1 - 2 × (0.08 + 2 × 0.02) = -0.14. The interval uses the
    // easiness of 2.7 from before this review.
    card = sm2::review(card, 3);
    // 6 * 2.7 = 16.2; then 2.7 - 0.14.
    QCOMPARE(card.intervalDays, 16);
    QVERIFY(qAbs(card.easiness - 2.56) < 1e-9);
    // Quality 1 is below 3, so repetitions restart at 0 and the interval at 1 day.
    card = sm2::review(card, 1);
    QCOMPARE(card.repetitions, 0);
    QCOMPARE(card.intervalDays, 1);
    // Ten reviews of quality 0 would take off 0.8 each; the easiness stops at the floor of 1.3.
    for (int k = 0; k < 10; ++k)
        card = sm2::review(card, 0);
    QCOMPARE(card.easiness, 1.3);
}

// The attempts are given out of date order. The two FR1204 attempts have different seeds yet count
// as one card, so there are two scheduled entries, one per probe.
void PracticeProgressTest::scheduleFromAttempts()
{
    // FR1204: right on the 1st, right again on the 2nd: due on the 8th.
    // PC2201: wrong, then right on a later try of the same problem (quality
    // 3): due the next day. Judged-out answers change nothing.
    const QList<Attempt> attempts { attempt(QStringLiteral("FR1204"), Verdict::Right, 1),
        attempt(QStringLiteral("PC2201"), Verdict::Wrong, 10, 1, 4),
        attempt(QStringLiteral("PC2201"), Verdict::Right, 10, 2, 4),
        attempt(QStringLiteral("FR1204"), Verdict::Right, 2, 1, 1),
        attempt(QStringLiteral("FR1204"), Verdict::NotJudged, 13, 1, 2) };
    const QList<Scheduled> scheduled = schedule(attempts);
    QCOMPARE(scheduled.size(), 2);
    QCOMPARE(scheduled[0].probeId, QStringLiteral("FR1204"));
    // Right on day 1 gives an interval of 1 day; right again on day 2 gives 6 days, which makes it
    // due on the 8th.
    QCOMPARE(scheduled[0].due, QDate(2026, 3, 8));
    QCOMPARE(scheduled[0].lastRight, true);
    QCOMPARE(scheduled[1].due, QDate(2026, 3, 11));
    QCOMPARE(scheduled[1].card.repetitions, 1);

    // On the 7th nothing is due. On the 10th only FR1204 is due (the 8th ≤ 10th); PC2201 is not
    // due until the 11th.
    QCOMPARE(dueOn(scheduled, QDate(2026, 3, 7)).size(), 0);
    QCOMPARE(dueOn(scheduled, QDate(2026, 3, 10)).size(), 1);
    const QList<Scheduled> both = dueOn(scheduled, march14);
    QCOMPARE(both.size(), 2);
    QCOMPARE(both[0].probeId, QStringLiteral("FR1204")); // longest overdue first
}

// The weak problems come from a test on the 12th, and today is the 14th. PC2201 was right on its
// first try on the 13th, after the test, so it counts as due rather than missed. FR1205's wrong
// answer on the 11th came before the test, so it stays missed.
void PracticeProgressTest::todayMixesMissedDueAndOtherSubjects()
{
    const QList<WeakProblem> weak { { QStringLiteral("FR1204"), QDate(2026, 3, 12) },
        { QStringLiteral("FR1205"), QDate(2026, 3, 12) },
        // Right on the first try since the test: not missed any more.
        { QStringLiteral("PC2201"), QDate(2026, 3, 12) } };
    const QList<Attempt> attempts { attempt(QStringLiteral("PC2201"), Verdict::Right, 13),
        attempt(QStringLiteral("FR1205"), Verdict::Wrong, 11),
        attempt(QStringLiteral("RA1301"), Verdict::Right, 10),
        attempt(QStringLiteral("AV1101"), Verdict::Right, 1),
        // Right twice: due again only on the 18th, so only mixed in.
        attempt(QStringLiteral("WK3301"), Verdict::Right, 10),
        attempt(QStringLiteral("WK3301"), Verdict::Right, 12, 1, 1) };
    const QList<TodayRow> rows = today::rows(weak, attempts, {}, march14);
    // Derived ages: AV1101 was last right on day 1, 13 days before day 14. RA1301 was right on day
    // 10, which is 4 days before. WK3301's second right on day 12 sets an interval of 6 days, so
    // it is due on the 18th and only mixed in, last practised 2 days ago.
    const QList<TodayRow> expected {
        { QStringLiteral("FR1204"), TodayRow::Kind::Missed,
            QStringLiteral("missed in Fractions, 12 March") },
        // Fractions again would follow Fractions: a row of another subject
        // comes between; FR1205, due as well, comes once, as missed.
        { QStringLiteral("AV1101"), TodayRow::Kind::Due,
            QStringLiteral("due again: last right 13 days ago") },
        { QStringLiteral("FR1205"), TodayRow::Kind::Missed,
            QStringLiteral("missed in Fractions, 12 March") },
        { QStringLiteral("RA1301"), TodayRow::Kind::Due,
            QStringLiteral("due again: last right 4 days ago") },
        { QStringLiteral("PC2201"), TodayRow::Kind::Due,
            QStringLiteral("due again: last right yesterday") },
        { QStringLiteral("WK3301"), TodayRow::Kind::Mixed,
            QStringLiteral("mixed in: Work, last practised 2 days ago") },
    };
    QCOMPARE(rows, expected);
}

// With no test and no attempts, rows come from the catalogue only, and the count is
// today::mixedRows.
void PracticeProgressTest::todayForANewStudent()
{
    const QStringList catalogue { QStringLiteral("FR1201"), QStringLiteral("FR1202"),
        QStringLiteral("PC2201"), QStringLiteral("AV1101") };
    const QList<TodayRow> rows = today::rows({}, {}, catalogue, march14);
    QCOMPARE(rows.size(), today::mixedRows);
    QCOMPARE(rows[0].probeId, QStringLiteral("FR1201"));
    QCOMPARE(rows[0].why, QStringLiteral("to begin: Fractions"));
    // FR1202 is skipped: the second row is a subject other than Fractions.
    QCOMPARE(rows[1].probeId, QStringLiteral("PC2201"));
}

// A session starts only on a problem the source can make.
void PracticeProgressTest::sessionChecksAndOffersTheSolution()
{
    FixtureSource source;
    AnswerJudge judge;
    PracticeSession session(source, judge);
    const QDateTime shown(march14, QTime(9, 0));
    QVERIFY(!session.start(QStringLiteral("XX0000"), 0, shown));
    QVERIFY(session.start(QStringLiteral("FR1204"), 0, shown));
    QVERIFY(session.canJudge());
    // The typed "4/6" is read back unchanged.
    QCOMPARE(session.readAs(QStringLiteral("4/6")), QStringLiteral("4/6"));

    // An empty answer is no try.
    QVERIFY(!session.check(QStringLiteral("  "), shown.addSecs(5), QString()));
    // Shown at 9:00 and checked 40 seconds later: seconds 40, try 1. The judge's note is "not in
    // lowest terms", and the solution is not offered after a single wrong try.
    auto first = session.check(QStringLiteral("4/6"), shown.addSecs(40), QStringLiteral("a@b"));
    QVERIFY(first);
    QCOMPARE(first->result.verdict, Verdict::Wrong);
    QCOMPARE(first->result.note, judge::notes::notLowestTerms);
    QVERIFY(!first->showSolution);
    QCOMPARE(first->attempt,
        (Attempt { QStringLiteral("a@b"), QStringLiteral("FR1204"), 0, QStringLiteral("4/6"),
            Verdict::Wrong, 1, 40, shown.addSecs(40) }));
    auto second = session.check(QStringLiteral("3"), shown.addSecs(60), QString());
    QCOMPARE(second->attempt.tryNumber, 2);
    // The 20 seconds are counted from the previous check at +40, not from when the problem was
    // shown at +60.
    QCOMPARE(second->attempt.seconds, 20);
    QVERIFY(second->showSolution); // the second wrong try
    QCOMPARE(session.solution(),
        QStringLiteral("1. Same denominators: add the numerators, 2/3.\nAnswer: 2/3"));

    // Starting the same problem again sets the try number back to 1. A right answer offers the
    // solution at once.
    QVERIFY(session.start(QStringLiteral("FR1204"), 0, shown));
    auto right = session.check(QStringLiteral("2/3"), shown.addSecs(9), QString());
    QCOMPARE(right->result.verdict, Verdict::Right);
    QVERIFY(right->showSolution);
    QCOMPARE(right->attempt.tryNumber, 1);
}

// another() moves from seed 0 to seed 1. When the source cannot make seed 2, it returns false and
// keeps seed 1.
void PracticeProgressTest::sessionAnotherLikeThis()
{
    FixtureSource source;
    AnswerJudge judge;
    PracticeSession session(source, judge);
    const QDateTime at(march14, QTime(9, 0));
    QVERIFY(session.start(QStringLiteral("PC2201"), 0, at));
    QVERIFY(session.another(at));
    QCOMPARE(session.problem()->seed, 1u);
    QCOMPARE(session.problem()->text, QStringLiteral("What is 1/4 + 1/4?"));
    // The fixture has no third problem: the one shown stays.
    QVERIFY(!session.another(at));
    QCOMPARE(session.problem()->seed, 1u);
}

void PracticeProgressTest::diagnosisReadsTheLatestTestOfEachSection()
{
    const ProgramFolder folder;
    const QString file = folder.file(QStringLiteral("CvonlineDB.sqlite"));
    AnswerJudge judge;
    // Before anyone has signed in, no e-mail is found.
    QCOMPARE(diagnosis::read(file, judge).email, QString());
    {
        // The block signs a student in and stores three tests that answer nothing: two of section
        // F and one of A. Leaving the block closes the connection before the file is read.
        SharedConnection connection(folder.path(), QStringLiteral("CvonlineDB.sqlite"));
        Stores stores(connection);
        QVERIFY(connection.open().problem().isEmpty());
        QVERIFY(stores.signIn.signIn(QStringLiteral("ann@example.org")).isEmpty());
        // Nothing answered: every question of the section is missed.
        const auto store = [&](const QString &code, const QString &date) {
            TestRecord record;
            record.code = code;
            record.testDate = date;
            QCOMPARE(stores.tests.insert(record), QString());
        };
        store(QStringLiteral("F"), QStringLiteral("2026-03-01 10:00:00"));
        store(QStringLiteral("F"), QStringLiteral("2026-03-12 10:00:00"));
        store(QStringLiteral("A"), QStringLiteral("2026-03-05 10:00:00"));
    }
    // Lists the WebProbeID of every question of a section that has a non-empty ID, in ID order.
    const auto probesOf = [&](const QString &code) {
        QStringList probes;
        for (const QStringList &row :
            folder.rows(QStringLiteral("SELECT WebProbeID FROM Questions WHERE DName = '%1' AND "
                                       "WebProbeID <> '' ORDER BY ID")
                            .arg(code)))
            probes << row.first();
        return probes;
    };
    const diagnosis::Found found = diagnosis::read(file, judge);
    QCOMPARE(found.problem, QString());
    QCOMPARE(found.email, QStringLiteral("ann@example.org"));
    QCOMPARE(diagnosis::signedIn(file), QStringLiteral("ann@example.org"));
    QStringList probes;
    QList<QDate> days;
    for (const WeakProblem &w : found.weak) {
        probes << w.probeId;
        if (!days.contains(w.testDay))
            days << w.testDay;
    }
    QVERIFY(!probesOf(QStringLiteral("F")).isEmpty());
    // The latest test of each section, the newest first; the older test of F not at all.
    QCOMPARE(days, (QList<QDate> { QDate(2026, 3, 5), QDate(2026, 3, 12) }));
    // Every question of F's latest test is missed, so the weak list holds at least as many
    // problems as F has.
    QVERIFY(probes.size() >= probesOf(QStringLiteral("F")).size());

    // A database that is not there: said, naming it; nothing found.
    const diagnosis::Found missing
        = diagnosis::read(folder.file(QStringLiteral("none.sqlite")), judge);
    QVERIFY(missing.weak.isEmpty());
    QVERIFY(tellsProblem(missing.problem, QStringLiteral("unable to open database file"),
        folder.file("none.sqlite")));
}

// The file beside the programs is preferred while it may be written, even when the student's
// folder holds a copy of it.
void PracticeProgressTest::diagnosisFileAsTheDiagnosticProgramFindsIt()
{
    const ProgramFolder programs;
    const ProgramFolder home { QStringList() };
    const QString beside = programs.file(QStringLiteral("CvonlineDB.sqlite"));
    const QString studentFolder = home.file(QStringLiteral("diagnostic"));
    const QString copy = QDir(studentFolder).filePath(QStringLiteral("CvonlineDB.sqlite"));
    // A portable folder: the file beside the programs.
    QCOMPARE(diagnosis::databaseFile(programs.path(), studentFolder), beside);
    QVERIFY(QDir().mkpath(studentFolder));
    QVERIFY(QFile::copy(beside, copy));
    QCOMPARE(diagnosis::databaseFile(programs.path(), studentFolder), beside);
    // A file beside that may not be written (an installed program): the
    // student's own copy. The superuser may write any file.
    QVERIFY(QFile::setPermissions(beside, QFile::ReadOwner));
    // Once the owner may only read the file beside the programs, the student's copy is chosen. The
    // check is skipped when running as the superuser, who may write the file anyway.
    if (::geteuid() != 0)
        QCOMPARE(diagnosis::databaseFile(programs.path(), studentFolder), copy);
    QVERIFY(QFile::remove(copy));
    // With the copy gone, the read-only file beside the programs is returned again.
    QCOMPARE(diagnosis::databaseFile(programs.path(), studentFolder), beside);
}

QTEST_GUILESS_MAIN(PracticeProgressTest)
#include "tst_practice_progress.moc"
