#include "Flow.h"

#include "Window.h"

Flow::Flow(App &app)
    : mApp(app)
{
}

void Flow::start()
{
    windows::welcome(mApp)->show();
}

void Flow::openCatalogue(Window *welcome)
{
    // The welcome window stays behind the catalogue and goes once it has gone.
    flow::showModal(windows::catalogue(mApp), flow::thenClose(welcome));
}
