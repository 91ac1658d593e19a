#include "Store.h"

#include "Report.h"
#include "Sections.h"
#include "SharedConnection.h"

#include <QFileInfo>

namespace {

const QString insertRecordSql = QStringLiteral(
    "INSERT INTO Students (Fname, Lname, TimeAllowed, PRQuestion, PRChoice, PRTime, PRAnswer, "
    "section, diagnostic, flagged, testdate)  values (?,  ?,   ?, ?, ?, ?, ?, ?, ?, ?, ?)");

QuestionRow questionRow(const Database::Result &row)
{
    return { row.integer(QStringLiteral("ID")), row.text(QStringLiteral("DSection")),
        row.text(QStringLiteral("QNumber")), row.text(QStringLiteral("Answer")),
        row.text(QStringLiteral("Category")), row.text(QStringLiteral("passage")),
        row.text(QStringLiteral("QNext")), row.text(QStringLiteral("QPrev")),
        row.text(QStringLiteral("TypeQuestion")), row.text(QStringLiteral("SChoice")),
        row.text(QStringLiteral("WebProbeID")) };
}

} // namespace

Store::Store(SharedConnection &connection)
    : mConnection(connection)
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

QString Store::open()
{
    return mConnection.open().errorMessage();
}

QString Store::openFile(const QString &path)
{
    return mConnection.openFile(path).errorMessage();
}

void Store::close()
{
    mConnection.close();
}

Store::SignIn Store::signIn(const QString &email)
{
    SignIn outcome;
    outcome.openError = open();
    Database &connection = db();
    if (!connection.execute(QStringLiteral("DELETE FROM Diagnostics WHERE DiagName = 'Q01';")))
        outcome.errors << connection.errorMessage();
    if (!connection.insertRecord(QStringLiteral("Diagnostics"),
            { { QStringLiteral("DiagName"), QStringLiteral("Q01") },
                { QStringLiteral("Level"), email } }))
        outcome.errors << connection.errorMessage();
    return outcome;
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
    if (!result) {
        found.error = connection.errorMessage();
        return found;
    }
    while (result.next())
        found.value << result.text(QStringLiteral("passage"));
    return found;
}

QString Store::prepareForTest()
{
    Database &connection = db();
    const QString error = connection.execute(QStringLiteral("DELETE From SqlReports;"))
        ? QString()
        : connection.errorMessage();
    connection.execute(QStringLiteral("UPDATE Questions SET  SChoice = ''"));
    return error;
}

QString Store::handOver(const QString &code, const QString &name, const QString &section)
{
    Database &connection = db();
    if (connection.insertRecord(QStringLiteral("SqlReports"),
            { { QStringLiteral("FName"), code }, { QStringLiteral("LName"), name },
                { QStringLiteral("Section"), section } }))
        return {};
    return connection.errorMessage();
}

std::optional<QString> Store::handedOverSection()
{
    Database::Result reports = db().select(QStringLiteral("SELECT * FROM SqlReports"));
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
    const bool hasRow = row.next();
    if (connection.error()) {
        found.error = connection.errorMessage();
        return found;
    }
    if (hasRow)
        found.value = row.text(QStringLiteral("DName"));
    return found;
}

QString Store::insertTestRecord(const TestRecord &record)
{
    Database &connection = db();
    if (connection.execute(insertRecordSql,
            { record.code, record.ending, record.timeAllowed, record.questions, record.choices,
                record.times, record.answers, record.section, record.diagnostic, record.flags,
                record.testDate }))
        return {};
    return connection.errorMessage();
}

Fetched<QList<TestRecord>> Store::testRecords()
{
    return fetchAll(db(), QStringLiteral("SELECT * FROM Students"), {}, [](const auto &result) {
        TestRecord record;
        record.id = result.integer(QStringLiteral("ID"));
        record.code = result.text(QStringLiteral("Fname"));
        record.ending = result.text(QStringLiteral("Lname"));
        record.timeAllowed = result.text(QStringLiteral("TimeAllowed"));
        record.section = result.text(QStringLiteral("section"));
        record.testDate = result.text(QStringLiteral("testdate"));
        record.questions = result.text(QStringLiteral("PRQuestion"));
        record.choices = result.text(QStringLiteral("PRChoice"));
        record.answers = result.text(QStringLiteral("PRAnswer"));
        record.times = result.text(QStringLiteral("PRTime"));
        record.flags = result.text(QStringLiteral("flagged"));
        record.diagnostic = result.text(QStringLiteral("diagnostic"));
        return record;
    });
}

QString Store::deleteTestRecord(qint64 id)
{
    Database &connection = db();
    if (!connection.execute(QStringLiteral("DELETE FROM Students WHERE ID = ?;"), { id }))
        return connection.errorMessage();
    // A file that never had a score kept has no table to drop it from.
    connection.execute(QStringLiteral("DELETE FROM StudentScores WHERE StudentID = ?"), { id });
    return {};
}

