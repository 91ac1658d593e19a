/*
 * Checks the problem type format by reading sources with practice::types::read, which returns
 * either a shared ProblemType or a Refusal carrying a message and a line. A read type is then made
 * with make(seed): seed 0 takes the values of the seed line, other seeds draw values, and the
 * result holds the problem text, the asked answer with its form and mistakes, the steps and the
 * drawn values. The tests compare written holes, draws, conditional lines, mistake lists and
 * refusals, and finally ProblemTypes, which reads several sources, keeps those that read and
 * records each refusal with its file and line.
 */
#include "ProblemType.h"
#include "ProblemTypes.h"

#include <QSet>
#include <QTest>

#include <numeric>

using practice::types::Refusal;

namespace {

// Prints the refusal's message and line before returning null, so a failing QVERIFY on the result
// comes with the reason; every source passed here starts with the XX0101 header that the id names.
std::shared_ptr<const practice::types::ProblemType> readOrFail(const QString &source)
{
    auto read = practice::types::read(QStringLiteral("XX0101"), source);
    if (const auto *refusal = std::get_if<Refusal>(&read)) {
        qWarning("%s (line %d)", qPrintable(refusal->message), refusal->line);
        return nullptr;
    }
    // The variant's first alternative holds the type; a Refusal has been handled above.
    return std::get<0>(read);
}

} // namespace

