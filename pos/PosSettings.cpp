/*
 * Turns the working screen's settings into typed values. Each public function reads one key
 * through ReadParam, ParamOn or ReadParamOf (the last under the program key), or writes one
 * through WriteParam. The small readers in the unnamed namespace decide what counts as on:
 * posSwitch wants exactly "1", posOff defers to ParamOn with "0" as the default, and posCount
 * takes only positive whole numbers. ReadMainWindowSettings also fills flags of
 * PosState::current() and then has PosState load the department's own settings.
 */
#include "pos/PosSettings.h"

#include "auth/AuthSettings.h"
#include "core/AppConstants.h"
#include "core/ParamStore.h"
#include "platform/HostInfo.h"
#include "pos/bill/PosState.h"
#include "printing/PrintSettings.h"
#include "settlement/SettlementSettings.h"

namespace pos {

// This text is both the key read by StoredSalonDefinitionsPassword and the key written by
// StoreSalonDefinitionsPassword, in section "Sistem", so the two always meet.
const QString kSalonDefinitionsPassword = QStringLiteral("Salon Masa ve Garson");

namespace {

// posSwitch and several string comparisons test against this value exactly, and WriteParam stores
// it as the "on" value.
const QString kPosOn = QStringLiteral("1");
const QString kPosView = QStringLiteral("Gorunum");
const QString kPosBill = QStringLiteral("Adisyon");
const QString kPosMenu = QStringLiteral("Menu");
const QString kPosSystem = QStringLiteral("Sistem");
const QString kPosWaiter = QStringLiteral("Garson");
const QString kPosScan = QStringLiteral("RIZIZO");
const QString kPosPageStep = QStringLiteral("Ileri Geri Tusu Urun Sayısı");

// Exactly "1", where ParamOn would ignore blanks around it.
bool posSwitch(const QString& section, const QString& key, const QString& fallback) {
    // The fallback goes through the same comparison, so a fallback of "1" makes an unset key read
    // as on.
    return ReadParam(section, key, fallback) == kPosOn;
}

// Returns whatever ParamOn reports for the key, with "0" as the default. An unset key therefore
// gives false and a set "1" gives true.
bool posOff(const QString& section, const char* key) {
    return ParamOn(section, QString::fromUtf8(key), QStringLiteral("0"));
}

// A positive number, else `fallback`.
int posCount(const QString& section, const QString& key, int fallback) {
    // Blanks are trimmed before parsing. " 7 " gives 7, while "abc", "0" or "-3" give the
    // fallback.
    bool ok = false;
    const int value = ReadParam(section, key, QString::number(fallback)).trimmed().toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

// The section comes from StationSection with the station name and "Garson", so each workstation
// has its own waiter switches.
bool stationWaiterSwitch(const QString& station, const char* key, const QString& fallback) {
    return posSwitch(StationSection(station, kPosWaiter), QString::fromUtf8(key), fallback);
}

QString scanStationSetting(const QString& key, const QString& fallback) {
    // Reads section "DEZEDODAV" under the program key rather than through ReadParam's default
    // store.
    return ReadParamOf(QStringLiteral("DEZEDODAV"), key, fallback, app::kProgramKey);
}

} // namespace

MainWindowSettings ReadMainWindowSettings(const QString& department) {
    // Order slips, display mode and cancel read section "Siparis". The waiter notice below reads
    // section "Sipariş", spelled differently, which is a separate section.
    const QString order = QStringLiteral("Siparis");
    MainWindowSettings s;
    s.systemMenuNeedsRight =
        ParamOn(QStringLiteral("Guvenlik"), QStringLiteral("Sistem Menusune Giris Sifreli"), "0");
    s.english = EnglishCaptions();
    s.branchCode = BranchCode();
    s.departmentStrip = ParamOn(kPosView, QStringLiteral("Hizli Dept Degisim Aktif"), "0");
    s.letterSearch = LetterSearchShown();
    s.personTabs = PersonTabsShown();
    s.gridEntry = ParamOn(kPosView, QStringLiteral("Listeden Giris Aktif"), "0");
    // toInt is not checked, so a non-number gives 0, which the header takes as the window's own
    // size.
    s.lineFontSize =
        ReadParam(kPosView, QStringLiteral("Adisyon Satirlari Font Size"), "0").toInt();
    s.showForeignTotals =
        ParamOn(QStringLiteral("Fiyat"),
                QStringLiteral("Adisyonda USDTOPLAM ve EUROTOPLAM ıda Göster"), "1");
    s.receiptedBox = ParamOn(kPosView, QStringLiteral("Fisli Sistem Devrede"), "0");
    s.printCaption = ReadParam(kPosView, QStringLiteral("Adisyon Caption"), "&Adisyon");
    s.orderCaption = ReadParam(kPosView, QStringLiteral("AraHesap Caption"), "&Sipariş");
    s.closeCaption = ReadParam(kPosView, QStringLiteral("OdemeAl Caption"), "&Kapat");
    s.hidePackageAndReturn = PackageAndReturnHidden();
    s.showLineDiscount = ParamOn(kPosView, QStringLiteral("Satir Indirim Orani Gorunsun"), "0");
    s.showLineAmount = ParamOn(kPosView, QStringLiteral("Satir Tutar Gorunsun"), "0");
    s.discountPanel = ParamOn(kPosView, QStringLiteral("Indirim ve Servis Devrede"), "0");
    s.pageTabs = ParamOn(kPosView, QStringLiteral("Salon Menu Garson Tabini Goster"), "0");
    s.cashBillPanel = ParamOn(kPosSystem, QStringLiteral("Cash Adisyon Paneli Aktif"), "0");
    // Both keys must read exactly "1". The department key defaults to "0" and the terminal key to
    // "1", so an unset department key switches scanning off whatever the terminal says.
    s.scanStation = scanStationSetting(
                        department + QStringLiteral(" Nolu Departmanda Adisyon ve Siparis Yazdir"),
                        "0") == kPosOn &&
                    scanStationSetting(HostInfo::current().computerName +
                                           QStringLiteral(" Terminalde Adisyon ve Siparis Yazdir"),
                                       "1") == kPosOn;
    bool numeric = false;
    const int seconds =
        scanStationSetting(QStringLiteral("Adisyon ve Sipariş Yazdirma Sn Aralığı"), "5")
            .toInt(&numeric);
    // A non-number, 0 or a negative value gives 5 seconds; "12" gives 12.
    s.scanSeconds = numeric && seconds > 0 ? seconds : 5;

    // The window's flags go into the shared PosState, so other code sees them once this function
    // has run.
    PosState& state = PosState::current();
    state.IntegrationMode = IntegrationMode();
    state.NotifyWaiterOnSend =
        ParamOn(QStringLiteral("Sipariş"), QStringLiteral("Gönderince Garsona Mesaj Ver"), "1");
    state.OrderSlipsOn = ParamOn(order, QStringLiteral("Siparis Cıktıları Verilsin"), "0");
    state.KitchenDisplayMode =
        ParamOn(order, QStringLiteral("Mutfakta LCD ile Siparis Sistemi Kullan"), "0");
    state.KeepLinesOnCancel =
        ParamOn(order, QStringLiteral("Vazgecde Adisyon Satirlarini Silme"), "0");
    state.MarchCommandOn = MarchCommandOn();
    // Both happy-hour flags are cleared on every read, whatever their state before.
    state.HappyHourForced = false;
    state.HappyHourActive = false;
    // Runs last, after the global flags are set, with the same department code.
    PosState::readDepartmentSettings(department);
    return s;
}

bool ReadTableServiceMode(const QString& department) {
    // "1" gives table service, and "2" or any other value except "0" gives counter sale. Only "0"
    // defers to the department's own key.
    const QString mode = ReadParam(
        kPosBill, QStringLiteral("Departmanlarda Secilen(0)/VASO(1)/LUMA(2)/ Aktif"), "1");
    if (mode != QLatin1String("0"))
        return mode == QLatin1String("1");
    // The key is built from the department code, for example "5 Nolu Departmanda VASO Aktif", and
    // defaults to on.
    return ParamOn(kPosBill, department + QStringLiteral(" Nolu Departmanda VASO Aktif"), "1");
}

bool LetterSearchShown() {
    return ParamOn(kPosView, QStringLiteral("Urun Harf Ile Arama"), kPosOn);
}

bool PersonTabsShown() {
    return posOff(kPosView, "Kisi Butonları Acık");
}

bool PackageAndReturnHidden() {
    return posOff(kPosView, "Paket ve Iade Gorunmesin");
}

bool MarchCommandOn() {
    return posOff(kPosView, "Mars Komutu Devrede");
}

bool StationSkipsMaintenance(const QString& station) {
    // The key starts with a blank, and it is passed exactly as written.
    return posSwitch(StationSection(station, QStringLiteral("Genel Bakim")),
                     QStringLiteral(" Bilgisayari Genel Bakim Yapamaz"), QStringLiteral("0"));
}

void MarkInterimPaymentTableMade() {
    WriteParam(kPosSystem, QStringLiteral("ADSONODEME Tablosu Olusturuldu"), kPosOn);
}

QString StoredSalonDefinitionsPassword() {
    return ReadParam(kPosSystem, kSalonDefinitionsPassword, QString());
}

void StoreOrderSlipsOn(bool on) {
    // Writes the same section and key that ReadMainWindowSettings reads into OrderSlipsOn.
    WriteParam(QStringLiteral("Siparis"), QStringLiteral("Siparis Cıktıları Verilsin"),
               on ? kPosOn : QStringLiteral("0"));
}

void StoreSalonDefinitionsPassword(const QString& hash) {
    // The value is stored as given; hashing happens before this call.
    WriteParam(kPosSystem, kSalonDefinitionsPassword, hash);
}

bool StationAsksWaiterCard(const QString& station) {
    return stationWaiterSwitch(station, "Garson Sifre Sor", QStringLiteral("0"));
}

bool StationChoosesWaiterForNewBill(const QString& station) {
    return stationWaiterSwitch(station, "Yeni Adisyon Açarken Garson Seç", kPosOn);
}

bool StationShowsDepartmentWaitersOnly(const QString& station) {
    return stationWaiterSwitch(station, "Garsonları Sadece Çalıştıkları Deparmanda Göster",
                               QStringLiteral("0"));
}

bool DepartmentPersonsCompulsory(const QString& department) {
    return posSwitch(kPosBill, department + QStringLiteral(" Kişi Sayısı Zorunlu"), kPosOn);
}

bool FreeTableNumbers() {
    return posSwitch(kPosBill, QStringLiteral("Elle MasaNo Girilebilir"), kPosOn);
}

bool TablesInUseRefused() {
    return posSwitch(kPosBill,
                     QStringLiteral("Yeni Çek Aç İşleminde Kullanımda Olan MasaNo Girilemesin"),
                     QStringLiteral("0"));
}

bool CancelConfirmed() {
    return posSwitch(kPosBill, QStringLiteral("Vazgeç tuşunda onay alsın"), kPosOn);
}

bool EmptyBillsDeletedOnLeaving() {
    return posSwitch(kPosBill, QStringLiteral("Cikarken Bos Adisyonlari Sil"), QStringLiteral("0"));
}

bool WaitersKeepToOwnTables() {
    return posSwitch(kPosBill, QStringLiteral("Garson Sadece Kendi Masasina Mudahele Edebilir"),
                     QStringLiteral("0"));
}

bool BillNumberUnderTable() {
    return posSwitch(kPosView, QStringLiteral("Adisyon Nosu Resmin Altında Gorunsun"), kPosOn);
}

bool OnlyListedTablesShown() {
    return posSwitch(kPosView, QStringLiteral("Sadece Masa Listesindekiler Gorunsun"),
                     QStringLiteral("0"));
}

bool TablesPlacedByPosition() {
    return posSwitch(kPosMenu, QStringLiteral("Masaları X Y Pos Gore Yerlestir"),
                     QStringLiteral("0"));
}

bool LargeTableIcons() {
    // Any stored value other than exactly "0" means large pictures, and an unset key defaults to
    // "1".
    return ReadParamOf(QStringLiteral("Icons"),
                       QStringLiteral("Masa Resimleri Büyük / Küçük (1/0)"), kPosOn,
                       app::kProgramKey) != QLatin1String("0");
}

MenuPageGrid ReadMenuPageGrid() {
    MenuPageGrid g;
    // Each count goes through posCount, so a blank, zero or negative value keeps the default of 5,
    // and 9 for the font.
    g.groupColumns = posCount(kPosMenu, QStringLiteral("Menu Grup Kolon Sayısi"), 5);
    g.groupRows = posCount(kPosMenu, QStringLiteral("Menu Grup Satir Sayısi"), 5);
    g.productColumns = posCount(kPosMenu, QStringLiteral("Menu Kolon Sayıs"), 5);
    g.productRows = posCount(kPosMenu, QStringLiteral("Menu Satir Sayıs"), 5);
    // The steps come from the same readers used on their own elsewhere, so the grid and those
    // callers agree.
    g.groupStep = WaiterPageStep();
    g.productStep = ProductPageStep();
    g.fontSize = posCount(kPosMenu, QStringLiteral("Menu Font Büyüklüğü"), 9);
    return g;
}

int WaiterPageStep() {
    // WaiterPageStep and ProductPageStep read the same key in different sections, "MenuG" and
    // "MenuM".
    return posCount(QStringLiteral("MenuG"), kPosPageStep, 30);
}

int ProductPageStep() {
    return posCount(QStringLiteral("MenuM"), kPosPageStep, 30);
}

int LetterBarHeight() {
    // The key ends with a blank, kept as stored.
    return posCount(kPosView, QStringLiteral("UrunArama Tusları Alanının Yukseligi "), 65);
}

bool FractionKeyShown() {
    return ParamOn(kPosView, QStringLiteral("Kusurat Tusu Aktif"), kPosOn);
}

bool OneAndHalfKeyShown() {
    return posOff(kPosView, "1,5 Butonu Aktif");
}

bool BarcodePanelShown() {
    // Reads section "Görünüm" under the program key, which is not the "Gorunum" section the other
    // view switches use.
    return ReadParamOf(QStringLiteral("Görünüm"), QStringLiteral("Barkod Paneli Aktif"),
                       QStringLiteral("0"), app::kProgramKey) == kPosOn;
}

bool BarcodeDefinitionOn() {
    return posOff(kPosBill, "Barkod Tanimlama Aktif");
}

QString FractionKeyText() {
    return ReadParam(kPosView, QStringLiteral("Kusurat Tusu Degeri"), QStringLiteral("."));
}

QString OneAndHalfKeyText() {
    return ReadParam(kPosBill, QStringLiteral("Birbucuk Tusu"), QStringLiteral("1,50"));
}

QString HalfKeyText() {
    return ReadParam(kPosBill, QStringLiteral("Yarım Tusu"), QStringLiteral("0,50"));
}

QString QuarterKeyText() {
    return ReadParam(kPosBill, QStringLiteral("Ceyrek Tusu"), QStringLiteral("0,25"));
}

bool ProductExtrasShown() {
    return posOff(kPosBill, "Urunun Ek Ozelliklerini Goster");
}

bool OnlyVariablePriceProductsChange() {
    return posOff(kPosBill, "Urunlerde Sadece Ozelkod1 DEGISENFIYAT olanlar Degissin");
}

bool BarcodeTableUsed() {
    return posOff(kPosBill, "Urun Barkodu Icin BARKOD Tablosunu Kullan");
}

bool ProductsByDepartmentList() {
    return posOff(kPosBill, "Urunler Satildigi Departmanlara Gore Gelsin");
}

bool ProductsByPrice() {
    // Any value other than exactly "0" counts as on, unlike the posOff switches, which follow
    // ParamOn.
    return ReadParam(kPosBill, QStringLiteral("Urunler Urun Fiyata Göre Gelsin"),
                     QStringLiteral("0")) != QLatin1String("0");
}

bool GroupsOfPricedProductsOnly() {
    return posOff(kPosBill, "Urunler Sadece Fiyat Tanımlanan Departmanlara Gore Gelsin");
}

bool PricedProductsOnly() {
    // The key differs from GroupsOfPricedProductsOnly's only in the spelling "Tanımlanalan", so
    // the two are stored separately.
    return posOff(kPosBill, "Urunler Sadece Fiyat Tanımlanalan Departmanlara Gore Gelsin");
}

bool GroupsByCode() {
    return posOff(kPosMenu, "Urun Gruplari Koduna Gore Gelsin");
}

bool ProductsByName() {
    return ParamOn(kPosMenu, QStringLiteral("Urunler Adına Gore Gelsin"), kPosOn);
}

bool PrintStationScansOrders() {
    return posOff(kPosScan, "Siparis Tara ve Yazdir");
}

bool PrintStationScansBills() {
    return posOff(kPosScan, "Adisyonlari da Tara ve Yazdir");
}

bool PrintStationScansAllDepartments() {
    return posOff(kPosScan, "Tarama Islemini Butun Departmanlarda Yap");
}

bool PrintStationPrintsOpenBills() {
    return posOff(kPosScan, "Sadece Z lenmemisleri Yazdir");
}

bool ScannedBillsFromLayout() {
    // Any value other than exactly "0" counts as on.
    return ReadParam(kPosBill, QStringLiteral("Taranan Adisyonlari FR3 Yazdir"),
                     QStringLiteral("0")) != QLatin1String("0");
}

QString ScannedBillPrinter(const QString& department) {
    // An unset key gives an empty printer name.
    return ReadParamOf(QStringLiteral("Yazici Ayarlari"),
                       department + QStringLiteral(" Nolu Departman Adisyon Yazicisi"), QString(),
                       app::kProgramKey);
}

} // namespace pos

namespace pos {

bool TableTransferAcrossDepartments() {
    // posSwitch with a default of "1", so an unset key reads as on, but any stored value other
    // than exactly "1" reads as off.
    return posSwitch(QStringLiteral("Masa Transfer"),
                     QStringLiteral("Farklı Departmandan Departmana"), kPosOn);
}

bool OrderAfterTableWaiterPersonsChange() {
    return posSwitch(QStringLiteral("Aksiyon"),
                     QStringLiteral("Adisyonda MasaKisiGarson Değiştirince Çıktı Ver"), kPosOn);
}

} // namespace pos
