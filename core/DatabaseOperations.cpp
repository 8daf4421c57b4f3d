/*
 * Lets the user pick, list and create the company database, either a SQLite file under DB or a
 * PostgreSQL database on a server. Each select or create path first checks the input and asks for
 * confirmation. It then closes the connection and writes the choice into the Database.Ini
 * settings. Last, useChosenDatabase clears the parameter cache, reloads the settings, reopens the
 * connection and rechecks the logged-in user. The result tells the caller whether nothing changed,
 * the database changed, a database was only created, or the user must log in again; requireLogin
 * handles the last case through the registered login window.
 */
#include "core/DatabaseOperations.h"

#include "core/AppConstants.h"
#include "core/ConnectionSettings.h"
#include "core/CoreSettings.h"
#include "core/IniStore.h"
#include "core/LoginContext.h"
#include "core/ParamCache.h"
#include "core/ProgramFolder.h"
#include "core/SettingsCatalogue.h"
#include "core/SqlServices.h"
#include "core/TDDSet.h"
#include "core/TFSDM.h"
#include "core/schema/DatabaseFactory.h"
#include "platform/DialogService.h"

#include <QCollator>
#include <QDebug>
#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace pos {
namespace DatabaseOperations {

namespace {

const QString kDbIniDatabase = QStringLiteral("Database");
const QString kDbIniServerSwitch = QStringLiteral("SQL Server 2000");
const QString kDbIniParams = QStringLiteral("SQL Server Params");
const QString kDbIniDatabaseName = QStringLiteral("Database Name");

void sortForPeople(QStringList& names) {
    // Turkish collation in numeric mode sorts "Firma2" before "Firma10" and places Turkish letters
    // by Turkish rules.
    QCollator collator(QLocale(QLocale::Turkish, QLocale::Turkey));
    collator.setNumericMode(true);
    std::sort(names.begin(), names.end(), collator);
}

// Only emptiness after trimming is checked; the password may be empty. The first missing field is
// reported and the check stops there.
bool loginComplete(const ServerLogin& login, const QString& noServer, const QString& noUser) {
    if (login.server.trimmed().isEmpty()) {
        ShowError(noServer);
        return false;
    }
    if (login.user.trimmed().isEmpty()) {
        ShowError(noUser);
        return false;
    }
    return true;
}

// The login as it is used: an empty password field stands for the stored password, but only
// towards the server and user it belongs to.
ServerLogin effectiveLogin(const ServerLogin& typed) {
    const ConnectionSettings& inForce = ConnectionSettings::current();
    ServerLogin login = typed;
    // A typed server " db1 " with an empty password gets the stored password when the settings in
    // force use server "db1" with the same user; a different server or user keeps the empty
    // password.
    if (login.password.isEmpty() && inForce.UseSqlServer &&
        login.server.trimmed() == inForce.ServerName.trimmed() &&
        login.user.trimmed() == inForce.LoginName.trimmed())
        login.password = inForce.Password;
    return login;
}

ConnectionSettings serverSettings(const ServerLogin& login) {
    // Starts from the settings in force, so DatabaseName and the other fields carry over; only the
    // server fields are replaced.
    ConnectionSettings settings = ConnectionSettings::current();
    settings.UseSqlServer = true;
    settings.ServerName = login.server.trimmed();
    settings.LoginName = login.user.trimmed();
    settings.Password = login.password;
    return settings;
}

bool confirmChoice(const QString& name) {
    return AskYesNo(QStringLiteral("Açılıştaki Varsayılan Olarak Seçilen Şirket : ") + name + '\r' +
                    QStringLiteral("Tüm Kullanıcılar Sisteme Tekrar Girdiğinde Bu Şirkette "
                                   "Çalışacaklar ! Emin misiniz ?"));
}

// Database.Ini names the new choice: connect to it and check who is logged in there.
DatabaseChange useChosenDatabase(TFSDM& sdm, bool newServerDatabase) {
    // The cache is cleared before reloading so later reads come from the new database, not from
    // the old one's cached values.
    ClearParamCache();
    sdm.LoadConnectionSettings();
    QString error;
    if (!sdm.DB.open(&error)) {
        // The choice stands (later statements try again); nobody can be checked meanwhile.
        ShowPlainMessage(error);
        // With nobody logged in there is nothing to recheck, so the change simply counts as made.
        return LoginContext::current().UserCode.isEmpty() ? DatabaseChange::Changed
                                                          : DatabaseChange::LoginRequired;
    }
    // Only a newly created server database has its setup database ensured here.
    if (newServerDatabase)
        sdm.ensureSetupDatabase();
    // The security flag is read again because the new database has its own settings.
    LoginContext::current().SecurityOn = SecuritySystemOn();
    // NoUser and Valid both count as a plain change; only NotFound asks for a new login.
    return revalidateLoggedInUser() == UserCheck::NotFound ? DatabaseChange::LoginRequired
                                                           : DatabaseChange::Changed;
}

} // namespace

QString newDatabaseNamePattern() {
    // One to 63 letters or digits; callers anchor the pattern before matching.
    return QStringLiteral("[0-9A-Za-z]{1,63}");
}

DatabaseChoiceState currentState() {
    const ConnectionSettings& settings = ConnectionSettings::current();
    DatabaseChoiceState state;
    // Only the exact text "1" selects the server page.
    state.kind = ReadSetting(setting::DbIniDatabase_SQLServer2000) == QLatin1String("1")
                     ? DatabaseKind::Server
                     : DatabaseKind::File;
    // The password is left empty; effectiveLogin supplies the stored one when the server and user
    // are unchanged.
    state.login = {settings.ServerName, settings.LoginName, QString()};
    // Read only for the server page, so a file installation gets no stray key.
    if (state.kind == DatabaseKind::Server)
        state.serverDatabase = ReadSetting(setting::DbIniSQLServerParams_DatabaseName);
    return state;
}

QStringList databaseFiles() {
    // Lists only plain *.db files directly inside DB, as bare file names.
    QStringList files = QDir(ProgramFolder::file(QStringLiteral("DB")))
                            .entryList({QStringLiteral("*.db")}, QDir::Files);
    // The setup database and the template of new files are no company to work in.
    const QStringList notCompanies = {app::kSetupDatabase + QStringLiteral(".db"),
                                      app::kTemplateDatabase};
    // The names are matched without regard to case.
    files.removeIf(
        [&](const QString& file) { return notCompanies.contains(file, Qt::CaseInsensitive); });
    sortForPeople(files);
    return files;
}

DatabaseChange selectDatabaseFile(const QString& fileName) {
    TFSDM* sdm = TFSDM::instance();
    const QString name = fileName.trimmed();
    if (name.isEmpty()) {
        ShowError(QStringLiteral("Önce Veritabanı Dosyasını Seçiniz"));
        return DatabaseChange::None;
    }
    // The name must be one of the listed files, which rules out the setup and template files and
    // any path outside DB.
    if (!databaseFiles().contains(name)) {
        ShowError(QStringLiteral("Veritabanı dosyası bulunamadı: DB/") + name);
        return DatabaseChange::None;
    }
    if (!sdm || !confirmChoice(name))
        return DatabaseChange::None;
    // The connection is closed before the settings change and reopened by useChosenDatabase, so no
    // statement runs against the old database under the new settings.
    sdm->DB.close();
    WriteSetting(setting::DbIniDatabase_SQLServer2000, QStringLiteral("0"));
    // The path is stored relative to the program folder, which ConnectionTargetFor resolves when
    // connecting.
    WriteSetting(setting::DbIniHotel_VeriTabaniDosyasi, QStringLiteral("DB/") + name);
    return useChosenDatabase(*sdm, false);
}

std::optional<QStringList> listServerDatabases(const ServerLogin& login) {
    TFSDM* sdm = TFSDM::instance();
    if (!loginComplete(login, QStringLiteral("Please Enter Server Name or IP Address"),
                       QStringLiteral("Please Enter SQL User Name and Password")) ||
        !sdm)
        return std::nullopt;
    QString error;
    // Connects through the admin connection without a database name, only to list the databases.
    QStringList names = DatabaseFactory::listServerDatabases(
        sdm->DBAdmin, ConnectionTargetFor(serverSettings(effectiveLogin(login)), QString()),
        &error);
    // Failure is recognised by the error text, not by the list: an empty list with no error is
    // returned as an empty list.
    if (!error.isEmpty()) {
        ShowPlainMessage(error); // the connection's text never carries the password
        return std::nullopt;
    }
    sortForPeople(names);
    return names;
}

DatabaseChange selectServerDatabase(const ServerLogin& login, const QString& name) {
    TFSDM* sdm = TFSDM::instance();
    if (!loginComplete(login, QStringLiteral("Önce Server Adını Yazınız"),
                       QStringLiteral("Önce User Adını Yazınız")))
        return DatabaseChange::None;
    if (name.trimmed().isEmpty()) {
        ShowError(QStringLiteral("Önce Databaseleri Seçiniz"));
        return DatabaseChange::None;
    }
    if (!sdm || !confirmChoice(name.trimmed()))
        return DatabaseChange::None;
    sdm->DB.close();
    // effectiveLogin ensures that an empty typed password for the same server and user stores the
    // password in force, not an empty one.
    storeServerChoice(effectiveLogin(login), name.trimmed());
    return useChosenDatabase(*sdm, false);
}

DatabaseChange createServerDatabase(const ServerLogin& login, const QString& name) {
    TFSDM* sdm = TFSDM::instance();
    // Listing first checks the login and the connection, shows its own errors, and gives the names
    // to compare against.
    const std::optional<QStringList> existing = listServerDatabases(login);
    if (!existing || !sdm)
        return DatabaseChange::None;
    const QString newName = name.trimmed();
    if (newName.isEmpty()) {
        ShowError(QStringLiteral("Please Enter New Database Name"));
        return DatabaseChange::None;
    }
    static const QRegularExpression allowed(
        QRegularExpression::anchoredPattern(newDatabaseNamePattern()));
    // "Firma 2024" fails on the blank and "Firma_1" fails on the underscore.
    if (!allowed.match(newName).hasMatch()) {
        ShowError(QStringLiteral("Boşluk veya Noktalama İşareti Olmamalıdır"));
        return DatabaseChange::None;
    }
    // The server's own databases are not listed but are not free names either; names differing
    // only in case would confuse people.
    const QStringList taken =
        *existing + QStringList{QStringLiteral("postgres"), QStringLiteral("template0"),
                                QStringLiteral("template1")};
    // "firma1" is refused when "FIRMA1" exists.
    if (taken.contains(newName, Qt::CaseInsensitive)) {
        ShowError(QStringLiteral("Please Enter A Different Database Name"));
        return DatabaseChange::None;
    }
    // Created on the typed server; the settings in force stay as they were until the user
    // makes the new database the default.
    ConnectionSettings& settings = ConnectionSettings::current();
    // CreateServerDatabase works from the current settings, so they are swapped to the typed login
    // only for this call and restored before any message is shown, whether or not the creation
    // succeeded.
    const ConnectionSettings inForce = settings;
    const ServerLogin used = effectiveLogin(login);
    settings = serverSettings(used);
    QString error;
    const bool created = sdm->CreateServerDatabase(newName, &error);
    settings = inForce;
    if (!created) {
        ShowPlainMessage(error);
        return DatabaseChange::None;
    }
    const bool makeDefault = Confirm(QStringLiteral("Make New Database Default For All Users ?"));
    ShowPlainMessage(newName + QStringLiteral(" Named Database Successfully Created."));
    // When the user declines, the settings and the open connection are left as they were.
    if (!makeDefault)
        return DatabaseChange::Created;
    sdm->DB.close();
    storeServerChoice(used, newName);
    return useChosenDatabase(*sdm, true);
}

void storeServerChoice(const ServerLogin& login, const QString& database) {
    WriteSetting(setting::DbIniDatabase_SQLServer2000, QStringLiteral("1"));
    WriteSetting(setting::DbIniSQLServerParams_ServerName, login.server.trimmed());
    WriteSetting(setting::DbIniSQLServerParams_DatabaseName, database);
    // The password is written exactly as it was passed in; the server and user are trimmed.
    WriteSetting(setting::DbIniSQLServerParams_NumericPswdEncrypted, login.password);
    WriteSetting(setting::DbIniSQLServerParams_LoginName, login.user.trimmed());
}

// Rechecks the logged-in user against [USER] in the now-open database and refreshes the user's
// group, name and level from it.
UserCheck revalidateLoggedInUser() {
    LoginContext& login = LoginContext::current();
    if (login.UserCode.isEmpty())
        return UserCheck::NoUser;
    bool found = false;
    const std::unique_ptr<TDDSet> user = OpenQuery(
        QStringLiteral("SELECT * FROM [USER] WHERE KODU=?"), {login.UserCode}, nullptr, &found);
    // A query that fails counts as not found, which forces a new login.
    if (!user || !found)
        return UserCheck::NotFound;
    // No clear password is kept: the user stays when the new database holds the same stored
    // value or none at all; otherwise the login window asks again.
    const QString stored = user->value(QStringLiteral("SIFRESI")).toString();
    // A user with no stored password passes; a stored value that differs from the one kept at
    // login fails.
    if (!stored.isEmpty() && stored != login.UserPasswordHash)
        return UserCheck::NotFound;
    const QString group = user->value(QStringLiteral("GRUBU")).toString().trimmed();
    // An empty group falls back to the user's own code.
    login.UserGroup = group.isEmpty() ? login.UserCode : group;
    login.UserName = user->value(QStringLiteral("ADI")).toString();
    login.Level = user->value(QStringLiteral("YETKISI")).toInt();
    return UserCheck::Valid;
}

std::function<void()>& loginWindow() {
    // Empty until a caller registers the login window here.
    static std::function<void()> window;
    return window;
}

void requireLogin() {
    // With a window registered, the window alone deals with the login; the context is not cleared
    // here.
    if (loginWindow()) {
        loginWindow()();
        return;
    }
    LoginContext& login = LoginContext::current();
    qWarning().noquote() << "login required: user" << login.UserCode
                         << "is not valid in the chosen database and was logged out";
    // Without a window, the user is logged out by clearing every field of the login context, after
    // a warning is written.
    login.UserCode.clear();
    login.UserGroup.clear();
    login.UserName.clear();
    login.Level = 0;
    login.BranchCodes.clear();
    login.UserPasswordHash.clear();
}

} // namespace DatabaseOperations
} // namespace pos
