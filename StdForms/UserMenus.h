#pragma once

#include <QList>
#include <QString>

namespace pos {

// One item of a screen's user menu (TDMENU): its command runs when chosen; items under it make
// it a sub-menu.
struct UserMenuItem {
    int id = 0; // MENUID
    QString caption;
    QString kind; // TUR
    QList<UserMenuItem> children;
};

// The user menu of a screen, level by level from the items without a parent; items in the order
// they were made. An item is read once (one numbered 0 would otherwise be its own child).
QList<UserMenuItem> ReadUserMenu(const QString& screenName);

// The command of an item (trimmed KOMUT); empty when it has none.
QString UserMenuCommand(int menuId);
// Choosing an item: its command is a script, and the script engine is not part of this version,
// which is told. False when nothing ran.
bool RunUserMenuCommand(int menuId);

} // namespace pos
