/*
 * Reads the layout settings, each wrapper returning whether its key is on or, for a report title,
 * the stored value with the database name as default.
 */
#include "reports/layout/LayoutSettings.h"

#include "core/SettingsCatalogue.h"

namespace pos {

bool LayoutsOnTargetPrinter() {
    return SettingOn(setting::Yazdir_SiparisCiktisindaFR3Kullan);
}

bool TargetPrinterNameShown() {
    return SettingOn(setting::Yazdir_SiparisYaziciAdiniGoster);
}

bool LayoutPreviewInsteadOfPrint() {
    return SettingOn(setting::Adisyon_OnceEkrandaGoster);
}

QString ReportTitleOf(const QString& database) {
    return ReadSetting(setting::ReportTitle(database), database);
}

} // namespace pos
