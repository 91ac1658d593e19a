#include "AppBase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

AppBase::AppBase(DesktopServices &services, QString programFolder)
    : mServices(services)
    , mProgramFolder(programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                             : std::move(programFolder))
{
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
    if (it == mPictures.end())
        it = mPictures.insert(
            name, QPixmap(QStringLiteral(":/pictures/") + name + QStringLiteral(".png")));
    return *it;
}
