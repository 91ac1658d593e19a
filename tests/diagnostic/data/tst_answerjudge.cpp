/*
 * Tests the answer judge against questions from the bank. judge::judge takes an Asked (question
 * text, stored answer, stored form, stored mistakes) and the typed answer, and returns a verdict,
 * a note, any named mistake and how the answer was read. Each bank entry pairs a question text,
 * including its form sentence, with the answer it was written for, because the judge reads the
 * asked form from that text. Data functions add rows with row or resultRow, whose values must
 * match the columns of addColumns or addResultColumns, and several slots share checkResult to
 * fetch and compare. The delivered rows are read from the program's own question database.
 */
#include "AnswerJudge.h"
#include "TestSupport.h"

#include <QHash>
#include <QRegularExpression>
#include <QTest>

using judge::Verdict;

// Needed so that Verdict can be a data column and be read back with QFETCH.
Q_DECLARE_METATYPE(judge::Verdict)

namespace judge {
// QTest calls this to print a Verdict in a failed comparison and frees the string with delete[],
// hence qstrdup. The names are indexed by the verdict's integer value, so they follow Right,
// Wrong, NotAnswered and NotJudged as the values 0 to 3.
char *toString(Verdict verdict)
{
    static const char *const names[] = { "Right", "Wrong", "NotAnswered", "NotJudged" };
    return qstrdup(names[int(verdict)]);
}
} // namespace judge

namespace {

// These form sentences are appended to the question texts, and the asked form is read from them.
// The same value can therefore be right or wrong by form alone: under percentForm, 12% is right
// for P07, while under numberForm, 12% reads as 0.12 and is wrong for P01.
const QString solveList = QStringLiteral(
    " Give all solutions separated by a comma, smallest first, for example -2, 5; write none if "
    "there is no solution.");
const QString solveQuadratic = QStringLiteral(
    " Give all solutions separated by a comma, smallest first, for example -3, 1/2 or 2 - "
    "sqrt(3), 2 + sqrt(3); write none if there is no solution.");
const QString inequalityForm = QStringLiteral(
    " Write the answer like -2 < x < 8, or like x < -2 or x > 8 (use <= and >= where needed).");
const QString complexForm = QStringLiteral(
    " Give the answer in the form a+bi, for example 3-2i; leave out a part that is 0 (write 5, "
    "not 5+0i).");
const QString fractionForm = QStringLiteral(
    " Give the answer as a fraction in lowest terms, for example 7/4, or as a whole number.");
const QString giveX
    = QStringLiteral(" Give x as a whole number or a fraction in lowest terms, for example -7/2.");
const QString pairForm = QStringLiteral(" Give the answer as (x, y), for example (3, -2).");
const QString percentForm
    = QStringLiteral(" Give the answer as a percent number without the % sign, for example 12.5.");
const QString numberForm
    = QStringLiteral(" Give the answer as a number, for example 12.5 (no % sign).");

// text is the full question, form sentence included; answer is the stored right answer.
struct Question
{
    QString text, answer;
};

// Questions of the delivered bank, copied here so that the forms below stay
// tied to the answers they were written for.
const QHash<QString, Question> &bank()
{
    // Built once, on the first call, as a function-local static. Every key has exactly three
    // characters, which row and resultRow rely on.
    static const QHash<QString, Question> questions = {
        { "A04", { "Solve |x| = 7." + solveList, "-7, 7" } },
        { "A07", { "Solve |x + 3| = -4." + solveList, "none" } },
        { "A09", { "Solve |x - 4| < 6." + inequalityForm, "-2 < x < 10" } },
        { "A10", { "Solve |3x + 1| >= 10." + inequalityForm, "x <= -11/3 or x >= 3" } },
        { "A11", { "Solve |2x - 1| <= 7." + inequalityForm, "-3 <= x <= 4" } },
        { "A12", { "Solve |2x - 1| = |x + 5|." + solveList, "-4/3, 6" } },
        { "A13", { "Solve |x - 2| = 2x + 5." + solveList, "-1" } },
        { "A14",
            { "How many integers x (negative ones included) satisfy |x - 3| <= 4? Give a whole "
              "number.",
                "9" } },
        { "C01", { "Work out (4 + 3i) + (2 - 7i)." + complexForm, "6-4i" } },
        { "C03", { "Simplify i^3. Give the answer as 1, -1, i or -i.", "-i" } },
        { "C04",
            { "Write sqrt(-36) + sqrt(-16) in terms of i. Give the answer in the form bi, for "
              "example 5i.",
                "10i" } },
        { "C06", { "Work out (3 - 4i)(3 + 4i)." + complexForm, "25" } },
        { "C10", { "Work out (7 + i) / (1 + i)." + complexForm, "4-3i" } },
        { "C12", { "Work out (3 + 11i) / (3 + i)." + complexForm, "2+3i" } },
        { "C13",
            { "Solve x^2 - 4x + 13 = 0. Give both solutions in the form a+bi, the one with the "
              "negative imaginary part first, for example 1-2i, 1+2i.",
                "2-3i, 2+3i" } },
        { "E02",
            { "Evaluate 5^0 + 4^(-1). Give a fraction in lowest terms, for example 7/4.", "5/4" } },
        { "E04",
            { "Simplify (x^3)^4 ÷ x^5 to a single power of x. Give the exponent only, as a whole "
              "number.",
                "7" } },
        { "E05", { "Evaluate 16^(3/4). Give a whole number.", "8" } },
        { "E10", { "Solve 9^x = 27 for x." + giveX, "3/2" } },
        { "E11",
            { "Work out (3 × 10^4) × (2 × 10^(-7)) and give the answer as an ordinary decimal "
              "number, for example 0.05.",
                "0.006" } },
        { "F01", { "Write 18/24 in lowest terms." + fractionForm, "3/4" } },
        { "F02", { "Work out 1/4 + 2/5." + fractionForm, "13/20" } },
        { "F03", { "Work out 3/4 × 8/9." + fractionForm, "2/3" } },
        { "F07",
            { "Write the decimal 0.375 as a fraction in lowest terms." + fractionForm, "3/8" } },
        { "F14",
            { "A water tank is 2/5 full. After 12 litres are added it is 4/5 full. How many "
              "litres does the full tank hold? Give a whole number.",
                "30" } },
        { "F15",
            { "Sam spends 1/3 of his pocket money on a book and 1/4 on lunch. What fraction of "
              "his money is left? Give a fraction in lowest terms.",
                "5/12" } },
        { "F08", { "Work out 2 1/3 + 1 3/4." + fractionForm, "49/12" } },
        { "F11", { "Work out 4 1/5 - 2 2/3." + fractionForm, "23/15" } },
        { "L01", { "Solve 3x - 7 = 20." + giveX, "9" } },
        { "L08", { "Solve 6x - 5 = 2x + 4." + giveX, "9/4" } },
        { "L10",
            { "Find the equation of the line through (1, 2) and (3, 8). Write it in the form y = "
              "mx + b, for example y = 2x - 3.",
                "y = 3x - 1" } },
        { "L09", { "Find the slope of the line through (2, 5) and (6, 13)." + fractionForm, "2" } },
        { "L14",
            { "Three times a number, decreased by 8, equals the number increased by 12. What is "
              "the number? Give a whole number or a fraction in lowest terms, for example -7/2.",
                "10" } },
        { "L11", { "What is the slope of the line 3x + 2y = 12?" + fractionForm, "-3/2" } },
        { "L12",
            { "At what value of x does the line 4x - 5y = 20 cross the x-axis?" + fractionForm,
                "5" } },
        { "L16",
            { "Find the equation of the line through (-2, 7) and (4, -5). Write it in the form y "
              "= mx + b, for example y = 2x - 3.",
                "y = -2x + 3" } },
        { "P01", { "What is 15% of 80?" + numberForm, "12" } },
        { "P03",
            { "Write 3/8 as a percent. Give the percent number without the % sign, for example "
              "12.5.",
                "37.5" } },
        { "P07",
            { "A town grows from 12500 to 14000 people. What is the percent increase?"
                    + percentForm,
                "12" } },
        { "P13",
            { "A meal costs 60 before tax. An 8% tax is added, then a 15% tip is added on the "
              "taxed amount. What is the total? Give the answer as a number, for example 12.5.",
                "74.52" } },
        { "Q02", { "Solve x^2 = 49." + solveQuadratic, "-7, 7" } },
        { "Q05", { "Solve 2x^2 + 5x - 3 = 0." + solveQuadratic, "-3, 1/2" } },
        { "Q06", { "Solve x^2 - 4x - 1 = 0." + solveQuadratic, "2 - sqrt(5), 2 + sqrt(5)" } },
        { "Q07",
            { "How many real solutions does 3x^2 - 2x + 5 = 0 have? Give a whole number: 0, 1 or "
              "2.",
                "0" } },
        { "Q08", { "What is the discriminant of x^2 - 10x + 25 = 0? Give a whole number.", "0" } },
        { "Q09",
            { "Find the vertex of the parabola y = x^2 - 8x + 7. Give it as (x, y), for example "
              "(2, -5).",
                "(4, -9)" } },
        { "Q12", { "Solve x^2 + 6x + 2 = 0." + solveQuadratic, "-3 - sqrt(7), -3 + sqrt(7)" } },
        { "Q13",
            { "Solve 4x^2 - 4x - 1 = 0." + solveQuadratic, "(1 - sqrt(2))/2, (1 + sqrt(2))/2" } },
        { "Q15",
            { "A rectangle is 3 m longer than it is wide and its area is 54 square metres. How "
              "wide is it, in metres? Give a whole number.",
                "6" } },
        { "Q16", { "What is the largest value of y = -5x^2 + 20x + 1?" + fractionForm, "21" } },
        { "S01", { "Solve the system x + y = 10; x - y = 4." + pairForm, "(7, 3)" } },
        { "S03", { "In the system 2x + y = 7; x - y = 2, what is x?" + fractionForm, "3" } },
        { "S06",
            { "How many solutions does the system x + 2y = 3; 2x + 4y = 5 have? Answer 0 or many.",
                "0" } },
        { "S07",
            { "How many solutions does the system 3x - y = 2; 6x - 2y = 4 have? Answer 0 or many.",
                "many" } },
        { "S08", { "Solve the system 4x + 6y = 5; 2x - 3y = 1/2." + pairForm, "(3/4, 1/3)" } },
        { "S12",
            { "Solve the system x + y + z = 6; 2x - y + z = 3; x + 2y - z = 2. Give the answer as "
              "(x, y, z), for example (1, -2, 3).",
                "(1, 2, 3)" } },
        { "W01",
            { "The sum of three consecutive whole numbers is 81. What is the smallest of them? "
              "Give "
              "a whole number.",
                "26" } },
        { "W04",
            { "Two trains leave the same station at the same time in opposite directions, at 70 "
              "km/h and 90 km/h. After how many hours are they 400 km apart? Give a decimal "
              "number, "
              "for example 1.5.",
                "2.5" } },
        { "W12",
            { "A runner sets off at 8 km/h. A quarter of an hour later a second runner follows "
              "on the same road at 10 km/h. How many minutes does the second runner need to "
              "catch up with the first? Give a whole number.",
                "60" } },
        { "W13",
            { "A car travels 120 km at 60 km/h and then another 120 km at 40 km/h. What is its "
              "average speed for the whole journey, in km/h? Give a whole number.",
                "48" } },
        { "W10",
            { "Alice, Bea and Cal each own exactly one different pet: a cat, a dog or a fish. "
              "Alice "
              "does not own the dog, and Bea owns the fish. Who owns the cat? Give the name.",
                "Alice" } },
    };
    return questions;
}

void addColumns()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("correct");
    QTest::addColumn<QString>("typed");
}

