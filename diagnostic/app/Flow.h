#pragma once

#include "Program.h"

class App;
class ListingWindow;
class QString;
class TestSession;
class Window;
struct TestRecord;

// Every move between the diagnostic program's windows, in one place. A move
// builds the next window (its opening steps run at once), closes or hides the
// window it leaves, and shows the next one application-modal; the steps after
// the next window has gone run as a continuation, never in a nested loop.
//
//   sign-in ──Continue──▶ home ──Start Diagnosis──▶ test ──stored──▶ result
//   result ──Home──▶ new home        result ──Review this test──▶ review
//   test ──left unsaved──▶ new home
//   home ──Analyse──▶ list ──double-click──▶ review ──LIst Diagnostics──▶ list
//   list ──Close──▶ new home          review ──Exit Analysis──▶ new home
//   list ──Progress──▶ progress over the list
//   sign-in ──Tutor──▶ tutor ──a test──▶ its review, read only
// (The close boxes of the list and the review do what "Close" and "Exit
// Analysis" do; the program ends from the home window or the sign-in window.)
class Flow final : public Moves
{
public:
    explicit Flow(App &app);

    // The program's first window.
    void start();
    // The student signed in: the home window replaces the sign-in window.
    void signedIn(Window *signIn) override;
    // "Start Diagnosis": the test window of the chosen section replaces the
    // home window.
    void startTest(Window *home, const QString &sectionCode) override;
    // The test window has closed without storing the test: a new home.
    void testEnded(Window *test) override;
    // The test window has stored `record` and closed: its result.
    void testSaved(Window *test, const TestRecord &record) override;
    // The result's "Home": a new home window.
    void resultToHome(Window *result) override;
    // The result's "Review this test": the review of the test replaces it.
    void reviewResult(Window *result, const TestRecord &record) override;
    // "Analyse": the list over a hidden home window, which is never shown
    // again and goes once the list has gone.
    void openList(Window *home) override;
    // The list's "Close": a new home window.
    void listClosed(Window *list) override;
    // A double-click on a stored test: the review of `record` over the hidden
    // list; once the review has gone the list closes and lists again.
    void openReview(
        ListingWindow *list, const TestRecord &record, const QString &databaseFile) override;
    // The review's "LIst Diagnostics": a new list; once it has gone the
    // review lists its report again.
    void reviewToList(ListingWindow *review) override;
    // The review's "Exit Analysis": a new home window.
    void reviewToHome(Window *review) override;
    // The list's "Progress": the progress chart over the list, which stays.
    void openProgress(Window *list) override;
    // The sign-in window's "Tutor": the tutor's window over it.
    void openTutor(Window *signIn) override;
    // A test of the tutor's grid: its review, read only, over the tutor's window.
    void openTutorReview(Window *tutor, const TestRecord &record) override;

private:
    App &mApp;
};

// The windows the flow opens, made where the window classes are known.
namespace windows {
Window *signIn(App &app);
Window *home(App &app);
Window *test(App &app, TestSession session);
Window *list(App &app);
ListingWindow *review(App &app, const TestRecord &record, const QString &databaseFile);
Window *progress(App &app);
Window *tutor(App &app);
Window *tutorReview(App &app, const TestRecord &record);
Window *result(App &app, const TestRecord &record);
} // namespace windows
