/*
 * Runs TFSDM, the start-up module, in a bare temporary program folder to check how it finds or
 * creates Database.Ini, reads its command line and opens the main and setup databases. The tests
 * replace the static haltProcess and databaseDialog hooks. A halt is then only recorded, halted()
 * can be checked after the constructor returns, and a database dialog answers without a window.
 * StartupArguments gives the command line: one argument names a database file, four name a server
 * database with its login, and two are refused. The server tests run only when a PostgreSQL test
 * server is available.
 */
#include "core/AppConstants.h"
#include "core/IniFile.h"
#include "core/ProgramFolder.h"
#include "core/SqlServices.h"
#include "core/schema/DatabaseFactory.h"
#include "tests/support/TestProgram.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace pos::test {
namespace {

// Start-up without a prepared Database.Ini: a bare program folder.
class TFSDMStartupTest : public ::testing::Test {
protected:
    // Each test gets its own empty folder, so it finds no file from another test.
    void SetUp() override { ProgramFolder::set(dir_.path()); }
    QString path(const QString& relative) const { return dir_.path() + '/' + relative; }
    QTemporaryDir dir_;
};

TEST_F(TFSDMStartupTest, AMissingDatabaseIniIsCreatedWithItsKeysAndNoChoiceHalts) {
    bool halted = false;
    // Replaces ending the process, so the constructor returns and the test can look at what it
    // left behind.
    TFSDM::haltProcess() = [&] { halted = true; };
    // No server on this machine's default and no dialog answer: the process halts quietly.
    TFSDM::databaseDialog() = [] { return false; };
    // Only an empty server name is written; every other key checked below is added by the module.
    IniFile seed(path("Database.Ini"));
    seed.setValue("SQL Server Params", "Server Name", "");
    ASSERT_TRUE(seed.save(true));
    TFSDM module;
    EXPECT_TRUE(halted);
    EXPECT_TRUE(module.halted());
    IniFile ini(path("Database.Ini"));
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.value("Database", "SQL Server 2000"), "1");
    EXPECT_EQ(ini.value("SQL Server Params", "Login Name"), "SA");
    EXPECT_TRUE(ini.contains("SQL Server Params", "Numeric Pswd Encrypted"));
    EXPECT_TRUE(ini.contains("SQL Server Params", "Database Name"));
    EXPECT_EQ(ini.value("Otel", "Program Tarihi Gece Raporu Alınca Değişsin"), "1");
    // Neither group nor others may read the file, and others may not write it.
    EXPECT_EQ(QFile::permissions(path("Database.Ini")) &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
              0);
}

TEST_F(TFSDMStartupTest, OneFileArgumentIsFoundBesideTheProgramOrUnderDB) {
    QString error;
    // Both files are under DB and none beside the program, so the search has to look under DB.
    ASSERT_TRUE(DatabaseFactory::createFile(path("DB/test.db"), DatabaseRole::Main, &error));
    ASSERT_TRUE(DatabaseFactory::createFile(path("DB/MIRADSETUP.db"), DatabaseRole::Setup, &error));
    StartupArguments() = QStringList{"test.db"};
    TFSDM module;
    EXPECT_FALSE(ConnectionSettings::current().UseSqlServer);
    // The stored name stays relative to the program folder, while the opened target is the full
    // path.
    EXPECT_EQ(ConnectionSettings::current().DatabaseName, "DB/test.db");
    EXPECT_TRUE(module.DB.isOpen());
    EXPECT_EQ(module.DB.target().database, path("DB/test.db"));
    // Nothing named the file: the message, and no file is made anywhere.
    StartupArguments() = QStringList{"nothere.db"};
    // Cleared, so the reopen below has to go back to the arguments instead of the stored name.
    ConnectionSettings::current().DatabaseName.clear();
    Responder().expectMessage(MessageKind::Plain, "seklinde Exe den sonra");
    QString connectError;
    module.DB.close();
    // open reports the failure and gives its reason in connectError.
    EXPECT_FALSE(module.DB.open(&connectError));
    EXPECT_FALSE(QFile::exists(path("nothere.db")));
    EXPECT_FALSE(QFile::exists(path("DB/nothere.db")));
}

