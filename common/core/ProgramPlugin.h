#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>
#include <QString>

#include <utility>

// A plugin of the program, by its file name without the suffix, in the
// plugins folder beside the program (the folder a test points elsewhere).
// It is loaded the first time it is asked for, so a program that never needs
// what it links never loads those libraries; it stays loaded until the
// program ends.
template<typename Interface> class ProgramPlugin
{
public:
    explicit ProgramPlugin(QString name)
        : mName(std::move(name))
    {
    }

    // The plugins folder beside the program.
    static QString programPlugins()
    {
        return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("plugins"));
    }

    // Where it is looked for; only until it has first been asked for.
    void setFolder(const QString &folder) { mFolder = folder; }

    // The plugin's instance; null when it cannot be loaded (problem()).
    Interface *instance()
    {
        if (mPath.isEmpty()) {
            mPath = QDir(mFolder.isEmpty() ? programPlugins() : mFolder).filePath(mName);
            mLoader.setFileName(mPath);
        }
        return qobject_cast<Interface *>(mLoader.instance());
    }

    // True the first time it is asked, false after: a problem is told once.
    bool firstTelling() { return !std::exchange(mTold, true); }

    // Why instance() is null, naming the file.
    QString problem() const
    {
        return QStringLiteral("The plugin %1 cannot be loaded: %2")
            .arg(QDir::toNativeSeparators(mPath), mLoader.errorString());
    }

private:
    QString mName;
    QString mFolder;
    QString mPath;
    QPluginLoader mLoader;
    bool mTold = false;
};
