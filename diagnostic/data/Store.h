#pragma once

#include "Database.h"
#include "Fetched.h"
#include "Progress.h"
#include "QuestionRow.h"
#include "Report.h"
#include "Results.h"
#include "TestRecord.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class SharedConnection;

// A row of the report table SqlReports.
struct ReportLine
{
    qint64 id = 0;
    QString code; // FName
    QString ending; // LName
    QString section;
    QString number; // QNumber
    QString time;
    QString flag;
    QString answer;
    QString choice;
    QString diagnostic;
    QString response;
};

// Every statement of the diagnostic program, over the program's shared
// connection. Each window step is one call that returns what it found and the
// error texts of the statements that failed, in order; the windows decide what
// the student is told.
class Store
{
public:
    explicit Store(SharedConnection &connection);

    SharedConnection &connection() { return mConnection; }
    bool databaseExists() const;
    // The database file's full path and name.
    QString filePath() const;
    QString fileName();

    // Opens the shared connection anew: the open's error text, empty when it connected.
    QString open();
    // The same on a file named by its full path.
    QString openFile(const QString &path);
    void close();

    // Sign-in: the signed-in student's row replaced by one for `email`. The
    // connection is opened first; the open's error comes back on its own.
    struct SignIn
    {
        QString openError;
        QStringList errors;
    };
    SignIn signIn(const QString &email);
    // The signed-in student's e-mail address; empty when nobody is recorded.
    QString signedInEmail();

    // The `passage` texts of the bank's rows with that question number, in order.
    Fetched<QStringList> passages(const QString &questionNumber);
    // A new home window's preparation for the next test: the report table
    // emptied and every saved answer cleared. The emptying's error, if any.
    QString prepareForTest();
    // The section handed over to the test window.
    QString handOver(const QString &code, const QString &name, const QString &section);
    // The handed-over section code; none when no row is there.
    std::optional<QString> handedOverSection();

    // The section's first question, a question by its number, and a flagged
    // question by section name and number: every row the query finds.
    QList<QuestionRow> firstQuestion(const QString &code);
    QList<QuestionRow> question(const QString &code, const QString &number);
    QList<QuestionRow> flaggedQuestion(const QString &sectionName, const QString &number);
    // Keeps a saved answer on a connection of its own, so the shared one is
    // left as it is; nothing without the file.
    void saveAnswer(const QString &code, const QString &number, const QString &answer);
    // The section's time allowance row: its DName value, none without a row.
    Fetched<std::optional<QString>> allowance(const QString &timeRow);

    // Stores a finished test; the insert's error, empty when it was stored.
    QString insertTestRecord(const TestRecord &record);
    // Every stored test, in the table's order.
    Fetched<QList<TestRecord>> testRecords();
    // Deletes a stored test and its kept score; the delete's error, empty when it went.
    QString deleteTestRecord(qint64 id);

    // The bank's questions of one section (its code, letter case ignored).
    SectionQuestions sectionQuestions(const QString &code);
    // The score of each of the given stored tests, by ID. Each test is judged
    // once: its score is kept in StudentScores, a table of its own beside
    // Students, made when the file has none, so an older file works as it is.
    // Scores of tests no longer stored are dropped. On a file that cannot be
    // written, or is locked by another program, the tests are judged all the
    // same and what could not be kept is judged again at the next listing.
    QHash<qint64, results::Score> scores(const QList<TestRecord> &records);
    // Every stored test with its score, for the progress over time.
    Fetched<QList<progress::Test>> progressTests();

    // Where the test's countdown started (see report::countdownStart): its
    // TimeAllowed, otherwise its section's allowance row; none when untimed.
    std::optional<qint64> countdownStart(const TestRecord &record);
    // The report of one test rebuilt in SqlReports, each failing statement's
    // error handed to `failed`; the report's rows.
    QList<report::Row> storeReport(const TestRecord &record, std::optional<qint64> start,
        const std::function<void(const QString &)> &failed);
    Fetched<QList<ReportLine>> reportLines();
    // The bank's question a report row names; none when the bank lacks it.
    std::optional<QuestionRow> reviewedQuestion(const QString &code, const QString &number);

private:
    Database &db();
    QList<QuestionRow> questions(const QString &sql, const QVariantList &values);
    // The question rows of the whole bank, and with a further condition, by
    // section code in capitals.
    QHash<QString, SectionQuestions> bank();
    QHash<QString, SectionQuestions> bankOf(const QString &where, const QVariantList &values);

    SharedConnection &mConnection;
};
