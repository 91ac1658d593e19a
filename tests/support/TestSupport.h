#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

class Database;

// A program folder of its own for one test: a fresh copy of a delivered
// database in a temporary directory.
class ProgramFolder
{
public:
    // Copies the named delivered databases ("CvonlineDB.sqlite", ...) into the folder.
    explicit ProgramFolder(const QStringList &databases = {QStringLiteral("CvonlineDB.sqlite")});
    QString path() const { return mDir.path(); }
    QString file(const QString &name) const { return mDir.filePath(name); }
    // A direct connection to a database of the folder, for arranging and checking rows.
    std::unique_ptr<Database> open(const QString &name = QStringLiteral("CvonlineDB.sqlite")) const;
    // The rows of a query as lists of texts, for comparing in one go.
    QList<QStringList> rows(const QString &sql, const QString &name = QStringLiteral("CvonlineDB.sqlite")) const;
    QString value(const QString &sql, const QString &name = QStringLiteral("CvonlineDB.sqlite")) const;
    void exec(const QString &sql, const QVariantList &values = {},
              const QString &name = QStringLiteral("CvonlineDB.sqlite")) const;

private:
    QTemporaryDir mDir;
};

// Finding and driving controls the way a person would.
template<typename Control = QWidget>
Control *control(QWidget *window, const char *name)
{
    auto *found = window->findChild<Control *>(QString::fromLatin1(name));
    if (!found)
        qWarning("no control named %s", name);
    return found;
}

// Clicks a control found by name; fails the test when it is missing, hidden or disabled.
bool click(QWidget *window, const char *name);
// Types text into a field found by name (replacing what it held).
void typeInto(QWidget *window, const char *name, const QString &text);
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
