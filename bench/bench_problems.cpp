// How long making one practice problem takes: every problem type of the
// delivered practice database, each with a range of seeds, made with its text,
// its exact answer and its worked solution; against its floor, the answer
// judge alone marking the same answer (what checking the student's answer
// costs anyway). Each problem is timed `runs` times and its median kept; the
// figures are the median and the worst of those, in milliseconds. Reading the
// types from the database, once per program, is timed on its own. The bound is
// 5 ms per problem.
//
// Usage: bench_problems [runs] [seeds]

#include "AnswerJudge.h"
#include "Database.h"
#include "Measure.h"
#include "ProblemTypes.h"

#include <QElapsedTimer>
#include <QHash>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr double bound = 5;

struct Timing
{
    double ms;
    QString what;
};

void report(const char *what, QList<Timing> timings)
{
    std::sort(timings.begin(), timings.end(),
        [](const Timing &a, const Timing &b) { return a.ms < b.ms; });
    std::printf("%-38s %6lld problems  median %7.3f ms  worst %7.3f ms  (%s)\n", what,
        static_cast<long long>(timings.size()), timings[timings.size() / 2].ms, timings.back().ms,
        qPrintable(timings.back().what));
}

} // namespace

int main(int argc, char *argv[])
{
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const int seeds = argc > 2 ? std::max(1, atoi(argv[2])) : 20;

    Database db(QStringLiteral(DELIVERED_DIR "/PracticeDB.sqlite"), Database::Access::ReadOnly);
    if (!db.connect()) {
        std::fprintf(stderr, "%s\n", qPrintable(db.errorMessage()));
        return 1;
    }
    QElapsedTimer reading;
    reading.start();
    const ProblemTypes types(db);
    const QStringList refusals = types.refusals(); // reads every type
    const double readMs = reading.nsecsElapsed() / 1e6;
    if (!refusals.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(refusals.join(u'\n')));
        return 1;
    }
    std::printf("reading all %lld problem types: %.1f ms\n",
        static_cast<long long>(types.probeIds().size()), readMs);

    QList<Timing> making, judging;
    for (const QString &id : types.probeIds()) {
        for (quint32 seed = 0; seed < quint32(seeds); ++seed) {
            const QString what = QStringLiteral("%1 seed %2").arg(id).arg(seed);
            std::optional<practice::GeneratedProblem> problem;
            making << Timing { measure::milliseconds(runs, [&] { problem = types.make(id, seed); }),
                what };
            if (!problem) {
                std::fprintf(stderr, "%s: no problem made\n", qPrintable(what));
                return 1;
            }
            judging << Timing {
                measure::milliseconds(
                    runs, [&] { (void)judge::judge(problem->asked, problem->asked.correct); }),
                what
            };
        }
    }
    report("a problem with its solution", making);
    // The types that draw most often before their conditions hold.
    QHash<QString, double> slowest;
    for (const Timing &t : making) {
        const QString id = t.what.section(u' ', 0, 0);
        slowest[id] = std::max(slowest.value(id), t.ms);
    }
    QList<QPair<double, QString>> byType;
    for (auto it = slowest.cbegin(); it != slowest.cend(); ++it)
        byType.append({ it.value(), it.key() });
    std::sort(byType.rbegin(), byType.rend());
    std::printf("slowest types (worst seed):");
    for (qsizetype k = 0; k < std::min<qsizetype>(5, byType.size()); ++k)
        std::printf(" %s %.2f ms", qPrintable(byType[k].second), byType[k].first);
    std::printf("\n");
    report("floor: judging its answer", judging);
    const double worst
        = std::max_element(making.begin(), making.end(), [](const auto &a, const auto &b) {
              return a.ms < b.ms;
          })->ms;
    std::printf("bound %.0f ms per problem: %s\n", bound, worst <= bound ? "met" : "NOT met");
    return worst <= bound ? 0 : 1;
}
