#pragma once

#include "core/TZelvoriDB.h"

#include <QString>
#include <QStringList>

namespace pos {

// The resolved back end. "UseSqlServer" keeps its historic name in the settings file
// ("Database"/"SQL Server 2000"): 1 = the database server (PostgreSQL), 0 = a database file.
struct ConnectionSettings {
    bool UseSqlServer = true;
    QString ServerName; // host or host:port
    QString LoginName;
    QString Password;     // used exactly as stored, never logged
    QString DatabaseName; // server database, or the file path relative to the program folder
    bool ProgramDateFollowsNightReport = true;
    // The translation tables' database on the server (beside the main file for SQLite files).
    QString SetupDatabase = QStringLiteral("MIRADSETUP");

    static ConnectionSettings& current();
};

// The command line the program was started with (without the program name).
QStringList& StartupArguments();

// A local PostgreSQL server answering on its default socket gives "localhost"; else empty.
QString DefaultServerName();

// The connection target of a database name under the current settings.
ConnectionTarget ConnectionTargetFor(const ConnectionSettings& settings, const QString& database);

} // namespace pos
