#include "IntroSound.h"

#include "DesktopServices.h"

#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace {

// Plays the sound after the watched window's first paint, once that frame has
// gone to the screen; then goes.
class FirstFrameWatcher final : public QObject
{
public:
    FirstFrameWatcher(QWidget *window, IntroSound &sound)
        : QObject(window)
        , mSound(sound)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued: runs once the painted frame has been flushed.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    mSound.play();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    IntroSound &mSound;
};

} // namespace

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

void IntroSound::playOnceShown(QWidget *window)
{
    new FirstFrameWatcher(window, *this);
}