// A row for question `key` of the bank above.
void row(const char *key, const char *typed)
{
    // Only the first three characters of key are used. The const operator[] of QHash returns a
    // default Question for an unknown key, and the reference keeps that returned value alive, so a
    // key missing from the bank gives empty text and answer.
    const Question &q = bank()[QString::fromLatin1(key, 3)];
    // The row is named by the key and the typed text, so a failure names both. typed is decoded as
    // UTF-8, so signs such as − and ½ arrive intact.
    QTest::addRow("%s %s", key, typed) << q.text << q.answer << QString::fromUtf8(typed);
}

// A row for question `key` with the verdict and note expected.
void resultRow(const char *key, const char *typed, Verdict verdict, const QString &note)
{
    // Works like row but adds the expected verdict and note. The data function must have called
    // addResultColumns, so the five values meet five columns in the same order.
    const Question &q = bank()[QString::fromLatin1(key, 3)];
    QTest::addRow("%s %s", key, typed)
        << q.text << q.answer << QString::fromUtf8(typed) << verdict << note;
}

void addResultColumns()
{
    // The three common columns come first, in the order resultRow streams its values.
    addColumns();
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<QString>("note");
}

} // namespace

// Each slot named X_data feeds the slot X; slots without a data slot check fixed cases of their
// own.
class AnswerJudgeTest : public QObject
{
    Q_OBJECT
private slots:
    void deliveredAnswers_data();
    void deliveredAnswers();
    void rightInAnotherForm_data();
    void rightInAnotherForm();
    void nearMissesAreWrong_data();
    void nearMissesAreWrong();
    void hostileInputGetsAVerdict_data();
    void hostileInputGetsAVerdict();
    void storedAnswersInWordsCompareAsText_data();
    void storedAnswersInWordsCompareAsText();
    void valuesTooCloseToTellAreNotJudged();
    void formAsked_data();
    void formAsked();
    void questionTypedBackIsNotSimplified_data();
    void questionTypedBackIsNotSimplified();
    void honestVariants_data();
    void honestVariants();
    void unitsAndWordsNearMisses_data();
    void unitsAndWordsNearMisses();
    void notesOfWrongAnswers_data();
    void notesOfWrongAnswers();
    void commonMistakesAreNamed_data();
    void commonMistakesAreNamed();
    void storedFormAppliesWhereTheTextIsSilent_data();
    void storedFormAppliesWhereTheTextIsSilent();
    void readAs_data();
    void readAs();
    void answeredNeedsSomethingVisible_data();
    void answeredNeedsSomethingVisible();
};

