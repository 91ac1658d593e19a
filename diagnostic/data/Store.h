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
// problems of the statements that failed, in order, as the student is told
// them (Database::problem: SQLite's message, then for a fault of the file its
// full path and what to do); the windows decide what the student is told.
//
// Texts of the question bank come back as a window shows them (text::shown):
// a tampered row with a huge text cannot freeze a window.
class Store
{
public:
    // `judge` judges the stored tests' answers for their scores.
    Store(SharedConnection &connection, const Judge &judge);

    SharedConnection &connection() { return mConnection; }
    bool databaseExists() const;
    // The database file's full path and name.
    QString filePath() const;
    QString fileName();

    // Opens the shared connection anew: the open's problem, empty when it connected.
    QString open();
    // The same on a file named by its full path.
    QString openFile(const QString &path);
    void close();

    // Whether a database problem is news to the student: false for the one
    // told last, until a step that reports its problems works again. A broken
    // database is so reported once, where it first shows, not again by every
    // later step it spoils (a tick of the test window, a section chosen).
    bool isNews(const QString &problem);
    // Records a problem the student has been told some other way.
    void told(const QString &problem) { mToldProblem = problem; }

    // Sign-in: the signed-in student's row replaced by one for `email`, and
    // the preparation for the next test that the home window shown next would
    // make, in one transaction: one wait for the disk instead of four. The
    // connection is opened first; when that fails nothing else runs and the
    // open's problem comes back on its own.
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
    // emptied and every saved answer cleared, in one transaction; nothing when
    // the sign-in just did it. The emptying's problem, if any.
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

    // Stores a finished test; the insert's problem, empty when it was stored.
    QString insertTestRecord(const TestRecord &record);
    // Stores a finished test on a connection opened anew on the database file,
    // as both endings of a test do; the open's or the insert's problem, empty
    // when the test is stored.
    QString saveTest(const TestRecord &record);
    // Every stored test, in the table's order, as the list shows it: its ID and
    // the columns before its lists, which stay empty (testRecord() reads one
    // whole), so ten thousand tests take a few megabytes. A statement that
    // fails while the rows are read keeps the rows read before, and its problem.
    Fetched<QList<TestRecord>> testRecords();
    // One stored test whole, its lists included; none when it is not there.
    Fetched<std::optional<TestRecord>> testRecord(qint64 id);
    // Deletes a stored test and its kept score; the delete's error, empty when it went.
    QString deleteTestRecord(qint64 id);

    // The bank's questions of one section (its code, letter case ignored).
    SectionQuestions sectionQuestions(const QString &code);
    // The score of each of the given stored tests, by ID. Each test is judged
    // once: its score is kept in StudentScores, a table of its own beside
    // Students, made when the file has none, so an older file works as it is.
    // Scores of tests no longer stored are dropped. On a file that cannot be
    // written, or is locked by another program, the tests are judged all the
    // same and what could not be kept is judged again at the next listing, as
    // is what was only compared as text (Judge::comparesText). Scores kept
    // under earlier marking rules (judge::marking, kept in StudentScoresMarking)
    // are judged anew.
    QHash<qint64, results::Score> scores(const QList<TestRecord> &records);
    // Every stored test with its score, for the progress over time.
    Fetched<QList<progress::Test>> progressTests();

    // Where the test's countdown started (see report::countdownStart): its
    // TimeAllowed, otherwise its section's allowance row; none when untimed.
    std::optional<qint64> countdownStart(const TestRecord &record);
    // The report of one test, its rows (report::rows), rebuilt in SqlReports. When the table cannot
    // hold it (a read-only database, a damaged table), the report is kept in memory instead, and
    // reportLines() lists it from there until the next rebuild. Each distinct problem that is news
    // (isNews) comes back once, with how many rows it concerned, ready to be shown.
    QStringList storeReport(const TestRecord &record, const QList<report::Row> &rows);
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
    // The problem of a step's statement that just ran, empty when it worked;
    // a step that works makes every problem news again.
    QString outcome(Database &connection);
    void clearForTest(Database &connection, QString *emptyingProblem);

    SharedConnection &mConnection;
    const Judge &mJudge;
    QString mToldProblem;
    bool mPreparedAtSignIn = false;
    std::optional<QList<ReportLine>> mUnstoredReport;
};
