#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace pos {

// "Database"/"SQL Server 2000" of Database.Ini: the index of the database type.
enum class DatabaseKind { File = 0, Server = 1 };

// The server fields as typed. An empty password keeps the stored one while the server and
// the user are the ones in force (the window never shows the stored password).
struct ServerLogin {
    QString server; // host or host:port
    QString user;
    QString password;
};

// What the database choice shows when it opens: the settings in force, the password left out.
struct DatabaseChoiceState {
    DatabaseKind kind = DatabaseKind::Server;
    ServerLogin login;
    QString serverDatabase; // "SQL Server Params"/"Database Name"
};

// How a select or create ended.
enum class DatabaseChange {
    None,          // refused, declined or failed (told); the database in use did not change
    Created,       // a new database exists; the one in use did not change
    Changed,       // the chosen database is in use; the logged-in user, if any, is valid there
    LoginRequired, // the chosen database is in use but the user must log in again
};

// The logged-in user read again from the database in use.
enum class UserCheck { NoUser, Valid, NotFound };

// The actions behind the database choice window. Refusals show their message and change
// nothing; Database.Ini is written only once the choice is confirmed.
namespace DatabaseOperations {

DatabaseChoiceState currentState();

// Names of new databases: letters and digits only, as the server keeps them.
QString newDatabaseNamePattern();

// The database files in DB/ (the setup and template files left out), sorted.
QStringList databaseFiles();
DatabaseChange selectDatabaseFile(const QString& fileName);

// The server's databases for the given login; nullopt after a refusal or a failure (shown).
std::optional<QStringList> listServerDatabases(const ServerLogin& login);
// `name` is the row chosen in the listed databases; empty when nothing is listed.
DatabaseChange selectServerDatabase(const ServerLogin& login, const QString& name);
// Creates the database with the whole schema; it becomes the one in use only when the user
// says so.
DatabaseChange createServerDatabase(const ServerLogin& login, const QString& name);

// Database.Ini names this server database with this login ("SQL Server 2000" 1, the server
// keys and the password; the file stays readable by its owner only).
void storeServerChoice(const ServerLogin& login, const QString& database);

// Checks the logged-in user's code and stored password value against USER of the database in
// use and takes the group, name and level from it.
UserCheck revalidateLoggedInUser();

// The full login window, installed by the program once it has one.
std::function<void()>& loginWindow();
// After LoginRequired: the login window, or without one the user is logged out of the process
// so nobody keeps rights the new database does not give.
void requireLogin();

} // namespace DatabaseOperations

} // namespace pos
