#include "AppBase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmapCache>

AppBase::AppBase(DesktopServices &services, QString programFolder)
    : mServices(services)
    , mProgramFolder(programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                             : std::move(programFolder))
{
    // The style keeps the pictures of the controls it has drawn, keyed by
    // their colours; the windows' own colours are new for every window made,
    // so over a long session the cache would fill its default ten megabytes
    // with pictures never drawn again. What one window needs fits in this.
    QPixmapCache::setCacheLimit(pictureCacheKilobytes);
}

AppBase::~AppBase() = default;

QString AppBase::filePath(const QString &name) const
{
    return QDir(mProgramFolder).filePath(name);
}

bool AppBase::fileExists(const QString &name) const
{
    return QFileInfo(filePath(name)).isFile();
}

const QPixmap &AppBase::picture(const QString &name)
{
    auto it = mPictures.find(name);
    if (it == mPictures.end()) {
        // Read as the PNG it is: guessing the format would load every image
        // format plugin on the way to the first window.
        QImageReader reader(QStringLiteral(":/pictures/") + name + QStringLiteral(".png"), "png");
        reader.setAutoDetectImageFormat(false);
        it = mPictures.insert(name, QPixmap::fromImage(reader.read()));
    }
    return *it;
}