TEST_F(TFSDMStartupTest, FourArgumentsAreSetUpOnlyAndABadCommandLineIsExplained) {
    // The program folder already works with a file; the server named does not answer.
    IniFile seed(path("Database.Ini"));
    seed.setValue("Database", "SQL Server 2000", "0");
    seed.setValue("Hotel", "Veri Tabanı Dosyası", "DB/none.db");
    ASSERT_TRUE(seed.save(true));
    QFile ini(path("Database.Ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // Kept byte for byte, to prove the failed set-up wrote nothing back.
    const QByteArray before = ini.readAll();
    ini.close();
    int halts = 0;
    TFSDM::haltProcess() = [&] { ++halts; };
    // Database, server address, login and password, in the order the later test stores them.
    StartupArguments() = QStringList{"POSDB", "127.0.0.1:1", "sa", "pa55"};
    {
        // The process ends after the set-up attempt, whatever its outcome: it never runs with
        // the password in its arguments.
        Responder().expectMessage(MessageKind::Plain, "Database.Ini değiştirilmedi");
        TFSDM module;
        EXPECT_TRUE(module.halted());
        // The halt hook runs exactly once for the set-up attempt.
        EXPECT_EQ(halts, 1);
        EXPECT_FALSE(module.DB.isOpen());
        for (const QString& text : Responder().messages(MessageKind::Plain))
            EXPECT_FALSE(text.contains("pa55")) << text.toStdString();
    }
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), before);
    ini.close();

    // Two arguments fit neither the one-file nor the four-argument form.
    StartupArguments() = QStringList{"a", "b"};
    Responder().expectMessage(MessageKind::Plain, "Komut satırı anlaşılamadı");
    // The dialog is refused too, so the module halts.
    TFSDM::databaseDialog() = [] { return false; };
    TFSDM module;
    EXPECT_TRUE(module.halted());
}

TEST_F(TFSDMStartupTest, FourArgumentsStoreTheConnectionAndTheTerminalReadsItFromDatabaseIni) {
    if (!BackendAvailable(Backend::PostgreSQL))
        GTEST_SKIP() << "no PostgreSQL server for the tests";
    const ConnectionTarget server = TestServer();
    TZelvoriDB admin("admin");
    QString error;
    // The process id in the name keeps the databases of runs at the same time apart.
    const QString name = QStringLiteral("zt_cmdline_%1").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(DatabaseFactory::createServerDatabase(admin, server, name, &error, PgTemplate()))
        << error.toStdString();
    // Set before the module starts, so the setup database gets a name this test can drop at the
    // end.
    ConnectionSettings::current().SetupDatabase = name + "_setup";
    int halts = 0;
    TFSDM::haltProcess() = [&] { ++halts; };
    const QString address = server.host + ':' + QString::number(server.port);
    // The same four-argument form, now with a server that answers.
    StartupArguments() = QStringList{name, address, server.user, server.password};
    {
        Responder().expectMessage(MessageKind::Plain, "Şifre komut satırında kalmamalıdır");
        TFSDM module;
        EXPECT_TRUE(module.halted());
        EXPECT_EQ(halts, 1);
        for (const QString& text : Responder().messages(MessageKind::Plain))
            EXPECT_FALSE(text.contains(server.password)) << text.toStdString();
    }
    IniFile ini(path("Database.Ini"));
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.value("Database", "SQL Server 2000"), "1");
    EXPECT_EQ(ini.value("SQL Server Params", "Server Name"), address);
    EXPECT_EQ(ini.value("SQL Server Params", "Login Name"), server.user);
    // The stored text equals the password given, and the next start reads it back into
    // ConnectionSettings::current().Password.
    EXPECT_EQ(ini.value("SQL Server Params", "Numeric Pswd Encrypted"), server.password);
    EXPECT_EQ(ini.value("SQL Server Params", "Database Name"), name);
    EXPECT_EQ(QFile::permissions(path("Database.Ini")) &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
              0);

    // The terminal starts without arguments and connects with what Database.Ini holds.
    StartupArguments().clear();
    {
        TFSDM module;
        EXPECT_FALSE(module.halted());
        EXPECT_TRUE(module.DB.isOpen());
        EXPECT_EQ(module.DB.target().database, name);
        EXPECT_EQ(ConnectionSettings::current().Password, server.password);
    }
    // The second start did not halt, so the count is still the one from the set-up run.
    EXPECT_EQ(halts, 1);
    DatabaseFactory::dropServerDatabase(admin, server, name, &error);
    DatabaseFactory::dropServerDatabase(admin, server, name + "_setup", &error);
}

