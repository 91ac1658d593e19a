#pragma once

class App;
class Window;

// The practice program's window moves: the welcome window, and over it the
// catalogue; the welcome window goes once the catalogue has gone, and with it
// the program.
class Flow
{
public:
    explicit Flow(App &app);

    // The program's first window.
    void start();
    // "Continue": the catalogue over the welcome window.
    void openCatalogue(Window *welcome);

private:
    App &mApp;
};

// The windows the flow opens, made where the window classes are known.
namespace windows {
Window *welcome(App &app);
Window *catalogue(App &app);
} // namespace windows
