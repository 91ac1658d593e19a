#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

class QPushButton;

// What every window of both programs shares: it is deleted once closed, a
// second close does nothing, a window without a close box cannot be closed
// from outside, and Return presses the window's default button.
class Window : public QWidget
{
    Q_OBJECT
public:
    explicit Window(QWidget *parent = nullptr);

    // Closes the window (running its Event_Close); nothing when already closed.
    void closeWindow();
    bool isClosed() const { return mClosed; }

protected:
    // The window's own closing steps; runs once, before the window goes.
    virtual void Event_Close() { }
    // Title-bar boxes; without a close box only the program closes the window.
    void setTitleBarBoxes(bool close, bool minimise, bool maximise);
    void setFixedWindowSize(int width, int height);
    // The button that Return presses wherever the focus is (except inside a
    // multi-line text area, which keeps its Return).
    void setReturnButton(QPushButton *button);
    // A picture drawn over the whole window behind its controls.
    void setBackdrop(const QPixmap &picture);
    void paintEvent(QPaintEvent *event) override;

    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool mClosed = false;
    bool mHasCloseBox = true;
    QPointer<QPushButton> mReturnButton;
    QPixmap mBackdrop;
};

namespace flow {

// Shows `window` application-modal and runs `then` once it has been closed or
// hidden. No event loop is nested: the caller goes on at once, so a long
// session does not pile up suspended handlers.
void showModal(QWidget *window, std::function<void()> then = {});

// Runs the program's event loop; once it ends, the windows still open are
// deleted before the application object goes. Returns the exit code.
int exec();

// A continuation that closes `window`, unless it has been closed already.
std::function<void()> thenClose(Window *window);

// Whether a window held by a continuation is still there to act on.
inline bool isOpen(const QPointer<Window> &window)
{
    return window && !window->isClosed();
}

} // namespace flow
