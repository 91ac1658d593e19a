#pragma once

#include "Database.h"

#include <QHash>
#include <QPixmap>
#include <QString>

#include <memory>

class DesktopServices;

// What each program's application object holds: the program folder (the
// executable's folder unless a test points it elsewhere), the desktop services,
// and the one shared database connection `DB`.
class AppBase
{
public:
    explicit AppBase(DesktopServices &services, QString programFolder = {});
    virtual ~AppBase();
    AppBase(const AppBase &) = delete;
    AppBase &operator=(const AppBase &) = delete;

    DesktopServices &services() const { return mServices; }
    QString programFolder() const { return mProgramFolder; }
    // A file beside the program, by its relative name.
    QString filePath(const QString &name) const;
    bool fileExists(const QString &name) const;

    // The shared connection, or none.
    std::unique_ptr<Database> DB;

    // Replaces `DB` by a new connection on a file beside the program and
    // connects it; check `DB->error()` for the outcome.
    Database &reconnect(const QString &fileName,
                        Database::Access access = Database::Access::ReadWrite);
    // The shared connection for statements; with none stored, a connection that
    // never connected, so statements fail and report it.
    Database &db();
    // Closes the shared connection, leaving the object in place.
    void closeDB();

    // A picture compiled into the program ("corvix", "tolvar"), loaded on first
    // use and kept for the life of the program.
    const QPixmap &picture(const QString &name);

private:
    DesktopServices &mServices;
    QString mProgramFolder;
    Database mNoConnection{QString()};
    QHash<QString, QPixmap> mPictures;
};
