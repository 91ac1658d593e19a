// The answer judge. Whatever a student types, and whatever a question bank
// holds, it answers with one verdict in bounded time and never crashes; an
// answer typed exactly as stored is never judged wrong, and an empty one is
// never judged at all.

#include "AnswerJudge.h"
#include "FuzzSupport.h"

#include <QElapsedTimer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const QString question = fuzz::text(input, 120);
    const QString correct = fuzz::text(input, 80);
    const QString typed = fuzz::text(input, 400);

    QElapsedTimer clock;
    clock.start();
    const judge::Verdict verdict = judge::judge(question, correct, typed);
    // Well above the bound of the benchmark, so that a slow sanitised run on a
    // loaded machine does not count; a hang or a blow-up does.
    FUZZ_REQUIRE(clock.elapsed() < 2000);
    FUZZ_REQUIRE(verdict == judge::Verdict::Right || verdict == judge::Verdict::Wrong
        || verdict == judge::Verdict::NotAnswered || verdict == judge::Verdict::NotJudged);
    if (typed.trimmed().isEmpty())
        FUZZ_REQUIRE(verdict == judge::Verdict::NotAnswered);

    if (!correct.trimmed().isEmpty())
        FUZZ_REQUIRE(judge::judge(question, correct, correct) != judge::Verdict::Wrong);
    return 0;
}
