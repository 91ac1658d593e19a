#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QPluginLoader>
#include <QString>

#include <utility>

// Where a plugin that cannot be loaded is told: "corvanta.plugins".
Q_DECLARE_LOGGING_CATEGORY(pluginLog)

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

    // The instance as the program uses it. Every plugin that cannot be loaded
    // is told the same way, once: a warning naming its file and the reason
    // (problem()); null comes back, and what depends on it does without (the
    // judge's text comparison marks what it cannot judge "?", the progress
    // window says the chart is missing, the desktop extras stay silent).
    Interface *use()
    {
        Interface *loaded = instance();
        if (!loaded && !std::exchange(mTold, true))
            qCWarning(pluginLog, "%s", qPrintable(problem()));
        return loaded;
    }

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
