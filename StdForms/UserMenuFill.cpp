/*
 * Rebuilds a QMenu from a tree of user-menu items: FillUserMenu first strips what an earlier fill
 * added (removeBuilt), then fills each level (fillLevel). Actions created here carry the kBuilt
 * property and every item action carries its MENUID in kMenuId, and these two properties are what
 * removeBuilt uses to tell built actions from designed ones it must hand back. A leaf's triggered
 * signal calls `chosen`, or RunUserMenuCommand when none is given.
 */
#include "StdForms/UserMenuFill.h"

#include <QAction>
#include <QMenu>

namespace pos {

namespace {

const char* const kMenuId = "userMenuId";
const char* const kBuilt = "userMenuBuilt";

void removeBuilt(QMenu& menu) {
    for (QAction* action : menu.actions()) {
        if (action->property(kBuilt).toBool()) {
            menu.removeAction(action);
            // The sub-menu is parented to the outer menu, not the action, so it is deleted on its
            // own.
            if (QMenu* sub = action->menu())
                sub->deleteLater();
            action->deleteLater();
        } else if (UserMenuIdOf(action) > 0) {
            // A designed item taken over by the last build is the menu's own again.
            action->setProperty(kMenuId, QVariant());
            // Drops the triggered handlers fillLevel connected with this menu as context, so a
            // rebuild does not run an item twice.
            action->disconnect(&menu);
            if (QMenu* sub = action->menu())
                removeBuilt(*sub);
        }
    }
}

void fillLevel(QMenu& menu, const QList<UserMenuItem>& items,
               const std::function<void(int)>& chosen) {
    for (const UserMenuItem& item : items) {
        QAction* action = nullptr;
        // There is no break, so with several designed actions of one caption the last one is taken
        // over; built actions are never matched.
        for (QAction* own : menu.actions())
            if (own->text() == item.caption && !own->property(kBuilt).toBool())
                action = own;
        if (!action) {
            action = new QAction(item.caption, &menu);
            action->setProperty(kBuilt, true);
            menu.addAction(action);
        }
        action->setProperty(kMenuId, item.id);
        if (!item.children.isEmpty()) {
            QMenu* sub = action->menu();
            if (!sub) {
                sub = new QMenu(item.caption, &menu);
                action->setMenu(sub);
            }
            fillLevel(*sub, item.children, chosen);
            // An item with children is only a sub-menu entry and gets no triggered handler.
            continue;
        }
        const int id = item.id;
        // The lambda keeps its own copy of `chosen`, so it does not depend on the caller's
        // function object staying alive.
        QObject::connect(action, &QAction::triggered, &menu, [chosen, id] {
            if (chosen)
                chosen(id);
            else
                RunUserMenuCommand(id);
        });
    }
}

} // namespace

int UserMenuIdOf(const QObject* action) {
    // A null action and an action without the property both give 0.
    return action ? action->property(kMenuId).toInt() : 0;
}

void FillUserMenu(QMenu& menu, const QList<UserMenuItem>& items,
                  const std::function<void(int)>& chosen) {
    removeBuilt(menu);
    fillLevel(menu, items, chosen);
}

} // namespace pos
