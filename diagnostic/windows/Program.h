#pragma once

#include <QString>

#include <memory>

class CentreSending;
class DesktopServices;
class Judge;
class ListingWindow;
class ProgressPlot;
class QPixmap;
class QSettings;
class QWidget;
class TutorLock;
class Window;
struct Stores;
struct TestRecord;

// The moves between windows that a window asks for; the program's flow makes
// them (it builds the next window, closes or hides the one left, shows the
// next one modally and runs what comes after it has gone).
class Moves
{
public:
    // The student signed in: the home window replaces the sign-in window.
    virtual void signedIn(Window *signIn) = 0;
    // "Start Diagnosis": the test of the section with that code replaces the
    // home window.
    virtual void startTest(Window *home, const QString &sectionCode) = 0;
    // The test window has closed without storing the test: a new home.
    virtual void testEnded(Window *test) = 0;
    // The test window has stored `record` (its ID given) and closed: its
    // result.
    virtual void testSaved(Window *test, const TestRecord &record) = 0;
    // The result's "Home" (Escape, the close box): a new home window.
    virtual void resultToHome(Window *result) = 0;
    // The result's "Review this test": the review of `record` replaces it.
    virtual void reviewResult(Window *result, const TestRecord &record) = 0;
    // "Analyse": the list over a hidden home window, which is never shown again.
    virtual void openList(Window *home) = 0;
    // The list's "Close": a new home window.
    virtual void listClosed(Window *list) = 0;
    // A double-click on a stored test: its review over the hidden list; once
    // the review has gone the list closes and lists again. `databaseFile`
    // empty: the review uses the connection as it is.
    virtual void openReview(
        ListingWindow *list, const TestRecord &record, const QString &databaseFile)
        = 0;
    // The review's "LIst Diagnostics": a new list; once it has gone the review
    // lists its report again.
    virtual void reviewToList(ListingWindow *review) = 0;
    // The review's "Exit Analysis": a new home window.
    virtual void reviewToHome(Window *review) = 0;
    // The list's "Progress": the progress chart over the list, which stays.
    virtual void openProgress(Window *list) = 0;
    // The sign-in window's "Tutor": the tutor's window over it, which stays.
    virtual void openTutor(Window *signIn) = 0;
    // A click on a test in the tutor's window: its review, read only, over
    // the tutor's window, which stays.
    virtual void openTutorReview(Window *tutor, const TestRecord &record) = 0;

protected:
    ~Moves() = default;
};

// All a window of the diagnostic program reaches of the program: the desktop
// services, its stores, its moves, the plugins' services, and the database's
// life, which the program owns. A window never holds, opens or closes the
// connection itself: a step that opens the database asks the program to.
class Program
{
public:
    virtual DesktopServices &services() const = 0;
    virtual Stores &stores() = 0;
    virtual Moves &moves() = 0;

    // The answer judge (loaded the first time an answer is judged), and the
    // progress window's chart (null when its plugin cannot be loaded).
    virtual const Judge &judge() const = 0;
    virtual ProgressPlot *progressPlot() = 0;
    // A picture compiled into the program, kept for its life.
    virtual const QPixmap &picture(const QString &name) = 0;
    // The program's settings.
    virtual std::unique_ptr<QSettings> settings() const = 0;
    // How many wrong tutor codes were given, for the program's whole run.
    virtual TutorLock &tutorLock() = 0;
    // The sender of results to the centre's server; null when no server is
    // configured.
    virtual CentreSending *sending() = 0;

    // Opens the database anew, as the steps that open it do; the open's
    // problem, empty when it connected. The same on a file named by its full
    // path.
    virtual QString reconnect() = 0;
    virtual QString reconnectTo(const QString &path) = 0;
    // Whether the program holds a connection at all, connected or not.
    virtual bool holdsConnection() const = 0;
    // The database file: its full path, its name as the connection has it,
    // and whether it is there.
    virtual QString databasePath() const = 0;
    // The practice program beside this one, which "Practise here" starts.
    virtual QString practiceProgram() const = 0;
    virtual QString databaseFileName() = 0;
    virtual bool databaseExists() const = 0;

    // Shows a database problem in a message box over `window`, between
    // `prefix` and `suffix`, unless the student has just been told the same
    // one: a broken database is reported once, where it first shows, not
    // again by every later step it spoils, until a step works again.
    virtual void tell(QWidget *window, const QString &problem, const QString &prefix = {},
        const QString &suffix = {})
        = 0;
    // Records a problem the student has been told some other way.
    virtual void told(const QString &problem) = 0;

protected:
    ~Program() = default;
};
