#pragma once

#include <QPointer>
#include <QString>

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
    // A problem type asked for from outside (the command line, a later
    // start, the diagnostic program's "Practise here"): the catalogue comes
    // forward, opened over the welcome window when it is not open yet, with
    // that problem ready to answer. Empty: the program only comes forward.
    void practise(const QString &probeId);

private:
    App &mApp;
    QPointer<Window> mWelcome;
    QPointer<Window> mCatalogue;
};

// The windows the flow opens, made where the window classes are known.
namespace windows {
Window *welcome(App &app);
Window *catalogue(App &app);
// Makes problem `probeId` ready to answer in a catalogue window.
void practise(Window *catalogue, const QString &probeId);
} // namespace windows
