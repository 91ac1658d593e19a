#pragma once

#include "CentreServer.h"

#include <QList>
#include <QString>

class Database;

// The centre's tests as the tutor's window reads them: a copy of the
// program's database (its question bank) at `mirrorPath` whose stored tests
// are the server's, each with its student and UUID. The tests are judged
// here, as a computer judges its own, and their scores kept in the copy: it
// stays between openings and only takes in the tests new to it and lets go
// of those the server no longer has. The tutor's figures are then worked out
// by the same code over the same tables as on one computer. The problem,
// empty when the copy is up to date.
namespace centremirror {

QString build(Database &program, const QString &mirrorPath, const QList<centre::Stored> &tests);

} // namespace centremirror