namespace {

// QFETCH reads the current data row, so this helper works from any slot whose data function used
// addResultColumns. Form and mistakes are left empty, so only the question's own text names the
// form.
void checkResult()
{
    QFETCH(QString, question);
    QFETCH(QString, correct);
    QFETCH(QString, typed);
    QFETCH(Verdict, verdict);
    QFETCH(QString, note);
    const judge::Result result = judge::judge(judge::Asked { question, correct, {}, {} }, typed);
    QCOMPARE(result.verdict, verdict);
    QCOMPARE(result.note, note);
}

} // namespace

// The form the question asks for, beyond the value.
void AnswerJudgeTest::formAsked_data()
{
    namespace n = judge::notes;
    addResultColumns();
    // Lowest terms, or a whole or mixed number.
    resultRow("F01", "3/4", Verdict::Right, n::right);
    // 18/24 and 6/8 have the right value, 3/4, so only lowest terms is missing, and the note says
    // so rather than a plain wrong.
    resultRow("F01", "18/24", Verdict::Wrong, n::notLowestTerms);
    resultRow("F01", "6/8", Verdict::Wrong, n::notLowestTerms);
    resultRow("F03", "4/6", Verdict::Wrong, n::notLowestTerms);
    resultRow("F08", "4 1/12", Verdict::Right, n::right);
    resultRow("F08", "4 2/24", Verdict::Wrong, n::notLowestTerms);
    resultRow("E02", "1 1/4", Verdict::Right, n::right);
    resultRow("L08", "x = 2 1/4", Verdict::Right, n::right);
    // A fraction, not a decimal or a percent.
    resultRow("F01", "0.75", Verdict::Wrong, n::fractionAsked);
    resultRow("F01", "75%", Verdict::Wrong, n::fractionAsked);
    resultRow("E02", "1.25", Verdict::Wrong, n::fractionAsked);
    resultRow("L08", "2.25", Verdict::Wrong, n::fractionAsked);
    // A decimal, not a fraction.
    resultRow("E11", "0.006", Verdict::Right, n::right);
    // E11 asks for an ordinary decimal: 6/1000 has the value but the wrong notation, and 6 ×
    // 10^(-3) leaves a power still to work out.
    resultRow("E11", "6/1000", Verdict::Wrong, n::decimalAsked);
    resultRow("E11", "6 × 10^(-3)", Verdict::Wrong, n::notSimplified);
    // 2.50 is a decimal equal to 2.5, so a trailing zero is no form error; 5/2 and 2 1/2 are
    // fractions and are refused.
    resultRow("W04", "2.50", Verdict::Right, n::right);
    resultRow("W04", "5/2", Verdict::Wrong, n::decimalAsked);
    resultRow("W04", "2 1/2", Verdict::Wrong, n::decimalAsked);
    // a + bi: parts in either order, no part that is 0, nothing left to work out.
    resultRow("C01", "-4i + 6", Verdict::Right, n::right);
    resultRow("C12", "3i + 2", Verdict::Right, n::right);
    resultRow("C06", "25", Verdict::Right, n::right);
    // 25 + 0i keeps the zero part that the form asks to leave out.
    resultRow("C06", "25 + 0i", Verdict::Wrong, n::notSimplified);
    resultRow("C03", "0 - I", Verdict::Wrong, n::notSimplified);
    resultRow("C04", "sqrt(-100)", Verdict::Wrong, n::notSimplified);
    resultRow("C10", "(4 - 3i)(1 + 0)", Verdict::Wrong, n::notSimplified);
    // y = mx + b.
    resultRow("L10", "y = -1 + 3x", Verdict::Right, n::right);
    // The same line in any other arrangement is refused; only y = mx + b, with its terms in either
    // order, counts.
    resultRow("L10", "3x - y = 1", Verdict::Wrong, n::lineAsked);
    resultRow("L10", "y - 2 = 3(x - 1)", Verdict::Wrong, n::lineAsked);
    resultRow("L10", "2y = 6x - 2", Verdict::Wrong, n::lineAsked);
    resultRow("L16", "2x + y = 3", Verdict::Wrong, n::lineAsked);
    // A simplified number: a whole number is not left as a power.
    resultRow("E05", "8", Verdict::Right, n::right);
    resultRow("E05", "2^3", Verdict::Wrong, n::notSimplified);
    resultRow("E05", "4 + 4", Verdict::Wrong, n::notSimplified);
    // The value alone where the form is a number, a percent a label.
    resultRow("P03", "75/2", Verdict::Right, n::right);
    resultRow("P07", "12%", Verdict::Right, n::right);
    resultRow("P07", "1200%", Verdict::Wrong, n::wrong);
    // Solution sets in any exact form, unsimplified surds included.
    resultRow("Q06", "(4 ± √20)/2", Verdict::Right, n::right);
}

void AnswerJudgeTest::formAsked()
{
    checkResult();
}

// The question's own expression, up to order and grouping, or an operation it
// asks to carry out left in the answer.
void AnswerJudgeTest::questionTypedBackIsNotSimplified_data()
{
    namespace n = judge::notes;
    addResultColumns();
    // The question's own expression typed back, in any order or grouping, is notSimplified even
    // though its value is right.
    resultRow("F02", "1/4 + 2/5", Verdict::Wrong, n::notSimplified);
    resultRow("F02", "2/5 + 1/4", Verdict::Wrong, n::notSimplified);
    resultRow("F02", "(1/4) + (2/5)", Verdict::Wrong, n::notSimplified);
    resultRow("F08", "2 1/3 + 1 3/4", Verdict::Wrong, n::notSimplified);
    resultRow("C03", "i^3", Verdict::Wrong, n::notSimplified);
    resultRow("C03", "i*i*i", Verdict::Wrong, n::notSimplified);
    resultRow("C10", "(7 + i)/(1 + i)", Verdict::Wrong, n::notSimplified);
    resultRow("E05", "16^(3/4)", Verdict::Wrong, n::notSimplified);
    resultRow("E11", "(3 × 10^4) × (2 × 10^(-7))", Verdict::Wrong, n::notSimplified);
    resultRow("E11", "(2 × 10^(-7)) × (3 × 10^4)", Verdict::Wrong, n::notSimplified);
    // Near misses: the result itself, and an answer that only looks like the question.
    resultRow("F02", "13/20", Verdict::Right, n::right);
    resultRow("C10", "4 - 3i", Verdict::Right, n::right);
    resultRow("F07", "3/8", Verdict::Right, n::right);
    // The decimal that F07 itself gives is refused for its form, with the fraction note.
    resultRow("F07", "0.375", Verdict::Wrong, n::fractionAsked);
}