// The problem type format as an author writes it: what a type makes, and what
// the reader refuses, naming the type and the line.
class TestProblemFormat : public QObject
{
    Q_OBJECT

private slots:
    // Each writer of a hole, and exact values through every operation.
    void holesWriteExactValues_data()
    {
        // Every hole is written with the seed values a = -3 and b = 4; for example {a/b} gives
        // -3/4 and {mixed(a/b - 2)} gives -11/4, written as -2 3/4.
        QTest::addColumn<QString>("hole");
        QTest::addColumn<QString>("written");
        QTest::newRow("fraction") << "{a/b}"
                                  << "-3/4";
        QTest::newRow("whole") << "{a*b*2}"
                               << "-24";
        // Decimal input is read as an exact fraction: 0.35 + 0.4 = 3/4, not a rounded binary
        // value.
        QTest::newRow("decimal input is exact") << "{0.35 + 0.4}"
                                                << "3/4";
        QTest::newRow("mixed") << "{mixed(7/2)}"
                               << "3 1/2";
        QTest::newRow("mixed negative") << "{mixed(a/b - 2)}"
                                        << "-2 3/4";
        QTest::newRow("mixed whole") << "{mixed(b)}"
                                     << "4";
        QTest::newRow("mixed proper") << "{mixed(2/3)}"
                                      << "2/3";
        QTest::newRow("dec") << "{dec(5/8)}"
                             << "0.625";
        QTest::newRow("dec negative") << "{dec(a/8)}"
                                      << "-0.375";
        QTest::newRow("dec small") << "{dec(1/40)}"
                                   << "0.025";
        QTest::newRow("dec whole") << "{dec(12)}"
                                   << "12";
        // signed writes the sign with spaces around it, so a = -3 gives x - 3 and b = 4 gives x +
        // 4.
        QTest::newRow("signed negative") << "x {signed(a)}"
                                         << "x - 3";
        QTest::newRow("signed positive") << "x {signed(b)}"
                                         << "x + 4";
        // coef drops a coefficient of 1 and writes -1 as a bare minus: a + b = 1 gives x and a + 2
        // = -1 gives -x.
        QTest::newRow("coef one") << "{coef(a + b)}x"
                                  << "x";
        QTest::newRow("coef minus one") << "{coef(a + 2)}x"
                                        << "-x";
        QTest::newRow("coef other") << "{coef(a)}x"
                                    << "-3x";
        // Roots are simplified exactly: sqrt(8) = 2*sqrt(2) and sqrt(12/5) = sqrt(60)/5 =
        // 2/5*sqrt(15).
        QTest::newRow("power and root")
            << "{2^10} {sqrt(b)} {sqrt(8)} {sqrt(12/5)} {2 + sqrt(b + 1)}"
            << "1024 2 2*sqrt(2) 2/5*sqrt(15) 2+sqrt(5)";
        // Complex values are exact too: (2 + 5i)(3 - i) = 6 + 13i + 5 = 11+13i, and (7 + i)/(1 +
        // i) = (8 - 6i)/2 = 4-3i.
        QTest::newRow("complex") << "{(2 + 5*i)*(3 - i)} {i^3} {10*i} {3 - 4*i} {(7 + i)/(1 + i)}"
                                 << "11+13i -i 10i 3-4i 4-3i";
        QTest::newRow("pi") << "{25*pi} {b*pi/2}"
                            << "25*pi 2*pi";
        // Doubled braces write a single brace, so {{{b}, {b + 1}}} is a literal brace, the hole b,
        // a comma, the hole b + 1 and a literal brace.
        QTest::newRow("braces written") << "{{{b}, {b + 1}}} {{}} }}{{"
                                        << "{4, 5} {} }{";
        QTest::newRow("functions")
            << "{gcd(12, 18)} {lcm(4, 6)} {abs(a)} {min(a, b, 0)} {max(a, b)}"
            << "6 12 3 -3 4";
        // floor and ceil of negatives go to the lower and higher whole number, and mod(-7, 3)
        // gives the non-negative 2.
        QTest::newRow("rounding")
            << "{floor(-7/2)} {ceil(-7/2)} {floor(7/2)} {ceil(7/2)} {mod(-7, 3)}"
            << "-4 -3 3 4 2";
        // num and den reduce first, so 6/8 gives 3 and 4; whole gives 1 for a whole value such as
        // 6/3 and 0 for -3/4.
        QTest::newRow("parts") << "{num(6/8)} {den(6/8)} {whole(6/3)} {whole(a/b)}"
                               << "3 4 1 0";
        // prime gives 1 or 0: 97 is prime, 91 = 7 × 13 is not.
        QTest::newRow("counting") << "{choose(52, 2)} {fact(5)} {prime(97)} {prime(91)}"
                                  << "1326 120 1 0";
        // Power binds tighter than unary minus, so -b^2 = -16, and a negative exponent gives a
        // fraction.
        QTest::newRow("precedence") << "{-b^2} {2*3^2} {(1 + 2)*3} {2^-1}"
                                    << "-16 18 9 1/2";
        // pick counts from 1 and its choices may be values: mod(5, 3) + 1 = 3 selects mixed(5/2),
        // written 2 1/2.
        QTest::newRow("pick")
            << "{pick(2, \"one\", \"two\")} {pick(mod(b + 1, 3) + 1, \"x\", \"y\", mixed(5/2))}"
            << "two 2 1/2";
        QTest::newRow("fixed") << "{fixed(7/2, 2)} {fixed(12, 2)} {fixed(0.05, 2)} {fixed(a, 0)}"
                               << "3.50 12.00 0.05 -3";
        // grouped separates thousands with spaces and keeps the minus sign in front.
        QTest::newRow("grouped")
            << "{grouped(50000)} {grouped(1234567)} {grouped(999)} {grouped(-1000)}"
            << "50 000 1 234 567 999 -1 000";
        // primes(n) counts the primes up to n: 2, 3, 5 and 7 give 4 for 8, and none lie at or
        // below 1.
        QTest::newRow("primes") << "{primes(8)} {primes(30)} {primes(1)}"
                                << "4 10 0";
        // nth evaluates only the chosen argument, so the divisions by zero in the others do no
        // harm; b > 3 is 1, so 1 + 1 picks 7.
        QTest::newRow("nth") << "{nth(2, a, b, 1/0)} {nth(1 + (b > 3), a/0, 7)}"
                             << "4 7";
        // Conditions write 1 or 0, and 0 < b < 3 chains as two comparisons, false for b = 4.
        QTest::newRow("condition") << "{a < b and b < 5} {a > b or b = 4} {0 < b < 3}"
                                   << "1 1 0";
    }
    void holesWriteExactValues()
    {
        QFETCH(QString, hole);
        QFETCH(QString, written);
        // The hole sits in a type whose seed line fixes a = -3 and b = 4, so make(0) writes
        // exactly those values.
        const auto type = readOrFail(QStringLiteral(
            "XX0101\nlet a = -5..-1\nlet b = 1..9\nseed a = -3, b = 4\ntext %1\nanswer 1")
                                         .arg(hole));
        QVERIFY(type);
        const auto made = type->make(0);
        QVERIFY(made);
        QCOMPARE(made->problem.text, written);
    }

