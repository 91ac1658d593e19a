#include "DesktopServices.h"

void openGatewayLink(DesktopServices &services, const QString &item, const QString &requester,
    LinkOrigin origin, const QDateTime &at)
{
    services.openLink(gatewayLink(item, requester, origin, at));
}
