/*
 * Carries out each move between windows by making the next window through the windows namespace,
 * closing or hiding the window it leaves, and handing both to flow::showModal together with a
 * continuation, which may be empty, for after the new window has gone. In most moves the next
 * window is made before the one left is closed. openReview hides the list first, and reviewToList
 * closes the review first. Continuations hold QPointer copies, so a window already deleted by then
 * is skipped.
 */
#include "Flow.h"

#include "ListingWindow.h"
#include "TestSession.h"

#include <QPointer>

Flow::Flow(App &app)
    : mApp(app)
{
}

void Flow::start()
{
    Window *signIn = windows::signIn(mApp);
    // The first window has nothing to be placed over.
    signIn->placeOver(nullptr);
    signIn->show();
}

void Flow::signedIn(Window *signIn)
{
    Window *home = windows::home(mApp);
    signIn->closeWindow();
    flow::showModal(home, flow::thenClose(signIn), signIn);
}

void Flow::startTest(Window *home, const QString &sectionCode)
{
    // The session is made from the chosen section code alone.
    Window *test = windows::test(mApp, TestSession(sectionCode));
    home->closeWindow();
    flow::showModal(test, flow::thenClose(home), home);
}

void Flow::testEnded(Window *test)
{
    // Nothing is closed here; the test window has already gone.
    flow::showModal(windows::home(mApp), {}, test);
}

void Flow::testSaved(Window *test, const TestRecord &record)
{
    flow::showModal(windows::result(mApp, record), {}, test);
}

void Flow::resultToHome(Window *result)
{
    Window *home = windows::home(mApp);
    result->closeWindow();
    flow::showModal(home, {}, result);
}

void Flow::reviewResult(Window *result, const TestRecord &record)
{
    // An empty database file, as the tutor's review also passes; openReview passes the file the
    // list gives it.
    ListingWindow *review = windows::review(mApp, record, QString());
    result->closeWindow();
    flow::showModal(review, {}, result);
}

void Flow::openList(Window *home)
{
    Window *list = windows::list(mApp);
    // Only hidden, not closed, so it stays until the continuation closes it.
    home->hide();
    // Hidden, never shown again: it closes once the list has gone (its
    // closing leaves the program's connection alone).
    QPointer<Window> hidden(home);
    flow::showModal(
        list,
        [hidden] {
            // A home window deleted in the meantime leaves the QPointer null and is skipped.
            if (hidden)
                hidden->closeWindow();
        },
        home);
}

void Flow::listClosed(Window *list)
{
    Window *home = windows::home(mApp);
    list->closeWindow();
    flow::showModal(home, {}, list);
}

void Flow::openReview(ListingWindow *list, const TestRecord &record, const QString &databaseFile)
{
    // Hidden before the review is made, unlike the home window in openList.
    list->hide();
    Window *review = windows::review(mApp, record, databaseFile);
    QPointer<ListingWindow> hidden(list);
    flow::showModal(
        review,
        [hidden] {
            // A list deleted in the meantime is skipped, so neither call below reaches it.
            if (!hidden)
                return;
            hidden->closeWindow();
            hidden->ShowData();
        },
        list);
}

void Flow::reviewToList(ListingWindow *review)
{
    // The review is closed before the new list is made, but it is still reached after the list has
    // gone, through the QPointer.
    review->closeWindow();
    Window *list = windows::list(mApp);
    QPointer<ListingWindow> closed(review);
    flow::showModal(
        list,
        [closed] {
            if (closed)
                closed->ShowData();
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
    // The list is neither closed nor hidden, and there is no continuation.
    flow::showModal(windows::progress(mApp), {}, list);
}

void Flow::openTutor(Window *signIn)
{
    // The sign-in window stays as it is under the tutor's window.
    flow::showModal(windows::tutor(mApp), {}, signIn);
}

void Flow::openTutorReview(Window *tutor, const TestRecord &record)
{
    flow::showModal(windows::tutorReview(mApp, record), {}, tutor);
}
