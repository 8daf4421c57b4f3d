#include "pos/bill/BillSettings.h"

#include "core/CoreSettings.h"
#include "core/SettingsCatalogue.h"

namespace pos {

namespace {

// Also the branch id that DefaultBranchId returns when the setting is blank.
const QString kBillOn = QStringLiteral("1");

// Exactly "1", where ParamOn would ignore blanks around it.
bool billSwitch(const Setting& s) {
    // Compared with no trimming, so " 1" or "1 " count as off here.
    return ReadSetting(s) == kBillOn;
}

double billNumber(const Setting& s, double whenNotNumber) {
    bool ok = false;
    const double value = ReadSetting(s).toDouble(&ok);
    return ok ? value : whenNotNumber;
}

} // namespace

QString DepartmentDefaultDiscountRate(const QString& department) {
    return ReadSetting(setting::DepartmentDiscountRate(department));
}

QString DepartmentDefaultServiceRate(const QString& department) {
    return ReadSetting(setting::DepartmentServiceRate(department));
}

QString DefaultBillRoom() {
    return ReadSetting(setting::Adisyon_AcilistaVarsayilanOdaNo);
}

QString DefaultBranchId() {
    const QString id = ReadSetting(setting::Cari_DefaultSubeId);
    // Only the blank test trims: "   " gives "1", but " 7 " comes back as " 7 ", blanks included.
    return id.trimmed().isEmpty() ? kBillOn : id;
}

bool BillStaysOnTableWhenPrinted() {
    return billSwitch(setting::Adisyon_AdisyonuYazdiripMasayaBirak);
}

bool EqualLinesMerged() {
    return billSwitch(setting::Adisyon_AyniUrunleriTekSatirdaBirlestir);
}

bool DepartmentPricesApply() {
    return billSwitch(setting::Fiyat_DepartmanlardaFarkliFiyatUygula);
}

bool DepartmentHappyHourPricesOn(const QString& department) {
    return DepartmentHappyHourSetting(department) == 1;
}

bool MergeAcrossPersons() {
    return SettingOn(setting::Adisyon_AyniUrunuFarkliKisideDeBirlestir);
}

double MaximumDiscountRate() {
    return billNumber(setting::Adisyon_MaxIndirimOrani, 100);
}

UnitPriceLimit MaximumUnitPrice() {
    UnitPriceLimit limit;
    limit.text = ReadSetting(setting::Adisyon_MaxBirimFiyat);
    bool ok = false;
    const double amount = limit.text.toDouble(&ok);
    // "2500" gives 2500. For "abc" the amount becomes 1000 while the text stays "abc".
    limit.amount = ok ? amount : 1000;
    return limit;
}

void SetMaximumUnitPrice(double amount) {
    // QString::number keeps six significant digits, so 1234567 is stored as "1.23457e+06", which
    // MaximumUnitPrice reads back as 1234570.
    WriteSetting(setting::Adisyon_MaxBirimFiyat, QString::number(amount));
}

double MaximumQuantity() {
    const double maximum = billNumber(setting::Adisyon_MaxAdet, 999);
    // "0", "-5" and "abc" all give 999.
    return maximum > 0 ? maximum : 999;
}

int MaximumPersons() {
    const double maximum = billNumber(setting::Adisyon_MaxKisiSayisi, 99);
    // The value is truncated: "2.9" gives 2, while "0.5" and "abc" give 99.
    return maximum >= 1 ? int(maximum) : 99;
}

bool TotalsAfterEveryLine() {
    // Any text other than exactly "0", blanks and "" included, turns this on.
    return ReadSetting(setting::Adisyon_HerSatirdanSonraToplamiHesapla) != QLatin1String("0");
}

QString ComplimentaryHours(const QString& departmentName) {
    return ReadSetting(setting::DepartmentComplimentaryHours(departmentName));
}

bool LineCancelReasonsOn() {
    return ReadSetting(setting::Adisyon_ZayiiVeIptaldeSebepGirilebilsin) == QLatin1String("1");
}

QString BillUsdCurrencyCode() {
    return ReadSetting(setting::Adisyon_AdisyonUSDDovizKodu);
}

QString BillEuroCurrencyCode() {
    return ReadSetting(setting::Adisyon_AdisyonEURODovizKodu);
}

QString BillRateColumn() {
    // The second argument of ReadSetting is used as the default when the setting is unset.
    const QString column = SettingOn(setting::Adisyon_AdisyonDovizKuruKUR4YerineKUR3Olsun)
                               ? QStringLiteral("KUR3")
                               : QStringLiteral("KUR4");
    return ReadSetting(setting::Adisyon_AdisyonDovizKurTipi, column);
}

BillRateSource ReadBillRateSource() {
    // Only exact "0", "1" and "2" match, so " 1" or "3" give None.
    const QString source = ReadSetting(setting::Adison_AdisyonKuruGunlukAyin1Konfig012);
    if (source == QLatin1String("0"))
        return BillRateSource::Daily;
    if (source == QLatin1String("1"))
        return BillRateSource::FirstOfMonth;
    if (source == QLatin1String("2"))
        return BillRateSource::Fixed;
    return BillRateSource::None;
}

double FixedBillUsdRate() {
    // These fallbacks, 1 and 2, apply only to text that is no number. They differ from the stored
    // defaults.
    return billNumber(setting::Adison_AdisyonUSDKuru, 1.0);
}

double FixedBillEuroRate() {
    return billNumber(setting::Adison_AdisyonEuroKuru, 2.0);
}

QString StandardRateColumn() {
    // " kur4 " gives "KUR4", ready to compare with the DOVIZISL column names.
    return ReadSetting(setting::Sistem_StandartKurTipi).trimmed().toUpper();
}

} // namespace pos
