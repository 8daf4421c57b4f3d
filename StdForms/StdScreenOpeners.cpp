/*
 * Routes the three ways of opening a generic screen: an existing TFStdDev instance, a record
 * picker, or a screen known only by its configured name. Each route passes a rights check before
 * anything is shown. OpenStdScreen and PickRecord clear SelectedKey() first, so a key picked
 * earlier never survives a new opening. OpenDefinedScreen builds a TFStdDev from the screen's
 * configuration and then hands it to OpenStdScreen.
 */
#include "StdForms/StdScreenOpeners.h"

#include "StdForms/ScreenConfig.h"
#include "StdForms/ScreenRights.h"
#include "StdForms/TFStdDev.h"
#include "auth/Rights.h"
#include "auth/ScreenOpening.h"
#include "core/LoginContext.h"
#include "platform/DialogService.h"

#include <QDialog>

namespace pos {

int OpenStdScreen(TFStdDev* screen, int mode, bool modal, const SqlCondition& filter) {
    SelectedKey().clear();
    // Mode -1 starts a new record, so no filter is added for it even when one is given.
    if (!filter.isEmpty() && mode != -1)
        screen->addFilter(filter);
    return OpenForm(screen, ScreenKind::GenericList, mode, modal, QString());
}

int PickRecord(TFStdDev* screen, const SqlCondition& filter) {
    SelectedKey().clear();
    const LoginContext& login = LoginContext::current();
    const QString caption = screen->windowTitle();
    if (login.SecurityOn && !HasListRight(login.UserGroup, caption)) {
        delete screen;
        ShowInfo(NoRightMessage(login.UserGroup, caption, true));
        return QDialog::Rejected;
    }
    screen->setPickerMode(true);
    // An empty filter becomes the always-true " 1=1 " condition, so the picker list still gets a
    // base filter.
    screen->addFilter(filter.isEmpty() ? SqlCondition{QStringLiteral(" 1=1 "), {}} : filter);
    screen->showPage(0);
    const int result = DialogService::instance().execModal(screen);
    // picked() is read before the delete, because the screen is freed here whatever the dialog
    // result was.
    const bool picked = screen->picked();
    delete screen;
    return picked ? kRecordPicked : result;
}

int OpenDefinedScreen(const QString& name, int mode, bool modal) {
    // Only the first word counts: "  FORM_A extra" gives "FORM_A", and that name is used for both
    // the rights check and the configuration lookup.
    const QString screenName = name.trimmed().section(QLatin1Char(' '), 0, 0);
    if (!MayOpenScreen(screenName, mode)) {
        ShowInfo(screenName + QStringLiteral(" Adlı Formu Açma Yetkiniz Yok"));
        return QDialog::Rejected;
    }
    const std::optional<ScreenConfig> config = DefinedScreenConfig(screenName);
    if (!config) {
        ShowWarning(screenName + QStringLiteral(" Adlı Form Tanımlı Değil"));
        return QDialog::Rejected;
    }
    ScreenDesign design;
    design.name = config->name;
    design.caption = config->caption;
    design.table = config->table;
    design.filter = config->filter;
    design.columns = config->columns;
    design.order = config->order;
    return OpenStdScreen(new TFStdDev(design), mode, modal);
}

} // namespace pos