void AnswerJudgeTest::questionTypedBackIsNotSimplified()
{
    checkResult();
}

// What students honestly type around a right answer.
void AnswerJudgeTest::honestVariants_data()
{
    addColumns();
    // A closing full stop.
    row("P13", "74.52.");
    row("S01", "(7, 3).");
    row("C01", "6-4i.");
    row("F08", "4 1/12.");
    row("A10", "x <= -11/3 or x >= 3.");
    // The question's unit, or another of its kind converted exactly.
    row("F14", "30 litres");
    row("F14", "30 l");
    row("F14", "30 liters");
    row("W04", "2.5 hours");
    row("W04", "2.5 h");
    row("W04", "150 minutes");
    row("W12", "60 min");
    row("W12", "1 hour");
    row("W13", "48 km/h");
    row("W13", "48 kph");
    row("Q15", "6 m");
    row("Q15", "600 cm");
    row("Q15", "6 metres");
    // A label the question uses, a money sign.
    row("F15", "5/12 of his money");
    row("P13", "$74.52");
    row("P13", "€ 74.52");
    // A decimal comma where a comma cannot list.
    row("P13", "74,52");
    row("E11", "0,006");
    // Unicode signs, vulgar fractions, the fraction slash, invisible characters.
    row("F01", "¾");
    row("F08", "4 1⁄12");
    row("A04", "−7, 7");
    row("A04", "‐7, 7");
    row("A04", "–7; 7");
    row("F03", "2\u200b/3");
    row("F03", "\u200b2/3\ufeff");
    row("F03", "2⁄3");
    // The number named with a letter the question does not use.
    row("L14", "x = 10");
    row("L14", "n = 10");
    row("L09", "m = 2");
    row("W01", "x = 26");
    // Number words to one hundred.
    row("L14", "ten");
    row("W13", "forty-eight");
    row("W13", "forty eight km/h");
    row("W12", "sixty minutes");
    row("F14", "Thirty");
    // Nesting as deep as an answer needs.
    row("F01", "((((((((((((((((((((3/4))))))))))))))))))))");
}

void AnswerJudgeTest::honestVariants()
{
    QFETCH(QString, question);
    QFETCH(QString, correct);
    QFETCH(QString, typed);
    // Every row must be Right and carry the plain right note.
    const judge::Result result = judge::judge(judge::Asked { question, correct, {}, {} }, typed);
    QCOMPARE(result.verdict, Verdict::Right);
    QCOMPARE(result.note, judge::notes::right);
}

void AnswerJudgeTest::unitsAndWordsNearMisses_data()
{
    namespace n = judge::notes;
    addResultColumns();
    // A unit that the judge reads is converted before the values are compared: 60 hours is not 60
    // minutes, and 6 km or 6 cm is not 6 m.
    resultRow("F14", "12 litres", Verdict::Wrong, n::wrong);
    resultRow("W12", "60 hours", Verdict::Wrong, n::wrong);
    resultRow("W12", "1 minute", Verdict::Wrong, n::wrong);
    resultRow("Q15", "6 km", Verdict::Wrong, n::wrong);
    resultRow("Q15", "6 cm", Verdict::Wrong, n::wrong);
    // A unit that is not read for this question gives NotJudged, and the note ends with the unit
    // as typed.
    resultRow("F14", "30 furlongs", Verdict::NotJudged, n::unitNotRead + ": furlongs");
    resultRow("F14", "30 km", Verdict::NotJudged, n::unitNotRead + ": km");
    resultRow("W13", "48 mph", Verdict::NotJudged, n::unitNotRead + ": mph");
    resultRow("L14", "eleven", Verdict::Wrong, n::wrong);
    resultRow("W13", "forty-nine", Verdict::Wrong, n::wrong);
    // 74,5 reads as 74.5, a wrong value. Two commas can be neither a decimal point nor a list of
    // one value, so 7,4,52 is not read.
    resultRow("P13", "74,5", Verdict::Wrong, n::wrong);
    resultRow("P13", "7,4,52", Verdict::Wrong, n::couldNotRead);
    // A letter the question uses says something else.
    resultRow("L01", "y = 9", Verdict::Wrong, n::wrong);
    resultRow("E04", "x = 7", Verdict::Wrong, n::wrong);
    resultRow("Q08", "x = 0", Verdict::Wrong, n::wrong);
    resultRow("L14", "x = 10, y = 2", Verdict::Wrong, n::wrong);
}

void AnswerJudgeTest::unitsAndWordsNearMisses()
{
    checkResult();
}

void AnswerJudgeTest::notesOfWrongAnswers_data()
{
    namespace n = judge::notes;
    addResultColumns();
    // The note names the kind of mistake: the negated value, the reciprocal (4/3 for 3/4), or a
    // missing or extra member of a solution set. Order inside a set does not matter, so 7, -7 is
    // right.
    resultRow("F01", "-3/4", Verdict::Wrong, n::sign);
    resultRow("L11", "3/2", Verdict::Wrong, n::sign);
    resultRow("A04", "7, -7", Verdict::Right, n::right);
    // 3, -1/2 negates both solutions of Q05, so the sign note covers the whole set.
    resultRow("Q05", "3, -1/2", Verdict::Wrong, n::sign);
    resultRow("F01", "4/3", Verdict::Wrong, n::reciprocal);
    resultRow("L09", "1/2", Verdict::Wrong, n::reciprocal);
    resultRow("A04", "7", Verdict::Wrong, n::solutionMissing);
    resultRow("Q02", "x = 7", Verdict::Wrong, n::solutionMissing);
    resultRow("A04", "-7, 7, 0", Verdict::Wrong, n::extraSolution);
    resultRow("A13", "-1, -7/3", Verdict::Wrong, n::extraSolution);
    resultRow("F01", "2/3", Verdict::Wrong, n::wrong);
    // Words such as over and a doubled slash are not read, and the note says so.
    resultRow("F01", "3 over 4", Verdict::Wrong, n::couldNotRead);
    resultRow("F01", "3//4", Verdict::Wrong, n::couldNotRead);
}

void AnswerJudgeTest::notesOfWrongAnswers()
{
    checkResult();
}

// The bank's stored mistakes: the value a mistake gives, in any notation, is
// named with the mistake's sentence; other wrong answers are not.
void AnswerJudgeTest::commonMistakesAreNamed_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("mistake");
    // 3/9 and 1/3 have one value, so both name the first sentence. 3/10 has the value of 0.3 and
    // names the second, while 3/20 matches no stored mistake and gets the plain wrong note with no
    // mistake.
    const QString added = QStringLiteral("You added the tops and the bottoms.");
    QTest::newRow("the mistake's value") << "3/9" << judge::notes::commonMistake << added;
    QTest::newRow("its value in lowest terms") << "1/3" << judge::notes::commonMistake << added;
    QTest::newRow("the second mistake")
        << "3/10" << judge::notes::commonMistake << "You wrote a decimal.";
    QTest::newRow("another wrong answer") << "3/20" << judge::notes::wrong << QString();
    QTest::newRow("the right answer") << "13/20" << judge::notes::right << QString();
}

