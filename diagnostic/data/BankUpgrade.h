#pragma once

#include <QString>

#include <optional>

// The statements of the program's start on a student's copy of the database
// (DataLocation): its question bank version, the copy itself, and bringing a
// newer question bank into it. They run before the program's connection
// exists, each on a connection of its own, while the database's lock is held.
namespace bankupgrade {

// How a file is opened to read its version: as the program opens it, so that
// a change a crash cut short is rolled back, or only read (a delivered file).
enum class Opened { AsTheProgramDoes, ReadOnly };

// The question bank version recorded in a database file (its user_version);
// none when it cannot be read, with the database's problem in `problem`.
std::optional<int> version(
    const QString &file, QString *problem = nullptr, Opened opened = Opened::AsTheProgramDoes);

// Writes the delivered database into `part` (a new, empty file) through
// SQLite, which checks every write, then checks what was written as a whole:
// its size against its pages, its integrity, and its bank `version`. The
// problem when it failed (the database's, or that the copy came out
// incomplete), or empty.
QString writeCopy(const QString &deliveredFile, const QString &part, int version);

// Replaces the questions of `copy` by those of `deliveredFile` in one
// transaction, first adding to its table the columns the delivered one has
// and it lacks, and records the delivered bank `version`. The stored tests,
// the signed-in student and the report rows stay as they are; on a failure
// nothing changes. The database's problem when it failed, or empty.
QString bringQuestions(const QString &deliveredFile, const QString &copy, int version);

} // namespace bankupgrade
