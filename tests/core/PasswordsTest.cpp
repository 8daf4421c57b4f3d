/*
 * Tests the password prompts that rest on settings: an operation's own password and the system
 * password, both kept in CONFIG's "Sistem" section. Each expected prompt and message is scripted
 * on the test responder beforehand. Each case then checks that no expectation is left over, so a
 * prompt that was skipped or not shown fails. The cases cover a hashed value, and a clear value
 * that becomes its hash on first use. They also cover an unset password, which only a user allowed
 * by MaySetPasswords may set, and the system password opening an operation. The last test checks
 * the shared matching rules for setting passwords, report codes and users' passwords.
 */
#include "core/Passwords.h"
#include "core/LoginContext.h"
#include "core/ParamCache.h"
#include "core/ParamStore.h"
#include "core/PasswordHash.h"
#include "tests/support/TestProgram.h"

namespace pos::test {
namespace {

// kDenied is the message every refused or cancelled entry must produce. The other two constants
// are the operation's setting key and the system password's key.
const QString kDenied = QStringLiteral("Bu İşlemi Yapmak İçin Yetkiniz Yok !");
const QString kOperation = QStringLiteral("Adisyon İptal Şifresi");
const QString kSystemKey = QStringLiteral("Sistem Şifresi");

class PasswordsTest : public DbTest {
protected:
    // What CONFIG holds, read past the settings cache.
    QString stored(const QString& key) {
        // Reads with sql() rather than ReadParam, so the value is the one CONFIG holds and never a
        // cached one.
        return sql(QStringLiteral("SELECT VALUESTR FROM CONFIG WHERE SECTIONSTR=? AND KEYNAME=?"),
                   {QStringLiteral("Sistem"), key})
            .value()
            .toString();
    }
    void store(const QString& key, const QString& value) {
        WriteParam(QStringLiteral("Sistem"), key, value);
    }
    bool ask(bool system) {
        // ask and caption pick the system or the operation variant, so that each test covers both
        // kinds in one loop.
        return system ? AskSystemPassword() : AskOperationPassword(kOperation);
    }
    QString caption(bool system) {
        return system ? QStringLiteral("Please Enter System Password")
                      : kOperation + QStringLiteral(" Giriniz");
    }
};

TEST_P(PasswordsTest, AHashedPasswordLetOnlyTheRightEntryThrough) {
    for (const bool system : {false, true}) {
        const QString key = system ? kSystemKey : kOperation;
        // The stored value is a hash of "4711". Only that exact entry passes; a different, empty
        // or cancelled entry (nullopt) must also show kDenied.
        store(key, HashPassword(QStringLiteral("4711")));
        const struct {
            std::optional<QString> typed;
            bool allowed;
        } cases[] = {
            {QStringLiteral("4711"), true},
            {QStringLiteral("4712"), false},
            {QString(), false},
            {std::nullopt, false}, // cancelled
        };
        for (const auto& c : cases) {
            // When a hash is stored, the expected prompt text carries the system password request
            // after the caption.
            Responder().expectText(caption(system) + " / Sistem Şifrenizi Giriniz.", c.typed);
            if (!c.allowed)
                Responder().expectMessage(MessageKind::Info, kDenied);
            EXPECT_EQ(ask(system), c.allowed)
                << system << ' ' << c.typed.value_or("<cancel>").toStdString();
            EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
        }
    }
}

TEST_P(PasswordsTest, AClearValueStillWorksAndIsReplacedByItsHash) {
    for (const bool system : {false, true}) {
        const QString key = system ? kSystemKey : kOperation;
        // The password is stored in clear. The correct entry is accepted, and the stored value is
        // then checked to be a hash that verifies against the same text and no longer contains it.
        store(key, QStringLiteral("gizli"));
        Responder().expectText(caption(system), QStringLiteral("gizli"));
        EXPECT_TRUE(ask(system));
        const QString hash = stored(key);
        EXPECT_TRUE(IsPasswordHash(hash)) << hash.toStdString();
        EXPECT_FALSE(hash.contains(QStringLiteral("gizli")));
        EXPECT_TRUE(VerifyPassword(hash, QStringLiteral("gizli")));
        // Clearing the cache makes the second check read the hash from CONFIG. The equality after
        // it shows that an accepted entry against a hash does not rewrite the row.
        ParamCache::instance().clear();
        Responder().expectText(caption(system), QStringLiteral("gizli"));
        EXPECT_TRUE(ask(system));
        EXPECT_EQ(stored(key), hash); // hashed once
        Responder().expectText(caption(system), QStringLiteral("gizl"));
        Responder().expectMessage(MessageKind::Info, kDenied);
        EXPECT_FALSE(ask(system));
    }
    // A wrong first entry against a clear value leaves no clear value behind either.
    store(kOperation, QStringLiteral("1234"));
    Responder().expectText(caption(false), QStringLiteral("0000"));
    Responder().expectMessage(MessageKind::Info, kDenied);
    EXPECT_FALSE(ask(false));
    EXPECT_TRUE(IsPasswordHash(stored(kOperation)));
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

TEST_P(PasswordsTest, AnEmptyPasswordNeverPassesAndIsSetByALevelSevenUser) {
    for (const bool system : {false, true}) {
        const QString key = system ? kSystemKey : kOperation;
        // A user below level 7 gets no prompt at all, and nothing is stored.
        LoginContext::current().Level = 6;
        Responder().expectMessage(MessageKind::Info,
                                  QStringLiteral("Yetkili Bir Kullanıcı Şifre Belirlemelidir."));
        EXPECT_FALSE(ask(system));
        EXPECT_EQ(stored(key), QString());

        // At level 7 the new password is asked twice. Two different entries end with the mismatch
        // message, and an empty first entry ends with its own message and no second prompt.
        // Neither attempt stores anything.
        LoginContext::current().Level = 7;
        // Two different entries: nothing stored.
        Responder().expectText(QStringLiteral("Yeni Şifreyi Giriniz."), QStringLiteral("ab12"));
        Responder().expectText(QStringLiteral("Yeni Şifreyi Tekrar Giriniz."),
                               QStringLiteral("ab13"));
        Responder().expectMessage(MessageKind::Info,
                                  QStringLiteral("Girilen Şifreler Aynı Değil !"));
        EXPECT_FALSE(ask(system));
        // An empty entry is no password.
        Responder().expectText(QStringLiteral("Yeni Şifreyi Giriniz."), QString());
        Responder().expectMessage(MessageKind::Info, QStringLiteral("Şifre Boş Olamaz !"));
        EXPECT_FALSE(ask(system));
        EXPECT_EQ(stored(key), QString());

        // When the two entries match, a hash of "ab12" is stored, the call succeeds, and no
        // kDenied message is shown.
        Responder().expectText(caption(system) + " / Bu İşlem İçin Henüz Şifre Belirlenmemiş",
                               QStringLiteral("ab12"));
        Responder().expectText(QStringLiteral("Yeni Şifreyi Tekrar Giriniz."),
                               QStringLiteral("ab12"));
        EXPECT_TRUE(ask(system));
        EXPECT_TRUE(VerifyPassword(stored(key), QStringLiteral("ab12")));
        EXPECT_FALSE(stored(key).contains(QStringLiteral("ab12")));
        // From now on the password is asked, even of the level 7 user.
        Responder().expectText(QStringLiteral("Sistem Şifrenizi Giriniz."), QString());
        Responder().expectMessage(MessageKind::Info, kDenied);
        EXPECT_FALSE(ask(system));
        EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    }
}

TEST_P(PasswordsTest, TheSystemPasswordOrTheOperationsOwnOpensAnOperation) {
    const QString operation = QStringLiteral("Salon Masa ve Garson");
    // Both passwords are stored as hashes. AskSystemOrOperationPassword accepts either one; a
    // wrong or empty entry is refused with kDenied.
    WriteParam("Sistem", "Sistem Şifresi", HashPassword("4242"));
    WriteParam("Sistem", operation, HashPassword("own"));
    const struct {
        const char* typed;
        bool opens;
    } cases[] = {{"4242", true}, {"own", true}, {"4243", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Responder().expectText(operation + " Giriniz / Sistem Şifrenizi Giriniz.",
                               QString::fromUtf8(c.typed));
        if (!c.opens)
            Responder().expectMessage(MessageKind::Info, kDenied);
        EXPECT_EQ(AskSystemOrOperationPassword(operation), c.opens);
        EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    }
}

TEST_P(PasswordsTest, TheRightsModuleDecidesWhoSetsAMissingPassword) {
    LoginContext::current().Level = 7;
    MaySetPasswords() = [] { return false; };
    Responder().expectMessage(MessageKind::Info, QStringLiteral("Şifre Belirlemelidir."));
    EXPECT_FALSE(AskSystemPassword());
    MaySetPasswords() = [] { return LoginContext::current().Level >= 7; };
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

// One rule for every password kept in the settings (operation and system passwords, the X and
// Z report codes) and one for users' passwords.
TEST_P(PasswordsTest, OnePolicyForStoredPasswordsAndCodes) {
    // A code of the tests' own, so that any default may be tried.
    const QString section = QStringLiteral("VASO");
    // A key the catalogue does not hold, so the stored value and the default come only from each
    // case.
    const QString key = QStringLiteral("Deneme Raporu Kodu");
    const struct {
        QString stored;       // CONFIG, before the check
        QString defaultValue; // the setting's default
        QString entry;
        bool matches;
    } cases[] = {
        {QString(), QString(), QString(), false}, // unset: opens nothing
        {QString(), QString(), QStringLiteral("x"), false},
        {QStringLiteral("  "), QString(), QString(), false},
        {QStringLiteral("1234"), QString(), QString(), false}, // an empty entry never matches
        {QStringLiteral("1234"), QString(), QStringLiteral("1234"), true},
        {QStringLiteral("1234"), QString(), QStringLiteral("12345"), false},
        {QString(), QStringLiteral("99"), QStringLiteral("99"), true}, // a clear default
        {HashPassword(QStringLiteral("ab")), QString(), QStringLiteral("ab"), true},
        {HashPassword(QStringLiteral("ab")), QString(), QStringLiteral("AB"), false},
    };
    for (const auto& c : cases) {
        // The row is removed before each case so that the previous case's hash does not carry
        // over. A null stored value means the row stays absent.
        sql("DELETE FROM CONFIG WHERE SECTIONSTR=? AND KEYNAME=?", {section, key});
        if (!c.stored.isNull())
            WriteParam(section, key, c.stored);
        EXPECT_EQ(SettingPasswordMatches(section, key, c.entry, c.defaultValue), c.matches)
            << c.stored.left(12).toStdString() << " / " << c.entry.toStdString();
        // Whatever was typed, no clear value stays behind.
        const QString now =
            sql("SELECT VALUESTR FROM CONFIG WHERE SECTIONSTR=? AND KEYNAME=?", {section, key})
                .value()
                .toString();
        // After every check, whatever was typed, the row is blank or a hash, never readable text.
        EXPECT_TRUE(now.trimmed().isEmpty() || IsPasswordHash(now)) << now.toStdString();
    }
    EXPECT_FALSE(VerifyPassword(QString(), QStringLiteral("anything")));

    // For users' passwords a trailing blank counts, so "pw " matches and "pw" does not. An empty
    // stored value matches only an empty entry. A clear stored value that matches gives YesClear,
    // and the renewal mark gives Renew whatever is typed.
    const QString hash = HashPassword(QStringLiteral("pw "));
    const struct {
        QString stored;
        QString entry;
        PasswordMatch match;
    } users[] = {
        {hash, QStringLiteral("pw "), PasswordMatch::Yes},
        {hash, QStringLiteral("pw"), PasswordMatch::No},
        {QString(), QString(), PasswordMatch::Yes}, // a user without a password
        {QString(), QStringLiteral("x"), PasswordMatch::No},
        {QStringLiteral("eski "), QStringLiteral("eski "), PasswordMatch::YesClear},
        {QStringLiteral("eski "), QStringLiteral("eski"), PasswordMatch::No},
        {PasswordRenewalMark(), QStringLiteral("x"), PasswordMatch::Renew},
    };
    for (const auto& u : users)
        EXPECT_EQ(CheckStoredPassword(u.stored, u.entry), u.match)
            << u.stored.left(12).toStdString() << " / " << u.entry.toStdString();
}

POS_DB_TEST_SUITE(PasswordsTest);

} // namespace
} // namespace pos::test
