#include "Flow.h"

#include "Window.h"

#include <QMetaObject>
#include <QPointer>

namespace {

// A list or review window lists its rows again once the window over it has
// gone; nothing when it has been closed meanwhile.
void listAgain(Window *window)
{
    const bool invoked = QMetaObject::invokeMethod(window, "ShowData");
    Q_ASSERT_X(invoked, "Flow", "a listing window without ShowData");
    Q_UNUSED(invoked);
}

} // namespace

Flow::Flow(App &app)
    : mApp(app)
{
}

void Flow::start()
{
    Window *signIn = windows::signIn(mApp);
    signIn->placeOver(nullptr);
    signIn->show();
}

void Flow::signedIn(Window *signIn)
{
    Window *home = windows::home(mApp);
    signIn->closeWindow();
    flow::showModal(home, flow::thenClose(signIn), signIn);
}

void Flow::startTest(Window *home)
{
    Window *test = windows::test(mApp);
    home->closeWindow();
    flow::showModal(test, flow::thenClose(home), home);
}

void Flow::testEnded(Window *test)
{
    flow::showModal(windows::home(mApp), {}, test);
}

void Flow::openList(Window *home)
{
    Window *list = windows::list(mApp);
    home->hide();
    // Deleted rather than closed: closing the home window closes the shared
    // connection that the windows after it are using.
    QPointer<Window> hidden(home);
    flow::showModal(
        list,
        [hidden] {
            if (hidden)
                hidden->deleteLater();
        },
        home);
}

void Flow::listClosed(Window *list)
{
    Window *home = windows::home(mApp);
    list->closeWindow();
    flow::showModal(home, {}, list);
}

void Flow::openReview(Window *list, const TestRecord &record, const QString &databaseFile)
{
    list->hide();
    Window *review = windows::review(mApp, record, databaseFile);
    QPointer<Window> hidden(list);
    flow::showModal(
        review,
        [hidden] {
            if (!hidden)
                return;
            hidden->closeWindow();
            listAgain(hidden);
        },
        list);
}

void Flow::reviewToList(Window *review)
{
    review->closeWindow();
    Window *list = windows::list(mApp);
    QPointer<Window> closed(review);
    flow::showModal(
        list,
        [closed] {
            if (closed)
                listAgain(closed);
        },
        review);
}

void Flow::reviewToHome(Window *review)
{
    Window *home = windows::home(mApp);
    review->closeWindow();
    // The list that opened this review closes itself once the review has gone,
    // so no list window is left to hide here.
    flow::showModal(home, flow::thenClose(review), review);
}

void Flow::openProgress(Window *list)
{
    flow::showModal(windows::progress(mApp), {}, list);
}
