/*
 * Reads the stores and hands what they hold to the grid, statistics and CSV builders. grid judges
 * only tests that have no kept score. section and itemTable go through figures, which lists every
 * test of a section but reads and marks only each student's first attempt. Store errors travel
 * back in Fetched, and figures and itemTable keep the first non-empty one.
 */
#include "ClassView.h"

#include "CsvExport.h"
#include "Sections.h"
#include "Stores.h"
#include "Student.h"

namespace classview {

Fetched<classgrid::Grid> grid(Stores &stores, const Judge &judge)
{
    const Fetched<QList<TutorStore::Listed>> listed = stores.tutor.everyTest();
    QList<TestRecord> unjudged;
    for (const TutorStore::Listed &test : listed.value) {
        if (!test.kept)
            unjudged << test.record;
    }
    // scoresOf runs only when some test lacks a kept score.
    const QHash<qint64, results::Score> judged
        = unjudged.isEmpty() ? QHash<qint64, results::Score>() : scoresOf(stores, judge, unjudged);

    QList<classgrid::StoredTest> tests;
    tests.reserve(listed.value.size());
    for (const TutorStore::Listed &test : listed.value) {
        const TestRecord &r = test.record;
        // A kept score is used as stored; otherwise the score just judged is used, and value()
        // gives a default Score for an id that scoresOf did not return.
        const results::Score score = test.kept ? *test.kept : judged.value(r.id);
        tests << classgrid::StoredTest { r.student, r.code, r.testDate, score, r.id };
    }
    return { classgrid::grid(tests), listed.error };
}

namespace {

// The figures of one section, its questions as the bank has them.
Fetched<itemstats::Section> figures(
    Stores &stores, const Judge &judge, const QString &code, const SectionQuestions &questions)
{
    const Fetched<QList<TestRecord>> tests = stores.tutor.sectionTests(code);
    QList<itemstats::Attempt> attempts;
    attempts.reserve(tests.value.size());
    // Answers start empty and are filled below only for first attempts, so later attempts are
    // never read whole.
    for (const TestRecord &test : tests.value)
        attempts << itemstats::Attempt { test.student, test.testDate, test.id, {} };
    // Only the first attempts are read whole and judged.
    QList<itemstats::Attempt> first = itemstats::firstAttempts(attempts);
    QString error = tests.error;
    for (itemstats::Attempt &attempt : first) {
        const Fetched<std::optional<TestRecord>> record = stores.tests.record(attempt.id);
        // A first attempt whose record cannot be read still goes into the statistics with empty
        // answers, and its error is kept only if no earlier error was recorded.
        if (record.value)
            attempt.answers = itemstats::answers(results::marks(judge, *record.value, questions));
        else if (error.isEmpty())
            error = record.error;
    }
    return { itemstats::statistics(first), error };
}

} // namespace

Fetched<itemstats::Section> section(Stores &stores, const Judge &judge, const QString &code)
{
    return figures(stores, judge, code, stores.bank.sectionQuestions(code));
}

Fetched<QList<QStringList>> testsTable(Stores &stores, const Judge &judge)
{
    const Fetched<QList<TestRecord>> records = stores.tutor.everyRecord();
    const QHash<QString, SectionQuestions> questions = stores.bank.everySection();
    QList<csv::TestRow> rows;
    rows.reserve(records.value.size());
    for (const TestRecord &record : records.value) {
        const QList<results::QuestionMark> marks
            = results::marks(judge, record, questions.value(record.code.toUpper()));
        rows << csv::testRow(student::marked(record.student, record.student), record, marks,
            stores.bank.countdownStart(record));
    }
    return { csv::testsTable(rows), records.error };
}

Fetched<QList<QStringList>> itemTable(Stores &stores, const Judge &judge)
{
    const QHash<QString, SectionQuestions> questions = stores.bank.everySection();
    QList<csv::SectionFigures> sections;
    QString error;
    for (const Section &section : sections::all()) {
        const Fetched<itemstats::Section> found
            = figures(stores, judge, section.code, questions.value(section.code.toUpper()));
        // Every catalogue section is listed even when its figures failed, and only the first error
        // reaches the caller.
        if (error.isEmpty())
            error = found.error;
        sections << csv::SectionFigures { section.displayName, found.value };
    }
    return { csv::itemTable(sections), error };
}

} // namespace classview