void AnswerJudgeTest::commonMistakesAreNamed()
{
    QFETCH(QString, typed);
    QFETCH(QString, note);
    QFETCH(QString, mistake);
    const Question &q = bank()[QStringLiteral("F02")];
    // A mistake value equal to the right answer never names a mistake.
    const QString mistakes = QStringLiteral("3/9\tYou added the tops and the bottoms.\n"
                                            "13/20\tNever shown.\n0.3\tYou wrote a decimal.");
    // The mistakes text holds one mistake per line, with the value and its sentence separated by a
    // tab; result.mistake is empty when none matches.
    const judge::Result result
        = judge::judge(judge::Asked { q.text, q.answer, QString(), mistakes }, typed);
    QCOMPARE(result.note, note);
    QCOMPARE(result.mistake, mistake);
}

// Where the question's text names no form, the stored one counts.
void AnswerJudgeTest::storedFormAppliesWhereTheTextIsSilent_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("note");
    // Half of 3? names no form, so the stored form decides. lowest terms refuses 6/4 and 1.5, and
    // decimal refuses 6/4. value, an empty form and an unknown word all accept any notation of
    // 3/2.
    QTest::newRow("lowest terms, reduced") << "lowest terms"
                                           << "3/2" << judge::notes::right;
    QTest::newRow("lowest terms, not reduced") << "lowest terms"
                                               << "6/4" << judge::notes::notLowestTerms;
    QTest::newRow("lowest terms, decimal") << "lowest terms"
                                           << "1.5" << judge::notes::fractionAsked;
    QTest::newRow("decimal, fraction") << "decimal"
                                       << "6/4" << judge::notes::decimalAsked;
    QTest::newRow("value, any notation") << "value"
                                         << "6/4" << judge::notes::right;
    QTest::newRow("no form stored") << ""
                                    << "1 + 1/2" << judge::notes::right;
    QTest::newRow("unknown form") << "tidy"
                                  << "6/4" << judge::notes::right;
}

void AnswerJudgeTest::storedFormAppliesWhereTheTextIsSilent()
{
    QFETCH(QString, form);
    QFETCH(QString, typed);
    QFETCH(QString, note);
    const judge::Asked asked { QStringLiteral("Half of 3?"), QStringLiteral("3/2"), form, {} };
    QCOMPARE(judge::judge(asked, typed).note, note);
}

void AnswerJudgeTest::readAs_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reading");
    // The reading is the judge's normal form of the typed answer: minus as −, <= as ≤, +- as ±,
    // sqrt as √, * as ×, a decimal comma as a point, number words as digits, and words in lower
    // case without the stop. When nothing can be read, it is advice to the student instead.
    QTest::newRow("fraction") << "W04"
                              << "5/2"
                              << "5/2";
    QTest::newRow("solutions") << "A04"
                               << "x=3 or x=-3"
                               << "x = 3 or x = −3";
    QTest::newRow("pair") << "S01"
                          << "(7,3)."
                          << "(7, 3)";
    QTest::newRow("inequalities") << "A10"
                                  << "x<=-11/3 or x>=3"
                                  << "x ≤ −11/3 or x ≥ 3";
    // The vulgar half after 37 makes the mixed number 37 1/2.
    QTest::newRow("mixed number") << "F08"
                                  << "37½"
                                  << "37 1/2";
    QTest::newRow("root and ±") << "Q06"
                                << "2 +- sqrt(5)"
                                << "2 ± √5";
    QTest::newRow("complex") << "C01"
                             << "6-4*i"
                             << "6 − 4i";
    QTest::newRow("power") << "E05"
                           << "16^(3/4)"
                           << "16^(3/4)";
    // The outer brackets of the first product are dropped, and the negative exponent is put in
    // brackets with a Unicode minus.
    QTest::newRow("product") << "E11"
                             << "(3*10^4)*(2*10^-7)"
                             << "3 × 10^4 × (2 × 10^(−7))";
    QTest::newRow("decimal comma") << "P13"
                                   << "74,52"
                                   << "74.52";
    QTest::newRow("unit kept") << "F14"
                               << "30 litres"
                               << "30 litres";
    QTest::newRow("number word") << "L14"
                                 << "twenty-one"
                                 << "21";
    QTest::newRow("words") << "A07"
                           << "No solution."
                           << "no solution";
    QTest::newRow("unit not read") << "F14"
                                   << "30 furlongs"
                                   << "Type the number alone: '30' (the unit is litres)";
    QTest::newRow("commas not read") << "P13"
                                     << "7,4,52"
                                     << "Use a full stop for decimals, or a comma to list";
    // 300 characters is beyond the length limit, so the reading asks for a shorter answer; an
    // answer with nothing visible reads as empty.
    QTest::newRow("too long") << "F01" << QString(300, '1')
                              << "Too long to read: shorten the answer";
    QTest::newRow("nothing typed") << "F01"
                                   << " \u200b"
                                   << "";
}

// How the answer was read: the same for a right and a wrong answer, never a verdict.
void AnswerJudgeTest::readAs()
{
    QFETCH(QString, key);
    QFETCH(QString, typed);
    QFETCH(QString, reading);
    const Question &q = bank()[key];
    // The reading from judge::readAs and the one inside a full judgement must agree, whatever the
    // verdict.
    QCOMPARE(judge::readAs(judge::Asked { q.text, q.answer, {}, {} }, typed), reading);
    // The verdict's reading is the same.
    QCOMPARE(judge::judge(judge::Asked { q.text, q.answer, {}, {} }, typed).readAs, reading);
}

void AnswerJudgeTest::answeredNeedsSomethingVisible_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("answered");
    // Only something visible counts. Spaces, tabs, the no-break space, zero-width characters, the
    // byte order mark, direction marks and the soft hyphen are nothing, while a 0 or a lone full
    // stop is an answer.
    QTest::newRow("empty") << "" << false;
    QTest::newRow("spaces and tabs") << " \t " << false;
    QTest::newRow("no-break space") << "\u00a0" << false;
    QTest::newRow("zero-width characters") << "\u200b\u200c\u200d\u2060\ufeff" << false;
    QTest::newRow("direction marks and soft hyphen") << "\u200e\u200f\u00ad " << false;
    QTest::newRow("zero") << "0" << true;
    QTest::newRow("a digit among invisibles") << "\u200b7\u200b" << true;
    QTest::newRow("a full stop") << "." << true;
}

// One test of "answered": the judge, its text-only stand-in and the count agree.
void AnswerJudgeTest::answeredNeedsSomethingVisible()
{
    QFETCH(QString, typed);
    QFETCH(bool, answered);
    // judge::answered, judge::judge and TextJudge must agree: each empty row gives NotAnswered
    // from both judges, and each visible row gives some other verdict.
    QCOMPARE(judge::answered(typed), answered);
    const judge::Asked asked { QStringLiteral("Solve it."), QStringLiteral("12"), {}, {} };
    QCOMPARE(judge::judge(asked, typed).verdict == Verdict::NotAnswered, !answered);
    QCOMPARE(TextJudge().judge(asked, typed).verdict == Verdict::NotAnswered, !answered);
}

