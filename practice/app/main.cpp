#include "App.h"
#include "QtDesktopServices.h"
#include "Window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("practice"));
    QApplication::setOrganizationName(QStringLiteral("Corvanta"));
    // The program ends the usual way, once its last window has closed: the
    // welcome window closes itself when the catalogue has gone, and no window
    // is closed before the next one is shown.
    QApplication::setQuitOnLastWindowClosed(true);

    QtDesktopServices services;
    App app(services);

    app.flow().start();
    return flow::exec();
}
