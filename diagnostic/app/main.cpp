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
    // --check-server: connects to the centre's server of the settings,
    // brings its schema up to date where the role may, and says what it found.
    const QCommandLineOption checkServer(QStringLiteral("check-server"));
    options.addOption(checkServer);
    options.parse(QApplication::arguments());

    QtDesktopServices services(QStringLiteral("Corvanta Diagnostic"));
    if (options.isSet(checkPlugins)) {
        App app(services);
        const QStringList problems = app.loadPlugins();
        for (const QString &problem : problems)
            std::fprintf(stderr, "%s\n", qPrintable(problem));
        return problems.isEmpty() ? 0 : 1;
    }
    if (options.isSet(checkServer)) {
        App app(services);
        const QString conninfo = app.serverConninfo();
        if (conninfo.isEmpty()) {
            std::fprintf(stderr, "No centre's server is configured (server/conninfo in %s).\n",
                qPrintable(app.settings()->fileName()));
            return 1;
        }
        const CentreServer *server = app.centreServer();
        if (!server) {
            std::fprintf(stderr, "%s\n", qPrintable(app.centreProblem()));
            return 1;
        }
        bool ok = false;
        const QString found = ::checkServer(*server, conninfo, &ok);
        std::fprintf(ok ? stdout : stderr, "%s\n", qPrintable(found));
        return ok ? 0 : 1;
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

    // Results go to the centre's server, when one is configured, from a
    // thread of their own; without the plugin they wait in the outbox.
    if (const QString problem = app.startSending(); !problem.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(problem));
    app.flow().start();
    return flow::exec();
}
