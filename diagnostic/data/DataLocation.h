#pragma once

#include "BankUpgrade.h"
#include "DatabaseLock.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// Where the diagnostic program keeps its database, which holds the question bank
// and the student's stored tests.
//
// A portable folder (the build folder, a copy on a USB stick) whose database is
// writable keeps using the file beside the program. In an installed copy that
// folder is read-only and shared by every user, so each student works on a copy
// of their own in their data folder: made from the delivered file on first
// start, and given the delivered questions whenever a newer program brings a
// different question bank (its version is the file's user_version), keeping the
// stored tests and the signed-in student.
//
// Files that are only read (the practice database, the intro sound) stay where
// they were installed and need none of this.
class DataLocation
{
public:
    struct Place
    {
        // The folder that counts as "beside the program" for the database.
        QString folder;
        // What went wrong on the way, naming the files; empty when nothing did.
        QString error;
    };

    // What the program's start found, before its first window.
    struct Start
    {
        // The folder that counts as "beside the program" for the database.
        QString folder;
        // What the student is told before the first window, in this order:
        // which database is used and why when it is not the one beside the
        // program of a portable folder, and every problem, naming the file
        // and what to do.
        QStringList messages;
        // False when the program cannot go on: its database is another
        // program's, or unsafe, or cannot be made. It then ends after the
        // messages, having changed nothing.
        bool canRun = true;
        // Held for as long as the program runs; the copy and the question
        // bank are touched only while it is held.
        std::shared_ptr<DatabaseLock> lock;
    };

    // The program's start: takes the database's lock, then (when the student
    // works on a copy) makes the copy or brings a newer question bank into it.
    // `programFolder` holds the delivered database `name`; `studentFolder` is
    // the student's data folder, or why there is none.
    static Start start(
        const QString &name, const QString &programFolder, const Place &studentFolder);
    // The same for this program: its executable's folder and the student's
    // data folder from the environment.
    static Start start(const QString &name);

    // The student's data folder `subfolder` (the maker's and the program's
    // names) in the data home: XDG_DATA_HOME when it is a full path (a
    // relative one counts for nothing), else ~/.local/share. With neither, the
    // error names what is missing.
    static Place studentFolder(
        const QString &home, const QString &dataHome, const QString &subfolder);

    // Whether `folder` is an installed program's: another user's (the
    // system's) on a disk that can be written. A portable folder is the
    // student's own, or on a disk that cannot be written (a locked stick).
    static bool isInstalled(const QString &folder);

    // Makes `studentFolder`/name from the delivered file when absent, or brings
    // the delivered question bank into it when the versions differ. The folder
    // and the copy are the student's alone (no access for others); a folder
    // or copy that others could change, or a link in their place, is refused.
    // A copy cut short (a full disk) is never put in place.
    static Place studentCopy(const QString &deliveredFile, const QString &studentFolder);

    // The question bank version recorded in a database file; none when it
    // cannot be read (with the reason in `error`). The file is opened as the
    // program opens it, so that a change a crash cut short is rolled back;
    // a delivered file is only read. Its statements, as every statement of
    // the start, are the bank upgrade's (BankUpgrade.h).
    using Opened = bankupgrade::Opened;
    static std::optional<int> bankVersion(
        const QString &file, QString *error = nullptr, Opened opened = Opened::AsTheProgramDoes);
};
