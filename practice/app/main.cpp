#include "App.h"
#include "QtDesktopServices.h"
#include "SingleProgram.h"
#include "Window.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("practice"));
    QApplication::setOrganizationName(QStringLiteral("Corvanta"));
    // The program ends the usual way, once its last window has closed: the
    // welcome window closes itself when the catalogue has gone, and no window
    // is closed before the next one is shown.
    QApplication::setQuitOnLastWindowClosed(true);

    // --problem FR1204: practise that problem type at once.
    QCommandLineParser options;
    const QCommandLineOption problem(QStringLiteral("problem"),
        QStringLiteral("Practise this problem type (for example FR1204)."), QStringLiteral("type"));
    options.addOption(problem);
    options.parse(QApplication::arguments());
    QString probeId = options.value(problem).trimmed();
    if (!SingleProgram::isProblemType(probeId))
        probeId.clear();

    // One practice program per user: a running one takes the problem and
    // comes forward, and this one ends.
    SingleProgram single;
    if (single.handOver(probeId))
        return 0;
    single.listen();

    QtDesktopServices services(QStringLiteral("Corvanta Practice"));
    App app(services);
    QObject::connect(&single, &SingleProgram::asked, &application,
        [&app](const QString &asked) { app.flow().practise(asked); });

    app.flow().start();
    if (!probeId.isEmpty())
        app.flow().practise(probeId);
    return flow::exec();
}
