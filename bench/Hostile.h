/*
 * Supplies one fixed list of typed answers built to make the answer judge work hard: long runs of
 * one character, deep bracket nesting, huge powers and radicals, sets, intervals, inequalities and
 * words repeated thousands of times. bench_judge types each one against stored answers of several
 * forms.
 */
#pragma once

// Answers typed to make the judge work hard: huge, deeply nested, enormous
// powers, radicals, sets and words repeated thousands of times.

#include <QString>
#include <QStringList>

// Builds every string afresh at each call. The longest entries hold about 100000 characters each,
// and the list comes to close to a million characters in all.
inline QStringList hostileAnswers()
{
    // The list holds 32 entries. bench_judge pairs each one with each of its eight stored answers,
    // giving 256 timed cases per report, so one entry added here adds eight cases.
    return {
        QString(100000, QLatin1Char('7')),
        QString(100000, QLatin1Char('(')),
        QString(50000, QLatin1Char(' ')) + QStringLiteral("12") + QString(50000, QLatin1Char(' ')),
        QString(100000, QChar(0x4f60)),
        QString(39, QLatin1Char('(')) + QStringLiteral("1") + QString(39, QLatin1Char(')')),
        QString(99, QLatin1Char('-')) + QStringLiteral("1"),
        QStringLiteral("10^10^10"),
        QStringLiteral("2^4096 - 3^2584 + 5^1764 * 7^1459"),
        QStringLiteral("(2^4000)^4000"),
        QStringLiteral("sqrt(9^4096) + sqrt(2^4095) + sqrt(997^600)"),
        QStringLiteral("(2^4096 + 1)^(1/12)"),
        QStringLiteral("(1 + sqrt(2) + sqrt(3) + sqrt(5) + sqrt(7))^16"),
        QStringLiteral("(2^(1/6) + 3^(1/5) + 5^(1/4))^12"),
        QStringLiteral("(2^(1/6) + 3^(1/6) + 5^(1/6) + 7^(1/6))^6, (2^(1/6) - 3^(1/6) + 5^(1/6) "
                       "- 7^(1/6))^6, (2^(1/6) + 3^(1/6) - 5^(1/6) + 7^(1/6))^6, (1 + 2^(1/6) + "
                       "3^(1/6) + 5^(1/6))^6"),
        QStringLiteral("(x + y + z + 1)^16 - (x - y + z - 1)^16"),
        QStringLiteral("y = (x + y + 1)^8 * (x - y + 2)^8 / (x + 3)^8 - 1"),
        QStringLiteral("±1 ± sqrt(2) ± sqrt(3) ± sqrt(5), (1 ± i)^16"),
        QStringLiteral("1/0"),
        QStringLiteral("(-inf, 1/0] U [sqrt(-1), inf)"),
        QStringLiteral("x <= 2^4096 or x >= 3^2584 and x < 5^1764"),
        QStringLiteral("(1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20)"),
        QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16"),
        // What the reading of units, words, commas and Unicode meets.
        QString(150, QLatin1Char('(')) + QStringLiteral("1") + QString(150, QLatin1Char(')')),
        QString(190, QLatin1Char('(')) + QStringLiteral("1") + QString(190, QLatin1Char(')')),
        QStringLiteral("twenty-one ").repeated(5000),
        QStringLiteral("1 ").repeated(20000) + QStringLiteral("litres"),
        QStringLiteral("1,5").repeated(20000),
        QString(100000, QChar(0x200b)) + QStringLiteral("12"),
        QString(50000, QChar(0x00be)),
        QStringLiteral("12 ") + QStringLiteral("furlongs ").repeated(10000),
        QStringLiteral("$").repeated(50000) + QStringLiteral("12"),
        QStringLiteral("minus ").repeated(20000) + QStringLiteral("five"),
    };
}
