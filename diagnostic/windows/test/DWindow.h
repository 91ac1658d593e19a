#pragma once

#include "Window.h"

class App;

// Stand-in until the window is built.
class DWindow : public Window
{
    Q_OBJECT
public:
    explicit DWindow(App &app);

private:
    App &mApp;
};