SectionQuestions Store::sectionQuestions(const QString &code)
{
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
    Database::Result result = db().select(
        QStringLiteral("SELECT DName, QNumber, Category, Answer, WebProbeID FROM Questions "
                       "WHERE QNumber GLOB 'Q[0-9]*'")
            + where + QStringLiteral(" ORDER BY DName, QNumber"),
        values);
    QHash<QString, QList<QuestionRow>> rows;
    while (result.next()) {
        QuestionRow row;
        row.number = result.text(QStringLiteral("QNumber"));
        row.text = result.text(QStringLiteral("Category"));
        row.answer = result.text(QStringLiteral("Answer"));
        row.webProbeId = result.text(QStringLiteral("WebProbeID"));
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
    bool keeping = connection.execute(
        QStringLiteral("CREATE TABLE IF NOT EXISTS StudentScores (StudentID INTEGER PRIMARY KEY, "
                       "RightAnswers INTEGER NOT NULL, Questions INTEGER NOT NULL)"));

    QHash<qint64, results::Score> kept;
    if (keeping) {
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
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        if (!found.contains(it.key()))
            gone << it.key();
    }
    if (gone.isEmpty() && unjudged.isEmpty())
        return found;

    const QHash<QString, SectionQuestions> questions
        = unjudged.isEmpty() ? decltype(questions) {} : bank();
    Database::Transaction transaction(connection);
    // The first write that fails (a file locked by another program, or one
    // that cannot be written) ends the writing: each further one would wait
    // out the busy timeout again.
    for (const qint64 id : gone) {
        keeping = keeping
            && connection.execute(
                QStringLiteral("DELETE FROM StudentScores WHERE StudentID = ?"), { id });
    }
    for (const TestRecord *record : unjudged) {
        const results::Score score
            = results::score(results::marks(*record, questions.value(record->code.toUpper())));
        found.insert(record->id, score);
        keeping = keeping
            && connection.execute(QStringLiteral("INSERT OR REPLACE INTO StudentScores "
                                                 "(StudentID, RightAnswers, Questions) VALUES "
                                                 "(?, ?, ?)"),
                { record->id, score.right, score.questions });
    }
    if (keeping && transaction.isActive())
        transaction.commit();
    return found;
}

std::optional<qint64> Store::countdownStart(const TestRecord &record)
{
    // Codes compare without regard to letter case; the time row is spelt with the capital.
    const Section *section = sections::byCode(record.code);
    const QString code = section ? section->code : record.code;
    return report::countdownStart(record.timeAllowed, allowance(sections::timeRow(code)).value);
}

QList<report::Row> Store::storeReport(const TestRecord &record, std::optional<qint64> start,
    const std::function<void(const QString &)> &failed)
{
    return report::store(db(), record, start, failed);
}

Fetched<QList<ReportLine>> Store::reportLines()
{
    // The rows come back in the order the report was built.
    return fetchAll(
        db(), QStringLiteral("SELECT * FROM SqlReports ORDER BY ID"), {}, [](const auto &result) {
            return ReportLine { result.integer(QStringLiteral("ID")),
                result.text(QStringLiteral("FName")), result.text(QStringLiteral("LName")),
                result.text(QStringLiteral("Section")), result.text(QStringLiteral("QNumber")),
                result.text(QStringLiteral("Time")), result.text(QStringLiteral("Flag")),
                result.text(QStringLiteral("Answer")), result.text(QStringLiteral("Choice")),
                result.text(QStringLiteral("Diagnostic")),
                result.text(QStringLiteral("Response")) };
        });
}

std::optional<QuestionRow> Store::reviewedQuestion(const QString &code, const QString &number)
{
    Database::Result result = db().select(
        QStringLiteral("SELECT Category, Answer, Passage, WebProbeID, TypeQuestion FROM Questions "
                       "where DName = ? and QNumber = ?"),
        { code, number });
    if (!result.next())
        return std::nullopt;
    QuestionRow row;
    row.answer = result.text(QStringLiteral("Answer"));
    row.text = result.text(QStringLiteral("Category"));
    row.explanation = result.text(QStringLiteral("Passage"));
    row.webProbeId = result.text(QStringLiteral("WebProbeID"));
    row.level = result.text(QStringLiteral("TypeQuestion"));
    return row;
}

Fetched<QList<progress::Test>> Store::progressTests()
{
    const Fetched<QList<TestRecord>> records = testRecords();
    const QHash<qint64, results::Score> found = scores(records.value);
    Fetched<QList<progress::Test>> tests;
    tests.error = records.error;
    for (const TestRecord &record : records.value) {
        if (const auto score = found.constFind(record.id); score != found.cend())
            tests.value << progress::Test { record.code, record.testDate, *score };
    }
    return tests;
}
