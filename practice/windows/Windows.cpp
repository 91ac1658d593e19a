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

void practise(Window *catalogue, const QString &probeId)
{
    if (auto *window = qobject_cast<PracticeWindow *>(catalogue))
        window->practise(probeId);
}

} // namespace windows
