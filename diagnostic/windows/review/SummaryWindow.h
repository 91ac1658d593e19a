#pragma once

#include "Window.h"

class App;

// Stand-in until the window is built.
class SummaryWindow : public Window
{
    Q_OBJECT
public:
    explicit SummaryWindow(App &app);

    // Takes one stored test (a Students row) and builds its per-question report;
    // `databaseFile` empty means: use the shared connection as it is.
    void SetValues(qint64 id, const QString &code, const QString &ending, const QString &section,
                   const QString &questions, const QString &choices, const QString &answers,
                   const QString &times, const QString &flags, const QString &databaseFile);

private:
    App &mApp;
};
