/*
 * Constructs the test window, keeping the application and setting its name and title.
 */
#include "DWindow.h"

#include "App.h"

DWindow::DWindow(App &app) : mApp(app)
{
    setObjectName(QStringLiteral("DWindow"));
    setWindowTitle(QStringLiteral("Quantitative Reasoning"));
}
