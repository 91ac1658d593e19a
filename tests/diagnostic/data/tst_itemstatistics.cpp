#include "ItemStatistics.h"

#include <QTest>

#include <cmath>

using itemstats::Answer;
using itemstats::Attempt;
using itemstats::NoteCount;
using judge::Verdict;

namespace {

// One attempt from a row of marks, one character per question Q01, Q02, …:
// R right, W wrong, - not answered, ? not judged.
Attempt attempt(
    const QString &student, const QString &marks, const QString &date = {}, qint64 id = 0)
{
    Attempt a { student, date, id, {} };
    for (qsizetype q = 0; q < marks.size(); ++q) {
        const QChar m = marks.at(q);
        const Verdict v = m == u'R' ? Verdict::Right
            : m == u'W'             ? Verdict::Wrong
            : m == u'?'             ? Verdict::NotJudged
                                    : Verdict::NotAnswered;
        a.answers << Answer { QStringLiteral("Q%1").arg(q + 1, 2, 10, QLatin1Char('0')), v, {} };
    }
    return a;
}

QList<Attempt> attempts(const QStringList &rows)
{
    QList<Attempt> all;
    for (qsizetype s = 0; s < rows.size(); ++s)
        all << attempt(QStringLiteral("s%1@example.org").arg(s), rows.at(s));
    return all;
}

} // namespace

class ItemStatisticsTest : public QObject
{
    Q_OBJECT
private slots:
    void handWorkedSection();
    void figuresThatAreNotDefined_data();
    void figuresThatAreNotDefined();
    void facilityFlagsAtTheirBounds_data();
    void facilityFlagsAtTheirBounds();
    void firstAttemptOfEachStudent();
    void questionsMissingFromAnAttempt();
    void warningForFewStudents_data();
    void warningForFewStudents();
};

