/*
 * Tests for RightsOfScreen and MayOpenScreen, which read per-group rights from USERD. Each test
 * sets the login's group, security switch and level, and inserts one USERD row through addRights.
 * It then checks the flags of the returned ScreenRights, or whether the screen may open in a given
 * mode.
 */
#include "StdForms/ScreenRights.h"
#include "core/LoginContext.h"
#include "tests/support/TestProgram.h"

namespace pos::test {
namespace {

class ScreenRightsTest : public DbTest {
protected:
    // LISTE, EKLE, YENILE, SIL, SEC, COGALT, YAZDIR, DETAY, RAPOR in that order.
    void addRights(const QString& form, const QList<int>& flags) {
        // Group and form fill the first two placeholders. The nine flags must follow in the column
        // order listed above, because values are bound by position.
        QVariantList values{QStringLiteral("KASA"), form};
        for (int flag : flags)
            values << flag;
        sql("INSERT INTO USERD (KODU,FORM,LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,DETAY,RAPOR) "
            "VALUES (?,?,?,?,?,?,?,?,?,?,?)",
            values);
    }
};

// SecurityOn is not set here and the row denies every action, yet every right comes back true. The
// 2 passed yields two menu item flags, both true, and every mode opens the screen.
TEST_P(ScreenRightsTest, WithTheRightsSwitchedOffEverythingIsAllowed) {
    LoginContext& login = LoginContext::current();
    login.UserGroup = "KASA";
    login.Level = 0;
    addRights("Kurlar", {0, 0, 0, 0, 0, 0, 0, 0, 0});
    const ScreenRights rights = RightsOfScreen("Kurlar", 2);
    EXPECT_TRUE(rights.canList && rights.canAdd && rights.canEdit && rights.canDelete &&
                rights.canSelect && rights.canCopy && rights.canPrint && rights.canReport &&
                rights.canDetail);
    EXPECT_EQ(rights.menuItems, (std::vector<bool>{true, true}));
    for (int mode : {0, 1, -1})
        EXPECT_TRUE(MayOpenScreen("Kurlar", mode)) << mode;
}

// With security on, each stored flag maps one to one onto its action. For a screen with no USERD
// row, level 2 passes the add rule (above 1) but not the edit or delete rules, and copy is
// allowed.
TEST_P(ScreenRightsTest, EachActionFollowsItsColumnOrTheLevel) {
    LoginContext& login = LoginContext::current();
    login.UserGroup = "KASA";
    login.SecurityOn = true;
    login.Level = 2;
    addRights("Kurlar", {1, 0, 1, 0, 1, 0, 1, 0, 1});
    const ScreenRights stored = RightsOfScreen("Kurlar");
    EXPECT_TRUE(stored.canList);
    EXPECT_FALSE(stored.canAdd);
    EXPECT_TRUE(stored.canEdit);
    EXPECT_FALSE(stored.canDelete);
    EXPECT_TRUE(stored.canSelect);
    EXPECT_FALSE(stored.canCopy);
    EXPECT_TRUE(stored.canPrint);
    EXPECT_FALSE(stored.canDetail);
    EXPECT_TRUE(stored.canReport);

    // No row: add above level 1, edit above 2, delete above 3.
    const ScreenRights byLevel = RightsOfScreen("Stok Kartları");
    EXPECT_TRUE(byLevel.canAdd);
    EXPECT_FALSE(byLevel.canEdit);
    EXPECT_FALSE(byLevel.canDelete);
    EXPECT_TRUE(byLevel.canCopy);
}

// Mode -1 opens for a new record and follows the add right. Kurlar, with add off, is refused only
// in that mode. Bankalar, with list and edit off, is refused in modes 0 and 1 but opens in -1.
TEST_P(ScreenRightsTest, ANewRecordNeedsTheAddRight) {
    LoginContext& login = LoginContext::current();
    login.UserGroup = "KASA";
    login.SecurityOn = true;
    login.Level = 7;
    // May list and edit, may not add.
    addRights("Kurlar", {1, 0, 1, 1, 1, 1, 1, 1, 1});
    EXPECT_TRUE(MayOpenScreen("Kurlar", 0));
    EXPECT_TRUE(MayOpenScreen("Kurlar", 1));
    EXPECT_FALSE(MayOpenScreen("Kurlar", -1));
    addRights("Bankalar", {0, 1, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_FALSE(MayOpenScreen("Bankalar", 0));
    EXPECT_FALSE(MayOpenScreen("Bankalar", 1));
    EXPECT_TRUE(MayOpenScreen("Bankalar", -1));
}

POS_DB_TEST_SUITE(ScreenRightsTest);

} // namespace
} // namespace pos::test
