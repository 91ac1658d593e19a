#pragma once

#include <QString>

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

    // The folder for database `name` of a program in `programFolder`, with the
    // student's own data folder `studentFolder`. With no database beside the
    // program, the program folder, so a missing file is reported as such.
    static Place forDatabase(
        const QString &name, const QString &programFolder, const QString &studentFolder);
    // The same for this program: its executable's folder and the student's
    // data folder of the application (QStandardPaths::AppDataLocation).
    static Place forDatabase(const QString &name);

    // Makes `studentFolder`/name from the delivered file when absent, or brings
    // the delivered question bank into it when the versions differ. The folder
    // and the copy are the student's alone (no access for others).
    static Place studentCopy(const QString &deliveredFile, const QString &studentFolder);

    // The question bank version recorded in a database file; -1 when it cannot
    // be read (with the reason in `error`).
    static int bankVersion(const QString &file, QString *error = nullptr);
};
