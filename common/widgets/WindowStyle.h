#pragma once

#include <QColor>
#include <QProxyStyle>

// The look every window of both programs shares, over the desktop's own style:
// a ring in a strong colour around the control that has the keyboard focus,
// and the mark of the default button only on the button Return presses (the
// other buttons keep their default property, they only do not look it).
class WindowStyle final : public QProxyStyle
{
public:
    // Puts the style over the application's and starts the focus ring; once.
    static void install();

    // Dark blue: at least 3:1 against the windows' light backgrounds and the
    // controls' own colours, so the ring is seen on each of them.
    static inline const QColor focusRingColor { 0x0B, 0x4F, 0xA8 };
    static constexpr int focusRingWidth = 2;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;

private:
    using QProxyStyle::QProxyStyle;
};