// Every question of the delivered bank: its stored answer is right as stored
// and with other spacing and letter case, and every other answer of its
// section is wrong for it.
void AnswerJudgeTest::deliveredAnswers_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("correct");
    QTest::addColumn<QStringList>("others");
    // ProgramFolder reads the program's own question database. The GLOB keeps question numbers of
    // Q followed by a digit, and fewer than 100 rows stop the data with a failure.
    const ProgramFolder folder;
    const QList<QStringList> rows
        = folder.rows(QStringLiteral("SELECT DName, QNumber, Category, Answer FROM Questions "
                                     "WHERE QNumber GLOB 'Q[0-9]*' ORDER BY DName, QNumber"));
    QVERIFY(rows.size() >= 100);
    for (const QStringList &r : rows) {
        QStringList others;
        for (const QStringList &other : rows) {
            // Answers equal after dropping spaces and lowering case are the same answer, so they
            // are not listed as others. Each other answer comes from the same DName and is listed
            // once; every row is compared with every row.
            const auto plain = [](QString text) { return text.remove(QLatin1Char(' ')).toLower(); };
            if (other[0] == r[0] && plain(other[3]) != plain(r[3]) && !others.contains(other[3]))
                others << other[3];
        }
        // Category fills the question column and Answer the correct one, and each row is named by
        // its DName and QNumber.
        QTest::addRow("%s %s", qPrintable(r[0]), qPrintable(r[1])) << r[2] << r[3] << others;
    }
}

void AnswerJudgeTest::deliveredAnswers()
{
    QFETCH(QString, question);
    QFETCH(QString, correct);
    QFETCH(QStringList, others);
    QCOMPARE(judge::judge(question, correct, correct), Verdict::Right);
    // Spaces left out wherever a word does not need them: "x<=-11/3or x>=3".
    static const QRegularExpression optionalSpace(QStringLiteral("(?<![A-Za-z]) | (?![A-Za-z])"));
    // The pattern removes each space that lacks a letter on one side, so only spaces between two
    // letters stay. Upper-cased, x <= -11/3 or x >= 3 becomes X<=-11/3OR X>=3.
    QCOMPARE(
        judge::judge(question, correct, correct.toUpper().remove(optionalSpace)), Verdict::Right);
    // Blanks around the answer are trimmed before judging.
    QCOMPARE(judge::judge(question, correct, "  " + correct + "\t"), Verdict::Right);
    for (const QString &other : others) {
        // Each other answer of the same DName must be Wrong; NotJudged fails as well, and the
        // message names the answer.
        if (judge::judge(question, correct, other) != Verdict::Wrong)
            QFAIL(qPrintable("judged right: " + other));
    }
}

void AnswerJudgeTest::rightInAnotherForm_data()
{
    addColumns();
    // Numbers as exact values.
    row("F08", "4 1/12");
    row("F11", "1 8/15");
    row("E02", "1 1/4");
    row("E11", ".006");
    row("P13", "74.520");
    row("L08", "x = 2 1/4");
    // A percent sign where the question asks for a percent.
    row("P07", "12%");
    row("P07", "12 %");
    row("P03", "37.5%");
    row("P03", "75/2");
    // The unknown the question asks for, named.
    row("L01", "x = 9");
    row("L01", "X=9");
    row("S03", "x = 3");
    row("L12", "x = 5");
    row("Q16", "y = 21");
    // Solution sets in any order, ± expanded, surds in other forms.
    row("A04", "±7");
    row("A04", "+-7");
    row("A04", "+/- 7");
    row("A04", "7, -7");
    row("A04", "x = -7 or x = 7");
    row("A04", "x = ±7");
    row("A04", "x1 = -7, x2 = 7");
    row("A04", "x₁ = 7; x₂ = −7");
    row("A04", "{-7, 7}");
    row("A04", "−7; 7");
    row("A12", "6, -1 1/3");
    row("A12", "x = 6, x = -4/3");
    row("A13", "x = -1");
    row("Q02", "x = 7 and x = -7");
    row("Q05", "1/2, -3");
    row("Q05", "x = 0.5 or x = -3");
    row("Q06", "2 ± sqrt(5)");
    row("Q06", "2 ± √5");
    row("Q06", "2+√5, 2-√5");
    row("Q06", "(4 ± √20)/2");
    row("Q06", "x = 2 +- sqrt 5");
    row("Q12", "-3 ± √7");
    // √28/2 is 2√7/2, that is √7, and √2·√(7/2) is √7 too. For Q13, (2 ± √8)/4 is (1 ± √2)/2, and
    // 1/√2 is √2/2.
    row("Q12", "-3 ± √28/2");
    row("Q12", "-3 ± √2·√(7/2)");
    row("Q12", "−3+√7, −3−√7");
    row("Q13", "(1 ± √2)/2");
    row("Q13", "1/2 ± √2/2");
    row("Q13", "0.5 ± sqrt(2)/2");
    row("Q13", "(2 ± sqrt(8))/4");
    row("Q13", "1/2 ± 1/√2");
    // Complex numbers in any order of parts.
    row("C01", "6 - 4i");
    row("C01", "-4i + 6");
    row("C01", "6-4*i");
    row("C01", "6 + (-4)i");
    row("C01", "6 − 4i");
    row("C03", "-1i");
    row("C04", "10 i");
    row("C12", "3i + 2");
    row("C13", "2 ± 3i");
    row("C13", "2+3i, 2-3i");
    row("C13", "x = 2 ± 3i");
    // Lines: the same line in any form.
    row("L10", "y=3x-1");
    row("L10", "y = -1 + 3x");
    row("L10", "Y = 3X - 1");
    row("L16", "y = 3 - 2x");
    // Inequalities and intervals.
    row("A09", "(-2, 10)");
    row("A09", "-2<x<10");
    row("A09", "10 > x > -2");
    row("A09", "x > -2 and x < 10");
    row("A10", "(-∞, -11/3] ∪ [3, ∞)");
    row("A10", "(-inf, -11/3] U [3, inf)");
    row("A10", "x >= 3 or x <= -11/3");
    row("A10", "x ≤ -3 2/3 or x ≥ 3");
    row("A11", "[-3, 4]");
    row("A11", "-3 ≤ x ≤ 4");
    row("A11", "x >= -3 and x <= 4");
    row("A11", "[-3, 1] ∪ [1, 4]");
    // Pairs and triples in order.
    row("S01", "(7,3)");
    row("S01", "7, 3");
    row("S01", "x = 7, y = 3");
    row("S01", "y = 3, x = 7");
    row("S01", "(x, y) = (7, 3)");
    row("S08", "(0.75, 1/3)");
    row("S12", "x=1, y=2, z=3");
    row("Q09", "(4,-9)");
    row("Q09", "x = 4, y = -9");
    // The words for "no solution" and "infinitely many", and 0 where the
    // question asks how many solutions there are.
    row("A07", "no solution");
    row("A07", "No solutions.");
    row("A07", "there are no real solutions");
    row("A07", "∅");
    row("A07", "{}");
    row("S06", "none");
    row("S06", "no solution");
    row("S06", "zero");
    row("Q07", "no real solutions");
    row("S07", "infinitely many");
    row("S07", "infinite");
    row("S07", "Infinitely many solutions");
    row("S07", "an infinite number of solutions");
    row("S07", "∞");
}

