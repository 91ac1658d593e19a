// A window file that reaches past its interface into the application object.
#include "App.h"

void reachInto(App &app)
{
    app.connection().close();
}
