#pragma once

#include <QString>
#include <vector>

namespace pos {

// What the logged-in user may do on one generic screen. Everything is allowed until the rights
// are read, and while the rights system is off.
struct ScreenRights {
    bool canList = true, canAdd = true, canEdit = true, canDelete = true, canSelect = true,
         canCopy = true, canPrint = true, canReport = true, canDetail = true;
    std::vector<bool> menuItems; // one per item of the screen's own menu
    bool menuItem(int index) const {
        return index < 0 || size_t(index) >= menuItems.size() || menuItems[size_t(index)];
    }
};

// The rights of the logged-in user's group on the screen with this caption (USERD, else the
// user's level), with `menuItemCount` items of its own menu.
ScreenRights RightsOfScreen(const QString& caption, int menuItemCount = 0);

// Whether the logged-in user may open the screen in the mode (0 list, 1 record, -1 new record);
// true while the rights system is off.
bool MayOpenScreen(const QString& caption, int mode);

} // namespace pos
