#pragma once

#include <QList>
#include <QString>

// Which interface stands for this computer at the practice gateway: the first
// one in the system's list that is not a loopback and has a non-zero address;
// failing that the first interface's address; with no interface, empty text.
struct InterfaceAddress
{
    bool loopback = false;
    QString address; // as the system writes it, for example "00:1A:2B:3C:4D:5E"
};

QString chooseHardwareAddress(const QList<InterfaceAddress> &interfaces);
