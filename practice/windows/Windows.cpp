// The windows the flow opens. The only file that knows every window class.
#include "Flow.h"

#include "catalogue/PracticeWindow.h"
#include "welcome/LogWindow.h"

namespace windows {

Window *welcome(App &app)
{
    return new LogWindow(app);
}

Window *catalogue(App &app)
{
    return new PracticeWindow(app);
}

} // namespace windows
