#include "MainWindow.h"

#include "App.h"

MainWindow::MainWindow(App &app) : mApp(app)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("List of Diagnostics"));
}
