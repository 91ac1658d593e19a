#pragma once

#include <QString>

class DesktopServices;

// The sound that greets the student. The file is tried once, on first use, and
// kept; a file that is missing or will not load leaves the program silent for
// the rest of the run, without a word to the student.
class IntroSound
{
public:
    IntroSound(DesktopServices &services, QString filePath);

    // Starts the sound and returns at once.
    void play();

private:
    enum class State { NotLoaded, Loaded, Silent };

    DesktopServices &mServices;
    QString mFilePath;
    State mState = State::NotLoaded;
};