// Six students, five questions; 1 = right, 0 = anything else.
//
//          Q1 Q2 Q3 Q4 Q5  total
//   A       1  1  1  1  1    5
//   B       1  1  1  1  0    4
//   C       1  1  1  0  0    3      (C leaves Q5 unanswered)
//   D       1  1  0  0  1    3      (D's Q4 could not be judged)
//   E       1  0  1  0  0    2
//   F       0  0  0  1  0    1      (F leaves Q2, Q3 and Q5 unanswered)
//
// Facility = right / 6: Q1 5/6, Q2 4/6, Q3 4/6, Q4 3/6, Q5 2/6 (83.3 %, 66.7 %,
// 66.7 %, 50 %, 33.3 %): none under 30 % or over 90 %.
//
// Discrimination of question i: x = its mark, y = total − x (the other four).
//   r = (nΣxy − ΣxΣy) / √((nΣx² − (Σx)²)(nΣy² − (Σy)²)), n = 6, Σx² = Σx.
// Q1: y = 4,3,2,2,1,1; Σx = 5, Σy = 13, Σxy = 4+3+2+2+1 = 12, Σy² = 16+9+4+4+1+1 = 35
//     r = (72 − 65) / √((30 − 25)(210 − 169)) = 7/√(5·41) = 7/√205
// Q2: y = 4,3,2,2,2,1; Σx = 4, Σy = 14, Σxy = 4+3+2+2 = 11, Σy² = 16+9+4+4+4+1 = 38
//     r = (66 − 56) / √((24 − 16)(228 − 196)) = 10/√(8·32) = 10/16 = 5/8
// Q3: y = 4,3,2,3,1,1; Σx = 4, Σy = 14, Σxy = 4+3+2+1 = 10, Σy² = 16+9+4+9+1+1 = 40
//     r = (60 − 56) / √(8·(240 − 196)) = 4/√(8·44) = 4/√352
// Q4: y = 4,3,3,3,2,0; Σx = 3, Σy = 15, Σxy = 4+3+0 = 7, Σy² = 16+9+9+9+4+0 = 47
//     r = (42 − 45) / √((18 − 9)(282 − 225)) = −3/√(9·57) = −3/√513   → under 0.1: flagged
// Q5: y = 4,4,3,2,2,1; Σx = 2, Σy = 16, Σxy = 4+2 = 6, Σy² = 16+16+9+4+4+1 = 50
//     r = (36 − 32) / √((12 − 4)(300 − 256)) = 4/√(8·44) = 4/√352
//
// Cronbach's alpha, population variances:
//   question variances p(1 − p): 5/36, 8/36, 8/36, 9/36, 8/36; Σ = 38/36 = 19/18
//   totals 5,4,3,3,2,1: mean 3, squared deviations 4+1+0+0+1+4 = 10, variance 10/6 = 5/3
//   alpha = 5/4 × (1 − (19/18)/(5/3)) = 5/4 × (1 − 19/30) = 5/4 × 11/30 = 11/24
void ItemStatisticsTest::handWorkedSection()
{
    QList<Attempt> tests {
        attempt("a@example.org", "RRRRR", "2026-03-02 10:00:00", 1),
        attempt("b@example.org", "RRRRW", "2026-03-02 10:05:00", 2),
        attempt("c@example.org", "RRRW-", "2026-03-02 10:10:00", 3),
        attempt("d@example.org", "RRW?R", "2026-03-02 10:15:00", 4),
        attempt("e@example.org", "RWRWW", "2026-03-02 10:20:00", 5),
        attempt("f@example.org", "W--R-", "2026-03-02 10:25:00", 6),
        // Later attempts of A and E, which the figures leave out.
        attempt(" A@Example.org ", "WWWWW", "2026-03-09 10:00:00", 7),
        attempt("e@example.org", "RRRRR", "2026-03-03 08:00:00", 8),
    };
    tests[2].answers[3].notes = QStringList { "sign error" };
    tests[4].answers[3].notes = QStringList { "sign error", "dropped ±", "sign error" };
    tests[5].answers[0].notes = QStringList { "" };
    tests[7].answers[3].notes = QStringList { "sign error" };

    const itemstats::Section s = itemstats::statistics(itemstats::firstAttempts(tests));

    QCOMPARE(s.students, 6);
    QCOMPARE(s.items.size(), 5);
    const double facility[] = { 500.0 / 6, 400.0 / 6, 400.0 / 6, 50, 200.0 / 6 };
    const double discrimination[] = { 7 / std::sqrt(205.0), 5.0 / 8, 4 / std::sqrt(352.0),
        -3 / std::sqrt(513.0), 4 / std::sqrt(352.0) };
    const qsizetype right[] = { 5, 4, 4, 3, 2 };
    const qsizetype answered[] = { 6, 5, 5, 6, 4 };
    for (qsizetype q = 0; q < 5; ++q) {
        const itemstats::Item &item = s.items.at(q);
        QCOMPARE(item.number, QStringLiteral("Q0%1").arg(q + 1));
        QCOMPARE(item.students, 6);
        QCOMPARE(item.right, right[q]);
        QCOMPARE(item.answered, answered[q]);
        QVERIFY(item.facility && item.discrimination);
        QVERIFY2(std::abs(*item.facility - facility[q]) < 1e-9, qPrintable(item.number));
        QVERIFY2(
            std::abs(*item.discrimination - discrimination[q]) < 1e-9, qPrintable(item.number));
        QVERIFY(!item.hard && !item.easy);
        QCOMPARE(item.weak, q == 3);
        QCOMPARE(item.flagged(), q == 3);
    }
    QVERIFY(s.alpha);
    QVERIFY(std::abs(*s.alpha - 11.0 / 24) < 1e-9);

    // Notes of first attempts only, once per answer; an empty note is no note.
    const QList<NoteCount> q4 { { "sign error", 2 }, { "dropped ±", 1 } };
    QCOMPARE(s.items.at(3).notes, q4);
    QVERIFY(s.items.at(0).notes.isEmpty());
    QCOMPARE(itemstats::flagText(s.items.at(3)), QStringLiteral("weak discrimination"));
    QCOMPARE(itemstats::shown(s.items.at(3).discrimination, 3), QStringLiteral("-0.132"));
    QCOMPARE(itemstats::shown(s.alpha, 3), QStringLiteral("0.458"));
}

void ItemStatisticsTest::figuresThatAreNotDefined_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("facility"); // of Q01
    QTest::addColumn<QString>("discrimination"); // of Q01
    QTest::addColumn<QString>("flags"); // of Q01
    QTest::addColumn<QString>("alpha");

    const QString none = QStringLiteral("not defined");
    QTest::newRow("one student") << QStringList { "RWR" } << "100.0" << none << "very easy" << none;
    QTest::newRow("one question") << QStringList { "R", "W", "R" } << "66.7" << none << "" << none;
    // Q01 right for all: no spread of its mark. Alpha: 2 × (1 − (0 + 2/9)/(2/9)) = 0.
    QTest::newRow("everyone right")
        << QStringList { "RW", "RR", "RW" } << "100.0" << none << "very easy"
        << "0.000";
    QTest::newRow("everyone wrong, unanswered or unjudged")
        << QStringList { "WR", "-W", "?R" } << "0.0" << none << "very hard"
        << "0.000";
    // Every total is 1: alpha divides by a variance of 0. Q01 against the rest: r = −1.
    QTest::newRow("every total the same") << QStringList { "RW", "WR" } << "50.0"
                                          << "-1.000"
                                          << "weak discrimination" << none;
}

void ItemStatisticsTest::figuresThatAreNotDefined()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, facility);
    QFETCH(QString, discrimination);
    QFETCH(QString, flags);
    QFETCH(QString, alpha);

    const itemstats::Section s = itemstats::statistics(attempts(rows));
    QVERIFY(!s.items.isEmpty());
    const itemstats::Item &item = s.items.first();
    QCOMPARE(itemstats::shown(item.facility, 1), facility);
    QCOMPARE(itemstats::shown(item.discrimination, 3), discrimination);
    QCOMPARE(itemstats::flagText(item), flags);
    QCOMPARE(itemstats::shown(s.alpha, 3), alpha);

    const itemstats::Section empty = itemstats::statistics({});
    QCOMPARE(empty.students, 0);
    QVERIFY(empty.items.isEmpty());
    QVERIFY(!empty.alpha);
}

