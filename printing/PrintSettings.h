#pragma once

#include "platform/RawPrint.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace pos {

// The settings of printing, each key spelled once here. Every call reads the setting (through
// the parameter cache). Settings of a workstation take its computer name.

// ---- the bill
// "Yazdir"/"Adisyon Cıktısında FR3 Kullan" is not "0" (default "0"): bills print from their
// layout instead of the ADISYON.RPF template.
bool BillsFromLayout();
// "Yazdir"/"Odeme Al Icin Farkli Adisyon Dizayni Kullan" is "1": the closing bill has a design
// of its own.
bool ClosingBillDesignOfItsOwn();
// "<department name>Adisyon"/"Adisyonu Yazdir" is "1" (default "1").
bool DepartmentPrintsBills(const QString& departmentName);
// "<department name>Adisyon"/"Adisyonu Direkt Yazdir F.R." is "0" (default "1"): the layout
// bill is previewed instead of printed.
bool DepartmentPreviewsLayoutBills(const QString& departmentName);
// "Adisyon"/"<station> Odemealda Adisyonu Yaz" is "1" (default "1"): the station prints the
// bill when it closes one.
bool StationPrintsClosingBill(const QString& station);
// "Adisyon"/"Epson TMU Printerda Uzun Adisyon Bas": the bill template goes to a slip printer.
bool BillsOnSlipPrinter();

// ---- the paper cut, "Kesme"/"<department> Kesme Komutu Gonder"
// After an order slip from its layout: is "1" (default "1").
bool OrderSlipCutOn(const QString& department);
// After a bill from its layout: is "1" (default "0").
bool BillCutOn(const QString& department);
// After the X report: is "1", blanks ignored (default "1").
bool DayReportCutOn(const QString& department);

// ---- order slips, "Siparis"/"Siparis Ciktisi FR3 Aktif" (default "0")
// Is "1": slips print from the order layout instead of the SIPARIS.RPF template.
bool OrderSlipsFromLayout();
// Is not "0": the order slip design opens the layout instead of the template.
bool OrderSlipDesignFromLayout();

// ---- templates and output
// The station's "Printer"/"FONT Alanina Göre Koyu Yaz" is "1": template lines are bold by their
// FONT field.
bool StationBoldByFont(const QString& station);
// The station's "Printer"/"Dos Çıktısında Koyu Yazı Modu" (default 71) and "... İptali"
// (default 72): the printer's bold on and off codes, the default when no byte.
int StationBoldOnCode(const QString& station);
int StationBoldOffCode(const QString& station);
// "Yazici"/"Siparis ve Adisyon Direk Dos Ciktisi Ver" (default "1"): templates go straight to
// the printer.
bool TemplatesStraightToPrinter();
// The station's "Printer"/"Folyo ve Fatura Çıktısı (0:Ekran 1:DOS 2:Windows 3:Excel 4 :Dosya)"
// (default "0").
int StationFolioOutputKind(const QString& station);
// "Printer"/"Dos Çıktısı Kullan" is not "0" (default "0").
bool RawOutputInUse();
// "Raporlar"/"Menudeki Raporlar Liste Yetkisi Ile Sinirli": a report of the menu needs the
// user group's list right.
bool MenuReportsNeedListRight();

// ---- raw (DOS) pages of the station, section "Printer"
// "DOS Çıktısında Dar Yazı Komutu Gönder" is "1" (default "1").
bool StationRawCondensed(const QString& station);
// "Sayfa Sonu Komutu Gonder" is "1" (default "1").
bool StationRawFormFeedAtEnd(const QString& station);
// "DOS Çıktı Satır Sayısı" (default 55); 0 when it is no number.
int StationRawPageLines(const QString& station);
// "Adisyon Basimi"/"1.Sayfada Adisyon kalemleri sayisi" (default 40; 40 when it is no number).
int FirstSlipPageLines();
// The station's "Adisyon"/"Uzun Adisyonlari 2 sayfada bas" is "1" (default "1").
bool StationSlipPagesInSeparateJobs(const QString& station);
// "Yazici Ayarlari"/"Ağ Yazıcısı Bağlantı Süresi (ms)" (3000, within 200..60000), "Ağ Yazıcısı
// Yazma Süresi (ms)" (10000, within 500..600000) and "Ağ Yazıcısı Durum Sorgu Süresi (ms)" (0,
// within 0..60000).
RawPrintOptions ReadRawPrintOptions();

// ---- page (Windows) printing of the station, section "Printer"
// "Windows Çıktısında Satır Sayısı" (default 75; 75 below 10 or when no number).
int StationPageLines(const QString& station);
// "Windows Çıktısındaki Font Adı" (default "Courier New").
QString StationPageFontName(const QString& station);
// "Windows Çıktısındaki Font Büyüklüğü" (default 9; 9 below 4 or when no number).
int StationPageFontSize(const QString& station);
// "Font Genişliğini Sabitle" is "1" (default "1").
bool StationPageFixedPitch(const QString& station);

// ---- the report viewer of the station, section "Printer"
// "Ekran Çıktı Font Adı" (default "Courier").
QString StationViewerFontName(const QString& station);
// "Ekran Çıktı Font Büyüklüğü" (default 9); nullopt when it is no number.
std::optional<int> StationViewerFontSize(const QString& station);
void StoreStationViewerFontSize(const QString& station, int size);

