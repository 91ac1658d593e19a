// How long judging one typed answer takes: every delivered question with its
// stored answer typed back, every other answer of its section typed instead
// (wrong answers, often of another form), and hostile input against stored
// answers of every form; and how long reading one takes, as the test window
// shows it under the answer field at every key. Each is timed `runs` times and
// its median kept; the figures are the median and the worst of those, in
// milliseconds. The bound is 50 ms per answer.
//
// Usage: bench_judge [runs]

#include "AnswerJudge.h"
#include "Database.h"
#include "Hostile.h"

#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// One timed judging: the question, the stored answer it is marked against, and what the student is
// taken to have typed.
struct Case
{
    QString question, correct, typed;
    // Passed on as they are; the hostile cases leave both empty.
    QString form, mistakes;
};

bool reading = false; // time judge::readAs instead of judge::judge

struct Timing
{
    double ms;
    QString typed;
};

// Returns the median of `runs` timings of one case, together with the typed text so the report can
// show which answer was slowest.
Timing time(const Case &c, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        // Built inside the timed span, so its construction counts in each run.
        const judge::Asked asked { c.question, c.correct, c.form, c.mistakes };
        if (reading)
            (void)judge::readAs(asked, c.typed);
        else
            (void)judge::judge(asked, c.typed);
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    // With an even count the upper middle value is taken; for example, 4 runs give index 2.
    std::sort(times.begin(), times.end());
    return { times[times.size() / 2], c.typed };
}

constexpr double bound = 50;

bool report(const char *what, const std::vector<Case> &cases, int runs)
{
    std::vector<Timing> timings;
    for (const Case &c : cases)
        timings.push_back(time(c, runs));
    // Sorted ascending across cases, so the back element is the worst median and index size/2 is
    // the median of the medians.
    std::sort(timings.begin(), timings.end(),
        [](const Timing &a, const Timing &b) { return a.ms < b.ms; });
    const Timing &worst = timings.back();
    // Only the first 40 characters of the worst typed answer are printed, since the hostile
    // entries run to 100000.
    std::printf("%-34s %5zu answers  median %7.3f ms  worst %7.3f ms  (%s)\n", what, timings.size(),
        timings[timings.size() / 2].ms, worst.ms, qPrintable(worst.typed.left(40)));
    // Strictly below the bound, so a worst case of exactly 50 ms fails.
    return worst.ms < bound;
}

} // namespace

int main(int argc, char *argv[])
{
    // atoi gives 0 for a non-numeric argument, and max lifts that to one run; with no argument
    // there are five.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    Database db(QStringLiteral(DELIVERED_DIR "/CvonlineDB.sqlite"), Database::Access::ReadOnly);
    if (!db.connect()) {
        std::fprintf(stderr, "%s\n", qPrintable(db.errorMessage()));
        return 1;
    }
    struct Row
    {
        QString section, question, answer, form, mistakes;
    };
    std::vector<Row> rows;
    // Only question numbers made of Q followed by a digit are kept. Row.section holds DName and
    // Row.question holds Category.
    for (auto r = db.select(QStringLiteral("SELECT DName, Category, Answer, AnswerForm, Mistakes "
                                           "FROM Questions WHERE QNumber GLOB 'Q[0-9]*'"));
         r.next();)
        rows.push_back({ r.text(QStringLiteral("DName")), r.text(QStringLiteral("Category")),
            r.text(QStringLiteral("Answer")), r.text(QStringLiteral("AnswerForm")),
            r.text(QStringLiteral("Mistakes")) });

    std::vector<Case> delivered, others, mistakes;
    for (const Row &row : rows) {
        // Here `typed` equals `correct`: the right answer typed exactly as stored.
        delivered.push_back({ row.question, row.answer, row.answer, row.form, row.mistakes });
        // Pairs every question with each other answer of its DName. This grows quadratically: 40
        // questions with distinct answers give 40 × 39 = 1560 cases.
        for (const Row &other : rows)
            if (other.section == row.section && other.answer != row.answer)
                others.push_back(
                    { row.question, row.answer, other.answer, row.form, row.mistakes });
        // Each non-empty line of Mistakes contributes its first tab-separated field; a line
        // without a tab is taken whole.
        for (const QString &line : row.mistakes.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            mistakes.push_back({ row.question, row.answer, line.section(QLatin1Char('\t'), 0, 0),
                row.form, row.mistakes });
    }

    const QStringList hostile = hostileAnswers();
    const QList<Case> stored = {
        { QStringLiteral("A water tank ... How many litres does the full tank hold?"),
            QStringLiteral("30"), {}, {}, {} },
        { QStringLiteral("Work out 1/4 + 2/5."), QStringLiteral("13/20"), {}, {}, {} },
        { QStringLiteral("Solve x^2 + 6x + 2 = 0."), QStringLiteral("-3 - sqrt(7), -3 + sqrt(7)"),
            {}, {}, {} },
        { QStringLiteral("Find the equation of the line through (1, 2) and (3, 8)."),
            QStringLiteral("y = 3x - 1"), {}, {}, {} },
        { QStringLiteral("Solve |3x + 1| >= 10."), QStringLiteral("x <= -11/3 or x >= 3"), {}, {},
            {} },
        { QStringLiteral("Solve the system. Give the answer as (x, y)."),
            QStringLiteral("(3/4, 1/3)"), {}, {}, {} },
        { QStringLiteral("Work out (2 - 3i)^2."), QStringLiteral("-5-12i"), {}, {}, {} },
        { QStringLiteral("Who owns the cat?"), QStringLiteral("Alice"), {}, {}, {} },
    };
    std::vector<Case> attacks;
    for (const Case &c : stored)
        for (const QString &typed : hostile)
            attacks.push_back({ c.question, c.correct, typed, c.form, c.mistakes });

    std::printf("%d runs each, per answer\n", runs);
    // Bitwise & instead of && makes every report run and print, even after one has missed the
    // bound.
    bool fast = report("delivered answers, typed as stored", delivered, runs)
        & report("other answers of the section", others, runs)
        & report("common mistakes of the bank", mistakes, runs)
        & report("hostile input", attacks, runs);
    // Set only after the judging reports, so time() calls judge::readAs for the last two.
    reading = true;
    fast = fast & report("read as: delivered answers", delivered, runs)
        & report("read as: hostile input", attacks, runs);
    std::printf("bound %.0f ms per answer: %s\n", bound, fast ? "met" : "NOT met");
    // Exits with 0 only if every report's worst case stayed under the bound.
    return fast ? 0 : 1;
}
