#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>

class DesktopServices;

// What each program's application object holds: the program folder (the
// executable's folder unless a test points it elsewhere), the desktop services
// and the pictures.
class AppBase
{
public:
    explicit AppBase(DesktopServices &services, QString programFolder = {});
    virtual ~AppBase();
    AppBase(const AppBase &) = delete;
    AppBase &operator=(const AppBase &) = delete;

    // The limit of the pictures Qt keeps for drawing again (QPixmapCache).
    static constexpr int pictureCacheKilobytes = 1024;

    DesktopServices &services() const { return mServices; }
    QString programFolder() const { return mProgramFolder; }
    // A file beside the program, by its relative name.
    QString filePath(const QString &name) const;
    bool fileExists(const QString &name) const;

    // A picture compiled into the program ("corvix", "corvix-welcome" (the
    // backdrop drawn for the practice welcome window's size), "tolvar"),
    // loaded on first use and kept for the life of the program.
    const QPixmap &picture(const QString &name);

private:
    DesktopServices &mServices;
    QString mProgramFolder;
    QHash<QString, QPixmap> mPictures;
};