void ItemStatisticsTest::facilityFlagsAtTheirBounds_data()
{
    QTest::addColumn<int>("students");
    QTest::addColumn<int>("right");
    QTest::addColumn<bool>("hard");
    QTest::addColumn<bool>("easy");

    QTest::newRow("20 %") << 10 << 2 << true << false;
    QTest::newRow("2 of 7, 28.6 %") << 7 << 2 << true << false;
    QTest::newRow("exactly 30 %") << 10 << 3 << false << false;
    QTest::newRow("exactly 90 %") << 10 << 9 << false << false;
    QTest::newRow("19 of 21, 90.5 %") << 21 << 19 << false << true;
    QTest::newRow("all") << 10 << 10 << false << true;
}

void ItemStatisticsTest::facilityFlagsAtTheirBounds()
{
    QFETCH(int, students);
    QFETCH(int, right);
    QFETCH(bool, hard);
    QFETCH(bool, easy);

    QStringList rows;
    for (int s = 0; s < students; ++s)
        rows << (s < right ? QStringLiteral("R") : QStringLiteral("W"));
    const itemstats::Item item = itemstats::statistics(attempts(rows)).items.first();
    QCOMPARE(item.hard, hard);
    QCOMPARE(item.easy, easy);
    QCOMPARE(item.flagged(), hard || easy);
}

void ItemStatisticsTest::firstAttemptOfEachStudent()
{
    const QList<Attempt> tests {
        attempt("Ann@example.org", "W", "2026-03-05 09:00:00", 10),
        attempt(" ann@EXAMPLE.org", "R", "2026-03-04 09:00:00", 20), // earlier: the first
        attempt("bob@example.org", "R", "2026-03-04 09:00:00", 31), // same second: lower key
        attempt("bob@example.org", "W", "2026-03-04 09:00:00", 30),
        attempt("cy@example.org", "R", "2026-03-01 09:00:00", 40),
        attempt("cy@example.org", "W", "damaged", 41), // an unreadable date counts as earlier
        attempt("", "R", "2026-01-01 09:00:00", 50), // stored before sign-in was recorded
        attempt("  ", "R", "2026-01-01 09:00:00", 51),
    };
    const QList<Attempt> first = itemstats::firstAttempts(tests);
    QList<qint64> ids;
    for (const Attempt &a : first)
        ids << a.id;
    QCOMPARE(ids, (QList<qint64> { 20, 30, 41 }));
    QVERIFY(itemstats::firstAttempts({}).isEmpty());
}

void ItemStatisticsTest::questionsMissingFromAnAttempt()
{
    // The second test lacks Q02 altogether and holds a question the first
    // lacks; an answer saved twice counts by its last verdict; numbers match
    // without regard to letter case.
    Attempt one = attempt("a@example.org", "RR");
    Attempt two = attempt("b@example.org", "W");
    two.answers << Answer { "Q03", Verdict::Right, {} } << Answer { "q01", Verdict::Right, {} };
    const itemstats::Section s = itemstats::statistics({ one, two });
    QCOMPARE(s.items.size(), 3);
    QCOMPARE(s.items.at(0).right, 2);
    QCOMPARE(s.items.at(1).number, QStringLiteral("Q02"));
    QCOMPARE(s.items.at(1).answered, 1);
    QCOMPARE(s.items.at(1).right, 1);
    QCOMPARE(s.items.at(2).number, QStringLiteral("Q03"));
    QCOMPARE(s.items.at(2).students, 2);
    QCOMPARE(s.items.at(2).answered, 1);
    QCOMPARE(*s.items.at(2).facility, 50.0);
}

void ItemStatisticsTest::warningForFewStudents_data()
{
    QTest::addColumn<int>("students");
    QTest::addColumn<QString>("warning");

    QTest::newRow("none") << 0 << "No student has taken this section yet.";
    QTest::newRow("one") << 1
                         << "Only 1 student has taken this section: with fewer than 10 students "
                            "these figures can mislead.";
    QTest::newRow("nine") << 9
                          << "Only 9 students have taken this section: with fewer than 10 "
                             "students these figures can mislead.";
    QTest::newRow("ten") << 10 << "";
    QTest::newRow("two hundred") << 200 << "";
}

void ItemStatisticsTest::warningForFewStudents()
{
    QFETCH(int, students);
    QFETCH(QString, warning);
    QCOMPARE(itemstats::warning(students), warning);
}

QTEST_GUILESS_MAIN(ItemStatisticsTest)
#include "tst_itemstatistics.moc"
