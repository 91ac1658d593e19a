#pragma once

#include "DesktopExtras.h"
#include "DesktopServices.h"
#include "ProgramPlugin.h"

#include <QString>

// The desktop services as the real platform gives them. Message boxes carry
// the program's name as a person writes it ("Corvanta Diagnostic"). The
// hardware address and the sound come from the desktop extras plugin beside
// the program (DesktopExtras.h), loaded the first time one of them is asked
// for; without the plugin the address is empty and the program silent.
class QtDesktopServices final : public DesktopServices
{
public:
    explicit QtDesktopServices(QString programName);
    ~QtDesktopServices() override;

    void message(QWidget *parent, const QString &text) override;
    bool askYesNo(QWidget *parent, const QString &question) override;
    bool openLink(const QString &link) override;
    void quit(int code) override;
    QDateTime now() override;
    QString firstHardwareAddress() override;
    bool loadSound(const QString &filePath) override;
    void playSound() override;
    QString saveFileName(
        QWidget *parent, const QString &caption, const QString &suggested) override;
    QString askText(QWidget *parent, const QString &question) override;
    bool startProgram(const QString &program, const QStringList &arguments) override;

    // The plugin's name in the program's plugins folder.
    static inline const QString extrasName = QStringLiteral("desktop_extras");

private:
    DesktopExtras *extras() { return mExtras.use(); }

    QString mProgramName;
    ProgramPlugin<DesktopExtras> mExtras { extrasName };
};