    // Seed 0 gives the seed line's values; other seeds draw values that meet
    // every need line, the same ones for the same seed.
    void seedsDrawWithinTheConditions()
    {
        // b's range starts at a + 1, so a range may use an earlier name; the conditional step
        // appears only when a = 2, steps are numbered and an Answer line is added.
        const auto type = readOrFail(QStringLiteral("XX0101\n"
                                                    "# a comment\n"
                                                    "let a = 1..9\n"
                                                    "let b = a + 1..12\n"
                                                    "let s = one of -1, 1\n"
                                                    "need gcd(a, b) = 1\n"
                                                    "seed a = 2, b = 5, s = 1\n"
                                                    "text {a} {b} {s}\n"
                                                    "answer {a/b}\n"
                                                    "form lowest terms\n"
                                                    "step Start.\n"
                                                    "step if a = 2: Only for a = 2.\n"
                                                    "step End {b}."));
        QVERIFY(type);
        const auto zero = type->make(0);
        QVERIFY(zero);
        QCOMPARE(zero->problem.text, QStringLiteral("2 5 1"));
        QCOMPARE(zero->problem.asked.correct, QStringLiteral("2/5"));
        QCOMPARE(zero->problem.asked.form, QStringLiteral("lowest terms"));
        QCOMPARE(zero->problem.steps,
            QStringList({ "1. Start.", "2. Only for a = 2.", "3. End 5.", "Answer: 2/5" }));

        // Over 300 seeds every draw keeps a < b within range and coprime, repeats exactly for the
        // same seed, and more than 50 different texts show the draws vary.
        QSet<QString> seen;
        for (quint32 seed = 1; seed <= 300; ++seed) {
            const auto made = type->make(seed);
            QVERIFY(made);
            const int a = made->values.value("a").toInt(), b = made->values.value("b").toInt();
            QVERIFY(1 <= a && a < b && b <= 12);
            QCOMPARE(std::gcd(a, b), 1);
            QVERIFY(made->inRange);
            QCOMPARE(made->problem.steps.size(), a == 2 ? 4 : 3);
            seen.insert(made->problem.text);
            QCOMPARE(type->make(seed)->problem.text, made->problem.text);
        }
        QVERIFY(seen.size() > 50);
    }

    // The first text and answer whose condition holds are the problem's.
    void conditionalTextAndAnswer()
    {
        // Texts and answers are tried top to bottom and the first that holds wins; seed 0 has n =
        // 6, the plain die text.
        const auto type = readOrFail(QStringLiteral(
            "XX0101\nlet n = 2..8\nseed n = 6\n"
            "text if n = 6: A fair die.\ntext if n = 2: A coin.\ntext A fair {n}-sided die.\n"
            "answer if n > 4: big\nanswer small"));
        QVERIFY(type);
        QHash<QString, QString> answers;
        // n has seven values from 2 to 8, each giving its own text, so seven entries are expected
        // once 100 seeds have drawn them all; the 6-sided text never appears because n = 6 takes
        // the first line.
        for (quint32 seed = 0; seed < 100; ++seed) {
            const auto made = type->make(seed);
            QVERIFY(made);
            answers.insert(made->problem.text, made->problem.asked.correct);
        }
        QCOMPARE(answers.value("A fair die."), QStringLiteral("big"));
        QCOMPARE(answers.value("A coin."), QStringLiteral("small"));
        QCOMPARE(answers.value("A fair 8-sided die."), QStringLiteral("big"));
        QCOMPARE(answers.value("A fair 3-sided die."), QStringLiteral("small"));
        QVERIFY(!answers.contains("A fair 6-sided die."));
        QCOMPARE(answers.size(), 7);
    }

    // Common mistakes go to the judge as "wrong value<TAB>sentence", those
    // whose condition holds and that are not the answer itself.
    void commonMistakes()
    {
        // Seed 0 has a = 2, b = 3: the product 6 is kept, the difference line fails a > b, and b +
        // a = 5 equals the answer, so one mistake remains.
        const auto type
            = readOrFail(QStringLiteral("XX0101\nlet a = 1..9\nlet b = 1..9\nseed a = 2, b = "
                                        "3\ntext {a} + {b}\nanswer {a + b}\n"
                                        "mistake {a*b} | {a} × {b} is a product, not a sum.\n"
                                        "mistake if a > b: {a - b} | That is the difference.\n"
                                        "mistake {b + a} | The same sum."));
        QVERIFY(type);
        QCOMPARE(type->make(0)->problem.asked.mistakes,
            QStringLiteral("6\t2 × 3 is a product, not a sum."));
        bool differenceSeen = false;
        for (quint32 seed = 1; seed <= 100; ++seed) {
            const auto p = type->make(seed)->problem;
            // a and b are read back from the text "a + b" as its first and third space-separated
            // words.
            const int a = p.text.section(u' ', 0, 0).toInt(),
                      b = p.text.section(u' ', 2, 2).toInt();
            QStringList expected {
                QStringLiteral("%1\t%2 × %3 is a product, not a sum.").arg(a * b).arg(a).arg(b)
            };
            if (a > b)
                expected << QStringLiteral("%1\tThat is the difference.").arg(a - b);
            // The product equals the sum only for a = b = 2 within 1..9, and a mistake equal to
            // the answer is dropped; for the same reason the b + a line never appears.
            if (a * b == a + b)
                expected.removeFirst();
            QCOMPARE(p.asked.mistakes, expected.join(u'\n'));
            differenceSeen = differenceSeen || a > b;
        }
        QVERIFY(differenceSeen);
    }

