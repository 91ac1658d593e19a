#pragma once

#include "TestRecord.h"

#include <QList>
#include <QString>
#include <QtPlugin>

#include <memory>
#include <optional>

// The centre's PostgreSQL server as the program reaches it: a plugin
// (plugins/centre_server.so, with libpqxx) loaded the first time a server is
// configured, so a computer without one never loads a PostgreSQL library.
namespace centre {

// The schema this program writes; older schemas are upgraded to it, one
// migration at a time, each in its own transaction.
constexpr int schemaVersion = 2;

// What an outbox row carries to the server.
enum class Kind { Test, Clear, Attempt };

// One outbox row: its local ID (the order it was put in), what it is, its
// UUID (the server stores each UUID once) and its content as JSON text.
struct Item
{
    qint64 id = 0;
    Kind kind = Kind::Test;
    QString uuid;
    QString payload;
};

// A test as the server stores it: its UUID and the record.
struct Stored
{
    QString uuid;
    TestRecord record;
};

} // namespace centre

// One connection to the centre's server, used from one thread at a time.
// Every step returns false on a failure and leaves its reason in problem():
// libpq's message, never the password (there is none in the connection
// string: it lives in ~/.pgpass or the file PGPASSFILE names).
class CentreConnection
{
public:
    virtual ~CentreConnection() = default;

    virtual QString problem() const = 0;
    // Whether the connection is up; a broken one is connected anew by the
    // next step.
    virtual bool isOpen() const = 0;

    // The server's schema version: 0 for none, -1 when it cannot be read.
    virtual int schemaVersion() = 0;
    // Runs the migrations after the server's version, in order, up to
    // `upTo`, each in one transaction. A role that may not create tables
    // leaves a schema that is already up to date as it is.
    virtual bool upgrade(int upTo = centre::schemaVersion) = 0;
    // Sends the items in one transaction: tests and attempts inserted by
    // their UUID (a UUID the server has is left as it is), clearances
    // deleting the tests they name. True only once the server has committed.
    virtual bool send(const QList<centre::Item> &items) = 0;
    // Every stored test of the centre, for the tutor's role, in the order
    // they reached the server; none when they cannot be read (problem()).
    virtual std::optional<QList<centre::Stored>> results() = 0;
};

class CentreServer
{
public:
    virtual ~CentreServer() = default;

    // A connection with the libpq connection string `conninfo`; a string
    // that holds a password is refused. Check problem() of the result.
    virtual std::unique_ptr<CentreConnection> connect(const QString &conninfo) const = 0;
};

#define CentreServer_iid "example.corvanta.CentreServer/1.0"
Q_DECLARE_INTERFACE(CentreServer, CentreServer_iid)
