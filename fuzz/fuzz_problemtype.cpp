// A problem type's source, as a practice database holds it: whatever it says,
// reading it and making its problems end in bounded time and never crash; a
// refusal names the type and a line of the source; a type that is read makes
// its seed-0 problem, and every problem made ends its solution on its answer.

#include "FuzzSupport.h"
#include "ProblemType.h"

#include <QElapsedTimer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const quint32 seed = input.ConsumeIntegral<quint32>();
    const QString source = fuzz::text(input, 4000);

    QElapsedTimer clock;
    clock.start();
    const auto read = practice::types::read(QStringLiteral("XX0101"), source, 1);
    if (const auto *refusal = std::get_if<practice::types::Refusal>(&read)) {
        FUZZ_REQUIRE(refusal->message.startsWith(QStringLiteral("XX0101: ")));
        FUZZ_REQUIRE(refusal->line >= 1 && refusal->line <= source.count(u'\n') + 1);
    } else {
        const auto &type = std::get<std::shared_ptr<const practice::types::ProblemType>>(read);
        FUZZ_REQUIRE(type->make(0).has_value());
        for (const quint32 s : { 0u, seed }) {
            const auto made = type->make(s);
            if (!made)
                continue;
            const practice::GeneratedProblem &p = made->problem;
            FUZZ_REQUIRE(p.seed == s && p.text == p.asked.text);
            FUZZ_REQUIRE(!p.steps.isEmpty()
                && p.steps.last() == QStringLiteral("Answer: ") + p.asked.correct);
            FUZZ_REQUIRE_EQUAL(type->make(s)->problem.steps, p.steps);
        }
    }
    // Far above what the work budget allows, so that a slow sanitised run on
    // a loaded machine does not count; a hang does.
    FUZZ_REQUIRE(clock.elapsed() < 60000);
    return 0;
}
