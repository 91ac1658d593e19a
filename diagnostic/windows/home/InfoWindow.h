#pragma once

#include "Window.h"

class App;

// Stand-in until the window is built.
class InfoWindow : public Window
{
    Q_OBJECT
public:
    explicit InfoWindow(App &app);

private:
    App &mApp;
};
