#include "Database.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

#include <sqlite3.h>

struct Database::State
{
    sqlite3 *handle = nullptr;
    bool error = false;
    QString message;
    // SQLite's extended result code of the failure.
    int code = SQLITE_OK;
    // A failed open leaves its message and code here: statements on a
    // connection that never connected report them as theirs.
    QString openFailure;
    int openFailureCode = SQLITE_OK;
    bool openFailed = false;
    // While a transaction that failed to begin is in scope, its failure: every
    // statement is refused with it instead of running on its own.
    QString refusal;
    int refusalCode = SQLITE_OK;

    ~State() { closeHandle(); }

    void closeHandle()
    {
        if (handle) {
            // Deferred until the last statement of the connection is finalised.
            sqlite3_close_v2(handle);
            handle = nullptr;
        }
    }
    void fail(const QString &text, int resultCode = SQLITE_ERROR)
    {
        error = true;
        message = text;
        code = resultCode;
    }
    void failFromHandle()
    {
        if (handle)
            fail(QString::fromUtf8(sqlite3_errmsg(handle)), sqlite3_extended_errcode(handle));
        else
            fail(openFailure, openFailureCode);
    }
    void succeed()
    {
        error = false;
        message.clear();
        code = SQLITE_OK;
    }
};

namespace {
QString notConnectedMessage()
{
    return QStringLiteral("database is not connected");
}
} // namespace

Database::Database(QString path, Access access, int busyTimeoutMs)
    : mPath(std::move(path))
    , mAccess(access)
    , mBusyTimeoutMs(busyTimeoutMs)
    , mState(std::make_shared<State>())
{
}

Database::~Database() = default;

bool Database::isConnected() const
{
    return mState->handle != nullptr;
}
bool Database::error() const
{
    return mState->error;
}
QString Database::errorMessage() const
{
    return mState->message;
}

bool Database::openFailed() const
{
    return mState->openFailed;
}

namespace {

// What the student can do about a failure of the database file, naming it by
// its full path; for failures that are no fault of the file, only its path.
QString advice(int code, const QString &message, const QString &path)
{
    const QFileInfo info(path);
    const QString file = QDir::toNativeSeparators(info.absoluteFilePath());
    const int primary = code & 0xff;
    if (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR) {
        if (!info.exists())
            return QStringLiteral("The database file %1 is missing: put the program's database "
                                  "back in that folder, or install the program again.")
                .arg(file);
        if (info.isDir())
            return QStringLiteral("%1 is a folder, not a database file: put the program's "
                                  "database file in its place.")
                .arg(file);
    }
    switch (primary) {
    case SQLITE_CANTOPEN:
        return QStringLiteral("The database file %1 cannot be opened: check that you may read "
                              "and write it and the folder it is in.")
            .arg(file);
    case SQLITE_NOTADB:
        return QStringLiteral("%1 is not a database of this program, or it is damaged: put the "
                              "program's own database file in its place.")
            .arg(file);
    case SQLITE_CORRUPT:
        return QStringLiteral("The database file %1 is damaged: put back a saved copy of it, or "
                              "the program's delivered one.")
            .arg(file);
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return QStringLiteral("The database file %1 cannot be written: check that you may write "
                              "it and the folder it is in.")
            .arg(file);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("Another program is using the database file %1: close that "
                              "program, then try again.")
            .arg(file);
    case SQLITE_FULL:
        return QStringLiteral("The disk that holds %1 is full: make room on it, then try again.")
            .arg(file);
    case SQLITE_IOERR:
        return QStringLiteral("The database file %1 could not be read or written: check the "
                              "disk, then try again.")
            .arg(file);
    case SQLITE_ERROR:
        // A table or column of the program's own statements is not there.
        if (message.startsWith(QLatin1String("no such table"))
            || message.startsWith(QLatin1String("no such column")))
            return QStringLiteral("The database file %1 lacks this program's tables, so it is "
                                  "damaged or belongs to another program: put the program's own "
                                  "database file in its place.")
                .arg(file);
        break;
    default:
        break;
    }
    // No fault of the file: the student can still tell a helper which file it was.
    return QStringLiteral("Database file: %1").arg(file);
}

} // namespace

