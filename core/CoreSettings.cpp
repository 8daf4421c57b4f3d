/*
 * Wraps each core setting in a typed accessor over ReadSetting, ReadStationSetting, SettingOn and
 * WriteSetting. Some flags compare the stored text with exactly "1"; others go through SettingOn.
 * Numeric settings fall back to a fixed value when the text is no number. The schema-step markers
 * share one section, which ForgetSchemaSteps clears with a single delete.
 */
#include "core/CoreSettings.h"

#include "core/SettingsCatalogue.h"
#include "core/SqlServices.h"

namespace pos {

namespace {

// The comparison is exact: " 1" or "true" reads as off in every accessor that compares with this
// value.
const QString kCoreOn = QStringLiteral("1");

} // namespace

bool ErrorsShownOnScreen() {
    return ReadSetting(setting::ErrorHandling_ErrorMesajlariniGoster) == kCoreOn;
}

bool ErrorsKeptInErrorLog() {
    return ReadSetting(setting::ErrorHandling_ErrorMesajlariniKaydet) == kCoreOn;
}

bool SlowStatementLogOn() {
    return SettingOn(setting::Sistem_UZUNSQLLogTutmaAktif);
}

double SlowStatementSeconds() {
    bool numeric = false;
    const double seconds =
        ReadSetting(setting::Sistem_UZUNSQLLoguIcinAltLimit3Sn).toDouble(&numeric);
    // "abc" gives 3 and "0.5" gives 0.5; unlike the timeout below, zero or a negative number is
    // kept as it is.
    return numeric ? seconds : 3;
}

bool StatementTraceOn() {
    return SettingOn(setting::Sistem_SQLIzlemeDosyasiAktif);
}

bool TechnicalErrorsShown(const QString& station) {
    return ReadStationSetting(setting::StationDatabaseIslemleri_TeknikHataMesajlariniUyar,
                              station) == kCoreOn;
}

int StatementTimeoutSeconds() {
    bool numeric = false;
    const int seconds = ReadSetting(setting::Raporlar_ZamanAsimiSuresi).toInt(&numeric);
    // "0", "-5" and "x" all give 300.
    return numeric && seconds > 0 ? seconds : 300;
}

bool SecuritySystemOn() {
    return ReadSetting(setting::Yetkilendirme_GuvenlikSistemiDevrede) == kCoreOn;
}

QString CustomNoRightMessage() {
    return ReadSetting(setting::Sistem_OzelYetkinizYokMesaji);
}

bool SaveFormNamesOn() {
    return SettingOn(setting::Sistem_FormAdiKaydetModu);
}

bool UnreadMessagesAskedAtLogin() {
    return SettingOn(setting::Mesaj_LoginYaptigindaMesajlariKontrolEt);
}

bool SettingsKeptInMemory() {
    return ReadSetting(setting::Sistem_ParametreleriHafizadaTut) == kCoreOn;
}

bool UserMenuByNetworkUser() {
    return SettingOn(setting::Menu_KullaniciTanimliRaporlarNetworkUserNameGore);
}

QString StoredHomeCurrencyCode() {
    return ReadSetting(setting::TL_TLKodu);
}

void StoreHomeCurrencyCode(const QString& code) {
    WriteSetting(setting::TL_TLKodu, code);
}

QString StoredMainCurrencyName() {
    return ReadSetting(setting::TL_AnaParaBirimi);
}

bool ExcelBackgroundColoursOn() {
    return ReadSetting(setting::Excel_ExceldeBackgroundRenkleriKullan) == kCoreOn;
}

// Text that is no number gives 0, one of the two screen kinds.
int StationListOutputKind(const QString& station) {
    return ReadStationSetting(
               setting::StationPrinter_ListedenCiktiTuru0EkranI1EkranII2Excel3Dosya5XML9Yazici,
               station)
        .toInt();
}

bool StandardFormsBold() {
    return ReadSetting(setting::Gorunum_StdFormdaKoyuYazi) == kCoreOn;
}

bool StandardFormsFontSizeChanges() {
    return ReadSetting(setting::Gorunum_StdFormdaYaziBuyukluguDegissin) == kCoreOn;
}

QString StandardFormsFontSize() {
    return ReadSetting(setting::Gorunum_StdFormdaYaziFontu);
}

bool ListsInBold() {
    return SettingOn(setting::Sistem_EkrandaListelerKoyuFormattaGorunsun);
}

QString StandardListSize() {
    return ReadSetting(setting::DataSet_ListelerdeStdKayitSayisi);
}

bool ReportsShowSqlWithFilters() {
    return ReadSetting(setting::RaporTasarim_RaporlarkenSQLIFilitreleriIleBirlikteGoster) ==
           kCoreOn;
}

// Two readers of the same key, which differ only in how its text is matched: this one needs
// exactly "1", while ReportViewerLocked goes through SettingOn.
bool ScreenOutputLocked() {
    return ReadSetting(setting::RaporTasarim_EkranCiktisinaMudahaleEdilemesin) == kCoreOn;
}

bool ReportViewerLocked() {
    return SettingOn(setting::RaporTasarim_EkranCiktisinaMudahaleEdilemesin);
}

bool TabbedWindowsOn() {
    return SettingOn(setting::Sistem_MDISistemStdOlarakAktif);
}

int DepartmentHappyHourSetting(const QString& department) {
    // Text that is no number gives 0.
    return ReadSetting(setting::DepartmentHappyHour(department)).toInt();
}

bool SchemaStepDone(const QString& marker) {
    // Only the exact text "0" means not done; any other stored text marks the step as done.
    return ReadSetting(setting::SchemaMarker(marker)) != QLatin1String("0");
}

void SetSchemaStepDone(const QString& marker) {
    WriteSetting(setting::SchemaMarker(marker), kCoreOn);
}

void ForgetSchemaSteps() {
    // SchemaMarker is called with an empty marker only to get its section, so the delete removes
    // every marker in that section.
    RunSql(QStringLiteral("DELETE FROM CONFIG WHERE PROGNAME='LUMA' AND SECTIONSTR=?"),
           {setting::SchemaMarker(QString()).section});
}

} // namespace pos
