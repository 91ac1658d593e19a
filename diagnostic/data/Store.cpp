/*
 * Lets the windows reach the database through a SharedConnection: signing in and preparing for a
 * test, reading questions, saving tests and their reports, and listing stored tests with their
 * scores. Problems come back as text from outcome(). outcome() also forgets the last problem it
 * told about once a statement succeeds, so isNews() reports each problem once per run of failures.
 * scores() keeps judged scores in StudentScores under a marking stamp and judges only the tests
 * with no kept score, reading the bank once for them. When the report table cannot take a report,
 * storeReport() keeps it in memory and reportLines() serves that copy.
 */
#include "Store.h"

#include "Report.h"
#include "Sections.h"
#include "SharedConnection.h"
#include "Text.h"

#include <QFileInfo>

#include <utility>

namespace {

// There are eleven placeholders, and insertTestRecord binds its values in this same column order.
const QString insertRecordSql = QStringLiteral(
    "INSERT INTO Students (Fname, Lname, TimeAllowed, PRQuestion, PRChoice, PRTime, PRAnswer, "
    "section, diagnostic, flagged, testdate)  values (?,  ?,   ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// A column of the question bank as a window shows it.
QString shownText(const Database::Result &row, const QString &column)
{
    // Every bank column goes through text::shown except SChoice, the student's answer.
    return text::shown(row.text(column));
}

// A column that banks of an earlier version lack; empty there.
QString newerText(const Database::Result &row, const QString &column)
{
    // Testing the column first lets banks without AnswerForm or Mistakes be read.
    return row.hasColumn(column) ? row.text(column) : QString();
}

QuestionRow questionRow(const Database::Result &row)
{
    // The braces set QuestionRow's members by position, so this order must follow the struct's
    // member order.
    return { row.integer(QStringLiteral("ID")), shownText(row, QStringLiteral("DSection")),
        shownText(row, QStringLiteral("QNumber")), shownText(row, QStringLiteral("Answer")),
        shownText(row, QStringLiteral("Category")), shownText(row, QStringLiteral("passage")),
        shownText(row, QStringLiteral("QNext")), shownText(row, QStringLiteral("QPrev")),
        shownText(row, QStringLiteral("TypeQuestion")),
        // The student's own answer comes back whole, however long it was typed.
        row.text(QStringLiteral("SChoice")), shownText(row, QStringLiteral("WebProbeID")),
        newerText(row, QStringLiteral("AnswerForm")), newerText(row, QStringLiteral("Mistakes")) };
}

// What the list shows of a stored test: all but its lists.
TestRecord listedRecord(const Database::Result &row)
{
    // The answer lists are left empty; testRecord() fills them for a single test.
    TestRecord record;
    record.id = row.integer(QStringLiteral("ID"));
    record.code = row.text(QStringLiteral("Fname"));
    record.ending = row.text(QStringLiteral("Lname"));
    record.timeAllowed = row.text(QStringLiteral("TimeAllowed"));
    record.section = row.text(QStringLiteral("section"));
    record.testDate = row.text(QStringLiteral("testdate"));
    record.diagnostic = row.text(QStringLiteral("diagnostic"));
    return record;
}

// A report row kept in memory, numbered as the table would number it.
ReportLine memoryLine(const TestRecord &record, const report::Row &row, qint64 id)
{
    ReportLine line;
    line.id = id;
    line.code = record.code;
    line.ending = record.ending;
    line.section = record.section;
    line.number = row.questionNumber;
    // A row with no seconds gets an empty time.
    line.time = row.seconds ? QString::number(*row.seconds) : QString();
    line.flag = row.flag;
    line.answer = row.answer;
    line.choice = row.choice;
    return line;
}

} // namespace

Store::Store(SharedConnection &connection, const Judge &judge)
    : mConnection(connection)
    , mJudge(judge)
{
}

Database &Store::db()
{
    return mConnection.db();
}

bool Store::databaseExists() const
{
    return mConnection.fileExists();
}

QString Store::filePath() const
{
    return mConnection.filePath();
}

QString Store::fileName()
{
    return db().fileName();
}

QString Store::outcome(Database &connection)
{
    // A success clears the remembered problem, so the sequence "locked", success, "locked" tells
    // about "locked" twice.
    const QString problem = connection.problem();
    if (problem.isEmpty())
        mToldProblem.clear();
    return problem;
}

bool Store::isNews(const QString &problem)
{
    // An empty problem, or the one told last, is not news.
    if (problem.isEmpty() || problem == mToldProblem)
        return false;
    mToldProblem = problem;
    return true;
}

QString Store::open()
{
    return outcome(mConnection.open());
}

QString Store::openFile(const QString &path)
{
    return outcome(mConnection.openFile(path));
}

void Store::close()
{
    mConnection.close();
}

Store::SignIn Store::signIn(const QString &email)
{
    SignIn signedIn;
    mPreparedAtSignIn = false;
    // If the file cannot be opened, only openError is filled in and nothing is written.
    signedIn.openError = open();
    if (!signedIn.openError.isEmpty())
        return signedIn;
    Database &connection = db();
    Database::Transaction transaction(connection);
    if (!connection.execute(QStringLiteral("DELETE FROM Diagnostics WHERE DiagName = 'Q01';")))
        signedIn.errors << outcome(connection);
    if (!connection.insertRecord(QStringLiteral("Diagnostics"),
            { { QStringLiteral("DiagName"), QStringLiteral("Q01") },
                { QStringLiteral("Level"), email } }))
        signedIn.errors << outcome(connection);
    QString emptyingProblem;
    clearForTest(connection, &emptyingProblem);
    if (!transaction.commit()) {
        signedIn.errors << outcome(connection);
        return signedIn;
    }
    // Whatever the preparation could not do, the home window tries again.
    mPreparedAtSignIn = emptyingProblem.isEmpty() && !connection.error();
    return signedIn;
}

QString Store::signedInEmail()
{
    Database::Result result = db().select(QStringLiteral("SELECT * FROM Diagnostics;"));
    return result.next() ? result.text(QStringLiteral("Level")) : QString();
}

Fetched<QStringList> Store::passages(const QString &questionNumber)
{
    Fetched<QStringList> found;
    Database &connection = db();
    Database::Result result = connection.select(
        QStringLiteral("SELECT * FROM Questions where QNumber = ?"), { questionNumber });
    // A failed query returns the problem with an empty list.
    if (!result) {
        found.error = outcome(connection);
        return found;
    }
    while (result.next())
        found.value << shownText(result, QStringLiteral("passage"));
    found.error = outcome(connection);
    return found;
}

void Store::clearForTest(Database &connection, QString *emptyingProblem)
{
    // Only a failure to empty SqlReports is recorded; the result of clearing SChoice is ignored.
    if (!connection.execute(QStringLiteral("DELETE From SqlReports;")))
        *emptyingProblem = outcome(connection);
    connection.execute(QStringLiteral("UPDATE Questions SET  SChoice = ''"));
}

QString Store::prepareForTest()
{
    // As in signIn(), the flag is read and cleared at once, so the skip happens once per sign-in.
    if (std::exchange(mPreparedAtSignIn, false))
        return {};
    Database &connection = db();
    // Scratch data: one wait for the disk for both statements.
    Database::Transaction transaction(connection);
    QString emptyingProblem;
    clearForTest(connection, &emptyingProblem);
    if (!transaction.commit() && emptyingProblem.isEmpty())
        emptyingProblem = outcome(connection);
    return emptyingProblem;
}

QString Store::handOver(const QString &code, const QString &name, const QString &section)
{
    Database &connection = db();
    // The insert's own result is not checked; outcome() reads any problem from the connection.
    connection.insertRecord(QStringLiteral("SqlReports"),
        { { QStringLiteral("FName"), code }, { QStringLiteral("LName"), name },
            { QStringLiteral("Section"), section } });
    return outcome(connection);
}

std::optional<QString> Store::handedOverSection()
{
    Database::Result reports = db().select(QStringLiteral("SELECT * FROM SqlReports"));
    // Only the first row's section is read; there is none when nothing was handed over.
    if (!reports.next())
        return std::nullopt;
    return reports.text(QStringLiteral("Section"));
}

QList<QuestionRow> Store::questions(const QString &sql, const QVariantList &values)
{
    QList<QuestionRow> rows;
    Database::Result result = db().select(sql, values);
    while (result.next())
        rows << questionRow(result);
    return rows;
}

QList<QuestionRow> Store::firstQuestion(const QString &code)
{
    // QPrev = 'START' marks the first question of a section.
    return questions(
        QStringLiteral("SELECT * FROM Questions where DName = ? and QPrev = 'START'"), { code });
}

QList<QuestionRow> Store::question(const QString &code, const QString &number)
{
    return questions(QStringLiteral("SELECT * FROM Questions where DName = ? and QNumber = ?"),
        { code, number });
}

QList<QuestionRow> Store::flaggedQuestion(const QString &sectionName, const QString &number)
{
    return questions(QStringLiteral("SELECT * FROM Questions where DSection = ? and  QNumber = ?"),
        { sectionName, number });
}

void Store::saveAnswer(const QString &code, const QString &number, const QString &answer)
{
    if (!databaseExists())
        return;
    // Writes through a connection of its own to the same file. A missing file, a failed connect or
    // a failed update leaves nothing written and reports nothing.
    Database own(filePath(), Database::Access::ReadWrite, mConnection.busyTimeout());
    if (own.connect())
        own.execute(
            QStringLiteral("UPDATE QUESTIONS SET SChoice = ? where DName = ? and QNumber = ?"),
            { answer, code, number });
}

Fetched<std::optional<QString>> Store::allowance(const QString &timeRow)
{
    Fetched<std::optional<QString>> found;
    Database &connection = db();
    Database::Result row = connection.select(
        QStringLiteral("SELECT * FROM Questions where QNumber = ?;"), { timeRow });
    // The step runs before outcome(), so a failure while reading shows up in the error; with no
    // row and no error the value stays empty.
    const bool hasRow = row.next();
    found.error = outcome(connection);
    if (found.failed())
        return found;
    // The time allowance is read from the DName column of the time row.
    if (hasRow)
        found.value = row.text(QStringLiteral("DName"));
    return found;
}

QString Store::insertTestRecord(const TestRecord &record)
{
    Database &connection = db();
    // The values are bound in insertRecordSql's column order.
    connection.execute(insertRecordSql,
        { record.code, record.ending, record.timeAllowed, record.questions, record.choices,
            record.times, record.answers, record.section, record.diagnostic, record.flags,
            record.testDate });
    return outcome(connection);
}

QString Store::saveTest(const TestRecord &record)
{
    // The file is opened first, and its problem is returned before any insert is tried.
    const QString openProblem = open();
    if (!openProblem.isEmpty())
        return openProblem;
    return insertTestRecord(record);
}

Fetched<QList<TestRecord>> Store::testRecords()
{
    Database &connection = db();
    // listedRecord leaves each test's lists empty, so the listing stays light.
    Fetched<QList<TestRecord>> found
        = fetchAll(connection, QStringLiteral("SELECT * FROM Students"), {}, listedRecord);
    found.error = outcome(connection);
    return found;
}

Fetched<std::optional<TestRecord>> Store::testRecord(qint64 id)
{
    Fetched<std::optional<TestRecord>> found;
    Database &connection = db();
    Database::Result result
        = connection.select(QStringLiteral("SELECT * FROM Students WHERE ID = ?"), { id });
    // With no such test the value stays empty, and the error says whether the read failed.
    if (result.next()) {
        TestRecord record = listedRecord(result);
        record.questions = result.text(QStringLiteral("PRQuestion"));
        record.choices = result.text(QStringLiteral("PRChoice"));
        record.answers = result.text(QStringLiteral("PRAnswer"));
        record.times = result.text(QStringLiteral("PRTime"));
        record.flags = result.text(QStringLiteral("flagged"));
        found.value = record;
    }
    found.error = outcome(connection);
    return found;
}

QString Store::deleteTestRecord(qint64 id)
{
    Database &connection = db();
    // Only the deletion of the test decides the outcome.
    connection.execute(QStringLiteral("DELETE FROM Students WHERE ID = ?;"), { id });
    if (const QString problem = outcome(connection); !problem.isEmpty())
        return problem;
    // A file that never had a score kept has no table to drop it from.
    connection.execute(QStringLiteral("DELETE FROM StudentScores WHERE StudentID = ?"), { id });
    return {};
}

SectionQuestions Store::sectionQuestions(const QString &code)
{
    // The filter ignores letter case and the keys are upper-cased, so any casing of a code finds
    // its section; an unknown code gives an empty SectionQuestions.
    return bankOf(QStringLiteral(" AND DName = ? COLLATE NOCASE"), { code }).value(code.toUpper());
}

QHash<QString, SectionQuestions> Store::bank()
{
    return bankOf({}, {});
}

QHash<QString, SectionQuestions> Store::bankOf(const QString &where, const QVariantList &values)
{
    // Question rows only: the special rows' numbers (QWelcome, QFConcepts,
    // WTF) do not start with Q and a digit.
    Database::Result result
        = db().select(QStringLiteral("SELECT * FROM Questions WHERE QNumber GLOB 'Q[0-9]*'") + where
                + QStringLiteral(" ORDER BY DName, QNumber"),
            values);
    QHash<QString, QList<QuestionRow>> rows;
    while (result.next()) {
        QuestionRow row;
        row.number = result.text(QStringLiteral("QNumber"));
        row.text = result.text(QStringLiteral("Category"));
        row.answer = result.text(QStringLiteral("Answer"));
        row.webProbeId = result.text(QStringLiteral("WebProbeID"));
        row.form = newerText(result, QStringLiteral("AnswerForm"));
        row.mistakes = newerText(result, QStringLiteral("Mistakes"));
        // Upper-casing the key merges rows whose DName differs only in case, such as "f" and "F".
        rows[result.text(QStringLiteral("DName")).toUpper()] << row;
    }
    QHash<QString, SectionQuestions> sections;
    for (auto it = rows.begin(); it != rows.end(); ++it)
        sections.insert(it.key(), SectionQuestions(std::move(it.value())));
    return sections;
}

QHash<qint64, results::Score> Store::scores(const QList<TestRecord> &records)
{
    Database &connection = db();
    // The tables are made when missing; if they cannot be, nothing is kept and every test is
    // judged but nothing is written.
    bool keeping = connection.execute(QStringLiteral(
                       "CREATE TABLE IF NOT EXISTS StudentScores (StudentID INTEGER PRIMARY KEY, "
                       "RightAnswers INTEGER NOT NULL, Questions INTEGER NOT NULL)"))
        && connection.execute(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS StudentScoresMarking (Marking INTEGER NOT NULL)"));
    // Scores kept under other marking rules are judged anew, once.
    bool current = false;
    if (keeping) {
        Database::Result marking
            = connection.select(QStringLiteral("SELECT Marking FROM StudentScoresMarking"));
        // Only the first stamp row's marking is compared.
        current = marking.next() && marking.integer(QStringLiteral("Marking")) == judge::marking;
    }

    QHash<qint64, results::Score> kept;
    // With a stale or unreadable stamp, nothing counts as kept, so every listed test is judged
    // again.
    if (keeping && current) {
        Database::Result result = connection.select(
            QStringLiteral("SELECT StudentID, RightAnswers, Questions FROM StudentScores"));
        while (result.next()) {
            kept.insert(result.integer(QStringLiteral("StudentID")),
                { result.integer(QStringLiteral("RightAnswers")),
                    result.integer(QStringLiteral("Questions")) });
        }
    }

    QHash<qint64, results::Score> found;
    found.reserve(records.size());
    QList<const TestRecord *> unjudged;
    // Each listed test either takes its kept score or waits to be judged.
    for (const TestRecord &record : records) {
        const auto score = kept.constFind(record.id);
        if (score == kept.cend())
            unjudged << &record;
        else
            found.insert(record.id, *score);
    }

    // Written only when something changed, so an ordinary listing takes no
    // write lock and waits for nobody.
    QList<qint64> gone;
    // Any kept score that no listed test claims belongs to a test that no longer exists.
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        if (!found.contains(it.key()))
            gone << it.key();
    }
    // Restamping happens only when the tables exist, the stamp is stale, and the real answer judge
    // is at work; scores judged while the judge only compares text are never stored.
    const bool remark = keeping && !current && !mJudge.comparesText();
    // An ordinary listing with nothing new returns here without opening a transaction.
    if (gone.isEmpty() && unjudged.isEmpty() && !remark)
        return found;

    const QHash<QString, SectionQuestions> questions
        = unjudged.isEmpty() ? decltype(questions) {} : bank();
    Database::Transaction transaction(connection);
    // The first write that fails (a file locked by another program, or one
    // that cannot be written) ends the writing: each further one would wait
    // out the busy timeout again.
    if (remark) {
        keeping = connection.execute(QStringLiteral("DELETE FROM StudentScores"))
            && connection.execute(QStringLiteral("DELETE FROM StudentScoresMarking"))
            && connection.execute(
                QStringLiteral("INSERT INTO StudentScoresMarking (Marking) VALUES (?)"),
                { judge::marking });
    }
    for (const qint64 id : gone) {
        keeping = keeping
            && connection.execute(
                QStringLiteral("DELETE FROM StudentScores WHERE StudentID = ?"), { id });
    }
    for (const TestRecord *listed : unjudged) {
        // The list reads no answers: a test is read whole once, to be judged.
        const std::optional<TestRecord> record = testRecord(listed->id).value;
        if (!record)
            continue;
        const results::Score score = results::score(
            results::marks(mJudge, *record, questions.value(record->code.toUpper())));
        // The new score is returned whether or not it can be kept.
        found.insert(record->id, score);
        if (mJudge.comparesText())
            continue;
        keeping = keeping
            && connection.execute(QStringLiteral("INSERT OR REPLACE INTO StudentScores "
                                                 "(StudentID, RightAnswers, Questions) VALUES "
                                                 "(?, ?, ?)"),
                { record->id, score.right, score.questions });
    }
    // Commits only when every write succeeded; otherwise nothing is committed and the tests are
    // judged again next time.
    if (keeping && transaction.isActive())
        transaction.commit();
    return found;
}

std::optional<qint64> Store::countdownStart(const TestRecord &record)
{
    // Codes compare without regard to letter case; the time row is spelt with the capital.
    const Section *section = sections::byCode(record.code);
    const QString code = section ? section->code : record.code;
    // With no time row the allowance is empty, and report::countdownStart gets that empty value.
    return report::countdownStart(record.timeAllowed, allowance(sections::timeRow(code)).value);
}

QStringList Store::storeReport(const TestRecord &record, const QList<report::Row> &reportRows)
{
    // The memory copy from an earlier report is dropped, so a report stored in full is read back
    // from the table.
    mUnstoredReport.reset();
    const QList<report::Failure> failures = report::store(db(), record, reportRows);
    if (failures.isEmpty()) {
        // A full success also clears the remembered problem, so the next failure is news again.
        mToldProblem.clear();
        return {};
    }

    // Each distinct problem once, with how many of the report's rows it kept
    // out of the table.
    QStringList problems;
    QList<qsizetype> rows;
    for (const report::Failure &failure : failures) {
        // Failures are grouped by their problem text; only failures with a row index (zero or
        // more) add to the count, so three rows failing with one problem give a single message
        // ending "(The same for 3 rows of the report.)".
        qsizetype at = problems.indexOf(failure.problem);
        if (at < 0) {
            problems << failure.problem;
            rows << 0;
            at = problems.size() - 1;
        }
        if (failure.row >= 0)
            ++rows[at];
    }
    QStringList news;
    for (qsizetype i = 0; i < problems.size(); ++i) {
        // A problem already told and not cleared since is left out of the messages.
        if (!isNews(problems.at(i)))
            continue;
        const QString rowCount = rows.at(i) > 1
            ? QStringLiteral("\n(The same for %1 rows of the report.)").arg(rows.at(i))
            : QString();
        news << problems.at(i) + rowCount;
    }

    // The table does not hold the report: the review lists it from memory.
    QList<ReportLine> lines;
    // The memory copy numbers its rows 1, 2, 3 and so on in report order.
    qint64 id = 0;
    for (const report::Row &row : reportRows)
        lines << memoryLine(record, row, ++id);
    mUnstoredReport = lines;
    return news;
}

Fetched<QList<ReportLine>> Store::reportLines()
{
    // While a memory copy is held, it is returned with no error and the table is not read.
    if (mUnstoredReport)
        return { *mUnstoredReport, {} };
    Database &connection = db();
    // The rows come back in the order the report was built.
    Fetched<QList<ReportLine>> found = fetchAll(connection,
        QStringLiteral("SELECT * FROM SqlReports ORDER BY ID"), {}, [](const auto &result) {
            // The braces set ReportLine's members by position, so this order must follow the
            // struct's member order.
            return ReportLine { result.integer(QStringLiteral("ID")),
                result.text(QStringLiteral("FName")), result.text(QStringLiteral("LName")),
                result.text(QStringLiteral("Section")), result.text(QStringLiteral("QNumber")),
                result.text(QStringLiteral("Time")), result.text(QStringLiteral("Flag")),
                result.text(QStringLiteral("Answer")), result.text(QStringLiteral("Choice")),
                result.text(QStringLiteral("Diagnostic")),
                result.text(QStringLiteral("Response")) };
        });
    found.error = outcome(connection);
    return found;
}

std::optional<QuestionRow> Store::reviewedQuestion(const QString &code, const QString &number)
{
    Database::Result result = db().select(
        QStringLiteral("SELECT Category, Answer, Passage, WebProbeID, TypeQuestion FROM Questions "
                       "where DName = ? and QNumber = ?"),
        { code, number });
    // There is none when the bank lacks the question; the caller then shows an empty row.
    if (!result.next())
        return std::nullopt;
    QuestionRow row;
    // Only these five fields are filled; the rest of the row keeps its defaults.
    row.answer = shownText(result, QStringLiteral("Answer"));
    row.text = shownText(result, QStringLiteral("Category"));
    row.explanation = shownText(result, QStringLiteral("Passage"));
    row.webProbeId = shownText(result, QStringLiteral("WebProbeID"));
    row.level = shownText(result, QStringLiteral("TypeQuestion"));
    return row;
}

Fetched<QList<progress::Test>> Store::progressTests()
{
    const Fetched<QList<TestRecord>> records = testRecords();
    // scores() judges any test without a kept score, so only a test deleted during the call goes
    // without one.
    const QHash<qint64, results::Score> found = scores(records.value);
    Fetched<QList<progress::Test>> tests;
    // The listing's error is passed on.
    tests.error = records.error;
    for (const TestRecord &record : records.value) {
        if (const auto score = found.constFind(record.id); score != found.cend())
            tests.value << progress::Test { record.code, record.testDate, *score };
    }
    return tests;
}
