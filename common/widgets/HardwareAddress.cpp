/*
 * Picks the address of the first interface that is not a loopback and has a letter or digit other
 * than 0, separators ignored, so "00:00:00:00:00:00" counts as zero.
 */
#include "HardwareAddress.h"

namespace {
bool isZero(const QString &address)
{
    for (const QChar c : address) {
        if (c.isLetterOrNumber() && c != QLatin1Char('0'))
            return false;
    }
    return true;
}
} // namespace

QString chooseHardwareAddress(const QList<InterfaceAddress> &interfaces)
{
    for (const auto &candidate : interfaces) {
        if (!candidate.loopback && !isZero(candidate.address))
            return candidate.address;
    }
    return interfaces.isEmpty() ? QString() : interfaces.first().address;
}
