/*
 * Checks how a stored test record becomes per-question marks, a score, practice suggestions and
 * result lines. section() supplies one fixed four-question bank that every test shares, and test()
 * builds a record from (number, typed, correct) triples. marks() runs each data row through
 * results::marks twice: once with AnswerJudge, checking the marks and the score, and once with
 * TextJudge, checking only the score. The other slots build marks by hand or go through
 * results::testResult to check suggestion grouping, notes, flags and time used.
 */
#include "AnswerJudge.h"
#include "RecordLists.h"
#include "Results.h"
#include "TestResult.h"

#include <QTest>

// The record is a QTest data column in marks_data and is read back with QFETCH, which needs the
// type registered as a metatype.
Q_DECLARE_METATYPE(TestRecord)

using results::QuestionMark;
using results::Suggestion;
using results::SuggestionGroup;

namespace {

// The probe argument defaults to an empty id, so a row may carry no practice problem.
QuestionRow question(const QString &number, const QString &text, const QString &answer,
    const QString &probe = QString())
{
    QuestionRow row;
    row.number = number;
    row.text = text;
    row.answer = answer;
    row.webProbeId = probe;
    return row;
}

// A small section: what each question asks decides how its answer is read.
const SectionQuestions &section()
{
    // This static local is built on the first call, and every test gets a reference to that same
    // bank. Q04's two-solution answer lets both the order of solutions and a missing solution be
    // checked.
    static const SectionQuestions questions({
        question("Q01", "Work out 1/2 + 1/4. Give a fraction in lowest terms.", "3/4", "FR1201"),
        question("Q02", "Solve 2x + 1 = 7. Give x as a whole number.", "3", "LE4001"),
        question("Q03", "How many solutions does 2(x + 1) = 2x + 2 have? Write 0 or many.", "many",
            "LE4002"),
        question(
            "Q04", "Solve x^2 = 49. Give all solutions separated by a comma.", "-7, 7", "QE4201"),
    });
    return questions;
}

// A test as stored: each save a question number, the answer typed and the
// correct answer kept with it.
TestRecord test(const QList<std::array<QString, 3>> &saves)
{
    TestRecord record;
    record.code = QStringLiteral("F");
    // Each triple appends to three parallel lists, so index i of questions, choices and answers
    // describes one save. A number that appears twice is two saves, and the data rows show that
    // the last one counts.
    for (const auto &[number, typed, correct] : saves) {
        record.questions += number;
        record.choices += recordlists::entry(typed);
        record.answers += recordlists::entry(correct);
    }
    return record;
}

// Marks as one text: "Q01✓ Q02✗ Q03–".
QString written(const QList<QuestionMark> &marks)
{
    QStringList texts;
    for (const QuestionMark &m : marks)
        texts << m.number + results::symbol(m.verdict);
    return texts.join(QLatin1Char(' '));
}

} // namespace

class ResultsTest : public QObject
{
    Q_OBJECT
private slots:
    void marks_data();
    void marks();
    void suggestions();
    void suggestionsWhenAllRight();
    void marksCarryTheirNotes();
    void resultLines();
    void resultWithoutTheJudge();
};

