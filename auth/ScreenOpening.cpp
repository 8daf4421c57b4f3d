/*
 * Decides whether the logged-in user may open a screen, then shows it modally or as a main-window
 * tab. ApplyFormRights turns ComputeFormRights into enabled actions and menu items.
 * ShowModalChecked and OpenForm read LoginContext::current() and either refuse with a message or
 * run the screen. Each path that does not hand the screen to a tab deletes it, so callers must not
 * use the pointer afterwards. MainFormHost's callbacks are set by the main window; while they are
 * empty, OpenForm skips tab reuse and opens modally.
 */
#include "auth/ScreenOpening.h"

#include "core/CoreSettings.h"
#include "core/LoginContext.h"
#include "platform/DialogService.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QTabWidget>
#include <cstdlib>

namespace pos {

namespace {

// The tab widget must be named "PC"; a screen without one keeps its current page.
void screenTab(QWidget* screen, int page) {
    if (auto* pages = screen->findChild<QTabWidget*>(QStringLiteral("PC")))
        pages->setCurrentIndex(page);
}

} // namespace

FormHost& MainFormHost() {
    // A function-local static gives one host for the process, with empty callbacks until the main
    // window fills them.
    static FormHost host;
    return host;
}

void ApplyFormRights(const QString& group, const QString& caption, GenericScreenAccess& screen,
                     QMenu* menu) {
    // Without a menu the count passed on is 0, so the loop at the end does nothing.
    const QList<QAction*> items = menu ? menu->actions() : QList<QAction*>{};
    const std::optional<FormRights> rights = ComputeFormRights(group, caption, int(items.size()));
    if (!rights)
        return;
    using A = GenericScreenAccess::Action;
    screen.setActionEnabled(A::Add, rights->add);
    screen.setActionEnabled(A::Edit, rights->edit);
    screen.setActionEnabled(A::Delete, rights->remove);
    screen.setActionEnabled(A::Select, rights->select);
    screen.setActionEnabled(A::Duplicate, rights->duplicate);
    screen.setActionEnabled(A::Print, rights->print);
    screen.setActionEnabled(A::Report, rights->report);
    screen.setActionEnabled(A::Detail, rights->detail);
    // Read-only follows the edit right alone, so a group with the add right but not edit still
    // gets a read-only screen.
    screen.setReadOnly(!rights->edit);
    // Menu item i takes menuItems[i], matched by position with the count given to
    // ComputeFormRights.
    for (int i = 0; i < items.size(); ++i)
        items[i]->setEnabled(rights->menuItems[size_t(i)]);
}

int ShowModalChecked(QDialog* screen, ScreenKind kind, int page) {
    const LoginContext& login = LoginContext::current();
    // The level check runs even while security is off; level 4 or lower is refused.
    if (kind == ScreenKind::UserDefinitions && login.Level < 5) {
        delete screen;
        ShowError(QStringLiteral("Yetki Seviyeniz 4 ten büyük olmalıdır"));
        return QDialog::Rejected;
    }
    screenTab(screen, page);
    const QString caption = screen->windowTitle();
    // Page 0 needs the list right and any other page needs the update right. UserDefinitions and
    // Other screens skip this check.
    if (login.SecurityOn && (kind == ScreenKind::SimpleDialog || kind == ScreenKind::GenericList)) {
        const bool allowed = page == 0 ? HasListRight(login.UserGroup, caption)
                                       : HasUpdateRight(login.UserGroup, caption);
        if (!allowed) {
            delete screen;
            ShowInfo(NoRightMessage(login.UserGroup, caption, false));
            return QDialog::Rejected;
        }
    }
    const int result = DialogService::instance().execModal(screen);
    delete screen;
    return result;
}

int OpenForm(QWidget* screen, ScreenKind kind, int mode, bool modal, const QString& filter) {
    FormHost& host = MainFormHost();
    // Modal opens skip the lookup. A non-modal open of a class already in a tab raises that tab,
    // discards the new screen and returns Accepted.
    if (!modal && host.findTab) {
        if (QWidget* open = host.findTab(QString::fromLatin1(screen->metaObject()->className()))) {
            delete screen;
            if (open->isMinimized())
                open->showNormal();
            open->raise();
            return QDialog::Accepted;
        }
    }
    const LoginContext& login = LoginContext::current();
    const QString caption = screen->windowTitle();
    if (login.SecurityOn) {
        bool allowed;
        // Non-list screens need the update right. Generic lists in mode 0, 1 or -1 go through
        // HasScreenOpenRight, and any other mode, e.g. 2, needs the update or select right.
        if (kind != ScreenKind::GenericList)
            allowed = HasUpdateRight(login.UserGroup, caption);
        else if (mode == 0 || mode == 1 || mode == -1)
            allowed = HasScreenOpenRight(login.UserGroup, caption, mode);
        else
            allowed = HasUpdateRight(login.UserGroup, caption) ||
                      HasSelectRight(login.UserGroup, caption);
        if (!allowed) {
            delete screen;
            ShowInfo(NoRightMessage(login.UserGroup, caption, true));
            return QDialog::Rejected;
        }
    }
    if (auto* generic = dynamic_cast<GenericScreenAccess*>(screen)) {
        if (mode == -1) {
            // "1=0" matches no row, so the new record starts over an empty set.
            generic->addFilter(QStringLiteral("1=0"));
            generic->startNewRecord();
        } else if (mode == 1) {
            generic->addFilter(filter);
            // When the filter finds no record, the user is warned and a new record is started
            // instead.
            if (!generic->editFirstRecord()) {
                ShowWarning(
                    QStringLiteral("Aradığınız kayıt olmadığından yeni kayıt açılacaktır!"));
                generic->startNewRecord();
            }
        } else if (!filter.isEmpty()) {
            generic->addFilter(filter);
        }
        // abs maps -1 to page 1, so new and edit both show page 1, and mode 0 shows page 0.
        generic->showPage(std::abs(mode));
    }
    const bool tabs = TabbedWindowsOn();
    // The tab takes ownership of the screen, so it is not deleted on this path.
    if (tabs && !modal && host.addTab) {
        host.addTab(screen, caption);
        return QDialog::Accepted;
    }
    const int result = DialogService::instance().execModal(screen);
    delete screen;
    return result;
}

} // namespace pos
