/*
 * Checks that ReadUserMenu builds one screen's nested menu from TDMENU rows by following each
 * row's USTMENU parent. It also checks that a stored command is read trimmed and that running it
 * only reports it cannot run yet. Each test inserts its rows through addItem, which returns the
 * new MENUID so later rows can name it as their parent.
 */
#include "StdForms/UserMenus.h"
#include "tests/support/TestProgram.h"

namespace pos::test {
namespace {

class UserMenusTest : public DbTest {
protected:
    // Every row is stored as type "M"; the RETURNING clause hands back the generated MENUID.
    int addItem(const QString& screen, const QString& caption, const QVariant& parent,
                const QString& command = {}) {
        return sql("INSERT INTO TDMENU (FORMADI,CAPTION,USTMENU,TUR,KOMUT) VALUES (?,?,?,?,?) "
                   "RETURNING MENUID",
                   {screen, caption, parent, QStringLiteral("M"), command})
            .value()
            .toInt();
    }
};

TEST_P(UserMenusTest, TheTreeIsBuiltLevelByLevel) {
    // A null parent counts as top level, like the parent 0 given to "Araçlar" below.
    const int reports = addItem("FKonfig", "Raporlar", QVariant(QMetaType(QMetaType::Int)));
    const int daily = addItem("FKonfig", "Günlük", reports);
    addItem("FKonfig", "Haftalık", reports, "  ");
    addItem("FKonfig", "Ayrıntı", daily, "RunReport('X')");
    const int tools = addItem("FKonfig", "Araçlar", 0);
    // Belongs to another screen, so it must not appear in the "FKonfig" tree.
    addItem("FBaska", "Başka Ekran", 0);
    addItem("FKonfig", "O'Brien", tools);

    const QList<UserMenuItem> menu = ReadUserMenu("FKonfig");
    ASSERT_EQ(menu.size(), 2);
    EXPECT_EQ(menu[0].caption, "Raporlar");
    ASSERT_EQ(menu[0].children.size(), 2);
    EXPECT_EQ(menu[0].children[0].caption, "Günlük");
    ASSERT_EQ(menu[0].children[0].children.size(), 1);
    EXPECT_EQ(menu[0].children[0].children[0].caption, "Ayrıntı");
    EXPECT_TRUE(menu[0].children[1].children.isEmpty());
    EXPECT_EQ(menu[1].caption, "Araçlar");
    EXPECT_EQ(menu[1].children.value(0).caption, "O'Brien");
    // The screen name is matched as a whole value: this quoted SQL fragment finds no rows.
    EXPECT_TRUE(ReadUserMenu("F' OR 1=1 --").isEmpty());
}

TEST_P(UserMenusTest, ACommandIsToldItCannotRunYet) {
    const int top = addItem("FKonfig", "Raporlar", 0);
    const int withCommand = addItem("FKonfig", "Ayrıntı", top, " RunReport('X') ");
    const int blank = addItem("FKonfig", "Boş", top, "  ");
    // Leading and trailing spaces are dropped from the stored command.
    EXPECT_EQ(UserMenuCommand(withCommand), "RunReport('X')");
    Responder().expectMessage(MessageKind::Info, "Menü komutları bu sürümde çalıştırılamıyor.");
    EXPECT_FALSE(RunUserMenuCommand(withCommand));
    // A command of only spaces counts as none: false, with no message expected.
    EXPECT_FALSE(RunUserMenuCommand(blank)) << "nothing to run, nothing told";
    // An item numbered 0 would be its own parent: it is read once.
    sql("INSERT INTO TDMENU (MENUID,FORMADI,CAPTION,USTMENU) VALUES (0,'FKonfig','Sıfır',0)");
    const QList<UserMenuItem> menu = ReadUserMenu("FKonfig");
    // Row 0 is listed first, ahead of "Raporlar", and is not repeated as its own child.
    ASSERT_EQ(menu.size(), 2);
    EXPECT_EQ(menu[0].caption, "Sıfır");
    EXPECT_TRUE(menu[0].children.isEmpty());
}

POS_DB_TEST_SUITE(UserMenusTest);

} // namespace
} // namespace pos::test
