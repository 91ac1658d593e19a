#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "Links.h"

class QWidget;

// Everything the platform does for the programs. Windows reach the platform
// only through this, so tests can record what was shown and opened, answer the
// questions and fix the clock.
class DesktopServices
{
public:
    virtual ~DesktopServices() = default;

    // A message box with an OK button; returns when it is dismissed.
    virtual void message(QWidget *parent, const QString &text) = 0;
    // A Yes/No box with a question icon, empty title, Yes the default.
    virtual bool askYesNo(QWidget *parent, const QString &question) = 0;
    // Hands a web or mail link to the system's default handler; never waits.
    // False when the desktop could not hand it over (no browser, nothing
    // registered for the link's kind).
    virtual bool openLink(const QString &link) = 0;
    // Ends the program with the given exit code once the current event is done.
    virtual void quit(int code) = 0;
    // The local date and time.
    virtual QDateTime now() = 0;
    // The first network interface's hardware address; empty with no interface.
    virtual QString firstHardwareAddress() = 0;
    // Loads a sound file for play(); false when it is missing or cannot be used.
    virtual bool loadSound(const QString &filePath) = 0;
    // Starts the loaded sound from its beginning and returns at once.
    virtual void playSound() = 0;
    // Asks where to save a file, offering `suggested`; empty when the person
    // cancelled. Without a dialog of its own nothing is saved.
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &suggested)
    {
        Q_UNUSED(parent);
        Q_UNUSED(caption);
        Q_UNUSED(suggested);
        return {};
    }
    // Asks for one line of text under `question`; empty when the person
    // cancelled. Without a dialog of its own nothing is asked.
    virtual QString askText(QWidget *parent, const QString &question)
    {
        Q_UNUSED(parent);
        Q_UNUSED(question);
        return {};
    }
    // Starts `program` with `arguments` on its own, without waiting for it;
    // false when it could not be started.
    virtual bool startProgram(const QString &program, const QStringList &arguments) = 0;
};

// Opens a link; where the desktop cannot, tells the student so over `parent`,
// with the address to copy. Whether the link was opened.
bool openLinkOrTell(DesktopServices &services, QWidget *parent, const QString &link);

// Builds the practice gateway link and hands it to the web browser, as
// openLinkOrTell() does.
bool openGatewayLink(DesktopServices &services, QWidget *parent, const QString &item,
    const QString &requester, LinkOrigin origin, const QDateTime &at);
