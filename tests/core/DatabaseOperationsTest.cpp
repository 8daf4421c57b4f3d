/*
 * Tests choosing, listing and creating databases through DatabaseOperations. For each choice they
 * check what is written to Database.Ini, which database the main connection then uses, and how the
 * logged-in user's rights are reloaded from that database. Helpers write users and the security
 * switch straight into a target database through a second connection, and logIn fills the login
 * context as though someone had signed in. The scripted Responder answers message boxes in order,
 * so every test queues the expected message before the call that shows it. The first suite works
 * on file databases under DB/; the server suite runs only against PostgreSQL and drops every
 * database it made.
 */
#include "core/DatabaseOperations.h"

#include "core/IniFile.h"
#include "core/LoginContext.h"
#include "core/PasswordHash.h"
#include "core/schema/DatabaseFactory.h"
#include "tests/support/TestProgram.h"

#include <QCoreApplication>
#include <QFile>

namespace pos::test {
namespace {

// Question asked before a database becomes the default for everyone; %1 is the file or database
// name, and \r breaks the line.
const QString kChoiceQuestion = QStringLiteral(
    "Açılıştaki Varsayılan Olarak Seçilen Şirket : %1\rTüm Kullanıcılar Sisteme Tekrar "
    "Girdiğinde Bu Şirkette Çalışacaklar ! Emin misiniz ?");

// A second connection, to see what really reached a database.
StatementResult execOn(const ConnectionTarget& target, const QString& sql,
                       const QVariantList& params = {}) {
    // A separately named connection, so each check reads the target directly rather than through
    // the test's own db() connection.
    TZelvoriDB other(QStringLiteral("other"));
    other.setTarget(target);
    StatementResult r = other.exec(sql, params);
    EXPECT_TRUE(r.ok) << sql.toStdString() << " : " << r.error.toStdString();
    // Closed every time, so the database is not held open here while the code under test
    // reconnects.
    other.close();
    return r;
}

// Someone logged in with rights in the database about to be chosen.
void addUser(const ConnectionTarget& target, const QString& code, const QVariant& stored,
             const QString& group, const QString& name, int level) {
    // The parameter order maps level into YETKISI and group into GRUBU; both are read back after a
    // switch.
    execOn(target,
           QStringLiteral("INSERT INTO [USER] (KODU,ADI,SIFRESI,YETKISI,GRUBU) VALUES (?,?,?,?,?)"),
           {code, name, stored, level, group});
}

void turnSecurityOn(const ConnectionTarget& target) {
    // Turns on the Yetkilendirme switch for program LUMA, so SecurityOn should become true once
    // this database is in use.
    execOn(target,
           QStringLiteral("INSERT INTO CONFIG (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) "
                          "VALUES ('LUMA','Yetkilendirme','Güvenlik Sistemi Devrede','1')"));
}

// `stored` is the SIFRESI value read at login (no clear password is kept).
void logIn(const QString& code, const QString& stored) {
    // Known old values (group ESKI, level 7, department D1), so later checks can tell which values
    // were reloaded from the new database and which were left as they were.
    LoginContext& login = LoginContext::current();
    login.UserCode = code;
    login.UserPasswordHash = stored;
    login.UserGroup = QStringLiteral("ESKI");
    login.UserName = QStringLiteral("Eski Ad");
    login.Level = 7;
    login.DepartmentCode = QStringLiteral("D1");
}

class DatabaseOperationsTest : public DbTest {};

TEST_P(DatabaseOperationsTest, SelectingAFileWritesTheChoiceAndReconnectsToIt) {
    QString error;
    ConnectionTarget chosen;
    // A main-role database file with the full schema, made inside the program's DB folder.
    chosen.database = program().path(QStringLiteral("DB/SUBE2.db"));
    ASSERT_TRUE(DatabaseFactory::createFile(chosen.database, DatabaseRole::Main, &error))
        << error.toStdString();
    // Opening for append creates an empty setup file and a non-database file next to it; the
    // listing must leave both out.
    QFile(program().path(QStringLiteral("DB/MIRADSETUP.db"))).open(QIODevice::Append);
    QFile(program().path(QStringLiteral("DB/notes.txt"))).open(QIODevice::Append);
    const QString hash = HashPassword(QStringLiteral("4321"));
    addUser(chosen, QStringLiteral("AYSE"), hash, QStringLiteral("KASA"),
            QStringLiteral("Ayşe Kaya"), 3);
    turnSecurityOn(chosen);
    // The logged-in hash equals the stored SIFRESI, so the user still counts as valid in the new
    // database.
    logIn(QStringLiteral("AYSE"), hash);

    const QStringList files = DatabaseOperations::databaseFiles();
    EXPECT_TRUE(files.contains(QStringLiteral("SUBE2.db"))) << files.join(',').toStdString();
    EXPECT_FALSE(files.contains(QStringLiteral("MIRADSETUP.db")));
    EXPECT_FALSE(files.contains(QStringLiteral("notes.txt")));

    // True answers yes; the question text must match exactly.
    Responder().expectMessage(MessageKind::YesNo, kChoiceQuestion.arg("SUBE2.db"), true);
    EXPECT_EQ(DatabaseOperations::selectDatabaseFile(QStringLiteral("SUBE2.db")),
              DatabaseChange::Changed);
    // The question was asked exactly once.
    EXPECT_EQ(Responder().messages(MessageKind::YesNo),
              QStringList{kChoiceQuestion.arg("SUBE2.db")});

    // Choosing a file sets the SQL Server 2000 flag to 0 and stores the path relative to the
    // program folder.
    EXPECT_EQ(program().databaseIni("Database", "SQL Server 2000"), "0");
    EXPECT_EQ(program().databaseIni("Hotel", "Veri Tabanı Dosyası"), "DB/SUBE2.db");
    // A row written through the main connection is read back from SUBE2.db through a separate one,
    // which shows the main connection now points there.
    sql(QStringLiteral("INSERT INTO DOVIZ (KODU,ADI) VALUES (?,?)"), {"CHF", "FRANK"});
    EXPECT_EQ(execOn(chosen, QStringLiteral("SELECT ADI FROM DOVIZ WHERE KODU='CHF'")).value(),
              "FRANK");
    const LoginContext& login = LoginContext::current();
    // Group, name and level now come from the new database's row, replacing ESKI, Eski Ad and 7.
    EXPECT_EQ(login.UserGroup, "KASA");
    EXPECT_EQ(login.UserName, "Ayşe Kaya");
    EXPECT_EQ(login.Level, 3);
    EXPECT_TRUE(login.SecurityOn);
}

TEST_P(DatabaseOperationsTest, RefusedOrDeclinedChoicesShowWhyAndChangeNothing) {
    QFile(program().path(QStringLiteral("DB/SUBE3.db"))).open(QIODevice::Append);
    const ServerLogin full{QStringLiteral("db1"), QStringLiteral("kasa"), QStringLiteral("s")};
    const auto listed = [](const ServerLogin& login) {
        return DatabaseOperations::listServerDatabases(login).has_value();
    };
    // Any result other than None counts as a change.
    const auto changed = [](DatabaseChange change) { return change != DatabaseChange::None; };
    struct Case {
        const char* what;
        MessageKind kind;
        QString message;
        std::function<bool()> act; // true when something was done
    };
    const std::vector<Case> cases = {
        {"list without server", MessageKind::Error, "Please Enter Server Name or IP Address",
         [&] {
             // A server name made only of a space counts as no server.
             return listed({" ", "kasa", "s"});
         }},
        {"list without user", MessageKind::Error, "Please Enter SQL User Name and Password",
         [&] {
             return listed({"db1", "", "s"});
         }},
        {"select without server", MessageKind::Error, "Önce Server Adını Yazınız",
         [&] {
             return changed(DatabaseOperations::selectServerDatabase({"", "kasa", ""}, "A"));
         }},
        {"select without user", MessageKind::Error, "Önce User Adını Yazınız",
         [&] {
             return changed(DatabaseOperations::selectServerDatabase({"db1", "", ""}, "A"));
         }},
        {"select without a listed database", MessageKind::Error, "Önce Databaseleri Seçiniz",
         [&] { return changed(DatabaseOperations::selectServerDatabase(full, "")); }},
        {"create without server", MessageKind::Error, "Please Enter Server Name or IP Address",
         [&] {
             return changed(DatabaseOperations::createServerDatabase({"", "u", ""}, "YENI"));
         }},
        {"no file chosen", MessageKind::Error, "Önce Veritabanı Dosyasını Seçiniz",
         [&] { return changed(DatabaseOperations::selectDatabaseFile("")); }},
        {"file outside DB/", MessageKind::Error,
         "Veritabanı dosyası bulunamadı: DB/../Database.Ini",
         [&] { return changed(DatabaseOperations::selectDatabaseFile("../Database.Ini")); }},
        {"the setup file", MessageKind::Error, "Veritabanı dosyası bulunamadı: DB/MIRADSETUP.db",
         [&] { return changed(DatabaseOperations::selectDatabaseFile("MIRADSETUP.db")); }},
        {"file declined", MessageKind::YesNo, kChoiceQuestion.arg("SUBE3.db"),
         [&] { return changed(DatabaseOperations::selectDatabaseFile("SUBE3.db")); }},
        {"server database declined", MessageKind::YesNo, kChoiceQuestion.arg("SIRKET2"),
         [&] { return changed(DatabaseOperations::selectServerDatabase(full, "SIRKET2")); }},
    };
    // Snapshots compared after every case: the ini file byte for byte, and the database the main
    // connection uses.
    const QByteArray iniBefore = program().databaseIniBytes();
    const QString databaseBefore = db().target().database;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t shown = Responder().records().size();
        // Every case queues a false answer, which also declines the two yes/no questions.
        Responder().expectMessage(c.kind, c.message, false);
        EXPECT_FALSE(c.act());
        // Each case shows exactly one message, and its text is the one expected.
        ASSERT_EQ(Responder().records().size(), shown + 1);
        EXPECT_EQ(Responder().records().back().text, c.message);
        EXPECT_EQ(program().databaseIniBytes(), iniBefore);
        // The main connection stays open on the database it had before.
        EXPECT_TRUE(db().isOpen());
        EXPECT_EQ(db().target().database, databaseBefore);
    }
}

TEST_P(DatabaseOperationsTest, TheLoggedInUserIsCheckedAgainstTheDatabaseInUse) {
    struct Case {
        const char* what;
        QVariant stored; // SIFRESI; invalid: no row at all
        QString group;
        QString given;
        bool loginWindowInstalled;
        UserCheck expected;
    };
    const QString hash = HashPassword(QStringLiteral("1234"));
    // The same password hashed again has another salt: the user is asked again.
    const QString sameAgain = HashPassword(QStringLiteral("1234"));
    // A null string QVariant, so SIFRESI is written as NULL rather than the row being left out.
    const QVariant null = QVariant(QMetaType(QMetaType::QString));
    // The cases show how revalidation decides: the user stays valid only when SIFRESI equals the
    // logged-in value or is NULL, while a clear value, a hash with another salt or a missing row
    // gives NotFound.
    const std::vector<Case> cases = {
        {"same stored value", hash, "KASA", hash, false, UserCheck::Valid},
        {"other stored value, no login window", hash, "KASA", sameAgain, false,
         UserCheck::NotFound},
        {"other stored value, login window", hash, "KASA", sameAgain, true, UserCheck::NotFound},
        {"clear value in the new database", "1234", "KASA", hash, true, UserCheck::NotFound},
        {"no password stored", null, "KASA", hash, false, UserCheck::Valid},
        {"no group: the code is the group", hash, "", hash, false, UserCheck::Valid},
        {"no such user", QVariant(), "KASA", hash, false, UserCheck::NotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from an empty USER table, so its row is the only one.
        sql(QStringLiteral("DELETE FROM [USER]"));
        if (c.stored.isValid())
            sql(QStringLiteral("INSERT INTO [USER] (KODU,ADI,SIFRESI,YETKISI,GRUBU) "
                               "VALUES (?,?,?,?,?)"),
                {"MEHMET", "Mehmet Can", c.stored, 4, c.group});
        logIn(QStringLiteral("MEHMET"), c.given);
        int windowShown = 0;
        // The hook is cleared on every pass, so a window installed by one case is not counted in
        // the next.
        DatabaseOperations::loginWindow() = nullptr;
        if (c.loginWindowInstalled)
            DatabaseOperations::loginWindow() = [&] { ++windowShown; };

        EXPECT_EQ(DatabaseOperations::revalidateLoggedInUser(), c.expected);
        LoginContext& login = LoginContext::current();
        if (c.expected == UserCheck::Valid) {
            // When GRUBU is empty, the user code MEHMET becomes the group.
            EXPECT_EQ(login.UserGroup, c.group.isEmpty() ? QStringLiteral("MEHMET") : c.group);
            EXPECT_EQ(login.UserName, "Mehmet Can");
            EXPECT_EQ(login.Level, 4);
            // requireLogin is checked only after a failed check.
            continue;
        }
        // With a login window installed, it is called once and the old login is kept; without one,
        // the user code, the hash and the level are cleared. The department stays in both cases.
        DatabaseOperations::requireLogin();
        EXPECT_EQ(windowShown, c.loginWindowInstalled ? 1 : 0);
        // Without a login window nobody keeps the rights; the terminal's department stays.
        EXPECT_EQ(login.UserCode.isEmpty(), !c.loginWindowInstalled);
        EXPECT_EQ(login.Level, c.loginWindowInstalled ? 7 : 0);
        EXPECT_EQ(login.UserPasswordHash.isEmpty(), !c.loginWindowInstalled);
        EXPECT_EQ(login.DepartmentCode, "D1");
    }
    // Cleared after the loop because the installed lambda captures the local windowShown, which
    // goes out of scope when the test ends.
    DatabaseOperations::loginWindow() = nullptr;
}

POS_DB_TEST_SUITE(DatabaseOperationsTest);

// Listing, choosing and creating databases on the PostgreSQL test server.
class DatabaseOperationsServerTest : public DbTest {
protected:
    // Drops each database that uniqueName handed out, each through its own admin connection;
    // neither the result nor the error text is looked at.
    void BeforeStop() override {
        for (const QString& name : made_) {
            TZelvoriDB admin(QStringLiteral("drop-admin"));
            QString error;
            DatabaseFactory::dropServerDatabase(admin, TestServer(), name, &error);
        }
    }
    // A name only the dialog's rules allow, unique to this process; dropped after the test.
    QString uniqueName(const char* what) {
        // The process id and a counter shared by every test keep names apart across tests and
        // across processes using the same server; uniqueName("sel") in process 812 first gives
        // ztsel8121.
        static int serial = 0;
        const QString name = QStringLiteral("zt%1%2%3")
                                 .arg(QString::fromLatin1(what))
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(++serial);
        // Recorded for dropping even if the creation that follows fails.
        made_ << name;
        return name;
    }
    ServerLogin login() const {
        const ConnectionTarget server = TestServer();
        // The server field is host and port joined by a colon, for example db:5432.
        return {server.host + ':' + QString::number(server.port), server.user, server.password};
    }
    ConnectionTarget on(const QString& database) const {
        ConnectionTarget target = TestServer();
        target.database = database;
        return target;
    }
    QStringList made_;
};

TEST_P(DatabaseOperationsServerTest, AListedDatabaseIsSelectedAndConnected) {
    const QString name = uniqueName("sel");
    QString error;
    TZelvoriDB admin(QStringLiteral("make-admin"));
    ASSERT_TRUE(DatabaseFactory::createServerDatabase(admin, TestServer(), name, &error))
        << error.toStdString();
    admin.close();
    const QString hash = HashPassword(QStringLiteral("4321"));
    // An empty group, so the group should come out as the code AYSE.
    addUser(on(name), QStringLiteral("AYSE"), hash, "", QStringLiteral("Ayşe Kaya"), 2);
    turnSecurityOn(on(name));
    logIn(QStringLiteral("AYSE"), hash);

    const std::optional<QStringList> listed = DatabaseOperations::listServerDatabases(login());
    ASSERT_TRUE(listed.has_value());
    EXPECT_TRUE(listed->contains(name));
    // The listing also includes the database the program itself is connected to.
    EXPECT_TRUE(listed->contains(program().target().database));

    Responder().expectMessage(MessageKind::YesNo, kChoiceQuestion.arg(name), true);
    EXPECT_EQ(DatabaseOperations::selectServerDatabase(login(), name), DatabaseChange::Changed);

    const QString params = QStringLiteral("SQL Server Params");
    // A server choice sets the flag to 1 and writes server, database, login name and password
    // exactly as given.
    EXPECT_EQ(program().databaseIni("Database", "SQL Server 2000"), "1");
    EXPECT_EQ(program().databaseIni(params, "Server Name"), login().server);
    EXPECT_EQ(program().databaseIni(params, "Database Name"), name);
    EXPECT_EQ(program().databaseIni(params, "Login Name"), login().user);
    EXPECT_EQ(program().databaseIni(params, "Numeric Pswd Encrypted"), login().password);
    sql(QStringLiteral("INSERT INTO DOVIZ (KODU,ADI) VALUES (?,?)"), {"CHF", "FRANK"});
    EXPECT_EQ(execOn(on(name), QStringLiteral("SELECT ADI FROM DOVIZ WHERE KODU='CHF'")).value(),
              "FRANK");
    const LoginContext& user = LoginContext::current();
    EXPECT_EQ(user.UserGroup, "AYSE");
    EXPECT_EQ(user.Level, 2);
    EXPECT_TRUE(user.SecurityOn);
}

TEST_P(DatabaseOperationsServerTest, TheStoredPasswordIsNeverShownAndAnEmptyFieldKeepsIt) {
    const QString params = QStringLiteral("SQL Server Params");
    const QString stored = program().databaseIni(params, "Numeric Pswd Encrypted");
    // This test needs a stored password to begin with.
    ASSERT_FALSE(stored.isEmpty());
    const DatabaseChoiceState state = DatabaseOperations::currentState();
    EXPECT_EQ(state.login.server, login().server);
    EXPECT_EQ(state.login.user, login().user);
    // currentState fills in the server and user from the ini but leaves the password empty, so the
    // stored password never reaches the dialog.
    EXPECT_TRUE(state.login.password.isEmpty());

    // Left empty towards the server and user in force: the stored password is used, and a
    // confirmed choice keeps it in Database.Ini.
    ServerLogin untouched = state.login;
    // An empty password, towards the server and user already in force, means the stored password
    // is used.
    const std::optional<QStringList> listed = DatabaseOperations::listServerDatabases(untouched);
    ASSERT_TRUE(listed.has_value());
    EXPECT_TRUE(listed->contains(program().target().database));
    const QString current = program().target().database;
    Responder().expectMessage(MessageKind::YesNo, kChoiceQuestion.arg(current), true);
    EXPECT_EQ(DatabaseOperations::selectServerDatabase(untouched, current),
              DatabaseChange::Changed);
    // Confirming with the field empty keeps the stored password rather than writing an empty one.
    EXPECT_EQ(program().databaseIni(params, "Numeric Pswd Encrypted"), stored);

    // Towards another server (the same one spelled differently stands for it) the stored
    // password is not sent: typed it lists, left empty the server refuses.
    ServerLogin elsewhere{QStringLiteral("localhost:%1").arg(TestServer().port), login().user,
                          stored};
    ASSERT_TRUE(DatabaseOperations::listServerDatabases(elsewhere).has_value());
    elsewhere.password.clear();
    // Only the kind is given, so any text is accepted; the message must not echo the stored
    // password.
    Responder().expectMessage(MessageKind::Plain);
    EXPECT_FALSE(DatabaseOperations::listServerDatabases(elsewhere).has_value());
    EXPECT_FALSE(Responder().records().back().text.contains(stored));
}

TEST_P(DatabaseOperationsServerTest, ANewDatabaseIsCreatedAndInUseOnlyWhenAsked) {
    // Snapshots used by the declined pass, which must leave both unchanged.
    const QByteArray iniBefore = program().databaseIniBytes();
    const QString databaseBefore = db().target().database;
    // Run once with the default question declined and once with it accepted.
    for (const bool makeDefault : {false, true}) {
        SCOPED_TRACE(makeDefault ? "made the default" : "not made the default");
        const QString name = uniqueName("new");
        // The confirm answer is makeDefault, and the success message follows it.
        Responder().expectMessage(MessageKind::Confirm,
                                  QStringLiteral("Make New Database Default For All Users ?"),
                                  makeDefault);
        Responder().expectMessage(MessageKind::Plain,
                                  name + QStringLiteral(" Named Database Successfully Created."));
        EXPECT_EQ(DatabaseOperations::createServerDatabase(login(), name),
                  makeDefault ? DatabaseChange::Changed : DatabaseChange::Created);
        // Both queued messages were shown and used up.
        EXPECT_TRUE(Responder().pendingExpectations().isEmpty());

        const std::optional<QStringList> listed = DatabaseOperations::listServerDatabases(login());
        ASSERT_TRUE(listed.has_value());
        EXPECT_TRUE(listed->contains(name));
        // Made with the schema, not empty.
        EXPECT_EQ(execOn(on(name), QStringLiteral("SELECT COUNT(*) FROM [USER]")).value().toInt(),
                  0);
        if (!makeDefault) {
            // Declined: the ini file and the main connection are untouched.
            EXPECT_EQ(program().databaseIniBytes(), iniBefore);
            EXPECT_EQ(db().target().database, databaseBefore);
            continue;
        }
        // Accepted: the ini names the new database, and the main connection now writes into it.
        EXPECT_EQ(program().databaseIni("SQL Server Params", "Database Name"), name);
        sql(QStringLiteral("INSERT INTO DOVIZ (KODU,ADI) VALUES (?,?)"), {"CHF", "FRANK"});
        EXPECT_EQ(
            execOn(on(name), QStringLiteral("SELECT ADI FROM DOVIZ WHERE KODU='CHF'")).value(),
            "FRANK");
    }
}

TEST_P(DatabaseOperationsServerTest, RefusedCreationsAndFailedListsChangeNothing) {
    // A distinctive password, so any message that echoes it can be caught.
    const QString secret = QStringLiteral("Yanlis-Sifre-7391");
    ServerLogin wrongPassword = login();
    wrongPassword.password = secret;
    struct Case {
        const char* what;
        MessageKind kind;
        QString message; // empty: any text
        std::function<DatabaseChange()> act;
    };
    const QString current = program().target().database;
    // Created directly on the server, so it appears in the listing used by the name-clash case.
    const QString listed = uniqueName("ref");
    QString error;
    TZelvoriDB admin(QStringLiteral("make-admin"));
    ASSERT_TRUE(DatabaseFactory::createServerDatabase(admin, TestServer(), listed, &error))
        << error.toStdString();
    admin.close();
    const std::vector<Case> cases = {
        {"no name", MessageKind::Error, "Please Enter New Database Name",
         [&] { return DatabaseOperations::createServerDatabase(login(), " "); }},
        {"punctuation", MessageKind::Error, "Boşluk veya Noktalama İşareti Olmamalıdır",
         [&] { return DatabaseOperations::createServerDatabase(login(), "Yeni-1"); }},
        {"listed name in other case", MessageKind::Error, "Please Enter A Different Database Name",
         [&] { return DatabaseOperations::createServerDatabase(login(), listed.toUpper()); }},
        {"the server's own database", MessageKind::Error, "Please Enter A Different Database Name",
         [&] { return DatabaseOperations::createServerDatabase(login(), "postgres"); }},
        {"wrong password",
         MessageKind::Plain,
         {},
         [&] { return DatabaseOperations::createServerDatabase(wrongPassword, "YENI"); }},
    };
    const QByteArray iniBefore = program().databaseIniBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t shown = Responder().records().size();
        Responder().expectMessage(c.kind, c.message);
        // Every refusal returns None.
        EXPECT_EQ(c.act(), DatabaseChange::None);
        ASSERT_EQ(Responder().records().size(), shown + 1);
        const QString text = Responder().records().back().text;
        if (!c.message.isEmpty()) {
            EXPECT_EQ(text, c.message);
        }
        EXPECT_FALSE(text.contains(secret)) << text.toStdString();
        EXPECT_EQ(program().databaseIniBytes(), iniBefore);
        // The main connection still uses the database it had before.
        EXPECT_EQ(db().target().database, current);
    }
}

// This suite runs on the PostgreSQL backend only, and BackendName names each test by its backend.
INSTANTIATE_TEST_SUITE_P(Server, DatabaseOperationsServerTest,
                         ::testing::Values(Backend::PostgreSQL), BackendName);

} // namespace
} // namespace pos::test
