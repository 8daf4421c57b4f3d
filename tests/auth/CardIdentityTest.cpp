/*
 * Database tests that a waiter's hashed secret stays out of the LOG rows written for GARSON
 * changes, and that EnsureDefaultWaiter stores the built-in password in CONFIG as a hash. The
 * first test drives one TDDSet through append, post, edit, post and remove, then counts LOG rows.
 * The second clears GARSON and runs EnsureDefaultWaiter twice, with ClearParamCache in between,
 * finding the waiter by its entry after each run.
 */
#include "auth/CardIdentity.h"
#include "core/ParamCache.h"
#include "core/TDDSet.h"
#include "tests/auth/AuthTestSupport.h"

namespace pos::test {
namespace {

class CardIdentityTest : public AuthTest {};

TEST_P(CardIdentityTest, WaiterSecretsNeverReachTheAuditRows) {
    db().eUserCode = QStringLiteral("TEST (testhost)");
    TDDSet waiters;
    waiters.commandText = QStringLiteral("SELECT * FROM GARSON");
    ASSERT_TRUE(waiters.open());
    ASSERT_TRUE(waiters.append());
    waiters.setValue("GKODU", "G9");
    waiters.setValue("GADI", "DOKUZ");
    waiters.setValue("GSIFRE", WaiterSecretHash("31415926"));
    ASSERT_TRUE(waiters.post()) << waiters.lastError().toStdString();
    ASSERT_TRUE(waiters.edit());
    waiters.setValue("GSIFRE", WaiterSecretHash("27182818"));
    waiters.setValue("GADI", "DOKUZ 2");
    ASSERT_TRUE(waiters.post()) << waiters.lastError().toStdString();
    ASSERT_TRUE(waiters.remove());
    // Three GARSON rows are expected for the three changes: the first post, the edited post and
    // the remove.
    EXPECT_EQ(count("LOG", "[TABLE]='GARSON'"), 3);
    // The column name itself must appear in no logged content or change, so the secret column is
    // left out of the rows, not only its value.
    EXPECT_EQ(count("LOG", "ICERIK1 LIKE '%GSIFRE%' OR DEGISIKLIK LIKE '%GSIFRE%' OR "
                           "ICERIK1 LIKE '%hmac%' OR DEGISIKLIK LIKE '%hmac%'"),
              0);
    // The name changed in the same edit is still logged once.
    EXPECT_EQ(count("LOG", "DEGISIKLIK LIKE '%DOKUZ 2%'"), 1);
}

TEST_P(CardIdentityTest, TheDefaultWaitersPasswordLeavesTheSettingsAsAHash) {
    sql("DELETE FROM GARSON");
    EnsureDefaultWaiter();
    const QString stored = sql("SELECT VALUESTR FROM CONFIG WHERE SECTIONSTR='Garson' AND "
                               "KEYNAME='Standart Garson Şifresi'")
                               .value()
                               .toString();
    EXPECT_TRUE(IsWaiterSecretHash(stored)) << stored.toStdString();
    EXPECT_FALSE(stored.contains("147258"));
    // The built-in password opens the new waiter; the hash stays as it is at the next use.
    const std::vector<WaiterRow> found = FindWaitersByEntry("147258");
    ASSERT_EQ(found.size(), 1u);
    sql("DELETE FROM GARSON");
    // Cleared so the second run reads CONFIG again instead of a cached value.
    ClearParamCache();
    EnsureDefaultWaiter();
    EXPECT_EQ(FindWaitersByEntry("147258").size(), 1u);
    // The stored value must still equal the first run's hash, so a rerun keeps it unchanged and
    // the built-in entry still finds the new waiter.
    EXPECT_EQ(count("CONFIG",
                    "SECTIONSTR='Garson' AND KEYNAME='Standart Garson Şifresi' AND VALUESTR=?",
                    {stored}),
              1);
}

POS_DB_TEST_SUITE(CardIdentityTest);

} // namespace
} // namespace pos::test
