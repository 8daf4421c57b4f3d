/*
 * Checks that filling a menu from a list of user menu items adds an action per item, with a
 * submenu for any children, and sends the item's id to the callback when it is triggered. An
 * action already in the menu with the same caption takes over that item instead of getting a
 * duplicate. Refilling removes the previous fill's items, while the menu's own action stays, loses
 * its id and stops calling back.
 */
#include "StdForms/UserMenuFill.h"
#include "tests/support/TestProgram.h"

#include <QAction>
#include <QMenu>

namespace pos::test {
namespace {

// Action texts in menu order, so one comparison checks both which items are shown and where.
QStringList captions(const QMenu& menu) {
    QStringList list;
    for (const QAction* action : menu.actions())
        list << action->text();
    return list;
}

TEST(UserMenuFillTest, ABuildReplacesTheLastOneAndKeepsTheMenusOwnItems) {
    QMenu menu;
    QAction* print = menu.addAction("Yazdır");
    QList<int> chosen;
    const auto choose = [&](int id) { chosen << id; };
    const QList<UserMenuItem> first{
        {1, "Raporlar", "M", {{2, "Günlük", "M", {}}, {3, "Haftalık", "M", {}}}},
        {4, "Yazdır", "M", {}},
        {5, "Araçlar", "M", {}}};
    FillUserMenu(menu, first, choose);
    EXPECT_EQ(captions(menu), (QStringList{"Yazdır", "Raporlar", "Araçlar"}))
        << "the designed item with the same caption is taken over";
    // Id 4 is the table's "Yazdır" row, now carried by the designed action.
    EXPECT_EQ(UserMenuIdOf(print), 4);
    QMenu* reports = menu.actions()[1]->menu();
    ASSERT_NE(reports, nullptr);
    EXPECT_EQ(captions(*reports), (QStringList{"Günlük", "Haftalık"}));
    reports->actions()[1]->trigger();
    print->trigger();
    // 3 is "Haftalık", the second child of "Raporlar"; 4 comes from the designed print action.
    EXPECT_EQ(chosen, (QList<int>{3, 4}));

    // Built again from a changed table: the old items go, the designed one stays once.
    FillUserMenu(menu, {{6, "Yeni", "M", {}}}, choose);
    EXPECT_EQ(captions(menu), (QStringList{"Yazdır", "Yeni"}));
    // 0 means the action no longer carries a user menu id.
    EXPECT_EQ(UserMenuIdOf(print), 0);
    chosen.clear();
    print->trigger();
    menu.actions()[1]->trigger();
    EXPECT_EQ(chosen, QList<int>{6}) << "the designed item no longer runs the menu's command";
}

} // namespace
} // namespace pos::test
