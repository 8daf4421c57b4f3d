/*
 * Tests UserLogin::login and start against the USER table. Cases cover creating a first user in an
 * empty database, forcing a password renewal, exact password matching with clear passwords
 * upgraded to PBKDF2 hashes, and the group level and branch codes in the login context. Others
 * check that language folders stay inside the program folder, access tracking in ERISIM, and the
 * offer of unread messages. Each case queues the messages and text prompts it expects on
 * Responder, in the order login raises them, and then checks that none are left pending.
 */
#include "auth/UserLogin.h"
#include "auth/TerminalLogin.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/PasswordHash.h"
#include "tests/auth/AuthTestSupport.h"
#include "ui/Translation.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace pos::test {
namespace {

class UserLoginTest : public AuthTest {
protected:
    // Every added user gets the branch list ",01,". isGroup marks a group row, which other users
    // name in GRUBU.
    void addUser(const QString& code, const QVariant& password, int level,
                 const QString& group = {}, bool isGroup = false) {
        sql(QStringLiteral("INSERT INTO [USER] (KODU,ADI,SIFRESI,YETKISI,GRUBU,YGRUBU,SKODU) "
                           "VALUES (?,?,?,?,?,?,?)"),
            {code, code + " ADI", password, level, group, isGroup ? 1 : 0, ",01,"});
    }
};

TEST_P(UserLoginTest, TheFirstLoginOfAnEmptyDatabaseCreatesTheFirstUser) {
    sql(QStringLiteral("DELETE FROM [USER]"));
    // When the table is empty, login creates the first user itself, whatever password was given,
    // and says so.
    Responder().expectMessage(MessageKind::Info, "As the first User Code \"S\" Added!");
    UserLogin login;
    EXPECT_EQ(login.login("S", "", ""), UserLogin::Result::LoggedIn);
    EXPECT_EQ(stored("USER", "ADI", "KODU", "S"), "Supervisor");
    EXPECT_EQ(stored("USER", "GRUBU", "KODU", "S"), "GENEL");
    // The first user comes with a group GENEL of level 7, so there are two rows, as counted below.
    EXPECT_EQ(stored("USER", "YETKISI", "KODU", "GENEL"), "7");
    EXPECT_EQ(stored("USER", "YGRUBU", "KODU", "GENEL"), "1");
    EXPECT_TRUE(stored("USER", "DIL", "KODU", "S").isEmpty()) << "no translations yet";
    const LoginContext& ctx = LoginContext::current();
    EXPECT_EQ(ctx.UserCode, "S");
    EXPECT_EQ(ctx.UserGroup, "GENEL");
    EXPECT_EQ(ctx.Level, 7);
    // With no translations the language is tr and DIL stays empty.
    EXPECT_EQ(ctx.Language, "tr");
    // Not again once there are users.
    EXPECT_EQ(login.login("S", "", ""), UserLogin::Result::LoggedIn);
    EXPECT_EQ(count("USER"), 2);
}

TEST_P(UserLoginTest, TheFirstUserCodeIsASetting) {
    sql(QStringLiteral("DELETE FROM [USER]"));
    WriteParam("Yetkilendirme", "İlk Kullanıcı Kodu", "ADMIN");
    // A translation row for EN gives the first user the language EN.
    sdm().DBSetup.exec(QStringLiteral("INSERT INTO LANGSENTD (LANGSENTID,LANGCODE,TRANSLATION,"
                                      "CTYPE) VALUES (1,'EN','Hello',0)"));
    Responder().expectMessage(MessageKind::Info, "As the first User Code \"ADMIN\" Added!");
    // The created user is ADMIN, so the typed code S is refused right after the creation.
    Responder().expectMessage(MessageKind::Error, "Wrong User Code !");
    UserLogin login;
    EXPECT_EQ(login.login("S", "", ""), UserLogin::Result::WrongCode);
    EXPECT_EQ(stored("USER", "DIL", "KODU", "ADMIN"), "EN");
}

TEST_P(UserLoginTest, AUserMarkedForANewPasswordSetsOneBeforeGoingOn) {
    const QString first = QStringLiteral("Şifrenizin yenilenmesi gerekiyor");
    const QString again = QStringLiteral("Yeni Şifreyi Tekrar Giriniz");
    const QString refused = QStringLiteral("Yeni şifre belirlenmeden giriş yapılamaz.");
    struct Case {
        const char* what;
        std::optional<QString> typed, repeated; // repeated unset: not asked again
        const char* told;                       // the info before the refusal, or none
    };
    const std::vector<Case> refusals = {
        {"cancelled", std::nullopt, std::nullopt, nullptr},
        {"empty", QString(), std::nullopt, "Şifre Boş Olamaz !"},
        {"two different", QStringLiteral("yeni1"), QStringLiteral("yeni2"),
         "Girilen Şifreler Aynı Değil !"},
    };
    // The password column holds the renewal mark, so whatever is typed, the user is asked for a
    // new password.
    addUser("MEHMET", PasswordRenewalMark(), 3);
    UserLogin login;
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.what);
        // An unset typed value answers the prompt as cancelled. Each refusal leaves the mark in
        // place and logs nobody in.
        Responder().expectText(first, c.typed);
        if (c.repeated)
            Responder().expectText(again, c.repeated);
        if (c.told)
            Responder().expectMessage(MessageKind::Info, QString::fromUtf8(c.told));
        Responder().expectMessage(MessageKind::Error, refused);
        EXPECT_EQ(login.login("MEHMET", "", ""), UserLogin::Result::WrongPassword);
        EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
        EXPECT_EQ(stored("USER", "SIFRESI", "KODU", "MEHMET"), PasswordRenewalMark());
        EXPECT_TRUE(LoginContext::current().UserCode.isEmpty());
    }

    // Whatever was typed at the login, the new password is chosen twice and kept as a hash.
    Responder().expectText(first, QStringLiteral("Yeni-Sifre-7"));
    Responder().expectText(again, QStringLiteral("Yeni-Sifre-7"));
    EXPECT_EQ(login.login("MEHMET", "herhangi", ""), UserLogin::Result::LoggedIn);
    const QString now = stored("USER", "SIFRESI", "KODU", "MEHMET");
    EXPECT_TRUE(VerifyPassword(now, "Yeni-Sifre-7"));
    // New hashes carry the pbkdf2-sha256 prefix.
    EXPECT_TRUE(now.startsWith("pbkdf2-sha256$"));
    EXPECT_EQ(LoginContext::current().UserCode, "MEHMET");
    EXPECT_EQ(LoginContext::current().UserPasswordHash, now);
    // From now on an ordinary password.
    EXPECT_EQ(login.login("MEHMET", "Yeni-Sifre-7", ""), UserLogin::Result::LoggedIn);
    Responder().expectMessage(MessageKind::Error, "Wrong User Password !");
    // With the mark gone, an empty password is simply wrong and no longer triggers a renewal.
    EXPECT_EQ(login.login("MEHMET", "", ""), UserLogin::Result::WrongPassword);
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

