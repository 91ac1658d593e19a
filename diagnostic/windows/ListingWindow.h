#pragma once

#include "Window.h"

#include <QtGlobal>

#include <chrono>

// How the windows that judge many answers stay answering: the judging done
// while the window is built (so that a short list comes up whole), then
// slices judged between two paints, well inside the tenth of a second in
// which a window must answer; judging that takes longer than a moment shows
// the busy cursor.
namespace slices {
constexpr std::chrono::milliseconds first { 10 };
constexpr std::chrono::milliseconds next { 25 };
constexpr qint64 busyAfterMs = 300;
} // namespace slices

// A window that lists rows and lists them again when the flow brings the
// student back to it: the list of stored tests and the review of one.
class ListingWindow : public Window
{
public:
    using Window::Window;

    // Fills the list again; nothing once the window has been closed.
    virtual void ShowData() = 0;
};