void ResultsTest::marks_data()
{
    // expected holds the marks in the form written() gives, and score holds the AnswerJudge score
    // text.
    QTest::addColumn<TestRecord>("record");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("score");
    // Without the answer judge: only answers typed as stored are right, the
    // others not judged, and a score that counts any of them is marked; a
    // test with nothing saved scores the same either way.
    QTest::addColumn<QString>("byText");

    // "6/8" is marked wrong because it is not in lowest terms. "x = 3" and "infinitely many" are
    // right, which makes 2/4. Q04 is never saved, so it shows "–".
    QTest::newRow("right in other forms, one never answered")
        << test({ { "Q01", "6/8 \u200b", "3/4" }, { "Q02", "x = 3", "3" },
               { "Q03", "infinitely many", "many" } })
        << "Q01✗ Q02✓ Q03✓ Q04–"
        << "2/4"
        << "0/4 ?";
    // Right only when the value and the form asked are.
    QTest::newRow("the value right, the form not")
        << test({ { "Q01", "0.75", "3/4" }, { "Q02", "3.", "3" }, { "Q04", "7, -7", "-7, 7" } })
        << "Q01✗ Q02✓ Q03– Q04✓"
        << "2/4"
        << "1/4 ?";
    // Both saves go to Q01, and the last one, the sum typed back in another order, still counts as
    // wrong.
    QTest::newRow("the question typed back")
        << test({ { "Q01", "1/2 + 1/4", "3/4" }, { "Q01", "1/4 + 1/2", "3/4" } })
        << "Q01✗ Q02– Q03– Q04–"
        << "0/4"
        << "0/4 ?";
    QTest::newRow("only invisible characters saved is not answered")
        << test({ { "Q02", "\u200b\u2060 \ufeff", "3" } }) << "Q01– Q02– Q03– Q04–"
        << "0/4"
        << "0/4 ?";
    // "-7" gives only one of Q04's two solutions, so it is wrong rather than not answered.
    QTest::newRow("near misses") << test({ { "Q01", "4/3", "3/4" }, { "Q02", "x = -3", "3" },
        { "Q03", "0", "many" }, { "Q04", "-7", "-7, 7" } })
                                 << "Q01✗ Q02✗ Q03✗ Q04✗"
                                 << "0/4"
                                 << "0/4 ?";
    // Both final answers match the stored text, so TextJudge also reaches 2/4.
    QTest::newRow("the last save counts, right after wrong")
        << test({ { "Q01", "1/2", "3/4" }, { "Q02", "3", "3" }, { "Q01", "3/4", "3/4" } })
        << "Q01✓ Q02✓ Q03– Q04–"
        << "2/4"
        << "2/4 ?";
    QTest::newRow("the last save counts, wrong after right")
        << test({ { "Q01", "3/4", "3/4" }, { "Q01", "1/2", "3/4" } }) << "Q01✗ Q02– Q03– Q04–"
        << "0/4"
        << "0/4 ?";
    // With TextJudge, "7, -7" differs as text from "-7, 7", so no question is right and the score
    // reads "0/4 ?".
    QTest::newRow("an empty answer saved is not answered")
        << test({ { "Q02", "  ", "3" }, { "Q04", "7, -7", "-7, 7" } }) << "Q01– Q02– Q03– Q04✓"
        << "1/4"
        << "0/4 ?";
    // Q09 has no bank row. It is listed after the section's questions, only its last save ("6"
    // against "5") is judged, and it raises the total to 5.
    QTest::newRow("a question the bank no longer has comes last")
        << test({ { "Q09", "5", "5" }, { "Q01", "3/4", "3/4" }, { "Q09", "6", "5" } })
        << "Q01✓ Q02– Q03– Q04– Q09✗"
        << "1/5"
        << "1/5 ?";
    QTest::newRow("no correct answer kept: the bank's") <<
        [] {
            // Clearing the answers leaves only each QuestionRow's own answer to judge against.
            TestRecord r = test({ { "Q01", "3/4", "" }, { "Q02", "3", "" } });
            r.answers.clear();
            return r;
        }() << "Q01✓ Q02✓ Q03– Q04–"
                                                        << "2/4"
                                                        << "2/4 ?";
    // Lowercase "q02" is matched to the bank's Q02 and written in the bank's case.
    QTest::newRow("question numbers in either case")
        << test({ { "q02", "3", "3" } }) << "Q01– Q02✓ Q03– Q04–"
        << "1/4"
        << "1/4 ?";
    QTest::newRow("nothing saved") << test({}) << "Q01– Q02– Q03– Q04–"
                                   << "0/4"
                                   << "0/4";
}

void ResultsTest::marks()
{
    QFETCH(TestRecord, record);
    QFETCH(QString, expected);
    QFETCH(QString, score);
    QFETCH(QString, byText);
    // The same record is judged again with TextJudge below, so each row checks both judges on one
    // input.
    const QList<QuestionMark> marks = results::marks(AnswerJudge(), record, section());
    QCOMPARE(written(marks), expected);
    QCOMPARE(results::score(marks).text(), score);
    QCOMPARE(results::score(results::marks(TextJudge(), record, section())).text(), byText);
}

