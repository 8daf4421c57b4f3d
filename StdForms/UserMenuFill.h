#pragma once

#include "StdForms/UserMenus.h"

#include <functional>

class QMenu;
class QObject;

namespace pos {

// Builds a screen's user menu into its menu: the items an earlier build added are taken out
// first, a designed item with the same caption is taken over, items with items under them
// become sub-menus. Choosing an item calls `chosen` with its MENUID (default: its command is
// run, RunUserMenuCommand).
void FillUserMenu(QMenu& menu, const QList<UserMenuItem>& items,
                  const std::function<void(int menuId)>& chosen = {});

// The MENUID a built item carries; 0 for the menu's own items.
int UserMenuIdOf(const QObject* action);

} // namespace pos
