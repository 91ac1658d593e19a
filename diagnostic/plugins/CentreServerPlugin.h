#pragma once

#include "CentreServer.h"

#include <QObject>

// The centre's PostgreSQL server with libpqxx, loaded the first time a
// server is configured.
class CentreServerPlugin final : public QObject, public CentreServer
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CentreServer_iid)
    Q_INTERFACES(CentreServer)

public:
    std::unique_ptr<CentreConnection> connect(const QString &conninfo) const override;
};
