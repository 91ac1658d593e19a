#pragma once

#include "Fetched.h"
#include "QuestionRow.h"
#include "Results.h"
#include "TestRecord.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Database;
class StoreConnection;

// The question bank (table Questions): the texts the home window shows, the
// questions of a test, the answers saved during one, the sections' time
// allowances, and the questions a review judges and shows.
//
// Texts come back as a window shows them (text::shown): a tampered row with a
// huge text cannot freeze a window.
class QuestionBank
{
public:
    explicit QuestionBank(StoreConnection &connection);

    // The `passage` texts of the bank's rows with that question number, in order.
    Fetched<QStringList> passages(const QString &questionNumber);

    // The section's first question, a question by its number, and a flagged
    // question by section name and number: every row the query finds.
    QList<QuestionRow> firstQuestion(const QString &code);
    QList<QuestionRow> question(const QString &code, const QString &number);
    QList<QuestionRow> flaggedQuestion(const QString &sectionName, const QString &number);
    // Keeps a saved answer of the test running; nothing without the file.
    void saveAnswer(const QString &code, const QString &number, const QString &answer);
    // Clears every saved answer (its failure is not reported).
    static void clearAnswers(Database &connection);

    // The section's time allowance row: its DName value, none without a row.
    Fetched<std::optional<QString>> allowance(const QString &timeRow);
    // Where a stored test's countdown started (report::countdownStart): its
    // TimeAllowed, otherwise its section's allowance row; none when untimed.
    std::optional<qint64> countdownStart(const TestRecord &record);

    // The questions of one section (its code, letter case ignored), and of
    // every section by code in capitals.
    SectionQuestions sectionQuestions(const QString &code);
    QHash<QString, SectionQuestions> everySection();
    // The version of the bank as the judge reads it: the file's user_version
    // (the generator's stamp) and a digest of every section's questions,
    // texts, answers, forms and common mistakes, so a bank changed in place
    // counts as another one too.
    static QString version(qint64 userVersion, const QHash<QString, SectionQuestions> &sections);
    // The file's user_version; none when it cannot be read.
    std::optional<qint64> userVersion();
    // The bank's question a report row names; none when the bank lacks it.
    std::optional<QuestionRow> reviewedQuestion(const QString &code, const QString &number);

private:
    QList<QuestionRow> questions(const QString &sql, const QVariantList &values);
    QHash<QString, SectionQuestions> sectionsWhere(
        const QString &where, const QVariantList &values);

    StoreConnection &mConnection;
};
