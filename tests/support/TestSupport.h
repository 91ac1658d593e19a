#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>
#include <type_traits>

class Database;
class Window;

// The plugins folder of the build's program folder, where the programs load
// their plugins from.
QString programPlugins();

// A program folder of its own for one test: a fresh copy of a delivered
// database in a temporary directory.
class ProgramFolder
{
public:
    // Copies the named delivered databases ("CvonlineDB.sqlite", ...) into the folder.
    explicit ProgramFolder(const QStringList &databases = { QStringLiteral("CvonlineDB.sqlite") });
    QString path() const { return mDir.path(); }
    QString file(const QString &name) const { return mDir.filePath(name); }
    // A direct connection to a database of the folder, for arranging and checking rows.
    std::unique_ptr<Database> open(
        const QString &name = QStringLiteral("CvonlineDB.sqlite"), int busyTimeoutMs = 2000) const;
    // The rows of a query as lists of texts, for comparing in one go.
    QList<QStringList> rows(
        const QString &sql, const QString &name = QStringLiteral("CvonlineDB.sqlite")) const;
    QString value(
        const QString &sql, const QString &name = QStringLiteral("CvonlineDB.sqlite")) const;
    void exec(const QString &sql, const QVariantList &values = {},
        const QString &name = QStringLiteral("CvonlineDB.sqlite")) const;
    // Overwrites one page in the middle of a table's rows with garbage, as a
    // damaged disk would: the rows before it still read, the page itself fails.
    // False when the table has too few pages for a middle one.
    bool damageTable(
        const QString &table, const QString &name = QStringLiteral("CvonlineDB.sqlite")) const;

private:
    QTemporaryDir mDir;
};

// Finding and driving controls the way a person would.
//
// A control that is not there fails the running test with its name. So that
// the test goes on to its end without crashing, a stand-in of the asked type
// is handed back: what the test then checks on it fails too, but names no
// control of the window.
template<typename Control = QWidget> Control *control(QWidget *window, const char *name)
{
    Control *found = window ? window->findChild<Control *>(QString::fromLatin1(name)) : nullptr;
    if (found)
        return found;
    const QByteArray message = QByteArray("no control named ") + name
        + (window ? QByteArray(" in ") + window->objectName().toUtf8()
                  : QByteArray(" (no window)"));
    QTest::qFail(message.constData(), __FILE__, __LINE__);
    if constexpr (std::is_default_constructible_v<Control>) {
        static Control *standIn = new Control;
        return standIn;
    } else {
        qFatal("%s", message.constData());
    }
}

// Clicks a control found by name; false (and the test failed) when it is
// missing, hidden or disabled.
[[nodiscard]] bool click(QWidget *window, const char *name);
// Types text into a field found by name (replacing what it held); false when
// there is no such field.
[[nodiscard]] bool typeInto(QWidget *window, const char *name, const QString &text);
// Opens a popup found by name with a press, as the student does, and picks
// item `index` in the list it shows with the keyboard; false when the popup
// did not open or has no such item.
[[nodiscard]] bool choosePopupItem(QWidget *window, const char *name, int index);
// For drivers outside a test (benchmarks, soak runs): a step that could not be
// done ends the run, naming where.
#define must(done)                                                                                 \
    do {                                                                                           \
        if (!(done))                                                                               \
            qFatal("%s:%d: could not %s", __FILE__, __LINE__, #done);                              \
    } while (false)

// Closes a window with its title bar's close box, as the student does: the
// request reaches the window through its platform window.
void closeFromTitleBar(QWidget *window);
// Fits a window to the desktop's font and to the room a screen gives its
// inside (the available area less a title bar and a thin border; the test
// screen's when `screen` is empty), shows it, and returns that room.
QRect showFitted(Window *window, const QRect &screen = {});
// What a student could not read or reach in a shown window, one line each:
// a label's or button's text wider than the room its control gives it, a
// control outside the window (or, where the window scrolls, outside the area
// it scrolls over), and a window larger than `screenRoom`. `laidOutSo` names
// controls whose layout itself reaches past the window's edge or is narrower
// than their text at any size.
QStringList unreadableOrUnreachable(
    QWidget *window, const QRect &screenRoom, const QStringList &laidOutSo = {});
// The desktop's text at `factor` times its size while the object lives.
class TextSize
{
public:
    explicit TextSize(qreal factor);
    ~TextSize();
    TextSize(const TextSize &) = delete;
    TextSize &operator=(const TextSize &) = delete;

private:
    QFont mDesktopFont;
};

// The keyboard as the student uses it.
// Shows a window and makes it the active one, as the student's desktop does.
[[nodiscard]] bool activate(QWidget *window);
// The objectName of the control that has the keyboard focus.
QString focusName();
// The controls Tab visits, from the one that has the focus round to it.
QStringList tabCycle();
// Tabs (backwards with `back`) until the named control has the focus; false
// when Tab never gets there.
[[nodiscard]] bool tabTo(const char *name, bool back = false);
// The visible controls of a window a screen reader would announce without a
// name (a plain line only decorates and is left out).
QStringList unnamedControls(QWidget *window);
// Whether a message or status tells a database problem as the student must
// see it: it starts with `start` (the described text and SQLite's message)
// and goes on, on the next line or after a space, naming the database file
// by its full path.
bool tellsProblem(const QString &message, const QString &start, const QString &file);

// Whether a control would be seen when its window is shown (and is enabled).
bool shown(QWidget *window, const char *name);
// The visible top-level window with that objectName; null when there is none.
QWidget *visibleWindow(const char *name);
// The visible top-level windows of the program, by objectName.
QStringList visibleWindows();
// Processes pending events (posted deletes included) a few times.
void settle();
// Settles, then turns the event loop until no list of a shown window has a
// cell still to come in (ListBox::pending: a score or mark being judged), for
// pictures of what the student sees once the judging is done.
void settleLists();
// Closes and deletes every top-level window left by a test.
void closeAllWindows();