// ---- the screen and printer settings window: the station's texts as stored, section "Printer"
// The keys in order: "Ekran Çıktı Font Adı", "Ekran Çıktı Font Büyüklüğü", "Windows Çıktısında
// Satır Sayısı", "Windows Çıktısındaki Font Adı", "Windows Çıktısındaki Font Büyüklüğü", "DOS
// Çıktı Satır Sayısı", "DOS Çıktı Dar Yazı Modu", "DOS Çıktı Koyu Yazı Komutu".
struct PrintSetupValues {
    QString screenFontName = QStringLiteral("Courier");
    QString screenFontSize = QStringLiteral("9");
    QString pageLines = QStringLiteral("75");
    QString pageFontName = QStringLiteral("Courier New");
    QString pageFontSize = QStringLiteral("9");
    QString rawLines = QStringLiteral("55");
    QString condensedCommand = QStringLiteral("027015");
    QString boldCommand = QStringLiteral("027014");
};
PrintSetupValues ReadPrintSetup(const QString& station);
void StorePrintSetup(const QString& station, const PrintSetupValues& values);

// ---- printers of a department, section "Yazici Ayarlari"; `owner` is empty or the computer
// or user name the key starts with
// "Yazicilar Bilgisayar Ismine Gore Tanimlansin": printers are defined per computer.
bool PrintersPerComputer();
// "Departman Yazicisi NetworkUserName Gore": a user may have a bill printer of their own.
bool BillPrintersPerUser();
// "<owner> <department> Nolu Departman Adisyon Yazıcısı"; `fallback` is the default.
QString DepartmentBillPrinter(const QString& owner, const QString& department,
                              const QString& fallback = QString());
void StoreDepartmentBillPrinter(const QString& owner, const QString& department,
                                const QString& printer);
// "<owner> <department> Nolu Departman Fatura Yazıcısı".
QString DepartmentInvoicePrinter(const QString& owner, const QString& department);
void StoreDepartmentInvoicePrinter(const QString& owner, const QString& department,
                                   const QString& printer);
// "<owner> <department> Nolu Departman <place>.GrupYazicisi": the order printer of a place.
QString DepartmentPlacePrinter(const QString& owner, const QString& department, int place);
void StoreDepartmentPlacePrinter(const QString& owner, const QString& department, int place,
                                 const QString& printer);
// The same key in the computer's own section, "<computer> Yazici Ayarlari"; `fallback` is the
// default.
QString ComputerPlacePrinter(const QString& computer, const QString& department, int place,
                             const QString& fallback);

// ---- invoices, section "Fatura"
// "KDV Oranı" (default 18; 18 when it is no number or -100 and below).
double InvoiceVatRate();
// "Fatura Ek Bilgileri Butonlari Aktif": the second address can be read and updated.
bool InvoiceSecondAddressButtons();
// "Pesin Satisa Fatura Kesilmesi Zorunlu olmasi icin Vazgec Tusu Olmasin" is not "0" (default
// "0"): the invoice window has no cancel button.
bool CashSaleInvoiceCompulsory();

// ---- the X report, section "X Raporu"
enum class XReportSection {
    Sales,              // "SATIS ANALIZI AKTIF" (default "1")
    AccountCredit,      // "CARI KREDI DETAYLI GOSTER" ("0")
    AccountPayments,    // "CARI ODEMELER AKTIF" ("0")
    Currencies,         // "Raporda Döviz Analizi Olsun" ("1")
    Cards,              // "Raporda Kredi Kartı Analizi Olsun" ("1")
    Tickets,            // "Raporda Ticket  Analizi Olsun" ("0")
    DiscountService,    // "INDIRIM VE SERVIS AKTIF" ("1")
    Covers,             // "KISI VE MASA ANALIZI" ("1")
    AllKinds,           // "TUM ISLEMLER ANALIZI AKTIF" ("1")
    ReturnedProducts,   // "İade Edilen Ürünler Analizi" ("1")
    SoldProducts,       // "Satılan Ürünler Analizi" ("1")
    RevenueGroups,      // "Yiyecek Icecek Analizi" ("1")
    Ingredients,        // "Maliyet Analizi" ("1")
    Waiters,            // "Garson Performans Analizi" ("0")
    StaffComplimentary, // "Personel Odenmez Ikram Listesi" ("1")
};
// The section's switch is "1", blanks ignored.
bool XReportSectionOn(XReportSection section);
// "Yiyecek Icecek Analizinde Sadece Satislari Al": the revenue groups count sales only.
bool XReportRevenueGroupsSalesOnly();
// "X Raporunda Acik Adisyonlari Goster": open bills count too.
bool XReportCountsOpenBills();
// "Varsayilan Yazici Kullan" (default "1"): the report goes to the department's printer.
bool XReportOnDefaultPrinter();
// "Z Raporu Yazicisi", trimmed; `fallback` is the default.
QString XReportPrinter(const QString& fallback);
// "Kasa"/"QZX Kasa Kodu" (default "KASA"): the cash account of the account payments.
QString XReportCashAccountCode();
// The X report codes, "VASO"/"X Raporu Sadece Fişli" and "VASO"/"X Raporu": settings
// passwords (hashed at their first use).
bool RestrictedXReportCodeMatches(const QString& typed);
bool FullXReportCodeMatches(const QString& typed);
// Both codes set anew, stored as hashes.
void StoreXReportCodes(const QString& full, const QString& restricted);

// ---- shared by the screens above printing
// "DIL"/"English Active": English captions.
bool EnglishCaptions();
// "Gorunum"/"Ticket 1 Tusun Adi", "Ticket 2 Tusun Adi", "Ticket 3 Tusun Adi" (defaults
// "Sodexho", "Ticket", "Multinet"): the names of the three ticket kinds.
QStringList TicketNames();

} // namespace pos
