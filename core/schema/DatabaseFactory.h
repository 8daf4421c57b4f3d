#pragma once

#include "core/TZelvoriDB.h"
#include "core/schema/Catalogue.h"

#include <QStringList>

namespace pos {

// Making new databases: a SQLite file, or a PostgreSQL database on a server, each with the
// whole schema of its role.
namespace DatabaseFactory {

bool createFile(const QString& path, DatabaseRole role, QString* error);

// `server` names the server and login (its database is ignored). The database is created from
// `templateName` when given (a copy of a prepared database), else from template0 with the C
// collation and the schema of `role`.
bool createServerDatabase(TZelvoriDB& admin, const ConnectionTarget& server, const QString& name,
                          QString* error, const QString& templateName = {},
                          DatabaseRole role = DatabaseRole::Main);
bool dropServerDatabase(TZelvoriDB& admin, const ConnectionTarget& server, const QString& name,
                        QString* error);
QStringList listServerDatabases(TZelvoriDB& admin, const ConnectionTarget& server, QString* error);

// The languages and the LANGSENT counter of a new setup database.
void seedSetup(TZelvoriDB& setup);

} // namespace DatabaseFactory

} // namespace pos
