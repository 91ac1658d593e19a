/*
 * Carries out the shared window rules: deletion on close, a guard so Event_Close runs once,
 * refusal of system close requests when there is no close box, and Return passed on to a chosen
 * button. The flow helpers show a window modally without a nested loop. A watcher parented to the
 * window runs the continuation when the window hides or is destroyed, whichever comes first.
 */
#include "Window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

Window::Window(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    // An accepted close deletes the window afterwards, so continuations hold it through QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
}

void Window::closeWindow()
{
    if (!mClosed)
        close();
}

void Window::setTitleBarBoxes(bool close, bool minimise, bool maximise)
{
    mHasCloseBox = close;
    // CustomizeWindowHint makes the platform show only the hinted boxes; the system menu stays
    // whenever any box does.
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
    if (close)
        flags |= Qt::WindowCloseButtonHint;
    if (minimise)
        flags |= Qt::WindowMinimizeButtonHint;
    if (maximise)
        flags |= Qt::WindowMaximizeButtonHint;
    if (close || minimise || maximise)
        flags |= Qt::WindowSystemMenuHint;
    setWindowFlags(flags);
}

void Window::setFixedWindowSize(int width, int height)
{
    setFixedSize(width, height);
}

void Window::setReturnButton(QPushButton *button)
{
    mReturnButton = button;
}

void Window::setBackdrop(const QPixmap &picture)
{
    mBackdrop = picture;
    update();
}

void Window::paintEvent(QPaintEvent *event)
{
    if (!mBackdrop.isNull()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), mBackdrop);
    }
    QWidget::paintEvent(event);
}

void Window::closeEvent(QCloseEvent *event)
{
    // A spontaneous close comes from the system, such as the close box; close() from the program
    // is not spontaneous, so the program can still close a window without a close box.
    if (mClosed || (event->spontaneous() && !mHasCloseBox)) {
        event->ignore();
        return;
    }
    mClosed = true;
    Event_Close();
    event->accept();
}

void Window::keyPressEvent(QKeyEvent *event)
{
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isReturn && mReturnButton && mReturnButton->isVisible() && mReturnButton->isEnabled()) {
        mReturnButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

namespace flow {
namespace {

// Watches a shown window and runs its continuation once, when it is gone.
class GoneWatcher final : public QObject
{
public:
    GoneWatcher(QWidget *window, std::function<void()> then)
        : QObject(window)
        , mWindow(window)
        , mThen(std::move(then))
    {
        window->installEventFilter(this);
    }
    // Parented to the window, it is destroyed with it, so a window deleted without a Hide event
    // still runs its continuation.
    ~GoneWatcher() override { fire(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == mWindow && event->type() == QEvent::Hide && !mWindow->isVisible())
            fire();
        return false;
    }

private:
    void fire()
    {
        if (!mThen)
            return;
        // Cleared before the call, so a hide or destruction during the continuation cannot run it
        // a second time.
        auto then = std::move(mThen);
        mThen = nullptr;
        if (mWindow)
            mWindow->removeEventFilter(this);
        then();
    }

    QPointer<QWidget> mWindow;
    std::function<void()> mThen;
};

} // namespace

int exec()
{
    const int code = QApplication::exec();
    // Guarded pointers, because deleting one window can delete others, such as its child windows;
    // one that is already gone reads as null, and deleting null does nothing.
    QList<QPointer<Window>> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<Window *>(widget))
            windows << window;
    }
    for (const QPointer<Window> &window : windows)
        delete window.data();
    return code;
}

std::function<void()> thenClose(Window *window)
{
    return [self = QPointer<Window>(window)] {
        if (isOpen(self))
            self->closeWindow();
    };
}

void showModal(QWidget *window, std::function<void()> then)
{
    window->setWindowModality(Qt::ApplicationModal);
    if (then)
        new GoneWatcher(window, std::move(then));
    window->show();
}

} // namespace flow
