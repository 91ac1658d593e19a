#include "DesktopServices.h"

bool openLinkOrTell(DesktopServices &services, QWidget *parent, const QString &link)
{
    if (services.openLink(link))
        return true;
    // A link that silently does nothing reads as one that worked.
    services.message(
        parent, QStringLiteral("Could not open the web browser. The address is: ") + link);
    return false;
}

bool openGatewayLink(DesktopServices &services, QWidget *parent, const QString &item,
    const QString &requester, LinkOrigin origin, const QDateTime &at)
{
    return openLinkOrTell(services, parent, gatewayLink(item, requester, origin, at));
}
