/*
 * Holds the main, setup and admin connections and the shared datasets, and runs the start-up
 * sequence from its constructor. That sequence reads the connection settings, then the start-up
 * parameters, then sets up the menu file and folders, the home currency and the setup database.
 * The main connection finds its target only when it connects: beforeConnect reruns connectMain,
 * which reloads the settings. afterConnect checks the schema on the first connection. Choosing a
 * database and halting go through replaceable hooks; halting exits the process by default, and the
 * database dialog hook starts empty.
 */
#include "core/TFSDM.h"

#include "core/AppConstants.h"
#include "core/CoreSettings.h"
#include "core/DatabaseOperations.h"
#include "core/IniStore.h"
#include "core/LoginContext.h"
#include "core/ParamCache.h"
#include "core/ParamStore.h"
#include "core/ProgramFolder.h"
#include "core/SettingsCatalogue.h"
#include "core/SqlServices.h"
#include "core/StatementLogger.h"
#include "core/schema/DatabaseFactory.h"
#include "core/schema/SchemaBuilder.h"
#include "platform/DialogService.h"
#include "platform/HostInfo.h"

#include <QDir>
#include <QFileInfo>

namespace pos {

namespace {
// The instance most recently constructed; the destructor clears it only while it still points at
// that object.
TFSDM* g_instance = nullptr;
} // namespace

// A function-local static, so it can be set before any instance exists. While empty,
// LoadConnectionSettings treats the choice as declined and halts.
std::function<bool()>& TFSDM::databaseDialog() {
    static std::function<bool()> dialog;
    return dialog;
}

// By default it ends the process with status 0. Callers still set halted_ and return false, so if
// a replaced hook returns, later connections of DB are refused.
std::function<void()>& TFSDM::haltProcess() {
    static std::function<void()> halt = [] { std::exit(0); };
    return halt;
}

TFSDM* TFSDM::instance() {
    return g_instance;
}

TFSDM::TFSDM(QObject* parent)
    : QObject(parent), DB(QStringLiteral("DB")), DBSetup(QStringLiteral("DBSetup")),
      DBAdmin(QStringLiteral("DBAdmin")), logger_(std::make_unique<StatementLogger>(*this)) {
    g_instance = this;
    // Every shared dataset queries through the main connection.
    for (TDDSet* set : {&q, &q2, &q3, &q4, &q5, &q6, &qL, &qRapor, &qRapor2, &qRapor3, &qRapor4,
                        &qRaporTarih, &qConfig})
        set->setConnection(&DB);
    // Each connection attempt reloads the settings, so a database chosen or changed after start-up
    // is used on the next connect.
    DB.beforeConnect = [this](TZelvoriDB& db, QString* error) { return connectMain(db, error); };
    DB.afterConnect = [this](TZelvoriDB& db) {
        // schemaChecked_ is set before ensure runs, so the schema is checked on the first
        // connection only. Its failures become status messages, not a failed connection.
        if (!schemaChecked_) {
            schemaChecked_ = true;
            for (const QString& failure : SchemaBuilder::ensure(db, DatabaseRole::Main))
                ShowStatus(failure);
        }
    };
    DBSetup.beforeConnect = [this](TZelvoriDB& db, QString* error) {
        return connectSetup(db, error);
    };
    // Statements on the main and setup connections go to one logger; DBAdmin gets no observer.
    DB.setObserver(logger_.get());
    DBSetup.setObserver(logger_.get());

    // The start-up sequence.
    SqlAuditOn = false;
    LoginContext::current().Level = 0;
    // A halt or a declined database choice ends construction here, and later fields keep their
    // defaults.
    if (!LoadConnectionSettings())
        return;
    HostInfo::current(); // captured once
    readStartupParameters();
    // Checked again after the parameters are read; a halt set since then stops construction here.
    if (halted_)
        return;
    // The menu file is named after the network user or the computer, as the setting chooses.
    const QString menuName =
        UserMenuByNetworkUser() ? HostInfo::current().userName : HostInfo::current().computerName;
    UserMenuFile = ProgramFolder::ensureFolder(QStringLiteral("MNU")) + menuName + ".MNU";
    ProgramDate();
    if (DB.isOpen())
        homeCurrencyStep(); // ignored while the database is out of reach
    if (LoginContext::current().Language.isEmpty())
        LoginContext::current().Language = QStringLiteral("tr");
    ProgramFolder::ensureFolder(QStringLiteral("RPR"));
    ProgramFolder::ensureFolder(QStringLiteral("TSR"));
    runStartupSchemaSteps();
    SlowSqlLogOn = SlowStatementLogOn();
    SlowSqlSeconds = SlowStatementSeconds();
    SqlTraceOn = StatementTraceOn();
    ListsBold = ListsInBold();
}

TFSDM::~TFSDM() {
    DB.close();
    DBSetup.close();
    DBAdmin.close();
    if (g_instance == this)
        g_instance = nullptr;
}

// Accepted command lines: none (the settings file), one argument containing ".DB" in any case (a
// database file), or four (database, server, user, password: stored, then the program halts). Any
// other count warns and falls back to the settings file. Returns false only after a halt.
bool TFSDM::LoadConnectionSettings() {
    DB.close();
    ConnectionSettings& s = ConnectionSettings::current();
    const QStringList& args = StartupArguments();
    const bool oneFile = args.size() == 1 && args[0].toUpper().contains(QLatin1String(".DB"));
    if (!args.isEmpty() && !oneFile && args.size() != 4) {
        ShowPlainMessage(QStringLiteral(
            "Komut satırı anlaşılamadı. Kullanım: zelvori-pos [DB/dosya.db], kurulum için bir "
            "kez: zelvori-pos veritabanı sunucu kullanıcı şifre. Database.Ini ayarları "
            "kullanılacak."));
    }
    if (oneFile) {
        s.UseSqlServer = false;
        const QString given = args[0];
        // The file is looked up as given, then under DB/: "zelvori.db" found only in DB/ becomes
        // "DB/zelvori.db". If neither exists, a message is shown and DatabaseName keeps its
        // previous value.
        if (QFileInfo::exists(ProgramFolder::file(given)))
            s.DatabaseName = given;
        else if (QFileInfo::exists(ProgramFolder::file(QStringLiteral("DB/") + given)))
            s.DatabaseName = QStringLiteral("DB/") + given;
        else
            ShowPlainMessage(
                QStringLiteral("Database db/zelvori.db seklinde Exe den sonra yazılmalıdır."));
        s.ProgramDateFollowsNightReport = true;
        return true;
    }
    if (args.size() == 4) {
        // Set-up only: a running terminal's command line can be read by every user of the
        // machine, so the connection is stored and the program ends here.
        storeCommandLineConnection(args);
        halted_ = true;
        haltProcess()();
        return false;
    }
    // Server mode is on only when the stored value is exactly "1".
    s.UseSqlServer = ReadSetting(setting::DbIniDatabase_SQLServer2000) == QLatin1String("1");
    s.ServerName = ReadSetting(setting::DbIniSQLServerParams_ServerName, DefaultServerName());
    s.Password = ReadSetting(
        setting::DbIniSQLServerParams_NumericPswdEncrypted,
        s.ServerName.contains(QLatin1String("MIRADSQL")) ? QStringLiteral("47395128") : QString());
    s.LoginName = ReadSetting(setting::DbIniSQLServerParams_LoginName);
    s.ProgramDateFollowsNightReport =
        ReadSetting(setting::DbIniOtel_ProgramTarihiGeceRaporuAlincaDegissin) == QLatin1String("1");
    bool needDialog = false;
    if (s.UseSqlServer) {
        const Setting& databaseName = setting::DbIniSQLServerParams_DatabaseName;
        s.DatabaseName = ReadSetting(databaseName);
        // With a server but no database name, a demo database is created and its name is stored,
        // then read back.
        if (s.DatabaseName.isEmpty() && !s.ServerName.isEmpty()) {
            QString error;
            if (CreateServerDatabase(app::kDemoDatabase, &error)) {
                WriteSetting(databaseName, app::kDemoDatabase);
                s.DatabaseName = ReadSetting(databaseName);
            } else {
                ShowPlainMessage(error);
            }
        }
        // A dialog is needed when server mode has no server name, or when file mode's file does
        // not exist under the program folder.
        needDialog = s.ServerName.isEmpty();
    } else {
        s.DatabaseName = ReadSetting(setting::DbIniHotel_VeriTabaniDosyasi);
        needDialog = !QFileInfo::exists(ProgramFolder::file(s.DatabaseName));
    }
    if (needDialog) {
        // An unset hook counts as declined.
        const bool chosen = databaseDialog() && databaseDialog()();
        if (!chosen) {
            halted_ = true;
            haltProcess()();
            return false;
        }
    }
    return true;
}

void TFSDM::storeCommandLineConnection(const QStringList& args) {
    // args[0] is the database; args[1..3] are server, user and password. Server and user are
    // trimmed; the password is kept exactly as typed.
    const ServerLogin login{args[1], args[2], args[3]};
    ConnectionSettings given = ConnectionSettings::current();
    given.UseSqlServer = true;
    given.ServerName = login.server.trimmed();
    given.LoginName = login.user.trimmed();
    given.Password = login.password;
    // A typing error must not replace a working Database.Ini.
    TZelvoriDB probe(QStringLiteral("command-line-check"));
    probe.setTarget(ConnectionTargetFor(given, args[0]));
    QString error;
    // The probe only tests that the server can be reached; it is closed at once, and nothing is
    // stored when it fails.
    const bool reached = probe.open(&error);
    probe.close();
    if (!reached) {
        ShowPlainMessage(error + QStringLiteral("\nDatabase.Ini değiştirilmedi."));
        return;
    }
    DatabaseOperations::storeServerChoice(login, args[0]);
    ShowPlainMessage(QStringLiteral(
        "Bağlantı bilgileri Database.Ini dosyasına kaydedildi; dosyayı yalnızca sahibi "
        "okuyabilir. Şifre komut satırında kalmamalıdır: komut satırları makinenin bütün "
        "kullanıcılarınca okunabilir. Program kapanıyor; bundan sonra parametresiz başlatınız "
        "ve şifreyi içeren komutu kabuk geçmişinden siliniz."));
}

// Runs before every connection of DB and refuses once the program is halted.
// LoadConnectionSettings can itself show the dialog or halt here.
bool TFSDM::connectMain(TZelvoriDB& db, QString* error) {
    if (halted_ || !LoadConnectionSettings()) {
        *error = QStringLiteral("Veritabanı seçilmedi");
        return false;
    }
    const ConnectionSettings& s = ConnectionSettings::current();
    const ConnectionTarget target = ConnectionTargetFor(s, s.DatabaseName);
    if (target.backend == Backend::SQLite && !QFileInfo::exists(target.database)) {
        // Opening would create an empty file in the wrong place; new files are made on purpose.
        *error = QStringLiteral("Bağlantı kurulamadı: veritabanı dosyası bulunamadı: ") +
                 target.database;
        return false;
    }
    db.setTarget(target);
    // The timeout is the one readStartupParameters read; before that, the member's initial value.
    db.setStatementTimeout(StatementTimeout);
    return true;
}

bool TFSDM::connectSetup(TZelvoriDB& db, QString* error) {
    const ConnectionSettings& s = ConnectionSettings::current();
    ConnectionTarget target;
    // Server mode uses SetupDatabase on the same server and credentials.
    if (s.UseSqlServer) {
        target = ConnectionTargetFor(s, s.SetupDatabase);
    } else {
        // Beside the main file.
        const QFileInfo main(ProgramFolder::file(s.DatabaseName));
        target.backend = Backend::SQLite;
        // File mode expects kSetupDatabase plus ".db" in the main file's folder; a missing file is
        // refused, not created.
        target.database = main.absolutePath() + '/' + app::kSetupDatabase + ".db";
        if (!QFileInfo::exists(target.database)) {
            *error =
                QStringLiteral("Bağlantı kurulamadı: kurulum veritabanı yok: ") + target.database;
            return false;
        }
    }
    db.setTarget(target);
    return true;
}

void TFSDM::readStartupParameters() {
    ExcelBackgroundColours = ExcelBackgroundColoursOn();
    ListOutputKind = StationListOutputKind(HostInfo::current().computerName);
    GridBoldRows = StandardFormsBold();
    GridFontSizeChanges = StandardFormsFontSizeChanges();
    if (GridFontSizeChanges)
        GridFontSize = StandardFormsFontSize();
    ReportTitle2 = ReadSetting(setting::DbIniRaporTasarim_RapordaStandartUnvan2);
    ReportShowsSql = ReportsShowSqlWithFilters();
    NoRightMessage = CustomNoRightMessage();
    LoginContext::current().SecurityOn = SecuritySystemOn();
    // The cache is on while its own switch is read.
    ParamCache::instance().setEnabled(true);
    ParamCache::instance().setEnabled(SettingsKeptInMemory());
    DefaultListSize = StandardListSize();
    SaveFormNames = SaveFormNamesOn();
    ReportPreviewLocked = ScreenOutputLocked();
    TabbedWindows = TabbedWindowsOn();
    StatementTimeout = StatementTimeoutSeconds();
    // Applied to DB now as well, since connectMain only sets it at the next connect.
    DB.setStatementTimeout(StatementTimeout);
}

void TFSDM::homeCurrencyStep() {
    // Failures here never stop the start.
    StoreHomeCurrencyCode(QStringLiteral("TL"));
    HomeCurrencyCode = StoredHomeCurrencyCode().toUpper();
    MainCurrencyName = StoredMainCurrencyName();
    const StatementResult found =
        DB.exec(QStringLiteral("SELECT KODU FROM DOVIZ WHERE KODU=?"), {HomeCurrencyCode});
    // The row is inserted only when the lookup succeeded and found nothing, so a failed query adds
    // no row.
    if (found.ok && !found.hasRows())
        DB.exec(QStringLiteral("INSERT INTO DOVIZ (KODU,ADI) VALUES (?,?)"),
                {HomeCurrencyCode, QStringLiteral("TURK LIRASI")});
}

void TFSDM::runStartupSchemaSteps() {
    // The main tables (ERISIM, FORMLAR, FORMDETAY, TDMENU, TDCONNSTR among them) are created
    // from the catalogue when DB first connects; the setup database is made here when missing.
    ensureSetupDatabase();
}

// In server mode it creates the setup database when the server's list lacks it, and gives up
// silently when listing fails. In file mode it creates the file beside the main one. Either way it
// then opens the setup connection, brings its schema up to date, seeds it and closes it.
void TFSDM::ensureSetupDatabase() {
    const ConnectionSettings& s = ConnectionSettings::current();
    QString error;
    if (s.UseSqlServer) {
        const QStringList names = ListServerDatabases(&error);
        if (!error.isEmpty())
            return;
        if (!names.contains(s.SetupDatabase) &&
            !DatabaseFactory::createServerDatabase(DBAdmin, ConnectionTargetFor(s, QString()),
                                                   s.SetupDatabase, &error, {},
                                                   DatabaseRole::Setup)) {
            ShowPlainMessage(QStringLiteral("Can not create MIRADSETUP Database. ") + error);
            return;
        }
    } else {
        const QFileInfo main(ProgramFolder::file(s.DatabaseName));
        const QString path = main.absolutePath() + '/' + app::kSetupDatabase + ".db";
        if (!QFileInfo::exists(path) &&
            !DatabaseFactory::createFile(path, DatabaseRole::Setup, &error)) {
            ShowPlainMessage(QStringLiteral("Can not create MIRADSETUP Database. ") + error);
            return;
        }
    }
    // Closed first so the open below uses the current target.
    DBSetup.close();
    // Opened first: the schema check needs the engine's dialect and the existing tables.
    if (!DBSetup.open(&error)) {
        ShowStatus(error);
        return;
    }
    for (const QString& failure : SchemaBuilder::ensure(DBSetup, DatabaseRole::Setup))
        ShowStatus(failure);
    DatabaseFactory::seedSetup(DBSetup);
    DBSetup.close(); // not kept open between uses
}

bool TFSDM::CreateServerDatabase(const QString& name, QString* error) {
    // Admin work connects to the configured server with an empty database name, not to any one
    // database.
    const ConnectionSettings& s = ConnectionSettings::current();
    return DatabaseFactory::createServerDatabase(DBAdmin, ConnectionTargetFor(s, QString()), name,
                                                 error);
}

QStringList TFSDM::ListServerDatabases(QString* error) {
    return DatabaseFactory::listServerDatabases(
        DBAdmin, ConnectionTargetFor(ConnectionSettings::current(), QString()), error);
}

} // namespace pos
