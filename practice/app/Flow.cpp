/*
 * Moves the program between its windows: start shows the welcome window, openCatalogue puts the
 * catalogue over it, and practise brings the catalogue forward with a problem.
 */
#include "Flow.h"

#include "Window.h"

Flow::Flow(App &app)
    : mApp(app)
{
}

void Flow::start()
{
    Window *welcome = windows::welcome(mApp);
    mWelcome = welcome;
    welcome->placeOver(nullptr);
    welcome->show();
}

void Flow::openCatalogue(Window *welcome)
{
    Window *catalogue = windows::catalogue(mApp);
    mCatalogue = catalogue;
    // The welcome window stays behind the catalogue and goes once it has gone.
    flow::showModal(catalogue, flow::thenClose(welcome), welcome);
}

void Flow::practise(const QString &probeId)
{
    // With no catalogue open, it is opened over the welcome window; with neither window open, the
    // request is dropped.
    if (!flow::isOpen(mCatalogue)) {
        if (!flow::isOpen(mWelcome))
            return;
        openCatalogue(mWelcome);
    }
    if (!probeId.isEmpty())
        windows::practise(mCatalogue, probeId);
    mCatalogue->raise();
    mCatalogue->activateWindow();
}
