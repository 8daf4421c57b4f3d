/*
 * Prepares the ground every database test stands on: template databases made once and shared
 * between runs, a throwaway program folder per test, and the process-wide state reset before each
 * test. EnsureTemplates builds the SQLite template files and, when ZELVORI_TEST_PG is set, the
 * PostgreSQL template databases, under a file lock so parallel test processes do not race.
 * TestProgram copies the matching template into a fresh folder or database and writes a
 * Database.Ini pointing at it. DbTest creates that program around each parameterised test and
 * calls its hooks in a fixed order.
 */
#include "tests/support/TestProgram.h"

#include "core/IniFile.h"
#include "core/LoginContext.h"
#include "core/ParamCache.h"
#include "core/ProgramFolder.h"
#include "core/schema/DatabaseFactory.h"
#include "core/schema/SchemaBuilder.h"
#include "platform/Clock.h"
#include "platform/HostInfo.h"
#include "schema/AllSchemas.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace pos::test {

namespace {

// Comes from a compile definition, so every test executable of one build shares the same template
// folder.
const QString kTemplateDir = QStringLiteral(POS_TEST_TEMPLATE_DIR);
// The server keeps its templates between runs: their names carry a fingerprint of the schema,
// so a template made from an older catalogue is never copied.
QString schemaFingerprint() {
    // The catalogue must hold every table and view before it is read below.
    RegisterAllSchemas();
    // The fingerprint is taken from the PostgreSQL statements only, since it names only the server
    // templates.
    const SqlDialect dialect(Backend::PostgreSQL);
    const SchemaBuilder builder(dialect);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // Both roles go into one hash, so a change to either schema renames both templates.
    for (const DatabaseRole role : {DatabaseRole::Main, DatabaseRole::Setup}) {
        for (const TableDef& table : Catalogue::instance().tables(role))
            hash.addData(builder.createTable(table).join(';').toUtf8());
        for (const ViewDef& view : Catalogue::instance().views(role))
            hash.addData(builder.createView(view).toUtf8());
    }
    // The first 10 hex digits of the SHA-1, giving names such as zelvori_<10 digits>_tpl.
    return QString::fromLatin1(hash.result().toHex().left(10));
}

// Static, so the schema is hashed once per process and every caller gets the same name.
const QString& pgTemplate() {
    static const QString name = "zelvori_" + schemaFingerprint() + "_tpl";
    return name;
}

const QString& pgSetupTemplate() {
    static const QString name = "zelvori_setup_" + schemaFingerprint() + "_tpl";
    return name;
}

// Counts TestPrograms on PostgreSQL in this process; fetchAndAddRelaxed returns the old value, so
// the first gets 0.
QAtomicInt serial;

QString templateFile(const QString& name) {
    return kTemplateDir + '/' + name;
}

} // namespace

// Reads space-separated key=value pairs, for example "host=h port=5432 user=u password=p". A value
// keeps everything after the first '=', unknown keys are ignored, and the database name stays
// empty.
ConnectionTarget TestServer() {
    ConnectionTarget target;
    target.backend = Backend::PostgreSQL;
    for (const QString& part :
         qEnvironmentVariable("ZELVORI_TEST_PG").split(' ', Qt::SkipEmptyParts)) {
        const QString key = part.section('=', 0, 0);
        const QString value = part.section('=', 1);
        if (key == QLatin1String("host"))
            target.host = value;
        else if (key == QLatin1String("port"))
            target.port = value.toInt();
        else if (key == QLatin1String("user"))
            target.user = value;
        else if (key == QLatin1String("password"))
            target.password = value;
    }
    return target;
}

std::vector<Backend> TestBackends() {
    return {Backend::SQLite, Backend::PostgreSQL};
}

// A set ZELVORI_TEST_PG counts as available; the server itself is not contacted here.
bool BackendAvailable(Backend backend) {
    return backend == Backend::SQLite || !qEnvironmentVariableIsEmpty("ZELVORI_TEST_PG");
}

// Used as the suffix of parameterised test names, so each test shows which engine it ran on.
std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::SQLite ? "SQLite" : "PostgreSQL";
}

QString PgTemplate() {
    return pgTemplate();
}

