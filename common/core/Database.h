#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// One connection to a database file beside the program. Connecting never creates
// a file: a missing, unreadable or foreign file fails with SQLite's own message.
// Every value goes in as a bound parameter, so a value holding a quote is stored
// and compared exactly as typed; whole numbers bind as integers, text as text.
// Mistakes of the program fail loudly, in every build: reading a column the
// result does not have is an error of the connection, never quietly empty
// text; statements inside a transaction that did not begin are refused; a
// commit of nothing is an error the caller has to look at.
//
// Built on SQLite's C API rather than Qt's SQL module: the error texts the
// student sees are SQLite's own, there is no global registry of named
// connections to juggle, and a statement can outlive nothing it depends on.
class Database
{
public:
    // OwnData: the program's own file, read and written, made empty when it is
    // not there yet (a store the program keeps for the student, never a
    // delivered database).
    enum class Access { ReadWrite, ReadOnly, OwnData };

    // How long a statement waits for another connection's lock before it
    // reports "database is locked".
    static constexpr int defaultBusyTimeoutMs = 2000;

    explicit Database(
        QString path, Access access = Access::ReadWrite, int busyTimeoutMs = defaultBusyTimeoutMs);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens the file; false (with the error text set) when it cannot be used.
    bool connect();
    bool isConnected() const;
    // Closes the connection; the object stays usable for another connect().
    void close();

    QString path() const { return mPath; }
    QString fileName() const;

    // Whether the last operation failed, and SQLite's message for it.
    bool error() const;
    QString errorMessage() const;
    // The failure as the student is told it: SQLite's message, then, on the
    // next line, the file's full path: for a fault of the file itself
    // (missing, damaged, foreign, locked, read-only, a full disk) in one
    // sentence saying what to do, for any other failure on its own.
    // Empty when the last operation succeeded.
    QString problem() const;
    // Whether the last connect() failed (a close() is not a failure).
    bool openFailed() const;

    class Result;
    // Runs a query; an invalid result (error() set) when it cannot be run.
    Result select(const QString &sql, const QVariantList &values = {});
    // Runs a statement that returns no rows (all of them are stepped through).
    bool execute(const QString &sql, const QVariantList &values = {});
    // Inserts one row: column names with their values.
    bool insertRecord(
        const QString &table, const std::vector<std::pair<QString, QVariant>> &columns);
    // The ID SQLite gave the row inserted last on this connection.
    qint64 lastInsertId() const;

    class Transaction;

    struct State;

private:
    std::shared_ptr<sqlite3_stmt> prepare(const QString &sql, const QVariantList &values);

    QString mPath;
    Access mAccess;
    int mBusyTimeoutMs;
    // Shared with the results of this connection, so a result never points at
    // a connection that has been replaced.
    std::shared_ptr<State> mState;
};

// The rows of one query, walked forwards. Columns are found by name without
// regard to letter case; NULL reads as empty text.
class Database::Result
{
public:
    Result() = default;
    bool isValid() const { return static_cast<bool>(mStatement); }
    explicit operator bool() const { return isValid(); }

    // Moves to the next row; false at the end or on a failure (recorded on the
    // connection that ran the query).
    bool next();
    // A column the result does not have reads as empty text or 0 and sets the
    // connection's error, which stays until the reading ends.
    QString text(const QString &column) const;
    qint64 integer(const QString &column) const;
    // The name of result column `index`; null text past the last column.
    QString columnName(int index) const { return mColumns.value(index); }
    // Whether the result has a column of that name (letter case ignored): for
    // columns a bank of an earlier version may lack.
    bool hasColumn(const QString &column) const
    {
        return mColumns.contains(column, Qt::CaseInsensitive);
    }
    // Releases the statement before the result goes out of scope.
    void close();

private:
    friend class Database;
    Result(std::shared_ptr<sqlite3_stmt> statement, std::shared_ptr<State> state);
    int columnIndex(const QString &column) const;

    std::shared_ptr<sqlite3_stmt> mStatement;
    std::shared_ptr<State> mState;
    QStringList mColumns;
    bool mHasRow = false;
    mutable QString mMisread;
};

// Writes that belong together: begun at construction, rolled back when the
// object goes unless commit() succeeded. Scratch writes grouped this way cost
// one sync instead of one per row. When BEGIN fails, every statement on the
// connection is refused with its failure while the object lives, and
// commit() fails: writes that belong together never land one by one.
class Database::Transaction
{
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Whether BEGIN succeeded and nothing has ended the transaction yet.
    bool isActive() const { return mActive; }
    // Commits; false (with the connection's error set) when it could not,
    // also when nothing was begun or it was committed already.
    [[nodiscard]] bool commit();

private:
    Database &mDb;
    bool mActive;
    bool mRefusing = false;
};
