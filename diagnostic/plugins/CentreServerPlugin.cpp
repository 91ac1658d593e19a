/*
 * Carries out the CentreConnection calls on the centre's PostgreSQL server through libpqxx:
 * reading and raising the schema version, sending queued items, and reading stored results back.
 * Each call goes through run, which reopens a broken connection, catches any exception, and keeps
 * the server's message as the problem. A step that works clears that problem. The constructor
 * refuses a connection string that holds a password and keeps no string, so every later call fails
 * with that problem. Migrations run one version at a time under an advisory transaction lock, so
 * two computers never both apply the same one.
 */
#include "CentreServerPlugin.h"

#include <libpq-fe.h>
#include <pqxx/pqxx>

#include <array>
#include <memory>
#include <string>

namespace {

// The migrations, in order: migration N takes the schema from version N - 1
// to N. The grants name the two group roles of the centre's set-up script,
// where they exist: the computers may insert results and read the versions,
// the tutors may also read and delete.
const std::array<const char *, centre::schemaVersion> migrations = {
    R"sql(
CREATE TABLE schema_version (version integer NOT NULL);
INSERT INTO schema_version VALUES (0);
CREATE TABLE bank_version (version integer NOT NULL);
CREATE TABLE results (
    uuid uuid PRIMARY KEY,
    student_key text NOT NULL,
    student_email text NOT NULL,
    section_code text NOT NULL,
    section text NOT NULL,
    ending text NOT NULL,
    time_allowed text NOT NULL,
    questions text NOT NULL,
    choices text NOT NULL,
    answers text NOT NULL,
    times text NOT NULL,
    flags text NOT NULL,
    diagnostic text NOT NULL,
    test_date text NOT NULL,
    received_at timestamptz NOT NULL DEFAULT now());
CREATE INDEX results_by_student ON results (student_key);
DO $$ BEGIN
    IF EXISTS (SELECT FROM pg_roles WHERE rolname = 'corvanta_computers') THEN
        GRANT SELECT ON schema_version, bank_version TO corvanta_computers;
        GRANT INSERT ON results TO corvanta_computers;
    END IF;
    IF EXISTS (SELECT FROM pg_roles WHERE rolname = 'corvanta_tutors') THEN
        GRANT SELECT ON schema_version, bank_version TO corvanta_tutors;
        GRANT SELECT, INSERT, DELETE ON results TO corvanta_tutors;
    END IF;
END $$;
)sql",
    R"sql(
CREATE TABLE practice_attempts (
    uuid uuid PRIMARY KEY,
    student_key text NOT NULL,
    attempt jsonb NOT NULL,
    received_at timestamptz NOT NULL DEFAULT now());
CREATE INDEX practice_attempts_by_student ON practice_attempts (student_key);
CREATE TABLE clearances (
    uuid uuid PRIMARY KEY,
    student_key text NOT NULL,
    tests uuid[] NOT NULL,
    received_at timestamptz NOT NULL DEFAULT now());
-- A computer may not delete: its clearance, once inserted, deletes the tests
-- it names, and only those of the student it names.
CREATE FUNCTION clear_results() RETURNS trigger LANGUAGE plpgsql
    SECURITY DEFINER SET search_path = pg_catalog, public AS $$
BEGIN
    DELETE FROM public.results WHERE uuid = ANY (NEW.tests) AND student_key = NEW.student_key;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION clear_results() FROM PUBLIC;
CREATE TRIGGER clearances_clear AFTER INSERT ON clearances
    FOR EACH ROW EXECUTE FUNCTION clear_results();
DO $$ BEGIN
    IF EXISTS (SELECT FROM pg_roles WHERE rolname = 'corvanta_computers') THEN
        GRANT INSERT ON practice_attempts, clearances TO corvanta_computers;
    END IF;
    IF EXISTS (SELECT FROM pg_roles WHERE rolname = 'corvanta_tutors') THEN
        GRANT SELECT, INSERT, DELETE ON practice_attempts TO corvanta_tutors;
        GRANT SELECT, INSERT ON clearances TO corvanta_tutors;
    END IF;
END $$;
)sql",
};

// Every statement the sender runs, with its values bound.
const char *insertTest = R"sql(
INSERT INTO results (uuid, student_key, student_email, section_code, section, ending,
    time_allowed, questions, choices, answers, times, flags, diagnostic, test_date)
