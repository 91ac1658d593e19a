// What the tutor's figures cost over a large class: 200 students with 10 000
// stored tests of 20 questions in one section. Timed, as medians of `runs`
// runs: each student's first attempt picked out, the item statistics over
// them, the student × section grid, the two exports written as CSV, and one
// check of the tutor code at the stored number of rounds.
//
// Bounds: the grid and the statistics together within 100 ms (a tenth of the
// second the tutor window has to open); a code check within 1 s.
//
// Usage: bench_tutor [runs]

#include "ClassGrid.h"
#include "CsvExport.h"
#include "ItemStatistics.h"
#include "Measure.h"
#include "TutorCode.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int students = 200;
constexpr int tests = 10000;
constexpr int questions = 20;

struct Class
{
    QList<itemstats::Attempt> attempts;
    QList<classgrid::StoredTest> stored;
    QList<csv::TestRow> rows;
};

// A reproducible class: a student's ability and a question's difficulty make
// a right answer more or less likely, so that the figures are not all zero.
Class makeClass()
{
    QRandomGenerator random(21);
    Class c;
    const QStringList codes { "F", "P", "A", "L", "W", "Q", "E", "C", "S" };
    for (int t = 0; t < tests; ++t) {
        const int s = t % students;
        const QString email = QStringLiteral("student%1@example.org").arg(s);
        const QString date = QDateTime(QDate(2026, 1, 1), QTime(8, 0))
                                 .addSecs(qint64(t) * 600)
                                 .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        itemstats::Attempt a { email, date, t + 1, {} };
        QList<results::QuestionMark> marks;
        qint64 right = 0;
        for (int q = 0; q < questions; ++q) {
            const int chance = 20 + (s * 60) / students + (q * 20) / questions;
            const auto verdict
                = int(random.bounded(100)) < chance ? judge::Verdict::Right : judge::Verdict::Wrong;
            right += verdict == judge::Verdict::Right ? 1 : 0;
            const QString number = QStringLiteral("Q%1").arg(q + 1, 2, 10, QLatin1Char('0'));
            a.answers << itemstats::Answer { number, verdict,
                verdict == judge::Verdict::Wrong && q % 3 == 0 ? QStringList { "sign error" }
                                                               : QStringList {} };
            marks << results::QuestionMark { number, verdict, {}, {} };
        }
        const results::Score score { right, questions };
        c.attempts << a;
        c.stored << classgrid::StoredTest { email, codes.at(t % codes.size()), date, score, t + 1 };
        c.rows << csv::TestRow { email, "Fractions", date, score, 900, marks };
    }
    return c;
}

} // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const Class c = makeClass();

    QList<itemstats::Attempt> first;
    itemstats::Section figures;
    const double firstMs
        = measure::milliseconds(runs, [&] { first = itemstats::firstAttempts(c.attempts); });
    const double statsMs
        = measure::milliseconds(runs, [&] { figures = itemstats::statistics(first); });
    classgrid::Grid grid;
    const double gridMs = measure::milliseconds(runs, [&] { grid = classgrid::grid(c.stored); });

    QTemporaryDir dir;
    bool written = true;
    const double testsCsvMs = measure::milliseconds(runs, [&] {
        written = !csv::write(dir.filePath("tests.csv"), csv::testsTable(c.rows)) && written;
    });
    const double itemsCsvMs = measure::milliseconds(runs, [&] {
        written
            = !csv::write(dir.filePath("items.csv"), csv::itemTable({ { "Fractions", figures } }))
            && written;
    });

    const QString stored = tutorcode::hashed(QStringLiteral("Staffroom 12"));
    bool matched = true;
    const double codeMs = measure::milliseconds(std::min(runs, 3),
        [&] { matched = tutorcode::matches(QStringLiteral("Staffroom 12"), stored) && matched; });

    std::printf("%d students, %d tests of %d questions\n", students, tests, questions);
    std::printf("first attempts      %8.2f ms  (%lld students)\n", firstMs,
        static_cast<long long>(first.size()));
    std::printf("item statistics     %8.2f ms  (alpha %s)\n", statsMs,
        qPrintable(itemstats::shown(figures.alpha, 3)));
    std::printf("student grid        %8.2f ms  (%lld rows)\n", gridMs,
        static_cast<long long>(grid.rows.size()));
    std::printf("tests CSV           %8.2f ms\n", testsCsvMs);
    std::printf("item CSV            %8.2f ms\n", itemsCsvMs);
    std::printf("tutor code check    %8.2f ms  (%d rounds)\n", codeMs, tutorcode::iterations);

    const double figuresMs = firstMs + statsMs + gridMs;
    const bool ok = written && matched && figuresMs <= 100 && codeMs <= 1000;
    std::printf("%s: grid and statistics %.2f ms of 100 ms, code check %.0f ms of 1000 ms\n",
        ok ? "PASS" : "FAIL", figuresMs, codeMs);
    return ok ? 0 : 1;
}
