/*
 * Turns the stored form rights of the logged-in user's group into a ScreenRights, and answers
 * whether a screen may be opened. Both read LoginContext::current() on every call.
 */
#include "StdForms/ScreenRights.h"

#include "auth/Rights.h"
#include "core/LoginContext.h"

namespace pos {

ScreenRights RightsOfScreen(const QString& caption, int menuItemCount) {
    ScreenRights rights;
    const LoginContext& login = LoginContext::current();
    const std::optional<FormRights> stored =
        ComputeFormRights(login.UserGroup, caption, menuItemCount);
    // With no stored rights, every flag keeps its default of true, and each menu item is allowed;
    // a negative count gives an empty list.
    if (!stored) {
        rights.menuItems.assign(size_t(qMax(menuItemCount, 0)), true);
        return rights;
    }
    // The list right is read separately from the other stored rights.
    rights.canList = HasListRight(login.UserGroup, caption);
    rights.canAdd = stored->add;
    rights.canEdit = stored->edit;
    rights.canDelete = stored->remove;
    rights.canSelect = stored->select;
    rights.canCopy = stored->duplicate;
    rights.canPrint = stored->print;
    rights.canReport = stored->report;
    rights.canDetail = stored->detail;
    rights.menuItems = stored->menuItems;
    return rights;
}

bool MayOpenScreen(const QString& caption, int mode) {
    const LoginContext& login = LoginContext::current();
    // When security is off, HasScreenOpenRight is never called.
    return !login.SecurityOn || HasScreenOpenRight(login.UserGroup, caption, mode);
}

} // namespace pos
