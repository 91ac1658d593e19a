// The windows the flow opens. The only file that knows every window class.
#include "Flow.h"

#include "App.h"
#include "CentreView.h"

#include "exam/DWindow.h"
#include "home/InfoWindow.h"
#include "list/MainWindow.h"
#include "login/LogWindow.h"
#include "progress/ProgressWindow.h"
#include "result/ResultWindow.h"
#include "review/SummaryWindow.h"
#include "tutor/TutorWindow.h"

#include <utility>

namespace windows {

Window *signIn(App &app)
{
    return new LogWindow(app);
}

Window *home(App &app)
{
    return new InfoWindow(app);
}

Window *test(App &app, TestSession session)
{
    return new DWindow(app, std::move(session));
}

Window *list(App &app)
{
    return new MainWindow(app);
}

ListingWindow *review(App &app, const TestRecord &record, const QString &databaseFile)
{
    // Its record and database file are set straight after construction, before the flow shows it.
    auto *review = new SummaryWindow(app);
    review->SetValues(record, databaseFile);
    return review;
}

Window *progress(App &app)
{
    return new ProgressWindow(app);
}

Window *tutor(App &app)
{
    // With no server configured, the tutor's window works on the App itself, over the program's
    // own database.
    if (app.serverConninfo().isEmpty())
        return new TutorWindow(app);
    // The whole centre, read from its server; the view goes with the window.
    auto *centre = new CentreView(app);
    auto *window = new TutorWindow(*centre);
    // As the view's QObject parent, the window deletes the view when it is deleted itself.
    centre->setParent(window);
    return window;
}

Window *tutorReview(App &app, const TestRecord &record)
{
    auto *review = new SummaryWindow(app);
    review->SetValues(record, {});
    // Given no database file, and made read only before the flow shows it.
    review->showReadOnly();
    return review;
}

Window *result(App &app, const TestRecord &record)
{
    return new ResultWindow(app, record);
}

} // namespace windows
