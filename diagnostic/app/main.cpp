#include "App.h"
#include "DataLocation.h"
#include "LastWindowWatcher.h"
#include "QtDesktopServices.h"
#include "Window.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("diagnostic"));
    QApplication::setOrganizationName(QStringLiteral("Corvanta"));
    // Windows move by closing one and showing the next; the program ends only
    // through its own buttons, or once the student has closed every window.
    QApplication::setQuitOnLastWindowClosed(false);

    // --check-plugins: loads what the program otherwise loads only when first
    // needed, and tells which of it cannot be loaded, for an installation
    // that is checked; the database is not touched.
    QCommandLineParser options;
    const QCommandLineOption checkPlugins(QStringLiteral("check-plugins"));
    options.addOption(checkPlugins);
    options.parse(QApplication::arguments());

    QtDesktopServices services(QStringLiteral("Corvanta Diagnostic"));
    if (options.isSet(checkPlugins)) {
        App app(services);
        const QStringList problems = app.loadPlugins();
        for (const QString &problem : problems)
            std::fprintf(stderr, "%s\n", qPrintable(problem));
        return problems.isEmpty() ? 0 : 1;
    }
    // Beside the program in a portable folder, the student's own copy in an
    // installed one; one diagnostic program per database file at a time.
    const DataLocation::Start data = DataLocation::start(App::databaseName);
    for (const QString &message : data.messages)
        services.message(nullptr, message);
    if (!data.canRun)
        return 1;
    App app(services, data.folder);
    LastWindowWatcher watcher([&services] { services.quit(0); });
    application.installEventFilter(&watcher);

    app.flow().start();
    return flow::exec();
}