// Relies on *error starting empty: a server listing counts as failed only when it leaves text
// there.
bool EnsureTemplates(QString* error) {
    RegisterAllSchemas();
    QDir().mkpath(kTemplateDir);
    QLockFile lock(templateFile(QStringLiteral(".lock")));
    // A stale time of 0 means the lock is never taken as stale, so a slow template build is not
    // broken into by another process.
    lock.setStaleLockTime(0);
    // lock() waits until the lock is free; false means the lock file could not be made at all.
    if (!lock.lock()) {
        *error = QStringLiteral("template lock");
        return false;
    }
    for (const auto& [file, role] :
         {std::pair{QStringLiteral("ZELVORI.db"), DatabaseRole::Main},
          std::pair{QStringLiteral("MIRADSETUP.db"), DatabaseRole::Setup}}) {
        // Files are only made when absent; the lock is held until the function returns, so a
        // second process sees finished files.
        if (!QFileInfo::exists(templateFile(file)) &&
            !DatabaseFactory::createFile(templateFile(file), role, error))
            return false;
    }
    // Without a server the SQLite templates are enough.
    if (qEnvironmentVariableIsEmpty("ZELVORI_TEST_PG"))
        return true;
    TZelvoriDB admin(QStringLiteral("template-admin"));
    const ConnectionTarget server = TestServer();
    const QStringList existing = DatabaseFactory::listServerDatabases(admin, server, error);
    if (!error->isEmpty())
        return false;
    // The listing is taken once, so each template is created only when no database of its
    // fingerprinted name exists yet.
    if (!existing.contains(pgTemplate()) &&
        !DatabaseFactory::createServerDatabase(admin, server, pgTemplate(), error))
        return false;
    if (!existing.contains(pgSetupTemplate()) &&
        !DatabaseFactory::createServerDatabase(admin, server, pgSetupTemplate(), error, {},
                                               DatabaseRole::Setup))
        return false;
    return true;
}

// Undoes whatever the previous test left in process-wide records, so tests do not depend on their
// order.
void ResetProcessState() {
    LoginContext::reset();
    ParamCache::instance().clear();
    ParamCache::instance().setEnabled(true);
    ConnectionSettings::current() = ConnectionSettings{};
    StartupArguments().clear();
    Clock::install(nullptr);
    // Fixed host names and address, so anything derived from the machine reads the same in every
    // test and on every computer.
    HostInfo info;
    info.computerName = QStringLiteral("TESTPC");
    info.userName = QStringLiteral("tester");
    info.hostName = QStringLiteral("testhost");
    info.hostAddress = QStringLiteral("127.0.0.1");
    HostInfo::override(info);
    // The halt hook is replaced by a lambda that does nothing.
    TFSDM::haltProcess() = [] {};
    TFSDM::databaseDialog() = nullptr;
}

// The program folder is set first, because the template build and the ini below resolve paths
// through it.
TestProgram::TestProgram(Backend backend) : backend_(backend) {
    ProgramFolder::set(dir_.path());
    QString error;
    // A template failure is recorded but set-up goes on, so the test fails with the later errors
    // visible too.
    if (!EnsureTemplates(&error))
        ADD_FAILURE() << "templates: " << error.toStdString();
    QDir().mkpath(path(QStringLiteral("DB")));
    IniFile ini(path(QStringLiteral("Database.Ini")));
    if (backend == Backend::SQLite) {
        QFile::copy(templateFile(QStringLiteral("ZELVORI.db")),
                    path(QStringLiteral("DB/ZELVORI.db")));
        QFile::copy(templateFile(QStringLiteral("MIRADSETUP.db")),
                    path(QStringLiteral("DB/MIRADSETUP.db")));
        ini.setValue(QStringLiteral("Database"), QStringLiteral("SQL Server 2000"),
                     QStringLiteral("0"));
        ini.setValue(QStringLiteral("Hotel"), QStringLiteral("Veri Tabanı Dosyası"),
                     QStringLiteral("DB/ZELVORI.db"));
    } else {
        // For example pid 4321 and the third program give zt_4321_2 and zt_4321_2_setup.
        databaseName_ = QStringLiteral("zt_%1_%2")
                            .arg(QCoreApplication::applicationPid())
                            .arg(serial.fetchAndAddRelaxed(1));
        TZelvoriDB admin(QStringLiteral("test-admin"));
        const ConnectionTarget server = TestServer();
        // A crashed earlier run of a process with the same id leaves its databases behind;
        // creating would quietly reuse them with their old rows.
        QString leftover;
        // Errors from these drops go into leftover and are ignored: usually there is nothing to
        // drop.
        DatabaseFactory::dropServerDatabase(admin, server, databaseName_, &leftover);
        DatabaseFactory::dropServerDatabase(admin, server, databaseName_ + "_setup", &leftover);
        // Short-circuits, so the setup copy is not made when the main copy failed.
        if (!DatabaseFactory::createServerDatabase(admin, server, databaseName_, &error,
                                                   pgTemplate()) ||
            !DatabaseFactory::createServerDatabase(admin, server, databaseName_ + "_setup", &error,
                                                   pgSetupTemplate()))
            ADD_FAILURE() << "test database: " << error.toStdString();
        // The setup database name reaches the program through the connection settings, not through
        // the ini.
        ConnectionSettings::current().SetupDatabase = databaseName_ + "_setup";
        const QString params = QStringLiteral("SQL Server Params");
        ini.setValue(QStringLiteral("Database"), QStringLiteral("SQL Server 2000"),
                     QStringLiteral("1"));
        ini.setValue(params, QStringLiteral("Server Name"),
                     server.host + ':' + QString::number(server.port));
        ini.setValue(params, QStringLiteral("Login Name"), server.user);
        ini.setValue(params, QStringLiteral("Numeric Pswd Encrypted"), server.password);
        ini.setValue(params, QStringLiteral("Database Name"), databaseName_);
    }
    ini.setValue(QStringLiteral("Otel"),
                 QStringLiteral("Program Tarihi Gece Raporu Alınca Değişsin"), QStringLiteral("1"));
    ini.save(true);
}

