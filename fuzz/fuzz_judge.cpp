// The answer judge and its reading of typed answers (units, words, commas,
// Unicode). Whatever a student types, and whatever a question bank holds, it
// answers with one verdict and a note in bounded time and never crashes; an
// answer typed exactly as stored is never judged wrong, and one of nothing but
// spaces and invisible characters is never judged at all.

#include "AnswerJudge.h"
#include "FuzzSupport.h"

#include <QElapsedTimer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const QString question = fuzz::text(input, 120);
    const QString correct = fuzz::text(input, 80);
    const QString typed = fuzz::text(input, 400);

    const QString form = fuzz::text(input, 16);
    const QString mistakes = fuzz::text(input, 60);
    const judge::Asked asked { question, correct, form, mistakes };

    QElapsedTimer clock;
    clock.start();
    const judge::Result result = judge::judge(asked, typed);
    const judge::Verdict verdict = result.verdict;
    // The reading the test window shows at every key: bounded too, and the
    // same as the verdict's.
    const QString reading = judge::readAs(asked, typed);
    // Well above the bound of the benchmark, so that a slow sanitised run on a
    // loaded machine does not count; a hang or a blow-up does.
    FUZZ_REQUIRE(clock.elapsed() < 2000);
    FUZZ_REQUIRE(verdict == judge::Verdict::Right || verdict == judge::Verdict::Wrong
        || verdict == judge::Verdict::NotAnswered || verdict == judge::Verdict::NotJudged);
    FUZZ_REQUIRE(!result.note.isEmpty());
    FUZZ_REQUIRE(reading == result.readAs || verdict == judge::Verdict::NotAnswered);
    FUZZ_REQUIRE((verdict == judge::Verdict::NotAnswered) == !judge::answered(typed));
    // A reading never tells the verdict.
    FUZZ_REQUIRE(!reading.contains(QLatin1String("right"), Qt::CaseInsensitive)
        || typed.contains(QLatin1String("right"), Qt::CaseInsensitive));

    if (!correct.trimmed().isEmpty())
        FUZZ_REQUIRE(judge::judge(asked, correct).verdict != judge::Verdict::Wrong);
    return 0;
}