void AnswerJudgeTest::rightInAnotherForm()
{
    QFETCH(QString, question);
    QFETCH(QString, correct);
    QFETCH(QString, typed);
    QCOMPARE(judge::judge(question, correct, typed), Verdict::Right);
}

void AnswerJudgeTest::nearMissesAreWrong_data()
{
    addColumns();
    row("F03", "3/2");
    // 4.0833 only rounds 49/12, and 41/12 is not the mixed number 4 1/12.
    row("F08", "4.0833");
    row("F08", "41/12");
    row("E02", "4/5");
    row("A04", "-7");
    row("A04", "7");
    // 7, 7 repeats one solution and misses -7; adding 0 brings in a value that is not a solution.
    row("A04", "7, 7");
    row("A04", "-7, 7, 0");
    row("A04", "x2");
    row("A04", "-7, 7x1");
    row("A12", "-4/3");
    row("A13", "-1, -7/3");
    row("Q06", "2 + sqrt(5)");
    row("Q06", "2 ± sqrt(3)");
    row("Q06", "-2 ± sqrt(5)");
    // 1 ± √2/2 is not (1 ± √2)/2, because the brackets change the value.
    row("Q13", "1 ± √2/2");
    // The inequality signs and ends matter.
    row("A09", "-2 < x <= 10");
    row("A09", "[-2, 10)");
    row("A09", "-2 < y < 10");
    row("A09", "x > -2 or x < 10");
    row("A09", "-2, 10");
    row("A10", "x < -11/3 or x > 3");
    // -3.67 is only near -11/3, and an open bracket at -11/3 leaves out the end that the answer
    // includes.
    row("A10", "x <= -3.67 or x >= 3");
    row("A10", "(-∞, -11/3) ∪ [3, ∞)");
    row("A11", "(-3, 4)");
    row("A11", "-3 ≤ x ≤ 4 or x = 5");
    // Complex numbers.
    row("C12", "2-3i");
    row("C12", "3+2i");
    row("C13", "2+3i");
    row("C13", "2 ± 3");
    row("C03", "i");
    // Pairs in the wrong order, or not a pair.
    row("S01", "(3, 7)");
    row("S01", "x = 3, y = 7");
    row("S01", "(7, 3, 0)");
    row("S01", "7");
    row("Q09", "(-9, 4)");
    row("Q09", "4, -9, 1");
    // Lines.
    row("L10", "y = 3x + 1");
    row("L10", "3x - 1");
    row("L10", "y = -3x - 1");
    row("L16", "y = -2x - 3");
    // The unknown named must be the one asked for.
    row("L01", "y = 9");
    row("S03", "y = 3");
    row("E04", "x = 7");
    // x^7 is a power, not the exponent 7 that E04 asks for.
    row("E04", "x^7");
    row("Q08", "x = 0");
    // "0" is "no solution" only where the question asks how many.
    row("Q08", "none");
    row("Q08", "no solution");
    row("A07", "0");
    row("A07", "x = 0");
    row("A07", "many");
    row("S06", "many");
    row("S07", "0");
    row("S07", "none");
    row("A14", "x = 9");
    // A percent sign where the question asks for a number is a hundredth.
    row("P01", "12%");
    row("P07", "0.12");
    // Names.
    row("W10", "Bea");
    row("W10", "Alicia");
}

void AnswerJudgeTest::nearMissesAreWrong()
{
    QFETCH(QString, question);
    QFETCH(QString, correct);
    QFETCH(QString, typed);
    QCOMPARE(judge::judge(question, correct, typed), Verdict::Wrong);
}

// Anything typed gets a verdict (no crash, no hang): Wrong for what is not an
// answer, NotJudged for what is beyond the size limits (it can be neither
// confirmed nor ruled out), NotAnswered for nothing at all.
void AnswerJudgeTest::hostileInputGetsAVerdict_data()
{
    QTest::addColumn<QString>("correct");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Verdict>("verdict");
    const QString digits(100000, QLatin1Char('7'));
    QTest::newRow("empty") << "12"
                           << "" << Verdict::NotAnswered;
    QTest::newRow("spaces") << "12"
                            << " \t \n " << Verdict::NotAnswered;
    QTest::newRow("100 000 digits") << "12" << digits << Verdict::NotJudged;
    QTest::newRow("100 000 digits after the answer") << "12"
                                                     << "12 " + digits << Verdict::NotJudged;
    // Length is measured after trimming, so 100 000 spaces around 12 leave two characters and are
    // Right. The limit is 200 characters: 12 followed by 99 times +0 is exactly 200 and Right,
    // while 100 times makes 202 and NotJudged.
    QTest::newRow("100 000 spaces around the answer")
        << "12" << QString(50000, ' ') + "12" + QString(50000, ' ') << Verdict::Right;
    QTest::newRow("right within 200 characters")
        << "12"
        << "12" + QString("+0").repeated(99) << Verdict::Right;
    QTest::newRow("right beyond 200 characters")
        << "12"
        << "12" + QString("+0").repeated(100) << Verdict::NotJudged;
    QTest::newRow("100 000 brackets") << "12" << QString(100000, '(') << Verdict::NotJudged;
    // Against a word answer the text comparison applies, and it has no size limit, so 100 000
    // letters are simply Wrong.
    QTest::newRow("100 000 characters against words")
        << "Alice" << QString(100000, 'a') << Verdict::Wrong;
    // Brackets 60 deep are read, while 150 deep exceed the depth limit and give NotJudged.
    QTest::newRow("brackets 60 deep")
        << "12" << QString(60, '(') + "12" + QString(60, ')') << Verdict::Right;
    QTest::newRow("brackets 150 deep")
        << "12" << QString(150, '(') + "12" + QString(150, ')') << Verdict::NotJudged;
    QTest::newRow("unbalanced brackets") << "(7, 3)"
                                         << "((7, 3)" << Verdict::Wrong;
    QTest::newRow("unclosed interval") << "-2 < x < 10"
                                       << "(-2, 10" << Verdict::Wrong;
    QTest::newRow("closing bracket only") << "12"
                                          << ")" << Verdict::Wrong;
    // Powers too large to work out within the limits give NotJudged, also inside a list or an
    // equation.
    QTest::newRow("tower of powers") << "12"
                                     << "10^10^10" << Verdict::NotJudged;
    QTest::newRow("huge power in a list") << "-7, 7"
                                          << "-7, 7^99999999999" << Verdict::NotJudged;
    QTest::newRow("power of a huge power") << "12"
                                           << "(2^4000)^4000" << Verdict::NotJudged;
    QTest::newRow("huge polynomial") << "y = 3x - 1"
                                     << "y = (x + y + 1)^4000" << Verdict::NotJudged;
    // Unlike those powers, the radical of 9^4096 and zero to a negative power both get a verdict,
    // Wrong.
    QTest::newRow("radical of a huge power") << "12"
                                             << "sqrt(9^4096)" << Verdict::Wrong;
    QTest::newRow("zero to a negative power") << "12"
                                              << "0^-1" << Verdict::Wrong;
    // Found by the fuzz target: GiNaC lost memory when asked for these.
    QTest::newRow("zero to the power zero") << "1"
                                            << "0^0" << Verdict::Wrong;
    QTest::newRow("zero to a power inside a sum") << "x"
                                                  << "x + 0^(-2)" << Verdict::Wrong;
    // Division by zero leaves no value and counts as Wrong, also inside a list or an equation.
    QTest::newRow("division by zero") << "12"
                                      << "1/0" << Verdict::Wrong;
    QTest::newRow("division by zero in a list") << "-7, 7"
                                                << "-7, 7/(1-1)" << Verdict::Wrong;
    QTest::newRow("division by zero in an equation") << "y = 3x - 1"
                                                     << "y = 3x/(x - x)" << Verdict::Wrong;
    // Full-width digits, other scripts, emoji, a lone surrogate or a NUL before the digits make
    // the answer unreadable, so it is Wrong.
    QTest::newRow("non-ASCII") << "12"
                               << "１２ ü 你好 \u200b" << Verdict::Wrong;
    QTest::newRow("emoji") << "-7, 7"
                           << "😀, 7" << Verdict::Wrong;
    QTest::newRow("lone surrogate") << "12" << QString(QChar(0xd800)) << Verdict::Wrong;
    QTest::newRow("NUL") << "12" << QString(QChar(0)) + "12" << Verdict::Wrong;
    // Many ± signs or many letters go beyond the judge's limits and give NotJudged.
    QTest::newRow("many ±") << "-7, 7"
                            << "±±±±±±±±±±±±7" << Verdict::NotJudged;
    QTest::newRow("many letters") << "y = 3x - 1"
                                  << "y = a + b + c + d + e" << Verdict::NotJudged;
    QTest::newRow("only operators") << "12"
                                    << "+-*/^=<>" << Verdict::Wrong;
    // Text after the number is not ignored, so the whole answer is unreadable and Wrong.
    QTest::newRow("SQL") << "12"
                         << "12'; DROP TABLE Questions; --" << Verdict::Wrong;
    // ∞ is no number here, so ∞ - ∞ and an interval closed at both infinities are Wrong.
    QTest::newRow("infinity as a number") << "12"
                                          << "∞ - ∞" << Verdict::Wrong;
    QTest::newRow("endless interval ends") << "-2 < x < 10"
                                           << "[-∞, ∞]" << Verdict::Wrong;
}

