/*
 * Reads and writes the printing settings, one small function per key, through ReadSetting,
 * ReadStationSetting, WriteSetting and the settings-password helpers, keeping no state of its own.
 * Each switch uses one of three tests: exactly "1" through printSwitch, anything but "0", or
 * SettingOn. So two switches on the same key can disagree for a value such as "2". Numbers are
 * parsed with a fallback, and some are also range-checked. ReadPrintSetup and StorePrintSetup move
 * the same eight station keys as raw texts.
 */
#include "printing/PrintSettings.h"

#include "core/Passwords.h"
#include "core/SettingsCatalogue.h"

namespace pos {

namespace {

const QString kPrintOn = QStringLiteral("1");

// Exactly "1", where ParamOn would ignore blanks around it.
bool printSwitch(const Setting& s) {
    return ReadSetting(s) == kPrintOn;
}

// The same exact "1" test on a station's own setting.
bool printSwitch(const Setting& s, const QString& station) {
    return ReadStationSetting(s, station) == kPrintOn;
}

// Blanks are trimmed before parsing: " 40 " gives 40, while "abc" or an empty text gives
// `fallback`.
int printInteger(const QString& text, int fallback) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// The three cut switches share this one department key. OrderSlipCutOn and BillCutOn compare it
// exactly, while DayReportCutOn trims it first, so "1 " turns on only the X report cut.
QString cutCommand(const QString& department) {
    return ReadSetting(setting::DepartmentCutCommand(department));
}

} // namespace

// Any text other than exactly "0" turns this on, so " 0" counts as on.
bool BillsFromLayout() {
    return ReadSetting(setting::Yazdir_AdisyonCiktisindaFR3Kullan) != QLatin1String("0");
}

bool ClosingBillDesignOfItsOwn() {
    return printSwitch(setting::Yazdir_OdemeAlIcinFarkliAdisyonDizayniKullan);
}

bool DepartmentPrintsBills(const QString& departmentName) {
    return printSwitch(setting::DepartmentPrintsBills(departmentName));
}

// The opposite test: only an exact "0" means preview.
bool DepartmentPreviewsLayoutBills(const QString& departmentName) {
    return ReadSetting(setting::DepartmentPrintsLayoutBillsDirectly(departmentName)) ==
           QLatin1String("0");
}

bool StationPrintsClosingBill(const QString& station) {
    return printSwitch(setting::StationPrintsClosingBill(station));
}

bool BillsOnSlipPrinter() {
    return SettingOn(setting::Adisyon_EpsonTMUPrinterdaUzunAdisyonBas);
}

bool OrderSlipCutOn(const QString& department) {
    return cutCommand(department) == kPrintOn;
}

bool BillCutOn(const QString& department) {
    return cutCommand(department) == kPrintOn;
}

bool DayReportCutOn(const QString& department) {
    return cutCommand(department).trimmed() == kPrintOn;
}

bool OrderSlipsFromLayout() {
    return printSwitch(setting::Siparis_SiparisCiktisiFR3Aktif);
}

bool OrderSlipDesignFromLayout() {
    // The same key as OrderSlipsFromLayout with a looser test: "2" turns this on but that one off.
    return ReadSetting(setting::Siparis_SiparisCiktisiFR3Aktif) != QLatin1String("0");
}

bool StationBoldByFont(const QString& station) {
    return printSwitch(setting::StationPrinter_FONTAlaninaGoreKoyuYaz, station);
}

// A value that is not a number, or lies outside 0..255, falls back to 71; "300" gives 71.
int StationBoldOnCode(const QString& station) {
    bool ok = false;
    const int code =
        ReadStationSetting(setting::StationPrinter_DosCiktisindaKoyuYaziModu, station).toInt(&ok);
    return ok && code >= 0 && code < 256 ? code : 71;
}

// The same rule with fallback 72.
int StationBoldOffCode(const QString& station) {
    bool ok = false;
    const int code =
        ReadStationSetting(setting::StationPrinter_DosCiktisindaKoyuYaziModuIptali, station)
            .toInt(&ok);
    return ok && code >= 0 && code < 256 ? code : 72;
}

// RouteTemplateOutput uses this to force raw kind 9 for every .RPF template.
bool TemplatesStraightToPrinter() {
    return SettingOn(setting::Yazici_SiparisVeAdisyonDirekDosCiktisiVer);
}

// No validity check: a text that is not a number reads as 0, which RouteTemplateOutput routes to
// Screen.
int StationFolioOutputKind(const QString& station) {
    return ReadStationSetting(
               setting::StationPrinter_FolyoVeFaturaCiktisi0Ekran1DOS2Windows3Excel4Dosya, station)
        .toInt();
}

// Any text other than exactly "0" means raw output is in use.
bool RawOutputInUse() {
    return ReadSetting(setting::Printer_DosCiktisiKullan) != QLatin1String("0");
}

bool MenuReportsNeedListRight() {
    return SettingOn(setting::Raporlar_MenudekiRaporlarListeYetkisiIleSinirli);
}

bool StationRawCondensed(const QString& station) {
    return printSwitch(setting::StationPrinter_DOSCiktisindaDarYaziKomutuGonder, station);
}

bool StationRawFormFeedAtEnd(const QString& station) {
    return printSwitch(setting::StationPrinter_SayfaSonuKomutuGonder, station);
}

// A text that is not a number gives 0 here, not the setting's stored default.
int StationRawPageLines(const QString& station) {
    return printInteger(ReadStationSetting(setting::StationPrinter_DOSCiktiSatirSayisi, station),
                        0);
}

// A text that is not a number gives 40 here.
int FirstSlipPageLines() {
    return printInteger(ReadSetting(setting::AdisyonBasimi_1SayfadaAdisyonKalemleriSayisi), 40);
}

bool StationSlipPagesInSeparateJobs(const QString& station) {
    return printSwitch(setting::StationAdisyon_UzunAdisyonlari2SayfadaBas, station);
}

// Each value falls back to the key's own default parsed as a number, then is clamped. For example,
// a connect time of "100" becomes 200 and a write time of "700000" becomes 600000. A key default
// that is not a number parses as 0 before clamping.
RawPrintOptions ReadRawPrintOptions() {
    const auto milliseconds = [](const Setting& key, int low, int high) {
        return qBound(low, printInteger(ReadSetting(key), key.fallback.toInt()), high);
    };
    RawPrintOptions options;
    options.connectTimeoutMs =
        milliseconds(setting::YaziciAyarlari_AgYazicisiBaglantiSuresiMs, 200, 60000);
    options.writeTimeoutMs =
        milliseconds(setting::YaziciAyarlari_AgYazicisiYazmaSuresiMs, 500, 600000);
    options.statusTimeoutMs =
        milliseconds(setting::YaziciAyarlari_AgYazicisiDurumSorguSuresiMs, 0, 60000);
    return options;
}

// Values below 10 are rejected: "8" gives 75 and "60" gives 60.
int StationPageLines(const QString& station) {
    bool ok = false;
    const int lines =
        ReadStationSetting(setting::StationPrinter_WindowsCiktisindaSatirSayisi, station)
            .toInt(&ok);
    return ok && lines >= 10 ? lines : 75;
}

QString StationPageFontName(const QString& station) {
    return ReadStationSetting(setting::StationPrinter_WindowsCiktisindakiFontAdi, station);
}

int StationPageFontSize(const QString& station) {
    bool ok = false;
    const int size =
        ReadStationSetting(setting::StationPrinter_WindowsCiktisindakiFontBuyuklugu, station)
            .toInt(&ok);
    // Sizes of 3 and below are rejected: "3" gives 9 and "12" gives 12.
    return ok && size > 3 ? size : 9;
}

bool StationPageFixedPitch(const QString& station) {
    return printSwitch(setting::StationPrinter_FontGenisliginiSabitle, station);
}

QString StationViewerFontName(const QString& station) {
    return ReadStationSetting(setting::StationPrinter_EkranCiktiFontAdi, station);
}

// Any integer is passed on, zero and negatives included. Only a text that is not a number gives
// nullopt, leaving the caller its own size.
std::optional<int> StationViewerFontSize(const QString& station) {
    bool ok = false;
    const int size =
        ReadStationSetting(setting::StationPrinter_EkranCiktiFontBuyuklugu, station).toInt(&ok);
    return ok ? std::optional<int>(size) : std::nullopt;
}

// Stored as decimal text, which StationViewerFontSize parses back.
void StoreStationViewerFontSize(const QString& station, int size) {
    WriteStationSetting(setting::StationPrinter_EkranCiktiFontBuyuklugu, station,
                        QString::number(size));
}

// Every field is replaced by the text as stored, without parsing or range checks, so the window
// shows exactly what the other readers in this file interpret.
PrintSetupValues ReadPrintSetup(const QString& station) {
    PrintSetupValues v;
    v.screenFontName = ReadStationSetting(setting::StationPrinter_EkranCiktiFontAdi, station);
    v.screenFontSize = ReadStationSetting(setting::StationPrinter_EkranCiktiFontBuyuklugu, station);
    v.pageLines = ReadStationSetting(setting::StationPrinter_WindowsCiktisindaSatirSayisi, station);
    v.pageFontName =
        ReadStationSetting(setting::StationPrinter_WindowsCiktisindakiFontAdi, station);
    v.pageFontSize =
        ReadStationSetting(setting::StationPrinter_WindowsCiktisindakiFontBuyuklugu, station);
    v.rawLines = ReadStationSetting(setting::StationPrinter_DOSCiktiSatirSayisi, station);
    v.condensedCommand = ReadStationSetting(setting::StationPrinter_DOSCiktiDarYaziModu, station);
    v.boldCommand = ReadStationSetting(setting::StationPrinter_DOSCiktiKoyuYaziKomutu, station);
    return v;
}

// Writes the same eight keys ReadPrintSetup reads, so reading and then storing unchanged values
// leaves the settings as they were.
void StorePrintSetup(const QString& station, const PrintSetupValues& v) {
    WriteStationSetting(setting::StationPrinter_EkranCiktiFontAdi, station, v.screenFontName);
    WriteStationSetting(setting::StationPrinter_EkranCiktiFontBuyuklugu, station, v.screenFontSize);
    WriteStationSetting(setting::StationPrinter_WindowsCiktisindaSatirSayisi, station, v.pageLines);
    WriteStationSetting(setting::StationPrinter_WindowsCiktisindakiFontAdi, station,
                        v.pageFontName);
    WriteStationSetting(setting::StationPrinter_WindowsCiktisindakiFontBuyuklugu, station,
                        v.pageFontSize);
    WriteStationSetting(setting::StationPrinter_DOSCiktiSatirSayisi, station, v.rawLines);
    WriteStationSetting(setting::StationPrinter_DOSCiktiDarYaziModu, station, v.condensedCommand);
    WriteStationSetting(setting::StationPrinter_DOSCiktiKoyuYaziKomutu, station, v.boldCommand);
}

bool PrintersPerComputer() {
    return SettingOn(setting::YaziciAyarlari_YazicilarBilgisayarIsmineGoreTanimlansin);
}

bool BillPrintersPerUser() {
    return SettingOn(setting::YaziciAyarlari_DepartmanYazicisiNetworkUserNameGore);
}

// `owner` selects the per-computer or per-user key and may be empty; `fallback` is returned when
// the key holds no value.
QString DepartmentBillPrinter(const QString& owner, const QString& department,
                              const QString& fallback) {
    return ReadSetting(setting::DepartmentBillPrinter(owner, department), fallback);
}

void StoreDepartmentBillPrinter(const QString& owner, const QString& department,
                                const QString& printer) {
    WriteSetting(setting::DepartmentBillPrinter(owner, department), printer);
}

QString DepartmentInvoicePrinter(const QString& owner, const QString& department) {
    return ReadSetting(setting::DepartmentInvoicePrinter(owner, department));
}

void StoreDepartmentInvoicePrinter(const QString& owner, const QString& department,
                                   const QString& printer) {
    WriteSetting(setting::DepartmentInvoicePrinter(owner, department), printer);
}

QString DepartmentPlacePrinter(const QString& owner, const QString& department, int place) {
    return ReadSetting(setting::DepartmentPlacePrinter(owner, department, place));
}

void StoreDepartmentPlacePrinter(const QString& owner, const QString& department, int place,
                                 const QString& printer) {
    WriteSetting(setting::DepartmentPlacePrinter(owner, department, place), printer);
}

// The computer's own section is read, unlike DepartmentPlacePrinter, which reads the shared one.
QString ComputerPlacePrinter(const QString& computer, const QString& department, int place,
                             const QString& fallback) {
    return ReadSetting(setting::ComputerPlacePrinter(computer, department, place), fallback);
}

// "8" gives 8, while "-100", "-150" or "abc" give 18. The guard keeps ComputeInvoiceAmounts from
// dividing by zero or by a negative.
double InvoiceVatRate() {
    bool ok = false;
    const double rate = ReadSetting(setting::Fatura_KDVOrani).trimmed().toDouble(&ok);
    // A rate of -100 would divide by zero.
    return ok && rate > -100.0 ? rate : 18.0;
}

bool InvoiceSecondAddressButtons() {
    return SettingOn(setting::Fatura_FaturaEkBilgileriButonlariAktif);
}

// Any text other than exactly "0" removes the cancel button.
bool CashSaleInvoiceCompulsory() {
    return ReadSetting(
               setting::Fatura_PesinSatisaFaturaKesilmesiZorunluOlmasiIcinVazgecTusuOlmasin) !=
           QLatin1String("0");
}

// Each enumerator has its own key. The final false is reached only for a value outside the enum,
// such as one cast from an integer.
bool XReportSectionOn(XReportSection section) {
    switch (section) {
    case XReportSection::Sales:
        return SettingOn(setting::XRaporu_SATISANALIZIAKTIF);
    case XReportSection::AccountCredit:
        return SettingOn(setting::XRaporu_CARIKREDIDETAYLIGOSTER);
    case XReportSection::AccountPayments:
        return SettingOn(setting::XRaporu_CARIODEMELERAKTIF);
    case XReportSection::Currencies:
        return SettingOn(setting::XRaporu_RapordaDovizAnaliziOlsun);
    case XReportSection::Cards:
        return SettingOn(setting::XRaporu_RapordaKrediKartiAnaliziOlsun);
    case XReportSection::Tickets:
        return SettingOn(setting::XRaporu_RapordaTicketAnaliziOlsun);
    case XReportSection::DiscountService:
        return SettingOn(setting::XRaporu_INDIRIMVESERVISAKTIF);
    case XReportSection::Covers:
        return SettingOn(setting::XRaporu_KISIVEMASAANALIZI);
    case XReportSection::AllKinds:
        return SettingOn(setting::XRaporu_TUMISLEMLERANALIZIAKTIF);
    case XReportSection::ReturnedProducts:
        return SettingOn(setting::XRaporu_IadeEdilenUrunlerAnalizi);
    case XReportSection::SoldProducts:
        return SettingOn(setting::XRaporu_SatilanUrunlerAnalizi);
    case XReportSection::RevenueGroups:
        return SettingOn(setting::XRaporu_YiyecekIcecekAnalizi);
    case XReportSection::Ingredients:
        return SettingOn(setting::XRaporu_MaliyetAnalizi);
    case XReportSection::Waiters:
        return SettingOn(setting::XRaporu_GarsonPerformansAnalizi);
    case XReportSection::StaffComplimentary:
        return SettingOn(setting::XRaporu_PersonelOdenmezIkramListesi);
    }
    return false;
}

bool XReportRevenueGroupsSalesOnly() {
    return SettingOn(setting::XRaporu_YiyecekIcecekAnalizindeSadeceSatislariAl);
}

bool XReportCountsOpenBills() {
    return SettingOn(setting::XRaporu_XRaporundaAcikAdisyonlariGoster);
}

bool XReportOnDefaultPrinter() {
    return SettingOn(setting::XRaporu_VarsayilanYaziciKullan);
}

// The fallback is trimmed too, since trimming applies to whatever ReadSetting returns.
QString XReportPrinter(const QString& fallback) {
    return ReadSetting(setting::XRaporu_ZRaporuYazicisi, fallback).trimmed();
}

QString XReportCashAccountCode() {
    return ReadSetting(setting::Kasa_QZXKasaKodu);
}

// The restricted and full codes are separate keys, so a typed code may match either one, both or
// neither; the caller decides which report each allows.
bool RestrictedXReportCodeMatches(const QString& typed) {
    return SettingPasswordMatches(setting::VASO_XRaporuSadeceFisli, typed);
}

bool FullXReportCodeMatches(const QString& typed) {
    return SettingPasswordMatches(setting::VASO_XRaporu, typed);
}

// Both codes are replaced together, the full one first.
void StoreXReportCodes(const QString& full, const QString& restricted) {
    StoreSettingPassword(setting::VASO_XRaporu, full);
    StoreSettingPassword(setting::VASO_XRaporuSadeceFisli, restricted);
}

bool EnglishCaptions() {
    return SettingOn(setting::DIL_EnglishActive);
}

// The list order follows the ticket keys 1, 2 and 3, so index 0 is the first ticket kind.
QStringList TicketNames() {
    const QString section = QStringLiteral("Gorunum");
    return {ReadSetting(setting::Gorunum_Ticket1TusunAdi),
            ReadSetting(setting::Gorunum_Ticket2TusunAdi),
            ReadSetting(setting::Gorunum_Ticket3TusunAdi)};
}

} // namespace pos
