#include "printing/PrintSettings.h"

#include "core/ParamStore.h"
#include "core/Passwords.h"

namespace pos {

namespace {

const QString kPrintOn = QStringLiteral("1");
const QString kPrintBill = QStringLiteral("Adisyon");
const QString kPrintLayouts = QStringLiteral("Yazdir");
const QString kPrintStation = QStringLiteral("Printer");
const QString kPrintPrinters = QStringLiteral("Yazici Ayarlari");
const QString kPrintInvoice = QStringLiteral("Fatura");
const QString kPrintXReport = QStringLiteral("X Raporu");
const QString kPrintXCodes = QStringLiteral("VASO");
const QString kPrintSlipLayout = QStringLiteral("Siparis Ciktisi FR3 Aktif");
const QString kPrintViewerFont = QStringLiteral("Ekran Çıktı Font Adı");
const QString kPrintViewerSize = QStringLiteral("Ekran Çıktı Font Büyüklüğü");
const QString kPrintPageLines = QStringLiteral("Windows Çıktısında Satır Sayısı");
const QString kPrintPageFont = QStringLiteral("Windows Çıktısındaki Font Adı");
const QString kPrintPageSize = QStringLiteral("Windows Çıktısındaki Font Büyüklüğü");
const QString kPrintRawLines = QStringLiteral("DOS Çıktı Satır Sayısı");
const QString kPrintCondensed = QStringLiteral("DOS Çıktı Dar Yazı Modu");
const QString kPrintBold = QStringLiteral("DOS Çıktı Koyu Yazı Komutu");
const QString kPrintBillTail = QStringLiteral(" Nolu Departman Adisyon Yazıcısı");
const QString kPrintInvoiceTail = QStringLiteral(" Nolu Departman Fatura Yazıcısı");

// Exactly "1", where ParamOn would ignore blanks around it.
bool printSwitch(const QString& section, const QString& key, const QString& fallback) {
    return ReadParam(section, key, fallback) == kPrintOn;
}

int printInteger(const QString& text, int fallback) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

QString printStation(const QString& station) {
    return StationSection(station, kPrintStation);
}

QString cutCommand(const QString& department, const QString& fallback) {
    return ReadParam(QStringLiteral("Kesme"), department + QStringLiteral(" Kesme Komutu Gonder"),
                     fallback);
}

QString ownerKey(const QString& owner, const QString& department, const QString& tail) {
    return (owner.isEmpty() ? QString() : owner + ' ') + department + tail;
}

QString placeTail(int place) {
    return QStringLiteral(" Nolu Departman %1.GrupYazicisi").arg(place);
}

} // namespace

bool BillsFromLayout() {
    return ReadParam(kPrintLayouts, QStringLiteral("Adisyon Cıktısında FR3 Kullan"),
                     QStringLiteral("0")) != QLatin1String("0");
}

bool ClosingBillDesignOfItsOwn() {
    return printSwitch(kPrintLayouts, QStringLiteral("Odeme Al Icin Farkli Adisyon Dizayni Kullan"),
                       QStringLiteral("0"));
}

bool DepartmentPrintsBills(const QString& departmentName) {
    return printSwitch(departmentName + kPrintBill, QStringLiteral("Adisyonu Yazdir"), kPrintOn);
}

bool DepartmentPreviewsLayoutBills(const QString& departmentName) {
    return ReadParam(departmentName + kPrintBill, QStringLiteral("Adisyonu Direkt Yazdir F.R."),
                     kPrintOn) == QLatin1String("0");
}

bool StationPrintsClosingBill(const QString& station) {
    return printSwitch(kPrintBill, station + QStringLiteral(" Odemealda Adisyonu Yaz"), kPrintOn);
}

bool BillsOnSlipPrinter() {
    return ParamOn(kPrintBill, QStringLiteral("Epson TMU Printerda Uzun Adisyon Bas"),
                   QStringLiteral("0"));
}

bool OrderSlipCutOn(const QString& department) {
    return cutCommand(department, kPrintOn) == kPrintOn;
}

bool BillCutOn(const QString& department) {
    return cutCommand(department, QStringLiteral("0")) == kPrintOn;
}

bool DayReportCutOn(const QString& department) {
    return cutCommand(department, kPrintOn).trimmed() == kPrintOn;
}

bool OrderSlipsFromLayout() {
    return printSwitch(QStringLiteral("Siparis"), kPrintSlipLayout, QStringLiteral("0"));
}

bool OrderSlipDesignFromLayout() {
    return ReadParam(QStringLiteral("Siparis"), kPrintSlipLayout, QStringLiteral("0")) !=
           QLatin1String("0");
}

bool StationBoldByFont(const QString& station) {
    return printSwitch(printStation(station), QStringLiteral("FONT Alanina Göre Koyu Yaz"),
                       QStringLiteral("0"));
}

int StationBoldOnCode(const QString& station) {
    bool ok = false;
    const int code =
        ReadParam(printStation(station), QStringLiteral("Dos Çıktısında Koyu Yazı Modu"),
                  QStringLiteral("71"))
            .toInt(&ok);
    return ok && code >= 0 && code < 256 ? code : 71;
}

int StationBoldOffCode(const QString& station) {
    bool ok = false;
    const int code =
        ReadParam(printStation(station), QStringLiteral("Dos Çıktısında Koyu Yazı Modu İptali"),
                  QStringLiteral("72"))
            .toInt(&ok);
    return ok && code >= 0 && code < 256 ? code : 72;
}

bool TemplatesStraightToPrinter() {
    return ParamOn(QStringLiteral("Yazici"),
                   QStringLiteral("Siparis ve Adisyon Direk Dos Ciktisi Ver"), kPrintOn);
}

int StationFolioOutputKind(const QString& station) {
    return ReadParam(printStation(station),
                     QStringLiteral("Folyo ve Fatura Çıktısı (0:Ekran 1:DOS 2:Windows 3:Excel 4 "
                                    ":Dosya)"),
                     QStringLiteral("0"))
        .toInt();
}

bool RawOutputInUse() {
    return ReadParam(kPrintStation, QStringLiteral("Dos Çıktısı Kullan"), QStringLiteral("0")) !=
           QLatin1String("0");
}

bool MenuReportsNeedListRight() {
    return ParamOn(QStringLiteral("Raporlar"),
                   QStringLiteral("Menudeki Raporlar Liste Yetkisi Ile Sinirli"));
}

bool StationRawCondensed(const QString& station) {
    return printSwitch(printStation(station),
                       QStringLiteral("DOS Çıktısında Dar Yazı Komutu Gönder"), kPrintOn);
}

bool StationRawFormFeedAtEnd(const QString& station) {
    return printSwitch(printStation(station), QStringLiteral("Sayfa Sonu Komutu Gonder"), kPrintOn);
}

int StationRawPageLines(const QString& station) {
    return printInteger(ReadParam(printStation(station), kPrintRawLines, QStringLiteral("55")), 0);
}

int FirstSlipPageLines() {
    return printInteger(ReadParam(QStringLiteral("Adisyon Basimi"),
                                  QStringLiteral("1.Sayfada Adisyon kalemleri sayisi"),
                                  QStringLiteral("40")),
                        40);
}

bool StationSlipPagesInSeparateJobs(const QString& station) {
    return printSwitch(StationSection(station, kPrintBill),
                       QStringLiteral("Uzun Adisyonlari 2 sayfada bas"), kPrintOn);
}

RawPrintOptions ReadRawPrintOptions() {
    const auto milliseconds = [](const char* key, const char* fallback, int low, int high) {
        return qBound(low,
                      printInteger(ReadParam(kPrintPrinters, QString::fromUtf8(key),
                                             QString::fromLatin1(fallback)),
                                   QString::fromLatin1(fallback).toInt()),
                      high);
    };
    RawPrintOptions options;
    options.connectTimeoutMs = milliseconds("Ağ Yazıcısı Bağlantı Süresi (ms)", "3000", 200, 60000);
    options.writeTimeoutMs = milliseconds("Ağ Yazıcısı Yazma Süresi (ms)", "10000", 500, 600000);
    options.statusTimeoutMs = milliseconds("Ağ Yazıcısı Durum Sorgu Süresi (ms)", "0", 0, 60000);
    return options;
}

int StationPageLines(const QString& station) {
    bool ok = false;
    const int lines =
        ReadParam(printStation(station), kPrintPageLines, QStringLiteral("75")).toInt(&ok);
    return ok && lines >= 10 ? lines : 75;
}

QString StationPageFontName(const QString& station) {
    return ReadParam(printStation(station), kPrintPageFont, QStringLiteral("Courier New"));
}

int StationPageFontSize(const QString& station) {
    bool ok = false;
    const int size =
        ReadParam(printStation(station), kPrintPageSize, QStringLiteral("9")).toInt(&ok);
    return ok && size > 3 ? size : 9;
}

bool StationPageFixedPitch(const QString& station) {
    return printSwitch(printStation(station), QStringLiteral("Font Genişliğini Sabitle"), kPrintOn);
}

QString StationViewerFontName(const QString& station) {
    return ReadParam(printStation(station), kPrintViewerFont, QStringLiteral("Courier"));
}

std::optional<int> StationViewerFontSize(const QString& station) {
    bool ok = false;
    const int size =
        ReadParam(printStation(station), kPrintViewerSize, QStringLiteral("9")).toInt(&ok);
    return ok ? std::optional<int>(size) : std::nullopt;
}

void StoreStationViewerFontSize(const QString& station, int size) {
    WriteParam(printStation(station), kPrintViewerSize, QString::number(size));
}

PrintSetupValues ReadPrintSetup(const QString& station) {
    const QString section = printStation(station);
    PrintSetupValues v;
    v.screenFontName = ReadParam(section, kPrintViewerFont, v.screenFontName);
    v.screenFontSize = ReadParam(section, kPrintViewerSize, v.screenFontSize);
    v.pageLines = ReadParam(section, kPrintPageLines, v.pageLines);
    v.pageFontName = ReadParam(section, kPrintPageFont, v.pageFontName);
    v.pageFontSize = ReadParam(section, kPrintPageSize, v.pageFontSize);
    v.rawLines = ReadParam(section, kPrintRawLines, v.rawLines);
    v.condensedCommand = ReadParam(section, kPrintCondensed, v.condensedCommand);
    v.boldCommand = ReadParam(section, kPrintBold, v.boldCommand);
    return v;
}

void StorePrintSetup(const QString& station, const PrintSetupValues& v) {
    const QString section = printStation(station);
    WriteParam(section, kPrintViewerFont, v.screenFontName);
    WriteParam(section, kPrintViewerSize, v.screenFontSize);
    WriteParam(section, kPrintPageLines, v.pageLines);
    WriteParam(section, kPrintPageFont, v.pageFontName);
    WriteParam(section, kPrintPageSize, v.pageFontSize);
    WriteParam(section, kPrintRawLines, v.rawLines);
    WriteParam(section, kPrintCondensed, v.condensedCommand);
    WriteParam(section, kPrintBold, v.boldCommand);
}

bool PrintersPerComputer() {
    return ParamOn(kPrintPrinters, QStringLiteral("Yazicilar Bilgisayar Ismine Gore Tanimlansin"),
                   QStringLiteral("0"));
}

bool BillPrintersPerUser() {
    return ParamOn(kPrintPrinters, QStringLiteral("Departman Yazicisi NetworkUserName Gore"),
                   QStringLiteral("0"));
}

QString DepartmentBillPrinter(const QString& owner, const QString& department,
                              const QString& fallback) {
    return ReadParam(kPrintPrinters, ownerKey(owner, department, kPrintBillTail), fallback);
}

void StoreDepartmentBillPrinter(const QString& owner, const QString& department,
                                const QString& printer) {
    WriteParam(kPrintPrinters, ownerKey(owner, department, kPrintBillTail), printer);
}

QString DepartmentInvoicePrinter(const QString& owner, const QString& department) {
    return ReadParam(kPrintPrinters, ownerKey(owner, department, kPrintInvoiceTail), QString());
}

void StoreDepartmentInvoicePrinter(const QString& owner, const QString& department,
                                   const QString& printer) {
    WriteParam(kPrintPrinters, ownerKey(owner, department, kPrintInvoiceTail), printer);
}

QString DepartmentPlacePrinter(const QString& owner, const QString& department, int place) {
    return ReadParam(kPrintPrinters, ownerKey(owner, department, placeTail(place)), QString());
}

void StoreDepartmentPlacePrinter(const QString& owner, const QString& department, int place,
                                 const QString& printer) {
    WriteParam(kPrintPrinters, ownerKey(owner, department, placeTail(place)), printer);
}

QString ComputerPlacePrinter(const QString& computer, const QString& department, int place,
                             const QString& fallback) {
    return ReadParam(computer + ' ' + kPrintPrinters, department + placeTail(place), fallback);
}

double InvoiceVatRate() {
    bool ok = false;
    const double rate = ReadParam(kPrintInvoice, QStringLiteral("KDV Oranı"), QStringLiteral("18"))
                            .trimmed()
                            .toDouble(&ok);
    // A rate of -100 would divide by zero.
    return ok && rate > -100.0 ? rate : 18.0;
}

bool InvoiceSecondAddressButtons() {
    return ParamOn(kPrintInvoice, QStringLiteral("Fatura Ek Bilgileri Butonlari Aktif"),
                   QStringLiteral("0"));
}

bool CashSaleInvoiceCompulsory() {
    return ReadParam(kPrintInvoice,
                     QStringLiteral("Pesin Satisa Fatura Kesilmesi Zorunlu olmasi icin Vazgec "
                                    "Tusu Olmasin"),
                     QStringLiteral("0")) != QLatin1String("0");
}

bool XReportSectionOn(XReportSection section) {
    const auto on = [](const char* key, const char* fallback) {
        return ParamOn(kPrintXReport, QString::fromUtf8(key), QString::fromLatin1(fallback));
    };
    switch (section) {
    case XReportSection::Sales:
        return on("SATIS ANALIZI AKTIF", "1");
    case XReportSection::AccountCredit:
        return on("CARI KREDI DETAYLI GOSTER", "0");
    case XReportSection::AccountPayments:
        return on("CARI ODEMELER AKTIF", "0");
    case XReportSection::Currencies:
        return on("Raporda Döviz Analizi Olsun", "1");
    case XReportSection::Cards:
        return on("Raporda Kredi Kartı Analizi Olsun", "1");
    case XReportSection::Tickets:
        return on("Raporda Ticket  Analizi Olsun", "0");
    case XReportSection::DiscountService:
        return on("INDIRIM VE SERVIS AKTIF", "1");
    case XReportSection::Covers:
        return on("KISI VE MASA ANALIZI", "1");
    case XReportSection::AllKinds:
        return on("TUM ISLEMLER ANALIZI AKTIF", "1");
    case XReportSection::ReturnedProducts:
        return on("İade Edilen Ürünler Analizi", "1");
    case XReportSection::SoldProducts:
        return on("Satılan Ürünler Analizi", "1");
    case XReportSection::RevenueGroups:
        return on("Yiyecek Icecek Analizi", "1");
    case XReportSection::Ingredients:
        return on("Maliyet Analizi", "1");
    case XReportSection::Waiters:
        return on("Garson Performans Analizi", "0");
    case XReportSection::StaffComplimentary:
        return on("Personel Odenmez Ikram Listesi", "1");
    }
    return false;
}

bool XReportRevenueGroupsSalesOnly() {
    return ParamOn(kPrintXReport, QStringLiteral("Yiyecek Icecek Analizinde Sadece Satislari Al"),
                   QStringLiteral("0"));
}

bool XReportCountsOpenBills() {
    return ParamOn(kPrintXReport, QStringLiteral("X Raporunda Acik Adisyonlari Goster"),
                   QStringLiteral("0"));
}

bool XReportOnDefaultPrinter() {
    return ParamOn(kPrintXReport, QStringLiteral("Varsayilan Yazici Kullan"), kPrintOn);
}

QString XReportPrinter(const QString& fallback) {
    return ReadParam(kPrintXReport, QStringLiteral("Z Raporu Yazicisi"), fallback).trimmed();
}

QString XReportCashAccountCode() {
    return ReadParam(QStringLiteral("Kasa"), QStringLiteral("QZX Kasa Kodu"),
                     QStringLiteral("KASA"));
}

bool RestrictedXReportCodeMatches(const QString& typed) {
    return SettingPasswordMatches(kPrintXCodes, QStringLiteral("X Raporu Sadece Fişli"), typed);
}

bool FullXReportCodeMatches(const QString& typed) {
    return SettingPasswordMatches(kPrintXCodes, QStringLiteral("X Raporu"), typed);
}

void StoreXReportCodes(const QString& full, const QString& restricted) {
    StoreSettingPassword(kPrintXCodes, QStringLiteral("X Raporu"), full);
    StoreSettingPassword(kPrintXCodes, QStringLiteral("X Raporu Sadece Fişli"), restricted);
}

bool EnglishCaptions() {
    return ParamOn(QStringLiteral("DIL"), QStringLiteral("English Active"), QStringLiteral("0"));
}

QStringList TicketNames() {
    const QString section = QStringLiteral("Gorunum");
    return {ReadParam(section, QStringLiteral("Ticket 1 Tusun Adi"), QStringLiteral("Sodexho")),
            ReadParam(section, QStringLiteral("Ticket 2 Tusun Adi"), QStringLiteral("Ticket")),
            ReadParam(section, QStringLiteral("Ticket 3 Tusun Adi"), QStringLiteral("Multinet"))};
}

} // namespace pos
