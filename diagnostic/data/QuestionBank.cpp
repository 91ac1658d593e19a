/*
 * Reads and writes the Questions table through the StoreConnection's database and turns its rows
 * into QuestionRow values. The single-question lookups share one helper that maps every column of
 * each row found. sectionsWhere keeps only the numbered question rows and groups them by
 * upper-cased DName into SectionQuestions; everySection, sectionQuestions and, through its caller,
 * version build on that grouping. Answers are written into the SChoice column of the matching rows
 * and are cleared from every row at once. Only passages and allowance pass the connection's
 * problem text back; the other reads return whatever rows they got.
 */
#include "QuestionBank.h"

#include "Database.h"
#include "Report.h"
#include "Sections.h"
#include "StoreConnection.h"
#include "Text.h"

#include <QCryptographicHash>

#include <algorithm>
#include <utility>

namespace {

// A column of the question bank as a window shows it.
QString shownText(const Database::Result &row, const QString &column)
{
    // The stored text is passed through text::shown, so every caller gets the form the header
    // promises rather than the raw column.
    return text::shown(row.text(column));
}

// A column that banks of an earlier version lack; empty there.
QString newerText(const Database::Result &row, const QString &column)
{
    // hasColumn is checked first, so a bank built without this column still reads and simply gives
    // empty text.
    return row.hasColumn(column) ? row.text(column) : QString();
}

// The braced values follow the field order of QuestionRow (id, section, number, answer, text,
// explanation, next, prev, level, savedAnswer, webProbeId, form, mistakes), so reordering that
// struct reorders this mapping.
QuestionRow questionRow(const Database::Result &row)
{
    return { row.integer(QStringLiteral("ID")), shownText(row, QStringLiteral("DSection")),
        shownText(row, QStringLiteral("QNumber")), shownText(row, QStringLiteral("Answer")),
        shownText(row, QStringLiteral("Category")), shownText(row, QStringLiteral("passage")),
        shownText(row, QStringLiteral("QNext")), shownText(row, QStringLiteral("QPrev")),
        shownText(row, QStringLiteral("TypeQuestion")),
        // The student's own answer comes back whole, however long it was typed.
        row.text(QStringLiteral("SChoice")), shownText(row, QStringLiteral("WebProbeID")),
        newerText(row, QStringLiteral("AnswerForm")), newerText(row, QStringLiteral("Mistakes")) };
}

} // namespace

// Only a reference is kept, so the StoreConnection must outlive this bank.
QuestionBank::QuestionBank(StoreConnection &connection)
    : mConnection(connection)
{
}

Fetched<QStringList> QuestionBank::passages(const QString &questionNumber)
{
    Fetched<QStringList> found;
    Database &connection = mConnection.db();
    Database::Result result = connection.select(
        QStringLiteral("SELECT * FROM Questions where QNumber = ?"), { questionNumber });
    // A select that could not run gives an empty list together with the problem text that
    // mConnection.outcome reports.
    if (!result) {
        found.error = mConnection.outcome(connection);
        return found;
    }
    while (result.next())
        found.value << shownText(result, QStringLiteral("passage"));
    // The outcome is taken again after the rows are read, so a problem met while stepping through
    // them also reaches the caller.
    found.error = mConnection.outcome(connection);
    return found;
}

// No problem text is passed back here; the callers get only the rows that next() yields.
QList<QuestionRow> QuestionBank::questions(const QString &sql, const QVariantList &values)
{
    QList<QuestionRow> rows;
    Database::Result result = mConnection.db().select(sql, values);
    while (result.next())
        rows << questionRow(result);
    return rows;
}

// The row whose QPrev is the literal START opens a section's chain of questions.
QList<QuestionRow> QuestionBank::firstQuestion(const QString &code)
{
    return questions(
        QStringLiteral("SELECT * FROM Questions where DName = ? and QPrev = 'START'"), { code });
}

QList<QuestionRow> QuestionBank::question(const QString &code, const QString &number)
{
    return questions(QStringLiteral("SELECT * FROM Questions where DName = ? and QNumber = ?"),
        { code, number });
}

// This matches on DSection rather than DName, so a flag found by section name maps back to its
// row.
QList<QuestionRow> QuestionBank::flaggedQuestion(const QString &sectionName, const QString &number)
{
    return questions(QStringLiteral("SELECT * FROM Questions where DSection = ? and  QNumber = ?"),
        { sectionName, number });
}

void QuestionBank::saveAnswer(const QString &code, const QString &number, const QString &answer)
{
    // A file that is gone is not made again by the save.
    if (!mConnection.fileExists())
        return;
    // Every row with that code and number gets the answer; if no row matches, nothing changes.
    mConnection.db().execute(
        QStringLiteral("UPDATE QUESTIONS SET SChoice = ? where DName = ? and QNumber = ?"),
        { answer, code, number });
}

void QuestionBank::clearAnswers(Database &connection)
{
    // The statement has no WHERE clause and empties SChoice in every row of the table.
    connection.execute(QStringLiteral("UPDATE Questions SET  SChoice = ''"));
}

Fetched<std::optional<QString>> QuestionBank::allowance(const QString &timeRow)
{
    Fetched<std::optional<QString>> found;
    Database &connection = mConnection.db();
    Database::Result row = connection.select(
        QStringLiteral("SELECT * FROM Questions where QNumber = ?;"), { timeRow });
    // Only the first matching row is read; its DName text is the allowance.
    const bool hasRow = row.next();
    const QString value = hasRow ? row.text(QStringLiteral("DName")) : QString();
    // The text is copied out before the result is closed, and the outcome is taken only after
    // that.
    row.close();
    found.error = mConnection.outcome(connection);
    // On failure the value stays empty, even when a row was read.
    if (found.failed())
        return found;
    if (hasRow)
        found.value = value;
    return found;
}

