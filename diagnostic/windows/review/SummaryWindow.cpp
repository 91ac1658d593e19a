#include "SummaryWindow.h"

#include "App.h"

SummaryWindow::SummaryWindow(App &app) : mApp(app)
{
    setObjectName(QStringLiteral("SummaryWindow"));
    setWindowTitle(QStringLiteral("List of Questions"));
}

void SummaryWindow::SetValues(qint64, const QString &, const QString &, const QString &,
                              const QString &, const QString &, const QString &, const QString &,
                              const QString &, const QString &)
{
}
