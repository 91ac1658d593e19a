/*
 * Opens a student's copy of the database and brings a newer question bank into it, each public
 * function on a connection of its own that is closed before it returns. writeCopy makes the copy
 * with VACUUM INTO from a read-only connection. It then reopens the written file and compares the
 * file's length with page_count × page_size, runs quick_check and reads back user_version.
 * bringQuestions attaches the delivered file to the copy and, in one transaction, adds the columns
 * the copy lacks, replaces every question row and sets user_version. The attachment is dropped
 * afterwards whether or not that worked.
 */
#include "BankUpgrade.h"

#include "Database.h"

#include <QFileInfo>
#include <QStringList>

namespace bankupgrade {

namespace {

qint64 pragmaValue(Database &db, const QString &name)
{
    auto result = db.select(QStringLiteral("PRAGMA ") + name);
    return result.next() ? result.integer(name) : -1;
}

// The quoted names of the columns of a Questions table ("main" or "delivered").
QStringList columnsOf(Database &db, const QString &schema)
{
    QStringList columns;
    Database::Result result = db.select(
        QStringLiteral("SELECT name FROM pragma_table_info('Questions', ?)"), { schema });
    // Each name is quoted with inner quotes doubled, so a"b becomes "a""b" and can be pasted into
    // ALTER TABLE and INSERT column lists as it stands.
    while (result.next())
        columns << QLatin1Char('"')
                + result.text(QStringLiteral("name")).replace(u'"', QStringLiteral("\"\""))
                + QLatin1Char('"');
    return columns;
}

// A copy made before the bank had a column (the answer forms, the common
// mistakes) gets it, so the delivered questions fit.
bool addNewerColumns(Database &db)
{
    const QStringList have = columnsOf(db, QStringLiteral("main"));
    // SQLite column names ignore case, so delivered "Forms" is not added again where main has
    // "forms". Added columns are TEXT, and the loop stops at the first failing ALTER; inside
    // bringQuestions's transaction that one rolls back too.
    for (const QString &column : columnsOf(db, QStringLiteral("delivered")))
        if (!have.contains(column, Qt::CaseInsensitive)
            && !db.execute(
                QStringLiteral("ALTER TABLE main.Questions ADD COLUMN %1 TEXT").arg(column)))
            return false;
    return true;
}

} // namespace

std::optional<int> version(const QString &file, QString *problem, Opened opened)
{
    // Read-only for a delivered file; otherwise opened for writing, as the program opens it.
    Database db(file,
        opened == Opened::ReadOnly ? Database::Access::ReadOnly : Database::Access::ReadWrite);
    if (db.connect()) {
        auto result = db.select(QStringLiteral("PRAGMA user_version"));
        if (result.next())
            return int(result.integer(QStringLiteral("user_version")));
    }
    if (problem)
        *problem = db.errorMessage();
    return std::nullopt;
}

QString writeCopy(const QString &deliveredFile, const QString &part, int version)
{
    {
        Database from(deliveredFile, Database::Access::ReadOnly);
        if (!from.connect() || !from.execute(QStringLiteral("VACUUM INTO ?"), { part }))
            return from.errorMessage();
    }
    Database written(part);
    if (!written.connect())
        return written.errorMessage();
    // For example, 12 pages of 4096 bytes means the file must be exactly 49152 bytes long.
    const qint64 size = pragmaValue(written, QStringLiteral("page_count"))
        * pragmaValue(written, QStringLiteral("page_size"));
    auto check = written.select(QStringLiteral("PRAGMA quick_check"));
    const bool whole
        = check.next() && check.text(QStringLiteral("quick_check")) == QLatin1String("ok");
    // The check's result is closed before the next statement and before the connection closes.
    check.close();
    const qint64 writtenVersion = pragmaValue(written, QStringLiteral("user_version"));
    written.close();
    // A quick_check answer other than "ok", a file of another length or a user_version other than
    // `version` all give the same message.
    if (!whole || size <= 0 || QFileInfo(part).size() != size || writtenVersion != version)
        return QStringLiteral("the copy came out incomplete");
    return {};
}

QString bringQuestions(const QString &deliveredFile, const QString &copy, int version)
{
    Database db(copy);
    if (!db.connect()
        || !db.execute(QStringLiteral("ATTACH DATABASE ? AS delivered"), { deliveredFile }))
        return db.errorMessage();
    QString problem;
    {
        // Rolled back when it goes, unless committed; no statement runs outside it.
        Database::Transaction transaction(db);
        // The column list is read after addNewerColumns, so every delivered column now exists in
        // main; main's columns that delivered lacks take their defaults. DELETE runs before
        // INSERT, and user_version is set inside the same transaction, so a failure leaves old
        // questions and old version together.
        const bool done = transaction.isActive() && addNewerColumns(db)
            && db.execute(QStringLiteral("DELETE FROM main.Questions"))
            && db.execute(
                QStringLiteral("INSERT INTO main.Questions (%1) SELECT %1 FROM "
                               "delivered.Questions")
                    .arg(columnsOf(db, QStringLiteral("delivered")).join(QStringLiteral(", "))))
            && db.execute(QStringLiteral("PRAGMA main.user_version = %1").arg(version))
            && transaction.commit();
        // The message is taken here, before DETACH can replace it.
        if (!done)
            problem = db.errorMessage();
    }
    // Runs after the transaction's scope has ended; its own outcome is not checked, so `problem`
    // stays the transaction's.
    db.execute(QStringLiteral("DETACH DATABASE delivered"));
    return problem;
}

} // namespace bankupgrade
