#pragma once

#include <QString>

namespace pos {

// The settings of the bill, each key spelled once here. Every call reads the setting (through
// the parameter cache).

// ---- the department's defaults, read when the department is chosen
// "İndirim Oranları"/"<department> Kodlu Departman Standart İndirim Oranı" (default "0").
QString DepartmentDefaultDiscountRate(const QString& department);
// "İndirim Oranları"/"<department> Kodlu Departman Standart Servis Oranı" (default "0").
QString DepartmentDefaultServiceRate(const QString& department);
// "Adisyon"/"Açılışta varsayılan OdaNo" (default "T9999"): the room a new bill starts with.
QString DefaultBillRoom();
// "Cari"/"Default SubeId" (default "1"); "1" when blank too.
QString DefaultBranchId();
// "Adisyon"/"Adisyonu Yazdirip Masaya Birak" is "1": a printed bill stays on its table.
bool BillStaysOnTableWhenPrinted();
// "Adisyon"/"Aynı Ürünleri Tek Satırda Birlestir" is "1" (default "1").
bool EqualLinesMerged();
// "Fiyat"/"Departmanlarda Farklı Fiyat Uygula" is "1": the department's own prices apply.
bool DepartmentPricesApply();
// "Urun"/"<department> Nolu Departmanda Happy Hour Uygula" is 1 as a number: the happy-hour
// price is asked for each line.
bool DepartmentHappyHourPricesOn(const QString& department);

// ---- merging and limits
// "Adisyon"/"Ayni Urunu Farkli Kiside de Birlestir": equal lines merge across persons too.
bool MergeAcrossPersons();
// "Adisyon"/"Max Indirim Orani" (default 100; 100 when it is no number).
double MaximumDiscountRate();
// "Adisyon"/"Max Birim Fiyat" (default "1000"): the limit of a line's unit price, 1000 when the
// text is no number; the text is what the refusal shows.
struct UnitPriceLimit {
    double amount = 1000;
    QString text;
};
UnitPriceLimit MaximumUnitPrice();
// Sets that limit (the demo's menu needs more than the default).
void SetMaximumUnitPrice(double amount);
// "Adisyon"/"Max Adet" (default "999"; 999 when it is no number or not above 0): the largest
// quantity of one line, either way.
double MaximumQuantity();
// "Adisyon"/"Max Kisi Sayisi" (default "99"; 99 when it is no number or below 1): the most
// persons a bill can have.
int MaximumPersons();
// "Adisyon"/"Her Satırdan Sonra Toplamı Hesapla" is not "0" (default "0").
bool TotalsAfterEveryLine();

// ---- complimentary items and cancellations
// "Happy Hour"/"<department name> Happy Hour Saatleri" (default "00:00-24:00"): the hours in
// which complimentary items may be given, characters 1-5 the start and 7-11 the end.
QString ComplimentaryHours(const QString& departmentName);
// "Adisyon"/"Zayii ve Iptalde Sebep Girilebilsin" is "1": the cancel or waste dialog shows the
// reason box and its edit key.
bool LineCancelReasonsOn();

// ---- the bill's currency rates
// "Adisyon"/"Adisyon USD Doviz Kodu" (default "USD") and "Adisyon EURO Doviz Kodu" ("EURO").
QString BillUsdCurrencyCode();
QString BillEuroCurrencyCode();
// "Adisyon"/"Adisyon Doviz Kur Tipi": the rate column; its default is "KUR3" when
// "Adisyon"/"Adisyon Doviz Kuru KUR4 yerine KUR3 Olsun" is "1", else "KUR4".
QString BillRateColumn();
// Where the bill's rates come from: "Adison"/"Adisyon Kuru Gunluk/Ayın1/Konfig (0,1,2)"
// (default "0"; the section is spelled so).
enum class BillRateSource { Daily, FirstOfMonth, Fixed, None };
BillRateSource ReadBillRateSource();
// The fixed rates: "Adison"/"Adisyon USD Kuru" (default "1.5"; 1 when it is no number) and
// "Adisyon Euro Kuru" (default "2.1"; 2 when it is no number).
double FixedBillUsdRate();
double FixedBillEuroRate();
// "Sistem"/"Standart Kur Tipi" (default "KUR3"), trimmed and in capitals.
QString StandardRateColumn();

} // namespace pos