SELECT $1::uuid, p->>'studentKey', p->>'student', p->>'code', p->>'section', p->>'ending',
    p->>'timeAllowed', p->>'questions', p->>'choices', p->>'answers', p->>'times',
    p->>'flags', p->>'diagnostic', p->>'testDate'
FROM (SELECT $2::jsonb AS p) AS sent
ON CONFLICT DO NOTHING)sql";
// The whole payload is stored as jsonb. A payload without studentKey is stored under the empty
// key, because the column is NOT NULL. A uuid already present inserts nothing, so sending the same
// item again adds no row.
const char *insertAttempt = R"sql(
INSERT INTO practice_attempts (uuid, student_key, attempt)
SELECT $1::uuid, coalesce(p->>'studentKey', ''), p FROM (SELECT $2::jsonb AS p) AS sent
ON CONFLICT DO NOTHING)sql";
// The tests come from the payload's JSON array of uuid strings, and the insert trigger of
// migration 2 then deletes those results of the same student. A string that is not a uuid fails
// the cast, and with it the whole send.
const char *insertClearance = R"sql(
INSERT INTO clearances (uuid, student_key, tests)
SELECT $1::uuid, p->>'studentKey',
    ARRAY(SELECT jsonb_array_elements_text(p->'tests'))::uuid[]
FROM (SELECT $2::jsonb AS p) AS sent
ON CONFLICT DO NOTHING)sql";

// Gives the UTF-8 bytes that are bound as statement parameters.
std::string text(const QString &value)
{
    return value.toStdString();
}

// A NULL column gives a null QString instead of the exception that as<std::string> would throw.
QString text(const pqxx::field &field)
{
    return field.is_null() ? QString() : QString::fromStdString(field.as<std::string>());
}

// Whether a connection string names a password; a string that libpq cannot
// read names none (connecting then says what is wrong with it).
bool holdsPassword(const std::string &conninfo)
{
    // libpq fills the error only when parsing fails. Freeing it either way is fine, because
    // PQfreemem on null does nothing.
    char *error = nullptr;
    PQconninfoOption *options = PQconninfoParse(conninfo.c_str(), &error);
    PQfreemem(error);
    if (!options)
        return false;
    bool found = false;
    // The option array ends at an entry whose keyword is null. A password keyword with an empty
    // value does not count.
    for (PQconninfoOption *option = options; option->keyword; ++option) {
        if (std::string(option->keyword) == "password" && option->val && *option->val)
            found = true;
    }
    PQconninfoFree(options);
    return found;
}

class PgConnection final : public CentreConnection
{
public:
    explicit PgConnection(const QString &conninfo)
        : mConninfo(text(conninfo))
    {
        // Clearing the string makes open, and so every later run, return false without connecting,
        // which keeps this problem in place.
        if (holdsPassword(mConninfo)) {
            mConninfo.clear();
            mProblem = QStringLiteral("The server's connection string holds a password. Keep "
                                      "the password in ~/.pgpass (or the file PGPASSFILE "
                                      "names), never in the settings.");
            return;
        }
        open();
    }

    QString problem() const override { return mProblem; }
    bool isOpen() const override { return mConnection && mConnection->is_open(); }

    // -1 means the version could not be read, with the reason in problem(). A database without
    // schema_version reads as version 0.
    int schemaVersion() override
    {
        int version = -1;
        run([&] {
            pqxx::nontransaction read(*mConnection);
            version = readVersion(read);
        });
        return version;
    }

    // Applies each migration after the version found, up to upTo and capped at the number of
    // migrations. An upTo at or below the found version does nothing and returns true. For
    // example, found 0 and upTo 5: migrations 1 and 2 run, then it returns true.
    bool upgrade(int upTo) override
    {
        const int found = schemaVersion();
        if (found < 0)
            return false;
        for (int next = found + 1; next <= upTo && next <= centre::schemaVersion; ++next) {
            const bool ran = run([&] {
                pqxx::work migration(*mConnection);
                // Two computers upgrading at once take turns; the second
                // finds the work done.
                migration.exec("SELECT pg_advisory_xact_lock(7203113)");
                // The version is read again under the lock, so a version another computer raised
                // after schemaVersion was read skips this migration.
                if (readVersion(migration) >= next)
                    return;
                // Migration N is at index N - 1. The migration and the version update commit
                // together, so a failure leaves the version at next - 1.
                migration.exec(migrations[std::size_t(next - 1)]);
                migration.exec_params("UPDATE schema_version SET version = $1", next);
                migration.commit();
            });
            // Another computer may have run it meanwhile: this one then
            // failed on what that one made, and finds the version done.
            if (!ran) {
                // schemaVersion runs a step of its own, which replaces mProblem. The migration's
                // message is saved here so it can be reported if the version is still short.
                const QString why = mProblem;
                if (schemaVersion() >= next)
                    continue;
                mProblem = why;
                return false;
            }
        }
        return true;
    }

