/*
 * As an event filter, it notices close events the system sends to top-level widgets and, after a
 * zero-delay timer, calls the callback if no top-level widget is still visible.
 */
#include "LastWindowWatcher.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

LastWindowWatcher::LastWindowWatcher(std::function<void()> noWindowLeft, QObject *parent)
    : QObject(parent)
    , mNoWindowLeft(std::move(noWindowLeft))
{
}

bool LastWindowWatcher::eventFilter(QObject *watched, QEvent *event)
{
    // Closes the program makes itself are not spontaneous and start no check; returning false lets
    // every event go on.
    if (event->type() == QEvent::Close && event->spontaneous() && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->isWindow()) {
        // Decide once the close and whatever it set off have run.
        QTimer::singleShot(0, this, &LastWindowWatcher::check);
    }
    return false;
}

void LastWindowWatcher::check()
{
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            return;
    }
    mNoWindowLeft();
}
