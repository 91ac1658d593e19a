#pragma once

#include <QString>
#include <QtPlugin>

// What the desktop does with more of Qt than windows need: the hardware
// address of the network interface (Qt Network) and the intro sound (Qt
// Multimedia and an MP3 decoder). It is a plugin beside the programs, loaded
// on first use: a program that never asks for these never loads those
// libraries, and the practice program loads them only once its first window
// is on the screen.
class DesktopExtras
{
public:
    virtual ~DesktopExtras() = default;

    // As DesktopServices describes them.
    virtual QString firstHardwareAddress() = 0;
    virtual bool loadSound(const QString &filePath) = 0;
    virtual void playSound() = 0;
};

#define DesktopExtras_iid "example.corvanta.DesktopExtras/1.0"
Q_DECLARE_INTERFACE(DesktopExtras, DesktopExtras_iid)