// The module is destroyed before its databases are dropped. SQLite programs leave databaseName_
// empty and drop nothing here.
TestProgram::~TestProgram() {
    stop();
    if (!databaseName_.isEmpty()) {
        TZelvoriDB admin(QStringLiteral("test-admin"));
        QString error;
        DatabaseFactory::dropServerDatabase(admin, TestServer(), databaseName_, &error);
        DatabaseFactory::dropServerDatabase(admin, TestServer(), databaseName_ + "_setup", &error);
    }
}

// The process-wide folder, which the latest TestProgram constructed has set.
QString TestProgram::folder() const {
    return ProgramFolder::path();
}

QString TestProgram::path(const QString& relative) const {
    return dir_.path() + '/' + relative;
}

// SQLite needs only the file path; the server target adds this test's database name to the
// connection read from the environment.
ConnectionTarget TestProgram::target() const {
    if (backend_ == Backend::SQLite) {
        ConnectionTarget t;
        t.database = path(QStringLiteral("DB/ZELVORI.db"));
        return t;
    }
    ConnectionTarget t = TestServer();
    t.database = databaseName_;
    return t;
}

// Reads the file again on every call, so it sees what the running program wrote.
QString TestProgram::databaseIni(const QString& section, const QString& key) const {
    IniFile ini(path(QStringLiteral("Database.Ini")));
    ini.load();
    return ini.value(section, key, QStringLiteral("<missing>"));
}

QByteArray TestProgram::databaseIniBytes() const {
    QFile file(path(QStringLiteral("Database.Ini")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Repeated calls return the same module; module() needs start() to have run.
TFSDM& TestProgram::start() {
    if (!module_)
        module_ = std::make_unique<TFSDM>();
    return *module_;
}

void TestProgram::stop() {
    module_.reset();
}

// GTEST_SKIP returns from SetUp, so neither hooks nor program run for that engine.
void DbTest::SetUp() {
    if (!BackendAvailable(GetParam()))
        GTEST_SKIP() << "ZELVORI_TEST_PG names no PostgreSQL server; tools/run-tests.sh starts one";
    BeforeStart();
    // A skip or fatal failure inside BeforeStart leaves no program, so TearDown must cope with
    // program_ being null.
    if (HasFatalFailure() || IsSkipped())
        return;
    program_ = std::make_unique<TestProgram>(GetParam());
    program_->start();
    // A failed ASSERT returns here, leaving started_ false, so BeforeStop will not run on a
    // program that did not open.
    ASSERT_TRUE(program_->module().DB.isOpen()) << "the test database did not open";
    started_ = true;
    AfterStart();
}

// BeforeStop runs only when AfterStart was reached; the program, and with it its databases, goes
// in every case.
void DbTest::TearDown() {
    if (started_)
        BeforeStop();
    started_ = false;
    program_.reset();
}

// The check is non-fatal: the test carries on and gets the failed result back.
StatementResult DbTest::sql(const QString& text, const QVariantList& params) {
    StatementResult r = db().exec(text, params);
    EXPECT_TRUE(r.ok) << text.toStdString() << " : " << r.error.toStdString();
    return r;
}

} // namespace pos::test
