/*
 * Installs an application-wide proxy style that wraps a new copy of the current style, and follows
 * focus changes. At each change, the focus ring effect moves from the old widget to the new one if
 * the new one is a control inside a Window and has no other graphics effect. Push buttons in a
 * Window lose the default-button look unless the button is that window's return button.
 */
#include "WindowStyle.h"

#include "Window.h"

#include <QApplication>
#include <QGraphicsEffect>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionButton>

namespace {

// Draws the control, then the focus ring over its outer edge: inside the
// control, so no neighbour covers it, and over every kind of control alike.
class FocusRing final : public QGraphicsEffect
{
protected:
    void draw(QPainter *painter) override
    {
        drawSource(painter);
        const int width = WindowStyle::focusRingWidth;
        QPen pen(WindowStyle::focusRingColor, width);
        pen.setJoinStyle(Qt::MiterJoin);
        painter->save();
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        const QRectF outline = sourceBoundingRect(Qt::LogicalCoordinates);
        // The pen is centred on the rectangle's edge, so an inset of half the width keeps the
        // whole stroke inside the bounds; with width 2 each side moves in by 1.
        painter->drawRect(outline.adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0));
        painter->restore();
    }
};

bool inWindow(const QWidget *widget)
{
    return widget && widget != widget->window() && qobject_cast<const Window *>(widget->window());
}

void moveFocusRing(QWidget *old, QWidget *now)
{
    // Only a FocusRing is removed, so any other graphics effect on the old widget stays.
    if (old && dynamic_cast<FocusRing *>(old->graphicsEffect()))
        old->setGraphicsEffect(nullptr);
    if (inWindow(now) && !now->graphicsEffect())
        now->setGraphicsEffect(new FocusRing);
}

} // namespace

void WindowStyle::install()
{
    // A second install keeps the present style and adds no second connection.
    if (dynamic_cast<WindowStyle *>(QApplication::style()))
        return;
    QApplication::setStyle(new WindowStyle(QStyleFactory::create(QApplication::style()->name())));
    QObject::connect(qApp, &QApplication::focusChanged, qApp, &moveFocusRing);
}

void WindowStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
    const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    const auto *window = widget ? qobject_cast<const Window *>(widget->window()) : nullptr;
    if (element == CE_PushButton && button && window
        && (button->features & QStyleOptionButton::DefaultButton)
        && widget != window->returnButton()) {
        // A copy with the default flag cleared, so the button is drawn plain while the caller's
        // option stays unchanged.
        QStyleOptionButton plain(*button);
        plain.features &= ~QStyleOptionButton::DefaultButton;
        QProxyStyle::drawControl(element, &plain, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