TEST_F(TFSDMStartupTest, AnUnreachableServerGivesOneMessageAndTheNextStatementReconnects) {
    if (!BackendAvailable(Backend::PostgreSQL))
        GTEST_SKIP() << "no PostgreSQL server for the tests";
    const ConnectionTarget server = TestServer();
    IniFile ini(path("Database.Ini"));
    ini.setValue("Database", "SQL Server 2000", "1");
    ini.setValue("SQL Server Params", "Server Name", "127.0.0.1:1");
    ini.setValue("SQL Server Params", "Login Name", server.user);
    ini.setValue("SQL Server Params", "Numeric Pswd Encrypted", server.password);
    ini.setValue("SQL Server Params", "Database Name", "nowhere");
    ASSERT_TRUE(ini.save(true));
    Responder().expectMessage(MessageKind::Plain, "Bağlantı kurulamadı");
    TFSDM module;
    EXPECT_FALSE(module.DB.isOpen());
    // Exactly one message during the start.
    EXPECT_EQ(Responder().messages(MessageKind::Plain).size(), 1);
    for (const auto& text : Responder().messages(MessageKind::Plain))
        EXPECT_FALSE(text.contains(server.password));

    // Database.Ini mended by hand: the next statement reads it again and connects.
    TZelvoriDB admin("admin");
    QString error;
    const QString name = QStringLiteral("zt_reconnect_%1").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(DatabaseFactory::createServerDatabase(admin, server, name, &error, PgTemplate()))
        << error.toStdString();
    // Only the file on disk is mended; the module stays alive and no new TFSDM is built.
    ini.setValue("SQL Server Params", "Server Name",
                 server.host + ':' + QString::number(server.port));
    ini.setValue("SQL Server Params", "Database Name", name);
    ASSERT_TRUE(ini.save(true));
    // RunSqlW reads Database.Ini again and reconnects before running the statement.
    EXPECT_TRUE(RunSqlW("INSERT INTO DOVIZ (KODU,ADI) VALUES ('USD','DOLAR')"));
    EXPECT_EQ(SqlLookup("SELECT ADI FROM DOVIZ WHERE KODU='USD'"), "DOLAR");
    module.DB.close();
    DatabaseFactory::dropServerDatabase(admin, server, name, &error);
}

TEST_F(TFSDMStartupTest, AServerWithoutADatabaseNameGetsTheDemoDatabase) {
    if (!BackendAvailable(Backend::PostgreSQL))
        GTEST_SKIP() << "no PostgreSQL server for the tests";
    const ConnectionTarget server = TestServer();
    TZelvoriDB admin("admin");
    QString error;
    // Dropped first, so the start has to create the demo database afresh.
    DatabaseFactory::dropServerDatabase(admin, server, app::kDemoDatabase, &error);
    IniFile ini(path("Database.Ini"));
    ini.setValue("Database", "SQL Server 2000", "1");
    ini.setValue("SQL Server Params", "Server Name",
                 server.host + ':' + QString::number(server.port));
    ini.setValue("SQL Server Params", "Login Name", server.user);
    ini.setValue("SQL Server Params", "Numeric Pswd Encrypted", server.password);
    ASSERT_TRUE(ini.save(true));
    // The test's own setup database name, dropped at the end.
    ConnectionSettings::current().SetupDatabase = "zt_demo_setup";
    {
        TFSDM module;
        EXPECT_TRUE(module.DB.isOpen());
        EXPECT_EQ(ConnectionSettings::current().DatabaseName, app::kDemoDatabase);
        IniFile written(path("Database.Ini"));
        ASSERT_TRUE(written.load());
        // The chosen name is written back, so later starts use the same database.
        EXPECT_EQ(written.value("SQL Server Params", "Database Name"), app::kDemoDatabase);
        // The new database has the schema and the setup database its languages.
        EXPECT_EQ(SqlLookup("SELECT COUNT(*) FROM CONFIG WHERE SECTIONSTR='TL'").toInt(), 2);
        // The setup database is opened apart from the main one before it is queried.
        module.DBSetup.open();
        EXPECT_EQ(module.DBSetup.exec("SELECT COUNT(*) FROM LANGCODE").value().toInt(), 8);
    }
    DatabaseFactory::dropServerDatabase(admin, server, app::kDemoDatabase, &error);
    DatabaseFactory::dropServerDatabase(admin, server, "zt_demo_setup", &error);
}

TEST_F(TFSDMStartupTest, AGarbledDatabaseIniFallsBackToItsDefaults) {
    QFile garbled(path("Database.Ini"));
    ASSERT_TRUE(garbled.open(QIODevice::WriteOnly));
    // The length is given, so the embedded zero byte is written and the text does not end there.
    garbled.write(QByteArray("\x00\xff[[[=\n=\n[Database\nSQL Server 2000\n", 38));
    garbled.close();
    QString error;
    ASSERT_TRUE(DatabaseFactory::createFile(path("DB/ZELVORI.db"), DatabaseRole::Main, &error));
    // The module starts from its own defaults and still opens the file the argument names.
    StartupArguments() = QStringList{"DB/ZELVORI.db"};
    TFSDM module;
    EXPECT_TRUE(module.DB.isOpen());
    // The setup file beside it was made at start.
    EXPECT_TRUE(QFile::exists(path("DB/MIRADSETUP.db")));
}

} // namespace
} // namespace pos::test