TEST_P(UserLoginTest, ALanguageNeverNamesAFolderOutsideTheProgramFolder) {
    QTemporaryDir outside;
    // The language contains .. parts that lead out of the program folder.
    const QString language = "x/../../" + QFileInfo(outside.path()).fileName() + "/dil";
    addUser("AYSE", HashPassword("1"), 3);
    UserLogin login;
    Responder().expectMessage(MessageKind::Error, "ile program klasörünün dışına çıkılamaz");
    // The login still succeeds; only the language folders are refused, and the plain folders are
    // used.
    EXPECT_EQ(login.login("AYSE", "1", language), UserLogin::Result::LoggedIn);
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    EXPECT_EQ(sdm().ReportFolder, "RPR");
    EXPECT_EQ(sdm().LayoutFolder, "FR3");
    EXPECT_EQ(sdm().FormFolder, "FRF");
    // Report files are looked for in the plain folder, not the language's.
    EXPECT_EQ(LocalizedFile("Satis.fr3", "FR3"), program().path("FR3/Satis.fr3"));
    // Nothing was created in the outside folder.
    EXPECT_TRUE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_P(UserLoginTest, PasswordsMatchExactlyAndClearOnesBecomeHashes) {
    struct Case {
        const char* what;
        QVariant stored;
        QString typed;
        UserLogin::Result expected;
        bool upgraded;
    };
    // A null string, distinct from an empty one, for a user without a password.
    const QVariant null = QVariant(QMetaType(QMetaType::QString));
    const std::vector<Case> cases = {
        {"hash", HashPassword("gizli"), "gizli", UserLogin::Result::LoggedIn, false},
        {"hash, trailing blank typed", HashPassword("gizli"), "gizli ",
         UserLogin::Result::WrongPassword, false},
        {"hash of a trailing blank", HashPassword("gizli "), "gizli",
         UserLogin::Result::WrongPassword, false},
        {"clear", "4321", "4321", UserLogin::Result::LoggedIn, true},
        {"clear, trailing blank stored", "4321 ", "4321", UserLogin::Result::WrongPassword, false},
        {"clear, trailing blank typed", "4321", "4321 ", UserLogin::Result::WrongPassword, false},
        {"clear, case differs", "Abc", "abc", UserLogin::Result::WrongPassword, false},
        {"none stored, none typed", null, "", UserLogin::Result::LoggedIn, false},
        {"none stored, something typed", null, "x", UserLogin::Result::WrongPassword, false},
    };
    // Each case starts from an empty table, so this AYSE is the only user.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sql(QStringLiteral("DELETE FROM [USER]"));
        addUser("AYSE", c.stored, 3);
        if (c.expected == UserLogin::Result::WrongPassword)
            Responder().expectMessage(MessageKind::Error, "Wrong User Password !");
        UserLogin login;
        EXPECT_EQ(login.login("AYSE", c.typed, ""), c.expected);
        const QString now = stored("USER", "SIFRESI", "KODU", "AYSE");
        // Only a clear value that matches exactly is upgraded; a failed clear login leaves the
        // stored text untouched.
        if (c.upgraded) {
            EXPECT_TRUE(now.startsWith("pbkdf2-sha256$")) << now.toStdString();
            EXPECT_TRUE(VerifyPassword(now, c.typed));
            EXPECT_EQ(LoginContext::current().UserPasswordHash, now);
            // And the hash works the next time.
            EXPECT_EQ(login.login("AYSE", c.typed, ""), UserLogin::Result::LoggedIn);
        } else {
            EXPECT_EQ(now, c.stored.toString());
        }
    }
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

TEST_P(UserLoginTest, ALoginTakesTheGroupsLevelAndTracksAccess) {
    // A group row of level 2; after login, MEHMET gets this level instead of his own 6.
    addUser("KASA", QVariant(), 2, "", true);
    addUser("MEHMET", HashPassword("1"), 6, "KASA");
    sql(QStringLiteral("UPDATE [USER] SET USERID=? WHERE KODU=?"), {41, "MEHMET"});
    UserLogin login;
    LoginContext::current().UserCode = "MEHMET";
    // start returns the previous user code and clears it from the context, and it sets the user's
    // ERISIM status to P.
    EXPECT_EQ(login.start(), "MEHMET");
    EXPECT_TRUE(LoginContext::current().UserCode.isEmpty());
    EXPECT_EQ(stored("ERISIM", "STATU", "USERID", 41), "P");
    // The code typed in lower case still matches MEHMET.
    EXPECT_EQ(login.login("mehmet", "1", "EN"), UserLogin::Result::LoggedIn);
    const LoginContext& ctx = LoginContext::current();
    EXPECT_EQ(ctx.UserCode, "MEHMET");
    EXPECT_EQ(ctx.UserGroup, "KASA");
    EXPECT_EQ(ctx.UserName, "MEHMET ADI");
    EXPECT_EQ(ctx.Level, 2) << "the group's level";
    EXPECT_EQ(ctx.BranchCodes, ",01,");
    EXPECT_EQ(ctx.Language, "EN");
    EXPECT_EQ(db().eUserLang, "EN");
    EXPECT_EQ(sdm().ReportFolder, "RPR_en");
    // Choosing EN switches the report folder to RPR_en, and FR3_en exists afterwards.
    EXPECT_TRUE(QFileInfo::exists(program().path("FR3_en")));
    // There is still one row for the user: the login changed its status from P to A rather than
    // adding a row.
    EXPECT_EQ(count("ERISIM", "USERID=?", {41}), 1);
    EXPECT_EQ(stored("ERISIM", "STATU", "USERID", 41), "A");
    const QStringList status = Responder().statusTexts();
    ASSERT_FALSE(status.isEmpty());
    EXPECT_TRUE(status.last().contains(" : MEHMET (2) Logged In ")) << status.last().toStdString();
    EXPECT_TRUE(status.last().contains(" Branches : ,01,")) << status.last().toStdString();

    // TURKISH, TR and an empty language all end as tr with the plain folders.
    for (const QString& language : {QString("TURKISH"), QString("TR"), QString()}) {
        LoginContext::current().Language = "tr";
        EXPECT_EQ(login.login("MEHMET", "1", language), UserLogin::Result::LoggedIn);
        EXPECT_EQ(LoginContext::current().Language, "tr");
        EXPECT_EQ(sdm().ReportFolder, "RPR");
    }
}

TEST_P(UserLoginTest, AccessIsNotTrackedWhenSwitchedOff) {
    // Tracking stays on unless this setting is 0.
    WriteParam("Sistem", "Erisimleri izle", "0");
    addUser("MEHMET", QVariant(), 6);
    UserLogin login;
    EXPECT_EQ(login.login("MEHMET", "", ""), UserLogin::Result::LoggedIn);
    EXPECT_EQ(count("ERISIM"), 0);
}

TEST_P(UserLoginTest, UnreadMessagesAreOfferedAtLogin) {
    addUser("MEHMET", QVariant(), 6);
    sql(QStringLiteral("INSERT INTO MESAJ (GONDEREN,ALAN,MESAJ,OKUNDU) VALUES "
                       "('S','MEHMET','a',0),('S','MEHMET','b',0),('S','MEHMET','c',1)"));
    WriteParam("Mesaj", "Login Yaptığında Mesajları Kontrol Et", "1");
    int listsShown = 0;
    // Replaces the message list window with a counter, which is reset after the login.
    UserLogin::messageList() = [&] { ++listsShown; };
    // Only the two unread messages are counted, and answering yes opens the list once.
    Responder().expectMessage(MessageKind::YesNo,
                              "2 Adet Okunmamış Mesajınız Var; Görmek İster misiniz ?", true);
    UserLogin login;
    EXPECT_EQ(login.login("MEHMET", "", ""), UserLogin::Result::LoggedIn);
    UserLogin::messageList() = nullptr;
    EXPECT_EQ(listsShown, 1);
}

TEST_P(UserLoginTest, AnEmptyCodeIsRefused) {
    Responder().expectMessage(MessageKind::Error, "Kullanıcı Kodunu Giriniz");
    UserLogin login;
    // A code of blanks counts as empty.
    EXPECT_EQ(login.login("  ", "", ""), UserLogin::Result::EmptyCode);
}

POS_DB_TEST_SUITE(UserLoginTest);

} // namespace
} // namespace pos::test
