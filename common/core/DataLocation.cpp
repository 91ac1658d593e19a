/*
 * Decides which folder holds the program's database and, when that must be the student's own
 * folder, keeps a private copy of the delivered file there. forDatabase keeps the file beside the
 * program when it and its folder are writable, and otherwise goes to studentCopy, which makes the
 * copy on first use or, when bankVersion finds the two versions differ, runs bringQuestions.
 * Failures come back as text in Place.error, naming the files.
 */
#include "DataLocation.h"

#include "Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
constexpr auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;

// Copies the delivered file under a temporary name and renames it into place, so
// an interrupted copy never leaves a half database under the real name.
QString copyDelivered(const QString &deliveredFile, const QString &copy)
{
    QFile from(deliveredFile);
    if (!from.open(QIODevice::ReadOnly))
        return QStringLiteral("Could not read %1: %2").arg(deliveredFile, from.errorString());
    QSaveFile to(copy);
    if (!to.open(QIODevice::WriteOnly))
        return QStringLiteral("Could not create %1: %2").arg(copy, to.errorString());
    while (!from.atEnd()) {
        const QByteArray chunk = from.read(1 << 16);
        if (chunk.isEmpty() || to.write(chunk) != chunk.size())
            break;
    }
    // A read that yields nothing or a failed write ends the loop early, and then the source's
    // error or the failed commit is caught here; an uncommitted QSaveFile is discarded when it
    // goes, so the copy's name never appears.
    if (from.error() != QFile::NoError || !to.commit())
        return QStringLiteral("Could not copy %1 to %2: %3")
            .arg(deliveredFile, copy, to.errorString());
    QFile::setPermissions(copy, ownerOnly);
    return {};
}

// The quoted names of the columns of a Questions table ("main" or "delivered").
QStringList columnsOf(Database &db, const QString &schema)
{
    QStringList columns;
    Database::Result result = db.select(
        QStringLiteral("SELECT name FROM pragma_table_info('Questions', ?)"), { schema });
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
    // Letter case is ignored as SQLite does for column names; columns only the copy has stay, and
    // the first failed ALTER makes the whole chain below fail.
    const QStringList have = columnsOf(db, QStringLiteral("main"));
    for (const QString &column : columnsOf(db, QStringLiteral("delivered")))
        if (!have.contains(column, Qt::CaseInsensitive)
            && !db.execute(
                QStringLiteral("ALTER TABLE main.Questions ADD COLUMN %1 TEXT").arg(column)))
            return false;
    return true;
}

// Replaces the copy's questions by the delivered ones in one transaction; the
// stored tests, the signed-in student and the report rows stay as they are.
QString bringQuestions(const QString &deliveredFile, const QString &copy, int version)
{
    Database db(copy);
    const auto failure = [&] {
        return QStringLiteral("Could not bring the questions of %1 into %2: %3. "
                              "The stored tests are kept.")
            .arg(deliveredFile, copy, db.errorMessage());
    };
    if (!db.connect()
        || !db.execute(QStringLiteral("ATTACH DATABASE ? AS delivered"), { deliveredFile }))
        return failure();
    QString error;
    {
        // Rolled back when it goes, unless committed; no statement runs outside it.
        Database::Transaction transaction(db);
        // The && chain stops at the first false step and leaves the transaction uncommitted, so
        // its destructor rolls back every change. The INSERT names only the delivered columns, and
        // user_version takes the delivered version so the next start finds equal versions and does
        // nothing.
        const bool done = transaction.isActive() && addNewerColumns(db)
            && db.execute(QStringLiteral("DELETE FROM main.Questions"))
            && db.execute(
                QStringLiteral("INSERT INTO main.Questions (%1) SELECT %1 FROM "
                               "delivered.Questions")
                    .arg(columnsOf(db, QStringLiteral("delivered")).join(QStringLiteral(", "))))
            && db.execute(QStringLiteral("PRAGMA main.user_version = %1").arg(version))
            && transaction.commit();
        // The message is taken here because a successful DETACH below would clear errorMessage;
        // the block also ends the transaction before that DETACH runs.
        if (!done)
            error = failure();
    }
    db.execute(QStringLiteral("DETACH DATABASE delivered"));
    return error;
}
} // namespace

DataLocation::Place DataLocation::forDatabase(
    const QString &name, const QString &programFolder, const QString &studentFolder)
{
    const QFileInfo beside(QDir(programFolder).filePath(name));
    // The folder must be writable too, since SQLite writes its journal beside the file. A missing
    // file keeps the program folder, so it is later reported as missing there.
    if (!beside.isFile() || (beside.isWritable() && QFileInfo(programFolder).isWritable()))
        return { programFolder, {} };
    return studentCopy(beside.filePath(), studentFolder);
}

DataLocation::Place DataLocation::forDatabase(const QString &name)
{
    return forDatabase(name, QCoreApplication::applicationDirPath(),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

DataLocation::Place DataLocation::studentCopy(
    const QString &deliveredFile, const QString &studentFolder)
{
    Place place { studentFolder, {} };
    if (!QDir().mkpath(studentFolder)) {
        place.error = QStringLiteral("Could not create the data folder %1").arg(studentFolder);
        return place;
    }
    // Execute for the owner lets the student enter the folder; others get no right on it.
    QFile::setPermissions(studentFolder, ownerOnly | QFile::ExeOwner);

    const QString copy = QDir(studentFolder).filePath(QFileInfo(deliveredFile).fileName());
    if (!QFileInfo::exists(copy)) {
        place.error = copyDelivered(deliveredFile, copy);
        return place;
    }
    const int delivered = bankVersion(deliveredFile, &place.error);
    if (delivered < 0)
        return place;
    const int own = bankVersion(copy, &place.error);
    // Any difference brings the questions, older as well as newer. When the copy's version cannot
    // be read, its reason stays in Place.error and the copy is left untouched.
    if (own >= 0 && own != delivered)
        place.error = bringQuestions(deliveredFile, copy, delivered);
    return place;
}

int DataLocation::bankVersion(const QString &file, QString *error)
{
    // A file whose user_version was never set reads as 0, which the -1 below keeps apart from a
    // failure.
    Database db(file, Database::Access::ReadOnly);
    if (db.connect()) {
        auto result = db.select(QStringLiteral("PRAGMA user_version"));
        if (result.next())
            return int(result.integer(QStringLiteral("user_version")));
    }
    if (error)
        *error = QStringLiteral("Could not read %1: %2").arg(file, db.errorMessage());
    return -1;
}
