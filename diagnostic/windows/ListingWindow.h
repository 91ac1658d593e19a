#pragma once

#include "Window.h"

// A window that lists rows and lists them again when the flow brings the
// student back to it: the list of stored tests and the review of one.
class ListingWindow : public Window
{
public:
    using Window::Window;

    // Fills the list again; nothing once the window has been closed.
    virtual void ShowData() = 0;
};