// Only the right answer (Q02) and the empty probe (Q05) drop out; not answered and not judged are
// both suggested. FR1204 and FR1209 land under "12. Fractions", LE4001 under "40. Linear
// Equations", and the unknown ZZ9901 goes under the fallback subject passed in. Q07 repeats Q01's
// problem and is still kept as its own suggestion.
void ResultsTest::suggestions()
{
    const QList<QuestionMark> marks {
        { "Q01", judge::Verdict::Wrong, "FR1204", {} },
        { "Q02", judge::Verdict::Right, "FR1202", {} },
        { "Q03", judge::Verdict::NotAnswered, "LE4001", {} },
        { "Q04", judge::Verdict::NotJudged, "FR1209", {} },
        { "Q05", judge::Verdict::Wrong, "", {} }, // no practice problem
        { "Q06", judge::Verdict::Wrong, "ZZ9901", {} }, // a problem of no known subject
        { "Q07", judge::Verdict::Wrong, "FR1204", {} }, // the same problem as Q01's
    };
    const QList<SuggestionGroup> expected {
        { "12. Fractions",
            { Suggestion { "Q01", "FR1204" }, Suggestion { "Q04", "FR1209" },
                Suggestion { "Q07", "FR1204" } } },
        { "40. Linear Equations", { Suggestion { "Q03", "LE4001" } } },
        { "Fractions", { Suggestion { "Q06", "ZZ9901" } } },
    };
    QCOMPARE(results::suggestions(marks, QStringLiteral("Fractions")), expected);
}

void ResultsTest::suggestionsWhenAllRight()
{
    const QList<QuestionMark> marks { { "Q01", judge::Verdict::Right, "FR1204", {} },
        { "Q02", judge::Verdict::Right, "FR1202", {} } };
    // With no question left to practise, not even the fallback group appears.
    QVERIFY(results::suggestions(marks, QStringLiteral("Fractions")).isEmpty());
}

// The review shows each mark's note beside it.
void ResultsTest::marksCarryTheirNotes()
{
    // The notes come in section order: "6/8" is not in lowest terms, "-3" has the wrong sign, Q03
    // was never saved, and "7" lacks one of Q04's solutions.
    const QList<QuestionMark> marks = results::marks(AnswerJudge(),
        test({ { "Q01", "6/8", "3/4" }, { "Q02", "-3", "3" }, { "Q04", "7", "-7, 7" } }),
        section());
    QStringList notes;
    for (const QuestionMark &m : marks)
        notes << m.note;
    QCOMPARE(notes,
        QStringList({ judge::notes::notLowestTerms, judge::notes::sign, judge::notes::notAnswered,
            judge::notes::solutionMissing }));
}

// The result lists every question of the section once, with the answer saved
// last (typed as it was, a "T" in it kept), then a saved question the bank
// no longer has.
void ResultsTest::resultLines()
{
    TestRecord record = test({ { "Q02", "5", "3" }, { "Q01", "3/4", "3/4" }, { "Q02", "3", "3" },
        { "Q09", "Two T", "2" } });
    // Q02 appears twice in the flags, yet flagged counts it once.
    record.flags = QStringLiteral("Q02Q02");
    // With 1800 seconds allowed (30:00), the last time is 27:00, which is 1620 seconds, and 1800 −
    // 1620 gives 180 seconds used.
    record.times = QStringLiteral("29:00T28:00T27:30T27:00T");
    const TestResult result = results::testResult(AnswerJudge(), record, section(), 1800);
    QStringList lines;
    for (const TestResult::Line &line : result.lines)
        lines << line.number + '|' + line.answer + '|' + results::symbol(line.verdict) + '|'
                + line.note;
    QCOMPARE(lines,
        QStringList({ "Q01|3/4|✓|right", "Q02|3|✓|right", "Q03||–|not answered",
            "Q04||–|not answered", "Q09|Two T|✗|not the answer" }));
    // Q01 and Q02 are right; the wrong Q09 still counts toward the total of five.
    QCOMPARE(result.score, (results::Score { 2, 5 }));
    QCOMPARE(result.flagged, 1);
    QCOMPARE(result.secondsUsed, 180);
    QCOMPARE(result.practice.size(), 2);
}

// Without the answer judge the score says it is provisional.
void ResultsTest::resultWithoutTheJudge()
{
    // "0.75" is not the stored text "3/4", so TextJudge leaves Q01 not judged, and only Q02 is
    // right. Passing std::nullopt yields a result whose start is also empty.
    const TestResult result = results::testResult(TextJudge(),
        test({ { "Q01", "0.75", "3/4" }, { "Q02", "3", "3" } }), section(), std::nullopt);
    QVERIFY(result.score.provisional);
    QCOMPARE(result.score.right, 1);
    QCOMPARE(result.start, std::nullopt);
    QCOMPARE(
        results::symbol(result.lines.first().verdict), results::symbol(judge::Verdict::NotJudged));
}

// Runs the slots without a GUI application. The class is declared in this .cpp, so its moc output
// is included at the end.
QTEST_GUILESS_MAIN(ResultsTest)
#include "tst_results.moc"
