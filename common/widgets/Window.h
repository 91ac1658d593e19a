#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

class QPushButton;
class QScrollArea;

// What every window of both programs shares: it is deleted once closed, a
// second close does nothing, a window without a close box cannot be closed
// from outside, the close box can instead take the window where one of its
// buttons does, and Return presses the window's default button.
//
// The controls are laid out for text of 9 points at 96 dots per inch. With a
// larger desktop font the whole window grows by the ratio of the font's
// height to that one, as far as the screen allows; a window that does not fit
// the screen even as laid out scrolls.
class Window : public QWidget
{
    Q_OBJECT
public:
    explicit Window(QWidget *parent = nullptr);

    // How a control follows a window made larger (or smaller) than laid out.
    enum Follow {
        StaysPut = 0,
        GrowsAcross = 0x01, // its width changes with the window's
        GrowsDown = 0x02, // its height changes with the window's
        MovesRight = 0x04, // it moves right by the extra width
        MovesDown = 0x08, // it moves down by the extra height
        CentresAcross = 0x10, // it moves right by half the extra width
        CentresDown = 0x20, // it moves down by half the extra height
    };
    Q_DECLARE_FLAGS(Follows, Follow)

    // Closes the window (running its Event_Close); nothing when already closed.
    void closeWindow();
    bool isClosed() const { return mClosed; }
    // What the title bar's close box does instead of closing the window: the
    // step of the window's own leaving button. It runs once the close request
    // has returned, and not at all once the window has closed meanwhile.
    void setCloseBoxAction(std::function<void()> action);

    // The button Return presses; the only one that looks like the default.
    QPushButton *returnButton() const;

    // The ratio of the height of `font` on the screen to the height of the
    // same family at the size the windows were laid out for; at least 1.
    static qreal fontScale(const QFont &font);
    // Grows the window's whole laid-out geometry by `scale`, less where it
    // would not fit `available` (the room for the window's inside, its frame
    // left out), but never below the laid-out size; a window that does not
    // fit as laid out takes the room there is and scrolls.
    void fitTo(const QRect &available, qreal scale);
    // Fits the window to the font and to the screen of `replaced` (the primary
    // screen without one), and places it centred over `replaced` (or on the
    // screen), inside that screen's available area.
    void placeOver(const QWidget *replaced);
    // How much the laid-out geometry is grown now.
    qreal scale() const { return mScale; }
    // Whether the window shows its controls in a scrolling area.
    bool scrolls() const { return mScrollArea != nullptr; }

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

    // Given before controlsReady(). Controls only move on extra room, never
    // towards the top or left edge; a control that grows shrinks down to nothing.
    void follow(QWidget *control, Follows how);
    // Called by every window once its controls are built: records their
    // laid-out geometry, makes Tab visit them in reading order past read-only
    // fields, and fits the window to the font and the primary screen.
    void controlsReady();

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    class Canvas;
    struct LaidOut
    {
        QPointer<QWidget> control;
        QRect geometry;
        Follows how;
    };

    void orderTabsByReading();
    // The window's frame around its inside, as far as it is known.
    QMargins frameAllowance() const;
    void scrollControls();
    QRect scaled(const QRect &laidOut) const;
    void paintBackdrop(QWidget *on);

    bool mClosed = false;
    bool mHasCloseBox = true;
    std::function<void()> mCloseBoxAction;
    QPointer<QPushButton> mReturnButton;
    QPixmap mBackdrop;

    QList<LaidOut> mLaidOut;
    QHash<QWidget *, Follows> mFollows;
    QSize mLaidOutSize;
    bool mFixedSize = false;
    qreal mScale = 1;
    QScrollArea *mScrollArea = nullptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Window::Follows)

namespace flow {

// Shows `window` application-modal and runs `then` once it has been closed or
// hidden. No event loop is nested: the caller goes on at once, so a long
// session does not pile up suspended handlers. A window that replaces another
// is placed over it, on its screen.
void showModal(QWidget *window, std::function<void()> then = {}, const QWidget *replaces = nullptr);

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
