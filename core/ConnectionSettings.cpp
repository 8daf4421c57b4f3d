/*
 * Keeps the process-wide connection settings and startup arguments as function-local statics. It
 * also turns the settings and a database name into a connection target: a SQLite file under the
 * program folder, or a database on a PostgreSQL server with the stored login.
 */
#include "core/ConnectionSettings.h"

#include "core/ProgramFolder.h"

#include <QFileInfo>

namespace pos {

ConnectionSettings& ConnectionSettings::current() {
    static ConnectionSettings settings;
    return settings;
}

QStringList& StartupArguments() {
    static QStringList arguments;
    return arguments;
}

QString DefaultServerName() {
    // Only the socket file's existence is checked; whether a server answers there is not tested.
    return QFileInfo::exists(QStringLiteral("/var/run/postgresql/.s.PGSQL.5432"))
               ? QStringLiteral("localhost")
               : QString();
}

ConnectionTarget ConnectionTargetFor(const ConnectionSettings& settings, const QString& database) {
    ConnectionTarget target;
    if (!settings.UseSqlServer) {
        target.backend = Backend::SQLite;
        // An empty name stays empty instead of becoming the program folder itself.
        target.database = database.isEmpty() ? QString() : ProgramFolder::file(database);
        return target;
    }
    target.backend = Backend::PostgreSQL;
    target.database = database;
    target.host = settings.ServerName;
    target.user = settings.LoginName;
    target.password = settings.Password;
    return target;
}

} // namespace pos
