/*
 * Tests TerminalLogin without its window. checkCard validates a card entry against the waiters and
 * returns the allowed departments and any automatic one; finish logs the waiter into a department
 * and fills LoginContext. The station defaults, the built-in waiter, hashing of clear card values
 * and stripping of reader characters are checked alongside. Waiters and departments are added per
 * case through the AuthTest helpers, and station settings are written under the TESTPC section
 * before each check.
 */
#include "auth/TerminalLogin.h"
#include "auth/CardIdentity.h"
#include "auth/Login.h"
#include "auth/UserLogin.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/SettingsCatalogue.h"
#include "tests/auth/AuthTestSupport.h"
#include "ui/Translation.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace pos::test {
namespace {

class TerminalLoginTest : public AuthTest {};

// Keeps only the codes, in the order checkCard returned them, so cases compare against plain
// lists.
QStringList codesOf(const std::vector<DepartmentItem>& items) {
    QStringList codes;
    for (const DepartmentItem& item : items)
        codes << item.code;
    return codes;
}

TEST_P(TerminalLoginTest, AWrongCardIsRefusedOnTheMessageLine) {
    addDepartment("1", "RESTORAN");
    addWaiter("G1", "ALI", "11112222");
    TerminalLogin login;
    // The entries miss by a digit or by a trailing blank, or are empty: a card must match exactly.
    for (const QString& entry : {QStringLiteral("99998888"), QStringLiteral("1111222"),
                                 QStringLiteral("11112222 "), QString()}) {
        SCOPED_TRACE(entry.toStdString());
        const TerminalLogin::CardCheck check = login.checkCard(entry);
        EXPECT_FALSE(check.accepted);
        EXPECT_EQ(check.message, "Kart Onaylanmadı...");
        EXPECT_TRUE(check.departments.empty());
        // finish checks the card itself, so a wrong card is refused even without a prior
        // checkCard.
        const TerminalLogin::Outcome outcome = login.finish(entry, "1");
        EXPECT_EQ(outcome.result, TerminalLogin::Result::WrongCard);
        EXPECT_EQ(outcome.message, "Kart Onaylanmadı...");
    }
    EXPECT_TRUE(LoginContext::current().WaiterCode.isEmpty());
    EXPECT_TRUE(Responder().records().empty()) << "a wrong card is never a dialog";
}

TEST_P(TerminalLoginTest, TheBuiltInWaiterComesFromTheSettingsAndIsStoredHashed) {
    // With no waiters left, the card value from the settings creates the built-in waiter on first
    // use.
    sql(QStringLiteral("DELETE FROM GARSON"));
    addDepartment("1", "RESTORAN");
    TerminalLogin login;
    EXPECT_TRUE(login.checkCard("147258").accepted);
    const StatementResult row = sql(QStringLiteral("SELECT GKODU,GADI,GSIFRE,GYETKI FROM GARSON"));
    ASSERT_EQ(row.rows.size(), 1);
    EXPECT_EQ(row.value(0, 0).toString(), "GRS");
    EXPECT_EQ(row.value(0, 1).toString(), "STANDART GARSON");
    EXPECT_EQ(row.value(0, 3).toString(), "7");
    const QString gsifre = row.value(0, 2).toString();
    EXPECT_TRUE(IsWaiterSecretHash(gsifre)) << gsifre.toStdString();
    EXPECT_FALSE(gsifre.contains("147258"));
    // The key lives in a setting; the card value is nowhere in CONFIG.
    // The default password's setting holds its hash once it has been used.
    EXPECT_EQ(count("CONFIG", "VALUESTR LIKE ?", {"%147258%"}), 0);
    EXPECT_EQ(ReadSetting(setting::Garson_StandartGarsonKodu), "GRS");
    // The key is made once: 32 random bytes in base64.
    const QString key = ReadParam("Yetkilendirme", "Garson Şifre Anahtarı", "");
    // The key decodes to 32 bytes, and hashing the card value again gives the stored value, so the
    // hash depends only on the card value and this key.
    EXPECT_EQ(QByteArray::fromBase64(key.toLatin1()).size(), 32);
    EXPECT_EQ(WaiterSecretHash("147258"), gsifre);
    // There is exactly one key row, so the later card checks reused the key instead of adding
    // another.
    EXPECT_EQ(count("CONFIG", "KEYNAME=?", {"Garson Şifre Anahtarı"}), 1);

    // A department typed before any card check finds the built-in waiter too.
    sql(QStringLiteral("DELETE FROM GARSON"));
    EXPECT_EQ(login.finish("147258", "1").result, TerminalLogin::Result::LoggedIn);
    EXPECT_EQ(LoginContext::current().WaiterCode, "GRS");

    // Another installation's settings name another built-in waiter.
    sql(QStringLiteral("DELETE FROM GARSON"));
    WriteParam("Garson", "Standart Garson Kodu", "KASA");
    WriteParam("Garson", "Standart Garson Şifresi", "909090");
    // Once the settings name another password, the old default card no longer matches. The waiter
    // is recreated under the new code with the same name.
    EXPECT_FALSE(login.checkCard("147258").accepted);
    EXPECT_TRUE(login.checkCard("909090").accepted);
    EXPECT_EQ(stored("GARSON", "GKODU", "GADI", "STANDART GARSON"), "KASA");
}

TEST_P(TerminalLoginTest, DepartmentsAreFilteredByTheWaiterAndTheWorkstationAsLists) {
    addDepartment("1", "BAR");
    addDepartment("10", "RESTORAN");
    addDepartment("12", "TERAS");
    addDepartment("2", "HAVUZ");
    addDepartment("3", "MUTFAK", "M", 1); // not a sales outlet: not in the station's default
    addDepartment("4", "KAPALI", "B", 0);
    // An empty waiter list means every department. An empty station list or automatic department
    // is written as 1,10,12,2 or 1 instead.
    struct Case {
        const char* what;
        QString waiterList;
        QString stationList; // empty: the default of the station setting
        QString autoDepartment;
        QStringList expected;
        QString expectedAuto;
    };
    const std::vector<Case> cases = {
        {"all", "", "", "", {"1", "10", "12", "2"}, "1"},
        {"1 is not in 10,12", "10,12", "", "", {"10", "12"}, ""},
        {"blanks in the list", " 2 , 1", "", "", {"1", "2"}, "1"},
        {"station list", "", "12,3", "12", {"12", "3"}, "12"},
        {"both", "1,12", "10,12", "", {"12"}, ""},
        {"auto department not allowed", "2", "", "10", {"2"}, ""},
        {"nothing in common", "4", "1,2", "", {}, ""},
    };
    TerminalLogin login;
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own waiter and card, so earlier waiters with other lists never match
        // this entry.
        const QString entry = QStringLiteral("7000%1").arg(++serial);
        addWaiter(QStringLiteral("W%1").arg(serial), QStringLiteral("GARSON %1").arg(serial), entry,
                  c.waiterList);
        const QString section = QStringLiteral("TESTPC");
        WriteParam(section, "POS un Calısabildigi Departmanlar",
                   c.stationList.isEmpty() ? QStringLiteral("1,10,12,2") : c.stationList);
        WriteParam(section, "POS un Otomatik Acilan Departman Kodu",
                   c.autoDepartment.isEmpty() ? QStringLiteral("1") : c.autoDepartment);
        const TerminalLogin::CardCheck check = login.checkCard(entry);
        ASSERT_TRUE(check.accepted);
        EXPECT_EQ(check.message, "Kartınız Onaylandı. Departman Seçiniz....");
        // Codes come back in text order, so 10 and 12 precede 2, and blanks around listed codes
        // are dropped.
        EXPECT_EQ(codesOf(check.departments), c.expected);
        // The automatic department is reported only when it is also allowed. For example, 10 with
        // a waiter allowed only 2 gives an empty value.
        EXPECT_EQ(check.autoDepartment, c.expectedAuto);
        // Every code is tried, including 3 and 4, which are accepted only when both lists name
        // them. finish must accept exactly the expected codes.
        for (const QString& code : QStringList{"1", "10", "12", "2", "3", "4"}) {
            const TerminalLogin::Outcome outcome = login.finish(entry, code);
            EXPECT_EQ(outcome.result == TerminalLogin::Result::LoggedIn, c.expected.contains(code))
                << code.toStdString();
            if (outcome.result == TerminalLogin::Result::WrongDepartment) {
                EXPECT_EQ(outcome.message, "Bu terminalde geçersiz departman...");
            }
        }
    }
}

