#include "IntroSound.h"

#include "DesktopServices.h"

IntroSound::IntroSound(DesktopServices &services, QString filePath)
    : mServices(services)
    , mFilePath(std::move(filePath))
{
}

void IntroSound::play()
{
    if (mState == State::NotLoaded)
        mState = mServices.loadSound(mFilePath) ? State::Loaded : State::Silent;
    if (mState == State::Loaded)
        mServices.playSound();
}
