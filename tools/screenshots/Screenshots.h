#pragma once

// What both screenshot programs share: the folder the pictures go to, and one
// picture of a window as it is now.

#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QWidget>

namespace screenshots {

// The folder named on the command line.
inline QString outputFolder()
{
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2 && arguments.size() != 3)
        qFatal("usage: %s OUTPUT_FOLDER [TEXT_FACTOR]", qPrintable(arguments.value(0)));
    QDir().mkpath(arguments.at(1));
    return arguments.at(1);
}

// How much larger than the desktop's the text is drawn: the second argument
// ("1.5" for the desktop's text at 150 %), 1 without one.
inline qreal textFactor()
{
    const QStringList arguments = QCoreApplication::arguments();
    return arguments.size() == 3 ? arguments.at(2).toDouble() : 1.0;
}

// Saves the visible window `windowName` as `name`.png; stops the program when
// the window is not there, so a changed flow never goes unnoticed.
inline void shoot(const char *windowName, const QString &name)
{
    settleLists();
    QWidget *window = visibleWindow(windowName);
    if (!window)
        qFatal("no visible %s for %s (visible: %s)", windowName, qPrintable(name),
            qPrintable(visibleWindows().join(QLatin1Char(' '))));
    const QString file = QDir(outputFolder()).filePath(name + QStringLiteral(".png"));
    if (!window->grab().save(file))
        qFatal("cannot write %s", qPrintable(file));
    qInfo("%s", qPrintable(file));
}

} // namespace screenshots
