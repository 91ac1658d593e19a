#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// One connection to a database file beside the program. Connecting never creates
// a file: a missing, unreadable or foreign file fails with SQLite's own message.
// Every value goes in as a bound parameter, so a value holding a quote is stored
// and compared exactly as typed.
//
// Built on SQLite's C API rather than Qt's SQL module: the error texts the
// student sees are SQLite's own, there is no global registry of named
// connections to juggle, and a statement can outlive nothing it depends on.
class Database
{
public:
    enum class Access { ReadWrite, ReadOnly };

    explicit Database(QString path, Access access = Access::ReadWrite);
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

    class Result;
    // Runs a query; an invalid result (error() set) when it cannot be run.
    Result select(const QString &sql, const QStringList &values = {});
    // Runs a statement that returns no rows (all of them are stepped through).
    bool execute(const QString &sql, const QStringList &values = {});
    // Inserts one row: column names with their text values.
    bool insertRecord(const QString &table,
                      const std::vector<std::pair<QString, QString>> &columns);

    // Groups scratch writes so they cost one sync instead of one per row.
    bool beginTransaction();
    bool commitTransaction();

    struct State;

private:
    std::shared_ptr<sqlite3_stmt> prepare(const QString &sql, const QStringList &values);

    QString mPath;
    Access mAccess;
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
    QString text(const QString &column) const;
    qint64 integer(const QString &column) const;
    // The name of result column `index`; null text past the last column.
    QString columnName(int index) const { return mColumns.value(index); }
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
};
