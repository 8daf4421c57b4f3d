/*
 * Creates, lists and drops databases, and gives new ones the schema of their role. Server work
 * goes through an admin connection that openAdmin retargets to PostgreSQL's "postgres" database. A
 * new SQLite file, or a server database made without a template, then gets a second connection on
 * which schemaOn runs SchemaBuilder::ensure for the role, and seedSetup as well for the Setup
 * role. Failures come back through the error string. The failed schema statements are joined into
 * it one per line.
 */
#include "core/schema/DatabaseFactory.h"

#include "core/schema/SchemaBuilder.h"

#include <QDir>
#include <QFileInfo>

namespace pos {
namespace DatabaseFactory {

namespace {

// Works on a copy of the caller's target. The backend is forced to PostgreSQL and the database to
// "postgres", so the database the caller named is ignored, and `admin` stays pointed there
// afterwards.
bool openAdmin(TZelvoriDB& admin, const ConnectionTarget& server, QString* error) {
    ConnectionTarget target = server;
    target.backend = Backend::PostgreSQL;
    target.database = QStringLiteral("postgres");
    admin.setTarget(target);
    return admin.open(error);
}

// Uses a connection of its own named "schema". The Setup seed runs even when some schema
// statements failed, and the connection is closed before the result is reported.
bool schemaOn(const ConnectionTarget& target, DatabaseRole role, QString* error) {
    TZelvoriDB db(QStringLiteral("schema"));
    db.setTarget(target);
    if (!db.open(error))
        return false;
    const QStringList failures = SchemaBuilder::ensure(db, role);
    if (role == DatabaseRole::Setup)
        seedSetup(db);
    db.close();
    if (!failures.isEmpty()) {
        *error = failures.join('\n');
        return false;
    }
    return true;
}

} // namespace

bool createFile(const QString& path, DatabaseRole role, QString* error) {
    // The parent folder is made first so the SQLite file can be created inside it on open.
    QDir().mkpath(QFileInfo(path).absolutePath());
    ConnectionTarget target;
    target.backend = Backend::SQLite;
    target.database = path;
    return schemaOn(target, role, error);
}

QStringList listServerDatabases(TZelvoriDB& admin, const ConnectionTarget& server, QString* error) {
    QStringList names;
    if (!openAdmin(admin, server, error))
        return names;
    // Skips template databases and "postgres" itself, sorts by name and returns at most 1000
    // names.
    const StatementResult r = admin.exec(QStringLiteral(
        "SELECT datname FROM pg_database WHERE NOT datistemplate AND datname <> 'postgres' "
        "ORDER BY datname LIMIT 1000"));
    if (!r.ok) {
        *error = r.error;
        return names;
    }
    for (const auto& row : r.rows)
        names << row.value(0).toString();
    return names;
}

bool createServerDatabase(TZelvoriDB& admin, const ConnectionTarget& server, const QString& name,
                          QString* error, const QString& templateName, DatabaseRole role) {
    if (!openAdmin(admin, server, error))
        return false;
    const StatementResult exists =
        admin.exec(QStringLiteral("SELECT 1 FROM pg_database WHERE datname=?"), {name});
    if (!exists.ok) {
        *error = exists.error;
        return false;
    }
    // A database that already exists counts as success and gets no schema pass.
    if (exists.hasRows())
        return true;
    // Wraps the name in double quotes and doubles any quote inside, so a"b becomes "a""b". Case is
    // kept because PostgreSQL does not fold quoted names.
    auto quoted = [](const QString& identifier) {
        // Keep the case people typed: database names are not folded.
        QString n = identifier;
        n.replace('"', QLatin1String("\"\""));
        return '"' + n + '"';
    };
    const QString sql =
        templateName.isEmpty()
            ? "CREATE DATABASE " + quoted(name) +
                  " TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'"
            : "CREATE DATABASE " + quoted(name) + " TEMPLATE " + quoted(templateName);
    const StatementResult created = admin.exec(sql);
    if (!created.ok) {
        *error = created.error;
        return false;
    }
    // A template copy already carries the template's tables, so no schema pass runs.
    if (!templateName.isEmpty())
        return true;
    ConnectionTarget target = server;
    target.backend = Backend::PostgreSQL;
    target.database = name;
    return schemaOn(target, role, error);
}

bool dropServerDatabase(TZelvoriDB& admin, const ConnectionTarget& server, const QString& name,
                        QString* error) {
    if (!openAdmin(admin, server, error))
        return false;
    QString n = name;
    n.replace('"', QLatin1String("\"\""));
    // WITH (FORCE) has PostgreSQL end other sessions on the database before dropping it, and IF
    // EXISTS makes a missing database no error.
    const StatementResult r = admin.exec("DROP DATABASE IF EXISTS \"" + n + "\" WITH (FORCE)");
    if (!r.ok)
        *error = r.error;
    return r.ok;
}

// The eight languages go in only when LANGCODE is empty, so running this again adds none. The
// counter row is added only when missing. It starts at MAX(LANGSENTID)+10, for example 260 when
// the highest id is 250, or 10 when LANGSENT is empty.
void seedSetup(TZelvoriDB& setup) {
    const StatementResult any = setup.exec(QStringLiteral("SELECT COUNT(*) FROM LANGCODE"));
    if (any.ok && any.value().toInt() == 0) {
        const QList<QPair<QString, QString>> languages = {
            {"TR", "TURKCE"}, {"EN", "ENGLISH"}, {"DE", "DEUTSCH"}, {"NL", "DUTCH"},
            {"FR", "FRENCH"}, {"RU", "RUSSIAN"}, {"IT", "ITALIAN"}, {"AR", "ARABIC"}};
        for (const auto& [code, name] : languages)
            setup.exec(QStringLiteral("INSERT INTO LANGCODE (LANGCODE,LANGNAME) VALUES (?,?)"),
                       {code, name});
    }
    const StatementResult counter =
        setup.exec(QStringLiteral("SELECT SIRANO FROM SAYACLAR WHERE TABLENAME='LANGSENT'"));
    if (counter.ok && !counter.hasRows())
        setup.exec(QStringLiteral("INSERT INTO SAYACLAR (TABLENAME,SIRANO) SELECT 'LANGSENT', "
                                  "COALESCE(MAX(LANGSENTID),0)+10 "
                                  "FROM LANGSENT"));
}

} // namespace DatabaseFactory
} // namespace pos
