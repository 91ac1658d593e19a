#pragma once

#include <QString>

class DesktopServices;
class QWidget;

// The sound that greets the student. The file is tried once, on first use, and
// kept; a file that is missing or will not load leaves the program silent for
// the rest of the run, without a word to the student.
class IntroSound
{
public:
    IntroSound(DesktopServices &services, QString filePath);

    // Starts the sound and returns at once.
    void play();
    // Starts the sound once `window` is on the screen: loading the sound takes
    // the audio libraries, which must never hold up the window's first frame.
    void playOnceShown(QWidget *window);

private:
    enum class State { NotLoaded, Loaded, Silent };

    DesktopServices &mServices;
    QString mFilePath;
    State mState = State::NotLoaded;
};
