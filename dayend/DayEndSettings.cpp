/*
 * Thin functions over the end-of-day settings, each reading or writing one catalogue key through
 * SettingOn, ReadSetting, WriteSetting or the setting-password helpers. Nothing is cached here, so
 * a changed setting shows at the next call.
 */
#include "dayend/DayEndSettings.h"

#include "core/Passwords.h"
#include "core/SettingsCatalogue.h"

namespace pos {

bool ZReportCodeIsSet() {
    return SettingPasswordIsSet(setting::Sistem_ZRaporuSifresi);
}

bool ZReportCodeMatches(const QString& typed) {
    return SettingPasswordMatches(setting::Sistem_ZRaporuSifresi, typed);
}

void StoreZReportCode(const QString& code) {
    StoreSettingPassword(setting::Sistem_ZRaporuSifresi, code);
}

bool OpenBillsMayMove() {
    return SettingOn(setting::XRaporu_ZRaporuAlinirkenAcikAdisyonlariUzat);
}

bool OpenBillsStopTheRun() {
    return SettingOn(setting::XRaporu_ZRaporuAlinirkenAcikAdisyonVarsaDurdur);
}

bool OpenBillsMayBeDeleted() {
    return SettingOn(setting::XRaporu_ZRaporuAlinirkenAcikAdisyonlariSil);
}

// archive and stockSlips are on for any value other than "0" after trimming, so an empty stored
// value counts as on. The other flags go through SettingOn, and slipBranch is taken as stored.
DayEndRunSettings ReadDayEndRunSettings() {
    DayEndRunSettings s;
    s.archive =
        ReadSetting(setting::ZRaporu_AdisyonlariArsiveKaydet).trimmed() != QLatin1String("0");
    s.stockSlips =
        ReadSetting(setting::ZRaporu_AdisyonlariStoktanDus).trimmed() != QLatin1String("0");
    s.consumptionSlips = SettingOn(setting::ZRaporu_DEPOFISYerineTUKETIMFISIKullan);
    s.slipBranch = ReadSetting(setting::Adisyon_UrunFisAktarimiSubeKodu);
    s.xmlCopy = SettingOn(setting::XRaporu_ZRaporuAlinirkenAdisyonlariXMLKaydet);
    return s;
}

bool SalesSentToHeadOffice() {
    return SettingOn(setting::XRaporu_SatislariMerkezeGonder);
}

bool DepartmentDayReportLayoutPrinted(const QString& department) {
    return SettingOn(setting::DepartmentDayReportLayout(department));
}

bool DateMovesBeforeDayEnds() {
    return SettingOn(setting::Adisyon_ZRaporuAlindigindaGunBitmesedeTarihiIlerlet);
}

// Writes "0" to slip numbers 1 to 8, one setting each.
void ResetSlipNumbers() {
    for (int i = 1; i <= 8; ++i)
        WriteSetting(setting::SlipNumber(i), QStringLiteral("0"));
}

} // namespace pos