    // All items go in one transaction, so a failing insert leaves none of them stored and the call
    // returns false. Any kind other than Test or Attempt is sent as a clearance. An empty list
    // commits an empty transaction.
    bool send(const QList<centre::Item> &items) override
    {
        return run([&] {
            pqxx::work sending(*mConnection);
            for (const centre::Item &item : items) {
                const char *statement = item.kind == centre::Kind::Test ? insertTest
                    : item.kind == centre::Kind::Attempt                ? insertAttempt
                                                                        : insertClearance;
                sending.exec_params(statement, text(item.uuid), text(item.payload));
            }
            sending.commit();
        });
    }

    // Returns nullopt when the read failed, and an empty list when the server holds no results.
    // Ids count from 1 in the query's order, so they are positions in this reading and not kept by
    // the server; the uuid travels beside each record.
    std::optional<QList<centre::Stored>> results() override
    {
        std::optional<QList<centre::Stored>> found;
        run([&] {
            pqxx::work read(*mConnection);
            const pqxx::result rows
                = read.exec("SELECT * FROM results ORDER BY received_at, test_date, uuid");
            QList<centre::Stored> records;
            records.reserve(qsizetype(rows.size()));
            qint64 id = 0;
            for (const pqxx::row &row : rows) {
                TestRecord record;
                record.id = ++id;
                record.student = text(row["student_email"]);
                record.code = text(row["section_code"]);
                record.section = text(row["section"]);
                record.ending = text(row["ending"]);
                record.timeAllowed = text(row["time_allowed"]);
                record.questions = text(row["questions"]);
                record.choices = text(row["choices"]);
                record.answers = text(row["answers"]);
                record.times = text(row["times"]);
                record.flags = text(row["flags"]);
                record.diagnostic = text(row["diagnostic"]);
                record.testDate = text(row["test_date"]);
                records << centre::Stored { text(row["uuid"]), record };
            }
            found = records;
        });
        return found;
    }

private:
    static int readVersion(pqxx::transaction_base &transaction)
    {
        // to_regclass gives NULL when there is no such table, so a fresh database reads as version
        // 0 instead of failing on the missing table.
        const pqxx::row exists = transaction.exec1("SELECT to_regclass('schema_version') IS NULL");
        if (exists[0].as<bool>())
            return 0;
        const pqxx::result version = transaction.exec("SELECT max(version) FROM schema_version");
        // An empty table or a NULL max counts as version 0.
        return version.empty() || version[0][0].is_null() ? 0 : version[0][0].as<int>();
    }

    // An empty connection string (refused for holding a password) leaves the constructor's problem
    // as it is. libpqxx throws when it cannot connect; the message becomes the problem, and no
    // connection is kept.
    bool open()
    {
        if (mConninfo.empty())
            return false;
        try {
            mConnection = std::make_unique<pqxx::connection>(mConninfo);
            mProblem.clear();
            return true;
        } catch (const std::exception &failure) {
            mConnection.reset();
            mProblem = QString::fromStdString(failure.what()).trimmed();
            return false;
        }
    }

    // Runs a step on an open connection (opened anew when it broke); false
    // with the server's message when it failed.
    template<typename Step> bool run(Step step)
    {
        if (!isOpen() && !open())
            return false;
        try {
            step();
            mProblem.clear();
            return true;
        } catch (const pqxx::broken_connection &failure) {
            mConnection.reset();
            mProblem = QString::fromStdString(failure.what()).trimmed();
        } catch (const std::exception &failure) {
            mProblem = QString::fromStdString(failure.what()).trimmed();
        }
        return false;
    }

    std::string mConninfo;
    std::unique_ptr<pqxx::connection> mConnection;
    QString mProblem;
};

} // namespace

// Each call makes a new connection, which tries to connect at once. A failure shows in problem()
// rather than as a null result.
std::unique_ptr<CentreConnection> CentreServerPlugin::connect(const QString &conninfo) const
{
    return std::make_unique<PgConnection>(conninfo);
}
