#include "InfoWindow.h"

#include "App.h"

InfoWindow::InfoWindow(App &app) : mApp(app)
{
    setObjectName(QStringLiteral("InfoWindow"));
    setWindowTitle(QStringLiteral("Choose Diagnostics or Analysis or Practice"));
}