void AnswerJudgeTest::hostileInputGetsAVerdict()
{
    QFETCH(QString, correct);
    QFETCH(QString, typed);
    QFETCH(Verdict, verdict);
    // The question Solve it. names no form, so only the values decide.
    const Verdict got = judge::judge(QStringLiteral("Solve it."), correct, typed);
    QCOMPARE(got, verdict);
}

// A teacher's bank may hold any text: where the stored answer is not
// mathematics the judge reads, the texts are compared without regard to
// letter case and spacing.
void AnswerJudgeTest::storedAnswersInWordsCompareAsText_data()
{
    QTest::addColumn<QString>("correct");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Verdict>("verdict");
    QTest::newRow("as stored") << "Alice"
                               << "Alice" << Verdict::Right;
    QTest::newRow("letter case and spaces") << "Alice"
                                            << "  aLICE " << Verdict::Right;
    QTest::newRow("closing full stop") << "Ann"
                                       << "Ann." << Verdict::Right;
    QTest::newRow("another name") << "Ann"
                                  << "Bob" << Verdict::Wrong;
    QTest::newRow("sentence") << "The dog is brown"
                              << "the dog is BROWN" << Verdict::Right;
    // Spaces are ignored even inside, so Thedog is brown matches; other words are Wrong.
    QTest::newRow("spacing inside") << "The dog is brown"
                                    << "Thedog is brown" << Verdict::Right;
    QTest::newRow("other words") << "The dog is brown"
                                 << "The dog is black" << Verdict::Wrong;
    // x ∈ ℝ is not read as mathematics, so it is compared as text; a readable x against it is
    // Wrong.
    QTest::newRow("unreadable mathematics") << "x ∈ ℝ"
                                            << "X ∈ ℝ" << Verdict::Right;
    QTest::newRow("unreadable against readable") << "x ∈ ℝ"
                                                 << "x" << Verdict::Wrong;
    // A stored 1/0 has no value, so it is compared as text, and 1 / 0 matches once spaces are
    // dropped.
    QTest::newRow("division by zero stored") << "1/0"
                                             << "1 / 0" << Verdict::Right;
    // Letter case folds beyond ASCII, so MÜLLER matches Müller.
    QTest::newRow("non-ASCII") << "Müller"
                               << "MÜLLER" << Verdict::Right;
    QTest::newRow("empty typed") << "Alice"
                                 << "" << Verdict::NotAnswered;
    // Found by the fuzz target: a stored expression beyond the judge's limits
    // was judged wrong against itself.
    QTest::newRow("beyond the limits, as stored")
        << "+8++m++--8/-++h--82m+--8/-++h-8+u"
        << "+8++m++--8/-++h--82m+--8/-++h-8+u" << Verdict::Right;
}

void AnswerJudgeTest::storedAnswersInWordsCompareAsText()
{
    QFETCH(QString, correct);
    QFETCH(QString, typed);
    QFETCH(Verdict, verdict);
    QCOMPARE(judge::judge(QStringLiteral("Who owns the cat?"), correct, typed), verdict);
}

// GiNaC does not denest radicals: sqrt(3 + 2 sqrt(2)) is 1 + sqrt(2), but no
// exact simplification shows it, so the judge does not decide.
void AnswerJudgeTest::valuesTooCloseToTellAreNotJudged()
{
    const QString question = QStringLiteral("Find the positive t with t^2 = 3 + 2 sqrt(2).");
    // Adding 1 or i to the typed radical leaves a difference of 1 or i from the right answer,
    // large enough to rule Wrong.
    QCOMPARE(judge::judge(question, "1 + sqrt(2)", "sqrt(3 + 2sqrt(2))"), Verdict::NotJudged);
    QCOMPARE(judge::judge(question, "1 + sqrt(2)", "sqrt(3 + 2sqrt(2)) + 1"), Verdict::Wrong);
    QCOMPARE(judge::judge(question, "1 + sqrt(2)", "sqrt(3 + 2sqrt(2)) + i"), Verdict::Wrong);
}

QTEST_GUILESS_MAIN(AnswerJudgeTest)
#include "tst_answerjudge.moc"