QString Database::problem() const
{
    if (!mState->error)
        return {};
    return mState->message + QLatin1Char('\n') + advice(mState->code, mState->message, mPath);
}

QString Database::fileName() const
{
    return QFileInfo(mPath).fileName();
}

bool Database::connect()
{
    mState->closeHandle();
    const int access = mAccess == Access::ReadOnly ? SQLITE_OPEN_READONLY
        : mAccess == Access::OwnData               ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                   : SQLITE_OPEN_READWRITE;
    const int flags = access | SQLITE_OPEN_NOMUTEX;
    sqlite3 *handle = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(mPath).constData(), &handle, flags, nullptr);
    if (rc == SQLITE_OK) {
        // A database file is outside input: its schema may not write where
        // the program does not (defensive mode), and the functions its views
        // and triggers may call are only the harmless ones.
        sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_extended_result_codes(handle, 1);
        sqlite3_busy_timeout(handle, mBusyTimeoutMs);
        // Opening is lazy: reading the schema tells a foreign file apart now.
        rc = sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        mState->openFailure = handle ? QString::fromUtf8(sqlite3_errmsg(handle))
                                     : QString::fromUtf8(sqlite3_errstr(rc));
        mState->openFailureCode = handle ? sqlite3_extended_errcode(handle) : rc;
        mState->openFailed = true;
        sqlite3_close_v2(handle);
        mState->fail(mState->openFailure, mState->openFailureCode);
        return false;
    }
    mState->handle = handle;
    mState->openFailure.clear();
    mState->openFailureCode = SQLITE_OK;
    mState->openFailed = false;
    mState->succeed();
    return true;
}

void Database::close()
{
    mState->closeHandle();
    mState->openFailure = notConnectedMessage();
    mState->openFailureCode = SQLITE_MISUSE;
    mState->openFailed = false;
}

namespace {

int bind(sqlite3_stmt *statement, int index, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::UnknownType:
        return sqlite3_bind_null(statement, index);
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text(
            statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

} // namespace

std::shared_ptr<sqlite3_stmt> Database::prepare(const QString &sql, const QVariantList &values)
{
    if (!mState->refusal.isEmpty()) {
        mState->fail(mState->refusal, mState->refusalCode);
        return {};
    }
    if (!mState->handle) {
        if (mState->openFailure.isEmpty())
            mState->fail(notConnectedMessage(), SQLITE_MISUSE);
        else
            mState->fail(mState->openFailure, mState->openFailureCode);
        return {};
    }
    sqlite3_stmt *raw = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(mState->handle, text.constData(), int(text.size()), &raw, nullptr)
            != SQLITE_OK
        || !raw) {
        sqlite3_finalize(raw);
        mState->failFromHandle();
        if (!raw && !mState->error)
            mState->fail(QStringLiteral("empty statement"));
        return {};
    }
    std::shared_ptr<sqlite3_stmt> statement(raw, sqlite3_finalize);
    for (int i = 0; i < values.size(); ++i) {
        if (bind(raw, i + 1, values.at(i)) != SQLITE_OK) {
            mState->failFromHandle();
            return {};
        }
    }
    mState->succeed();
    return statement;
}

Database::Result Database::select(const QString &sql, const QVariantList &values)
{
    auto statement = prepare(sql, values);
    if (!statement)
        return {};
    return Result(std::move(statement), mState);
}

bool Database::execute(const QString &sql, const QVariantList &values)
{
    auto statement = prepare(sql, values);
    if (!statement)
        return false;
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) { }
    if (rc != SQLITE_DONE) {
        mState->failFromHandle();
        return false;
    }
    mState->succeed();
    return true;
}

namespace {
QString quotedIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
} // namespace

qint64 Database::lastInsertId() const
{
    return mState->handle ? sqlite3_last_insert_rowid(mState->handle) : 0;
}