TEST_P(TerminalLoginTest, TheStationDefaultsAreTheSalesOutlets) {
    addDepartment("5", "BAR");
    addDepartment("3", "RESTORAN");
    addDepartment("7", "MUTFAK", "M", 1);
    addDepartment("8", "KAPALI", "B", 0);
    // Departments 7 and 8, which were added with an extra type and flag, are left out. The rest
    // join in ascending order, and the first becomes the automatic department.
    EXPECT_EQ(TerminalLogin::StationDepartments(), "3,5");
    EXPECT_EQ(TerminalLogin::StationAutoDepartment(), "3");
    // Reading the default also writes it into the station's setting.
    EXPECT_EQ(ReadParam("TESTPC", "POS un Calısabildigi Departmanlar", "x"), "3,5");
}

TEST_P(TerminalLoginTest, ALoginFillsTheContextFromTheWaiterAndTheDepartment) {
    addDepartment("10", "RESTORAN");
    struct Case {
        const char* what;
        QString gyetki;
        QVariant userLevel; // YETKISI of the USER row of the waiter code; invalid: no row
        int expectedLevel;
        bool mainMenu;
    };
    const std::vector<Case> cases = {
        {"chef", "SEF", 3, 3, true},
        {"level 7 waiter", "7", QVariant(), 7, true},
        {"10 compares below 5 as text", "10", 0, 7, false},
        {"5 is not above 5", "5", 2, 2, false},
    };
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++serial;
        const QString code = QStringLiteral("G%1").arg(serial);
        addWaiter(code, QStringLiteral("AYŞE %1").arg(serial), QStringLiteral("5%1").arg(serial),
                  "", c.gyetki, 12);
        if (c.userLevel.isValid())
            sql(QStringLiteral("INSERT INTO [USER] (KODU,YETKISI) VALUES (?,?)"),
                {code, c.userLevel});
        TerminalLogin login;
        int shown = 0;
        // onStart is a static hook, so it is reset right away; later cases never call a lambda
        // that captures a dead local.
        TerminalLogin::onStart() = [&] { ++shown; };
        login.start();
        TerminalLogin::onStart() = nullptr;
        EXPECT_EQ(shown, 1);
        // start clears the group id of 12 left by the previous case's login.
        EXPECT_EQ(LoginContext::current().WaiterGroupId, 0);
        int hookCalls = 0;
        TerminalLogin::afterLogin() = [&](const TerminalLogin::Outcome&) { ++hookCalls; };
        const TerminalLogin::Outcome outcome =
            login.finish(QStringLiteral("5%1").arg(serial), "10");
        TerminalLogin::afterLogin() = nullptr;
        ASSERT_EQ(outcome.result, TerminalLogin::Result::LoggedIn);
        EXPECT_EQ(hookCalls, 1);
        // mainMenu follows the waiter level: SEF and 7 give it, 10 and 5 do not, as the case names
        // state.
        EXPECT_EQ(outcome.mainMenu, c.mainMenu);
        const LoginContext& ctx = LoginContext::current();
        EXPECT_EQ(ctx.DepartmentCode, "10");
        EXPECT_EQ(ctx.DepartmentName, "RESTORAN");
        EXPECT_EQ(ctx.WaiterCode, code);
        EXPECT_EQ(ctx.WaiterName, QStringLiteral("AYŞE %1").arg(serial));
        // The waiter's name also becomes the user code and the user group.
        EXPECT_EQ(ctx.UserCode, ctx.WaiterName);
        EXPECT_EQ(ctx.UserGroup, ctx.WaiterName);
        EXPECT_EQ(ctx.WaiterGroupId, 12);
        EXPECT_EQ(ctx.WaiterLevel, c.gyetki);
        EXPECT_EQ(ctx.Level, c.expectedLevel);
        // The database user name is the waiter name followed by the host name in brackets.
        EXPECT_EQ(db().eUserCode, ctx.WaiterName + " (testhost)");
    }
}