    // The draws are the format's own, not the standard library's: these values
    // must come out on every machine, or stored attempts name other problems.
    void theSameSeedMakesTheSameProblemEverywhere()
    {
        // Fixed expected texts for three seeds, one near the top of quint32's range, pin the
        // format's own generator.
        const auto type = readOrFail(QStringLiteral(
            "XX0101\nlet a = 1..1000\nlet b = 1..1000\nseed a = 1, b = 1\ntext {a} {b}\nanswer 1"));
        QVERIFY(type);
        QStringList texts;
        for (quint32 seed : { 1u, 2u, 4000000000u })
            texts << type->make(seed)->problem.text;
        QCOMPARE(texts, QStringList({ "46 687", "765 229", "690 760" }));
    }

    // A draw that divides by zero is drawn again, never made.
    void aDivisionByZeroIsDrawnAgain()
    {
        // a = -1 divides by zero in a value, a = 0 in the text
        const auto type
            = readOrFail(QStringLiteral("XX0101\nlet a = -2..2\nlet q = 6/(a + 1)\nseed a = "
                                        "1\ntext {q} {dec(1/a)}\nanswer {q}"));
        // a runs over -2..2; with -1 and 0 drawn again, a = 1 gives q = 3 and dec 1, a = 2 gives 2
        // and 0.5, a = -2 gives -6 and -0.5, so exactly three texts appear.
        QVERIFY(type);
        QSet<QString> texts;
        for (quint32 seed = 1; seed <= 50; ++seed) {
            const auto made = type->make(seed);
            QVERIFY(made);
            texts.insert(made->problem.text);
        }
        QCOMPARE(texts, QSet<QString>({ "3 1", "2 0.5", "-6 -0.5" }));
    }