bool Database::insertRecord(
    const QString &table, const std::vector<std::pair<QString, QVariant>> &columns)
{
    QStringList names, marks;
    QVariantList values;
    for (const auto &[name, value] : columns) {
        names << quotedIdentifier(name);
        marks << QStringLiteral("?");
        values << value;
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(quotedIdentifier(table), names.join(QLatin1String(", ")),
                                marks.join(QLatin1String(", ")));
    return execute(sql, values);
}

Database::Transaction::Transaction(Database &db)
    : mDb(db)
    , mActive(db.execute(QStringLiteral("BEGIN")))
{
    // Writes that belong together never run one by one: the statements after
    // a BEGIN that failed are refused with its failure. An outer refusal
    // (a transaction inside a failed one) stays the one in force.
    if (!mActive && mDb.mState->refusal.isEmpty()) {
        mRefusing = true;
        mDb.mState->refusal = mDb.mState->message;
        mDb.mState->refusalCode = mDb.mState->code;
    }
}

Database::Transaction::~Transaction()
{
    if (mRefusing) {
        mDb.mState->refusal.clear();
        mDb.mState->refusalCode = SQLITE_OK;
    }
    // Left without a commit, or the commit failed: an open transaction would
    // hold the write lock for the rest of the session. The connection keeps the
    // error that ended the writes.
    if (mActive && mDb.mState->handle)
        sqlite3_exec(mDb.mState->handle, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool Database::Transaction::commit()
{
    if (!mActive) {
        // Nothing was begun, or it was committed already: nothing of it is
        // stored now, and the caller must not take it for stored.
        if (mRefusing)
            mDb.mState->fail(mDb.mState->refusal, mDb.mState->refusalCode);
        else
            mDb.mState->fail(QStringLiteral("no transaction is active to commit"), SQLITE_MISUSE);
        return false;
    }
    if (!mDb.execute(QStringLiteral("COMMIT")))
        return false;
    mActive = false;
    return true;
}

Database::Result::Result(std::shared_ptr<sqlite3_stmt> statement, std::shared_ptr<State> state)
    : mStatement(std::move(statement))
    , mState(std::move(state))
{
    const int count = sqlite3_column_count(mStatement.get());
    for (int i = 0; i < count; ++i)
        mColumns << QString::fromUtf8(sqlite3_column_name(mStatement.get(), i));
}

bool Database::Result::next()
{
    mHasRow = false;
    if (!mStatement)
        return false;
    const int rc = sqlite3_step(mStatement.get());
    if (rc == SQLITE_ROW) {
        mHasRow = true;
        return true;
    }
    if (rc != SQLITE_DONE)
        mState->failFromHandle();
    else if (!mMisread.isEmpty())
        // A column read that failed stays the outcome of the whole reading.
        mState->fail(mMisread, SQLITE_MISUSE);
    else
        mState->succeed();
    close();
    return false;
}

int Database::Result::columnIndex(const QString &column) const
{
    for (int i = 0; i < mColumns.size(); ++i) {
        if (mColumns.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    // The program asked for a column its own statement does not return: an
    // error of the connection in every build, which the step reports as any
    // other failure, and it stays the reading's outcome to its end.
    mMisread = QStringLiteral("no such column in the result: %1 (columns: %2)")
                   .arg(column, mColumns.join(QLatin1String(", ")));
    qCritical("%s", qPrintable(mMisread));
    mState->fail(mMisread, SQLITE_MISUSE);
    return -1;
}

QString Database::Result::text(const QString &column) const
{
    if (!mHasRow)
        return {};
    const int i = columnIndex(column);
    if (i < 0)
        return {};
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(mStatement.get(), i));
    if (!bytes)
        return {};
    return QString::fromUtf8(bytes, sqlite3_column_bytes(mStatement.get(), i));
}

qint64 Database::Result::integer(const QString &column) const
{
    if (!mHasRow)
        return 0;
    const int i = columnIndex(column);
    if (i < 0)
        return 0;
    return sqlite3_column_int64(mStatement.get(), i);
}

void Database::Result::close()
{
    mStatement.reset();
    mHasRow = false;
}