TEST_P(TerminalLoginTest, AClearCardValueIsAcceptedOnceAndReplacedByItsHash) {
    addDepartment("1", "BAR");
    // Both waiters are added with their card value in clear, as the checks below show.
    const int id = addWaiter("G1", "ALI", "44445555", "", "1", 0, true);
    addWaiter("G2", "VELI", "44445555 ", "", "1", 0, true); // differs by a blank
    TerminalLogin login;
    ASSERT_TRUE(login.checkCard("44445555").accepted);
    const QString now = stored("GARSON", "GSIFRE", "ID", id);
    EXPECT_TRUE(IsWaiterSecretHash(now)) << now.toStdString();
    EXPECT_EQ(now, WaiterSecretHash("44445555"));
    // Only the exact match is rehashed; G2's value with the trailing blank stays as it was.
    EXPECT_EQ(stored("GARSON", "GSIFRE", "GKODU", "G2"), "44445555 ");
    // Found by its hash from now on.
    EXPECT_EQ(login.finish("44445555", "1").result, TerminalLogin::Result::LoggedIn);
    EXPECT_EQ(LoginContext::current().WaiterCode, "G1");
    // The hash itself is no password.
    EXPECT_FALSE(login.checkCard(now).accepted);

    // A new card for the waiter is stored hashed; an empty one clears it.
    EXPECT_TRUE(SetWaiterSecret(id, "77"));
    EXPECT_EQ(stored("GARSON", "GSIFRE", "ID", id), WaiterSecretHash("77"));
    EXPECT_FALSE(login.checkCard("44445555").accepted);
    EXPECT_TRUE(login.checkCard("77").accepted);
    EXPECT_TRUE(SetWaiterSecret(id, ""));
    // An empty secret stores NULL, not an empty string.
    EXPECT_EQ(count("GARSON", "ID=? AND GSIFRE IS NULL", {id}), 1);
}

TEST_P(TerminalLoginTest, TheStationsCharactersAreStrippedFromAnEntry) {
    WriteStationParam("Kart Okuyucu", " 1. Temizlenecek Karakter", ";");
    WriteStationParam("Kart Okuyucu", " 2. Temizlenecek Karakter", "?");
    // Every occurrence of both characters is removed, wherever it stands.
    EXPECT_EQ(CleanCardEntry("XY12;34?56;?"), "XY123456");
}

POS_DB_TEST_SUITE(TerminalLoginTest);

} // namespace
} // namespace pos::test