    // What the reader refuses: the type named, the line of the fault.
    void refusals_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("message");
        // A valid tail appended to bodies that only need to show one fault before it.
        const QString ok = QStringLiteral("seed a = 2\ntext {a}\nanswer {a}\n");
        QTest::newRow("bad expression") << "let a = 1..9\nneed a +* 2\n" + ok << 3 << "unexpected";
        QTest::newRow("unclosed bracket")
            << "let a = 1..9\nneed (a + 2 > 1\n" + ok << 3 << "bracket";
        // Forty nested brackets pass the nesting limit and 120 terms joined by + pass the length
        // limit, both refused on the let line.
        QTest::newRow("too deep") << "let a = 1..9\nlet b = " + QString(40, u'(') + "a"
                + QString(40, u')') + "\n"
                + ok << 3 << "nested";
        QTest::newRow("too long") << "let a = 1..9\nlet b = " + QStringList(120, "a").join(u'+')
                + "\n" + ok << 3 << "longer than";
        QTest::newRow("unknown function")
            << "let a = 1..9\nlet b = sin(a)\n" + ok << 3 << "unknown function";
        QTest::newRow("wrong arguments")
            << "let a = 1..9\nlet b = gcd(a)\n" + ok << 3 << "arguments";
        QTest::newRow("name not defined")
            << "let a = 1..9\nneed a < c\n" + ok << 3 << "c is not defined";
        QTest::newRow("name defined twice")
            << "let a = 1..9\nlet a = 2\n" + ok << 3 << "defined twice";
        QTest::newRow("unknown key") << "let a = 1..9\nwhen a > 1\n" + ok << 3 << "unknown line";
        QTest::newRow("unknown form")
            << "let a = 1..9\nform fancy\n" + ok << 3 << "unknown answer form";
        QTest::newRow("hole not closed")
            << "let a = 1..9\nseed a = 2\ntext {a\nanswer {a}" << 4 << "without its";
        QTest::newRow("no seed value")
            << "let a = 1..9\nlet b = 1..9\n" + ok << 4 << "no value to b";
        QTest::newRow("seed outside range") << "let a = 3..9\n" + ok << 3 << "outside its range";
        QTest::newRow("seed breaks a need")
            << "let a = 1..9\nneed a > 5\n" + ok << 3 << "break this need line";
        // Reading also tries seed 1; a need met by one value in a million is not met by its draws,
        // so the type is refused at its header naming seed 1.
        QTest::newRow("no seed meets the need")
            << "let a = 1..1000000\nneed a = 777777\nseed a = 777777\ntext {a}\nanswer 1" << 1
            << "seed 1: no draw meets";
        // The need is the same, but computing a^3000 for each draw exceeds the work allowed before
        // a draw is found.
        QTest::newRow("too much work") << "let a = 1..1000000\nlet b = a^3000\nneed a = "
                                          "777777\nseed a = 777777\ntext {a}\nanswer 1"
                                       << 1 << "seed 1: too much work";
        QTest::newRow("power too large")
            << "let a = 2..9\nlet b = a^100000\n" + ok << 3 << "too large";
        QTest::newRow("number too large")
            << "let a = 2..9\nlet b = (10^4000)^20\n" + ok << 3 << "too large";
        // With a = 2 the hole is dec(1/6), which has no ending decimal, so seed 0 itself cannot be
        // written.
        QTest::newRow("a seed-0 value that cannot be written")
            << "let a = 1..9\nseed a = 2\ntext {dec(1/(3*a))}\nanswer 1" << 3
            << "has no ending decimal";
        QTest::newRow("pick beyond its choices")
            << "let a = 1..9\nseed a = 3\ntext {pick(a, \"one\", \"two\")}\nanswer 1" << 3
            << "pick of 3 among 2 choices";
        // Quoted words are allowed only as pick's choices, so a let of a word is unexpected.
        QTest::newRow("words outside pick")
            << "let a = 1..9\nlet b = \"one\"\n" + ok << 3 << "unexpected";
        // An unconditional text always holds, so a text after it could never be chosen and is
        // refused on its own line.
        QTest::newRow("text after the one that holds always")
            << "let a = 1..9\nseed a = 2\ntext {a}\ntext if a > 1: {a}\nanswer 1" << 5
            << "after the text";
        QTest::newRow("only conditional texts")
            << "let a = 1..9\nseed a = 2\ntext if a > 1: {a}\nanswer 1" << 1 << "hold always";
        QTest::newRow("mistake without its sentence")
            << "let a = 1..9\nmistake {a + 1}\n" + ok << 3 << "mistake value | sentence";
        QTest::newRow("no text") << "let a = 1..9\nseed a = 2\nanswer 1" << 1 << "needs a text";
    }
    void refusals()
    {
        QFETCH(QString, body);
        QFETCH(int, line);
        QFETCH(QString, message);
        const auto read = practice::types::read(QStringLiteral("XX0101"), "XX0101\n" + body, 10);
        const auto *refusal = std::get_if<Refusal>(&read);
        QVERIFY2(refusal, "read although it breaks the format");
        QVERIFY2(
            refusal->message.startsWith(QStringLiteral("XX0101: ")), qPrintable(refusal->message));
        QVERIFY2(refusal->message.contains(message), qPrintable(refusal->message));
        QCOMPARE(refusal->line, 9 + line);
    }

    // The source for a set of types names the file and line of a refusal, and
    // keeps the types that were read.
    void aRefusedTypeNamesItsFileAndLine()
    {
        const ProblemTypes types({
            { "XX0101", "XX0101\nlet a = 1..9\nseed a = 2\ntext {a}\nanswer {a}", "types/x.txt:3" },
            { "XX0102", "XX0102\nlet a = 1..9\nseed a = 2\ntext {a\nanswer {a}", "types/x.txt:9" },
        });
        // The refused id is still listed among probeIds, but type and make give null for it.
        QCOMPARE(types.probeIds(), QStringList({ "XX0101", "XX0102" }));
        QVERIFY(types.type("XX0101"));
        QVERIFY(!types.type("XX0102"));
        QCOMPARE(types.refusals().size(), 1);
        QVERIFY2(types.refusals()[0].startsWith("types/x.txt:12: XX0102: "),
            qPrintable(types.refusals()[0]));
        QCOMPARE(types.make("XX0101", 0)->text, QStringLiteral("2"));
        QVERIFY(!types.make("XX0102", 0));
    }
};

QTEST_GUILESS_MAIN(TestProblemFormat)
#include "tst_problemformat.moc"
