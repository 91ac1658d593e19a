#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>
#include <type_traits>

class Database;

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

// Whether a control would be seen when its window is shown (and is enabled).
bool shown(QWidget *window, const char *name);
// The visible top-level window with that objectName; null when there is none.
QWidget *visibleWindow(const char *name);
// The visible top-level windows of the program, by objectName.
QStringList visibleWindows();
// Processes pending events (posted deletes included) a few times.
void settle();
// Closes and deletes every top-level window left by a test.
void closeAllWindows();
