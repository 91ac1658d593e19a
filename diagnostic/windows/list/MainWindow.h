#pragma once

#include "Window.h"

class App;

// Stand-in until the window is built.
class MainWindow : public Window
{
    Q_OBJECT
public:
    explicit MainWindow(App &app);

private:
    App &mApp;
};
