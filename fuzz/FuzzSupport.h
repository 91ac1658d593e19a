#pragma once

// What the fuzz targets share: reading text out of the fuzzer's bytes, and
// checking a property so that a broken one ends the run with the input saved
// as a finding (libFuzzer writes it out when the process aborts).

#include <fuzzer/FuzzedDataProvider.h>

#include <QDebug>
#include <QString>

#include <cstdio>
#include <cstdlib>

#define FUZZ_REQUIRE(condition)                                                                    \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition);  \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

// Like FUZZ_REQUIRE(actual == expected), and shows both values.
#define FUZZ_REQUIRE_EQUAL(actual, expected)                                                       \
    do {                                                                                           \
        const auto fuzzActual = (actual);                                                          \
        const auto fuzzExpected = (expected);                                                      \
        if (!(fuzzActual == fuzzExpected)) {                                                       \
            qCritical().noquote() << __FILE__ << __LINE__ << "property broken:" << #actual         \
                                  << "==" << #expected;                                            \
            qCritical() << "  actual:  " << fuzzActual;                                            \
            qCritical() << "  expected:" << fuzzExpected;                                          \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace fuzz {

// Text as a student types it or a database file holds it: up to `maxBytes`
// bytes read as UTF-8 (invalid sequences become U+FFFD, as they do when the
// programs read a database).
inline QString text(FuzzedDataProvider &input, size_t maxBytes = 200)
{
    return QString::fromStdString(input.ConsumeRandomLengthString(maxBytes));
}

} // namespace fuzz
