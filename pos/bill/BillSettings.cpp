#include "pos/bill/BillSettings.h"

#include "core/CoreSettings.h"
#include "core/ParamStore.h"

namespace pos {

namespace {

const QString kBillOn = QStringLiteral("1");
const QString kBillSection = QStringLiteral("Adisyon");
const QString kBillRates = QStringLiteral("İndirim Oranları");
// The section of the bill's rate source and fixed rates is spelled so.
const QString kBillRateSection = QStringLiteral("Adison");

// Exactly "1", where ParamOn would ignore blanks around it.
bool billSwitch(const QString& section, const QString& key, const QString& fallback) {
    return ReadParam(section, key, fallback) == kBillOn;
}

double billNumber(const QString& section, const QString& key, const QString& fallback,
                  double whenNotNumber) {
    bool ok = false;
    const double value = ReadParam(section, key, fallback).toDouble(&ok);
    return ok ? value : whenNotNumber;
}

} // namespace

QString DepartmentDefaultDiscountRate(const QString& department) {
    return ReadParam(kBillRates,
                     department + QStringLiteral(" Kodlu Departman Standart İndirim Oranı"),
                     QStringLiteral("0"));
}

QString DepartmentDefaultServiceRate(const QString& department) {
    return ReadParam(kBillRates,
                     department + QStringLiteral(" Kodlu Departman Standart Servis Oranı"),
                     QStringLiteral("0"));
}

QString DefaultBillRoom() {
    return ReadParam(kBillSection, QStringLiteral("Açılışta varsayılan OdaNo"),
                     QStringLiteral("T9999"));
}

QString DefaultBranchId() {
    const QString id = ReadParam(QStringLiteral("Cari"), QStringLiteral("Default SubeId"), kBillOn);
    return id.trimmed().isEmpty() ? kBillOn : id;
}

bool BillStaysOnTableWhenPrinted() {
    return billSwitch(kBillSection, QStringLiteral("Adisyonu Yazdirip Masaya Birak"),
                      QStringLiteral("0"));
}

bool EqualLinesMerged() {
    return billSwitch(kBillSection, QStringLiteral("Aynı Ürünleri Tek Satırda Birlestir"), kBillOn);
}

bool DepartmentPricesApply() {
    return billSwitch(QStringLiteral("Fiyat"), QStringLiteral("Departmanlarda Farklı Fiyat Uygula"),
                      QStringLiteral("0"));
}

bool DepartmentHappyHourPricesOn(const QString& department) {
    return DepartmentHappyHourSetting(department) == 1;
}

bool MergeAcrossPersons() {
    return ParamOn(kBillSection, QStringLiteral("Ayni Urunu Farkli Kiside de Birlestir"),
                   QStringLiteral("0"));
}

double MaximumDiscountRate() {
    return billNumber(kBillSection, QStringLiteral("Max Indirim Orani"), QStringLiteral("100"),
                      100);
}

UnitPriceLimit MaximumUnitPrice() {
    UnitPriceLimit limit;
    limit.text = ReadParam(kBillSection, QStringLiteral("Max Birim Fiyat"), QStringLiteral("1000"));
    bool ok = false;
    const double amount = limit.text.toDouble(&ok);
    limit.amount = ok ? amount : 1000;
    return limit;
}

void SetMaximumUnitPrice(double amount) {
    WriteParam(kBillSection, QStringLiteral("Max Birim Fiyat"), QString::number(amount));
}

double MaximumQuantity() {
    const double maximum =
        billNumber(kBillSection, QStringLiteral("Max Adet"), QStringLiteral("999"), 999);
    return maximum > 0 ? maximum : 999;
}

int MaximumPersons() {
    const double maximum =
        billNumber(kBillSection, QStringLiteral("Max Kisi Sayisi"), QStringLiteral("99"), 99);
    return maximum >= 1 ? int(maximum) : 99;
}

bool TotalsAfterEveryLine() {
    return ReadParam(kBillSection, QStringLiteral("Her Satırdan Sonra Toplamı Hesapla"),
                     QStringLiteral("0")) != QLatin1String("0");
}

QString ComplimentaryHours(const QString& departmentName) {
    return ReadParam(QStringLiteral("Happy Hour"),
                     departmentName + QStringLiteral(" Happy Hour Saatleri"),
                     QStringLiteral("00:00-24:00"));
}

bool LineCancelReasonsOn() {
    return ReadParam(kBillSection, QStringLiteral("Zayii ve Iptalde Sebep Girilebilsin"),
                     QStringLiteral("0")) == QLatin1String("1");
}

QString BillUsdCurrencyCode() {
    return ReadParam(kBillSection, QStringLiteral("Adisyon USD Doviz Kodu"), QStringLiteral("USD"));
}

QString BillEuroCurrencyCode() {
    return ReadParam(kBillSection, QStringLiteral("Adisyon EURO Doviz Kodu"),
                     QStringLiteral("EURO"));
}

QString BillRateColumn() {
    const QString column =
        ParamOn(kBillSection, QStringLiteral("Adisyon Doviz Kuru KUR4 yerine KUR3 Olsun"),
                QStringLiteral("0"))
            ? QStringLiteral("KUR3")
            : QStringLiteral("KUR4");
    return ReadParam(kBillSection, QStringLiteral("Adisyon Doviz Kur Tipi"), column);
}

BillRateSource ReadBillRateSource() {
    const QString source =
        ReadParam(kBillRateSection, QStringLiteral("Adisyon Kuru Gunluk/Ayın1/Konfig (0,1,2)"),
                  QStringLiteral("0"));
    if (source == QLatin1String("0"))
        return BillRateSource::Daily;
    if (source == QLatin1String("1"))
        return BillRateSource::FirstOfMonth;
    if (source == QLatin1String("2"))
        return BillRateSource::Fixed;
    return BillRateSource::None;
}

double FixedBillUsdRate() {
    return billNumber(kBillRateSection, QStringLiteral("Adisyon USD Kuru"), QStringLiteral("1.5"),
                      1.0);
}

double FixedBillEuroRate() {
    return billNumber(kBillRateSection, QStringLiteral("Adisyon Euro Kuru"), QStringLiteral("2.1"),
                      2.0);
}

QString StandardRateColumn() {
    return ReadParam(QStringLiteral("Sistem"), QStringLiteral("Standart Kur Tipi"),
                     QStringLiteral("KUR3"))
        .trimmed()
        .toUpper();
}

} // namespace pos
