#include "Window.h"

#include "ListBox.h"
#include "WindowStyle.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetricsF>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace {
// The text size the windows' geometry was laid out for.
constexpr qreal laidOutPointSize = 9;
constexpr qreal laidOutDpi = 96;
} // namespace

// Holds the controls of a window that scrolls, and draws the window's backdrop.
class Window::Canvas final : public QWidget
{
public:
    explicit Canvas(Window *window)
        : QWidget(window)
        , mWindow(window)
    {
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent *) override { mWindow->paintBackdrop(this); }

private:
    Window *mWindow;
};

Window::Window(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    WindowStyle::install();
}

void Window::closeWindow()
{
    if (!mClosed)
        close();
}

void Window::setCloseBoxAction(std::function<void()> action)
{
    mCloseBoxAction = std::move(action);
}

void Window::setTitleBarBoxes(bool close, bool minimise, bool maximise)
{
    mHasCloseBox = close;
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

QPushButton *Window::returnButton() const
{
    return mReturnButton;
}

void Window::setBackdrop(const QPixmap &picture)
{
    mBackdrop = picture;
    update();
}

void Window::follow(QWidget *control, Follows how)
{
    mFollows.insert(control, how);
}

void Window::controlsReady()
{
    mLaidOutSize = size();
    mFixedSize = minimumSize() == maximumSize();
    mLaidOut.clear();
    for (QWidget *control : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        mLaidOut.append({ control, control->geometry(), mFollows.value(control) });
    orderTabsByReading();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        fitTo(screen->availableGeometry().marginsRemoved(frameAllowance()), fontScale(font()));
}

QMargins Window::frameAllowance() const
{
    const QRect frame = frameGeometry();
    const QRect inside = geometry();
    if (isVisible() && frame != inside)
        return QMargins(inside.left() - frame.left(), inside.top() - frame.top(),
            frame.right() - inside.right(), frame.bottom() - inside.bottom());
    // Before the window is first shown its frame is not known: room for a
    // title bar of two lines of text and a thin border is kept.
    return QMargins(4, qRound(2 * QFontMetricsF(font()).height()), 4, 4);
}

void Window::orderTabsByReading()
{
    // Read-only fields are read, not used: the mouse still reaches them, Tab
    // passes them by. (Tab passes hidden and disabled controls by itself.)
    QList<QWidget *> stops;
    for (const LaidOut &laid : std::as_const(mLaidOut)) {
        QWidget *control = laid.control;
        const auto *field = qobject_cast<QLineEdit *>(control);
        const auto *area = qobject_cast<QTextEdit *>(control);
        if ((field && field->isReadOnly()) || (area && area->isReadOnly()))
            control->setFocusPolicy(Qt::ClickFocus);
        if (control->focusPolicy() & Qt::TabFocus)
            stops.append(control);
    }
    // Reading order: rows from the top, each row from the left. A control is in
    // the row of the topmost control it shares at least half its height with.
    std::stable_sort(stops.begin(), stops.end(),
        [](QWidget *a, QWidget *b) { return a->geometry().top() < b->geometry().top(); });
    const auto sameRow = [](const QRect &first, const QRect &other) {
        const int shared = std::min(first.bottom(), other.bottom()) - other.top() + 1;
        return 2 * shared >= std::min(first.height(), other.height());
    };
    QList<QList<QWidget *>> rows;
    for (QWidget *control : std::as_const(stops)) {
        if (rows.isEmpty() || !sameRow(rows.last().first()->geometry(), control->geometry()))
            rows.append(QList<QWidget *>());
        rows.last().append(control);
    }
    QWidget *previous = nullptr;
    for (QList<QWidget *> &row : rows) {
        std::stable_sort(row.begin(), row.end(),
            [](QWidget *a, QWidget *b) { return a->geometry().left() < b->geometry().left(); });
        for (QWidget *control : std::as_const(row)) {
            if (previous)
                QWidget::setTabOrder(previous, control);
            previous = control;
        }
    }
}

qreal Window::fontScale(const QFont &font)
{
    QFont laidOut(font);
    laidOut.setPointSizeF(laidOutPointSize);
    QImage atLaidOutDpi(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(laidOutDpi / 0.0254);
    atLaidOutDpi.setDotsPerMeterX(dotsPerMeter);
    atLaidOutDpi.setDotsPerMeterY(dotsPerMeter);
    const qreal laidOutHeight = QFontMetricsF(laidOut, &atLaidOutDpi).height();
    const qreal height = QFontMetricsF(font).height();
    return laidOutHeight > 0 ? std::max<qreal>(1, height / laidOutHeight) : 1;
}

QRect Window::scaled(const QRect &laidOut) const
{
    const auto at = [this](int value) { return qRound(value * mScale); };
    return QRect(QPoint(at(laidOut.left()), at(laidOut.top())),
        QPoint(at(laidOut.left() + laidOut.width()) - 1, at(laidOut.top() + laidOut.height()) - 1));
}

void Window::fitTo(const QRect &available, qreal scale)
{
    if (mLaidOutSize.isEmpty())
        return;
    const qreal room = std::min(available.width() / qreal(mLaidOutSize.width()),
        available.height() / qreal(mLaidOutSize.height()));
    mScale = std::max<qreal>(1, std::min(scale, room));

    const QSize full = scaled(QRect(QPoint(), mLaidOutSize)).size();
    const bool fits = full.width() <= available.width() && full.height() <= available.height();
    if (!fits && !mScrollArea)
        scrollControls();
    for (const LaidOut &laid : std::as_const(mLaidOut)) {
        if (laid.control)
            laid.control->setGeometry(scaled(laid.geometry));
    }
    for (ListBox *list : findChildren<ListBox *>())
        list->scaleColumns(mScale);

    const QSize windowSize = fits ? full : full.boundedTo(available.size());
    if (mScrollArea)
        mScrollArea->widget()->setFixedSize(full);
    if (mFixedSize)
        setFixedSize(windowSize);
    else
        resize(windowSize);
}

void Window::scrollControls()
{
    auto *canvas = new Canvas(this);
    canvas->setObjectName(QStringLiteral("WindowCanvas"));
    for (const LaidOut &laid : std::as_const(mLaidOut)) {
        if (!laid.control)
            continue;
        const bool hidden = laid.control->isHidden();
        laid.control->setParent(canvas);
        laid.control->setHidden(hidden);
    }
    mScrollArea = new QScrollArea(this);
    mScrollArea->setObjectName(QStringLiteral("WindowScrollArea"));
    mScrollArea->setFrameShape(QFrame::NoFrame);
    mScrollArea->setFocusPolicy(Qt::NoFocus);
    mScrollArea->setWidget(canvas);
    mScrollArea->setGeometry(rect());
    mScrollArea->show();
}

void Window::placeOver(const QWidget *replaced)
{
    QScreen *screen = replaced ? replaced->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    if (screen != this->screen())
        setScreen(screen);
    const QMargins border = frameAllowance();
    const QRect available = screen->availableGeometry();
    fitTo(available.marginsRemoved(border), fontScale(font()));

    QRect outer(QPoint(), size().grownBy(border));
    outer.moveCenter(replaced ? replaced->frameGeometry().center() : available.center());
    const int left = std::clamp(outer.left(), available.left(),
        std::max(available.left(), available.right() - outer.width() + 1));
    const int top = std::clamp(outer.top(), available.top(),
        std::max(available.top(), available.bottom() - outer.height() + 1));
    move(left, top);
}

void Window::paintBackdrop(QWidget *on)
{
    if (mBackdrop.isNull())
        return;
    QPainter painter(on);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(on->rect(), mBackdrop);
}

void Window::paintEvent(QPaintEvent *event)
{
    if (!mScrollArea)
        paintBackdrop(this);
    QWidget::paintEvent(event);
}

void Window::resizeEvent(QResizeEvent *event)
{
    if (mScrollArea) {
        mScrollArea->setGeometry(rect());
    } else if (!mLaidOutSize.isEmpty()) {
        const QSize extra = size() - scaled(QRect(QPoint(), mLaidOutSize)).size();
        const int roomAcross = std::max(0, extra.width());
        const int roomDown = std::max(0, extra.height());
        for (const LaidOut &laid : std::as_const(mLaidOut)) {
            if (!laid.control || laid.how == StaysPut)
                continue;
            QRect at = scaled(laid.geometry);
            if (laid.how & GrowsAcross)
                at.setWidth(std::max(0, at.width() + extra.width()));
            if (laid.how & GrowsDown)
                at.setHeight(std::max(0, at.height() + extra.height()));
            if (laid.how & MovesRight)
                at.translate(roomAcross, 0);
            if (laid.how & MovesDown)
                at.translate(0, roomDown);
            if (laid.how & CentresAcross)
                at.translate(roomAcross / 2, 0);
            if (laid.how & CentresDown)
                at.translate(0, roomDown / 2);
            laid.control->setGeometry(at);
        }
    }
    QWidget::resizeEvent(event);
}

void Window::closeEvent(QCloseEvent *event)
{
    if (mClosed || (event->spontaneous() && !mHasCloseBox)) {
        event->ignore();
        return;
    }
    if (event->spontaneous() && mCloseBoxAction) {
        event->ignore();
        QTimer::singleShot(0, this, [this] {
            if (!mClosed)
                mCloseBoxAction();
        });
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

void showModal(QWidget *window, std::function<void()> then, const QWidget *replaces)
{
    window->setWindowModality(Qt::ApplicationModal);
    if (then)
        new GoneWatcher(window, std::move(then));
    if (auto *placed = qobject_cast<Window *>(window); placed && replaces)
        placed->placeOver(replaces);
    window->show();
}

} // namespace flow