std::optional<qint64> QuestionBank::countdownStart(const TestRecord &record)
{
    // Codes compare without regard to letter case; the time row is spelt with the capital.
    const Section *section = sections::byCode(record.code);
    // The canonical spelling of a known code is used to build the time row's name; a code that
    // sections::byCode does not know is used as stored.
    const QString code = section ? section->code : record.code;
    // The problem text of the allowance lookup is dropped: when the lookup fails,
    // report::countdownStart sees no section allowance.
    return report::countdownStart(record.timeAllowed, allowance(sections::timeRow(code)).value);
}

SectionQuestions QuestionBank::sectionQuestions(const QString &code)
{
    // The SQL match ignores letter case, and the grouped keys are upper-cased, so toUpper finds
    // the section; with no matching rows QHash::value gives a default SectionQuestions.
    return sectionsWhere(QStringLiteral(" AND DName = ? COLLATE NOCASE"), { code })
        .value(code.toUpper());
}

QHash<QString, SectionQuestions> QuestionBank::everySection()
{
    // Without a filter or values, every numbered question row of every section is grouped.
    return sectionsWhere({}, {});
}

// `where` is appended after the GLOB condition, so it must begin with AND, and its placeholders
// must match `values` in order.
QHash<QString, SectionQuestions> QuestionBank::sectionsWhere(
    const QString &where, const QVariantList &values)
{
    // Question rows only: the special rows' numbers (QWelcome, QFConcepts,
    // WTF) do not start with Q and a digit.
    Database::Result result = mConnection.db().select(
        QStringLiteral("SELECT * FROM Questions WHERE QNumber GLOB 'Q[0-9]*'") + where
            + QStringLiteral(" ORDER BY DName, QNumber"),
        values);
    // Within a section the rows keep the text order of QNumber, so "Q10" comes before "Q2".
    QHash<QString, QList<QuestionRow>> rows;
    while (result.next()) {
        QuestionRow row;
        row.number = result.text(QStringLiteral("QNumber"));
        row.text = result.text(QStringLiteral("Category"));
        row.answer = result.text(QStringLiteral("Answer"));
        row.webProbeId = result.text(QStringLiteral("WebProbeID"));
        // The chain, so that the test can tell where on its walk a question is.
        row.next = result.text(QStringLiteral("QNext"));
        row.prev = result.text(QStringLiteral("QPrev"));
        row.form = newerText(result, QStringLiteral("AnswerForm"));
        row.mistakes = newerText(result, QStringLiteral("Mistakes"));
        // Upper-casing the key merges the rows of codes that differ only in letter case.
        rows[result.text(QStringLiteral("DName")).toUpper()] << row;
    }
    QHash<QString, SectionQuestions> sections;
    for (auto it = rows.begin(); it != rows.end(); ++it)
        sections.insert(it.key(), SectionQuestions(std::move(it.value())));
    return sections;
}

QString QuestionBank::version(qint64 userVersion, const QHash<QString, SectionQuestions> &sections)
{
    QCryptographicHash digest(QCryptographicHash::Sha1);
    QStringList codes = sections.keys();
    // The codes are sorted, so the digest does not depend on the QHash's iteration order.
    std::sort(codes.begin(), codes.end());
    // Each text is preceded by its length, so no two banks digest alike by
    // moving text from one field into the next.
    const auto add = [&digest](const QString &text) {
        const QByteArray bytes = text.toUtf8();
        // The length counted is that of the UTF-8 bytes: "Q07" is fed as "3:" followed by "Q07".
        digest.addData(QByteArray::number(bytes.size()) + ':');
        digest.addData(bytes);
    };
    for (const QString &code : std::as_const(codes)) {
        add(code);
        const SectionQuestions &section = *sections.constFind(code);
        // Rows are fed in the section's own order, so reordering them changes the version.
        for (const QuestionRow &row : section.all()) {
            for (const QString *text :
                { &row.number, &row.text, &row.answer, &row.form, &row.mistakes })
                add(*text);
        }
    }
    // The result is the user_version, a space, and the 40 hex digits of the SHA-1 digest.
    return QString::number(userVersion) + QLatin1Char(' ')
        + QString::fromLatin1(digest.result().toHex());
}

std::optional<qint64> QuestionBank::userVersion()
{
    Database::Result result = mConnection.db().select(QStringLiteral("PRAGMA user_version"));
    // A query that returns no row gives none rather than 0.
    if (!result.next())
        return std::nullopt;
    return result.integer(QStringLiteral("user_version"));
}

std::optional<QuestionRow> QuestionBank::reviewedQuestion(
    const QString &code, const QString &number)
{
    // Only these five columns are read, so the other fields of the returned row keep their
    // defaults; Passage is placed in explanation.
    Database::Result result = mConnection.db().select(
        QStringLiteral("SELECT Category, Answer, Passage, WebProbeID, TypeQuestion FROM Questions "
                       "where DName = ? and QNumber = ?"),
        { code, number });
    if (!result.next())
        return std::nullopt;
    QuestionRow row;
    row.answer = shownText(result, QStringLiteral("Answer"));
    row.text = shownText(result, QStringLiteral("Category"));
    row.explanation = shownText(result, QStringLiteral("Passage"));
    row.webProbeId = shownText(result, QStringLiteral("WebProbeID"));
    row.level = shownText(result, QStringLiteral("TypeQuestion"));
    return row;
}
