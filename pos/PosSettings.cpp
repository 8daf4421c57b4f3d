#include "pos/PosSettings.h"

#include "auth/AuthSettings.h"
#include "core/SettingsCatalogue.h"
#include "platform/HostInfo.h"
#include "pos/bill/PosState.h"
#include "printing/PrintSettings.h"
#include "settlement/SettlementSettings.h"

namespace pos {

const QString& kSalonDefinitionsPassword = setting::Sistem_SalonMasaVeGarson.key;

namespace {

const QString kPosOn = QStringLiteral("1");

// Exactly "1", where ParamOn would ignore blanks around it.
bool posSwitch(const Setting& s) {
    return ReadSetting(s) == kPosOn;
}

bool posSwitch(const Setting& s, const QString& station) {
    return ReadStationSetting(s, station) == kPosOn;
}

// A positive number, else `fallback`.
int posCount(const Setting& s, int fallback) {
    bool ok = false;
    const int value = ReadSetting(s).trimmed().toInt(&ok);
    return ok && value > 0 ? value : fallback;
}
} // namespace

MainWindowSettings ReadMainWindowSettings(const QString& department) {
    MainWindowSettings s;
    s.systemMenuNeedsRight = SettingOn(setting::Guvenlik_SistemMenusuneGirisSifreli);
    s.english = EnglishCaptions();
    s.branchCode = BranchCode();
    s.departmentStrip = SettingOn(setting::Gorunum_HizliDeptDegisimAktif);
    s.letterSearch = LetterSearchShown();
    s.personTabs = PersonTabsShown();
    s.gridEntry = SettingOn(setting::Gorunum_ListedenGirisAktif);
    s.lineFontSize = ReadSetting(setting::Gorunum_AdisyonSatirlariFontSize, "0").toInt();
    s.showForeignTotals = SettingOn(setting::Fiyat_AdisyondaUSDTOPLAMVeEUROTOPLAMIdaGoster);
    s.receiptedBox = SettingOn(setting::Gorunum_FisliSistemDevrede);
    s.printCaption = ReadSetting(setting::Gorunum_AdisyonCaption);
    s.orderCaption = ReadSetting(setting::Gorunum_AraHesapCaption);
    s.closeCaption = ReadSetting(setting::Gorunum_OdemeAlCaption);
    s.hidePackageAndReturn = PackageAndReturnHidden();
    s.showLineDiscount = SettingOn(setting::Gorunum_SatirIndirimOraniGorunsun);
    s.showLineAmount = SettingOn(setting::Gorunum_SatirTutarGorunsun);
    s.discountPanel = SettingOn(setting::Gorunum_IndirimVeServisDevrede);
    s.pageTabs = SettingOn(setting::Gorunum_SalonMenuGarsonTabiniGoster);
    s.cashBillPanel = SettingOn(setting::Sistem_CashAdisyonPaneliAktif);
    s.scanStation =
        ReadSetting(setting::DepartmentScanPrinting(department)) == kPosOn &&
        ReadSetting(setting::StationScanPrinting(HostInfo::current().computerName)) == kPosOn;
    bool numeric = false;
    const int seconds =
        ReadSetting(setting::DEZEDODAV_AdisyonVeSiparisYazdirmaSnAraligi).toInt(&numeric);
    s.scanSeconds = numeric && seconds > 0 ? seconds : 5;

    PosState& state = PosState::current();
    state.IntegrationMode = IntegrationMode();
    state.NotifyWaiterOnSend = SettingOn(setting::Siparis_GonderinceGarsonaMesajVer);
    state.OrderSlipsOn = SettingOn(setting::Siparis_SiparisCiktilariVerilsin);
    state.KitchenDisplayMode = SettingOn(setting::Siparis_MutfaktaLCDIleSiparisSistemiKullan);
    state.KeepLinesOnCancel = SettingOn(setting::Siparis_VazgecdeAdisyonSatirlariniSilme);
    state.MarchCommandOn = MarchCommandOn();
    state.HappyHourForced = false;
    state.HappyHourActive = false;
    PosState::readDepartmentSettings(department);
    return s;
}

bool ReadTableServiceMode(const QString& department) {
    const QString mode = ReadSetting(setting::Adisyon_DepartmanlardaSecilen0VASO1LUMA2Aktif);
    if (mode != QLatin1String("0"))
        return mode == QLatin1String("1");
    return SettingOn(setting::DepartmentTableService(department));
}

bool LetterSearchShown() {
    return SettingOn(setting::Gorunum_UrunHarfIleArama);
}

bool PersonTabsShown() {
    return SettingOn(setting::Gorunum_KisiButonlariAcik);
}

bool PackageAndReturnHidden() {
    return SettingOn(setting::Gorunum_PaketVeIadeGorunmesin);
}

bool MarchCommandOn() {
    return SettingOn(setting::Gorunum_MarsKomutuDevrede);
}

bool StationSkipsMaintenance(const QString& station) {
    return posSwitch(setting::StationGenelBakim_BilgisayariGenelBakimYapamaz, station);
}

void MarkInterimPaymentTableMade() {
    WriteSetting(setting::Sistem_ADSONODEMETablosuOlusturuldu, kPosOn);
}

QString StoredSalonDefinitionsPassword() {
    return ReadSetting(setting::Sistem_SalonMasaVeGarson);
}

void StoreOrderSlipsOn(bool on) {
    WriteSetting(setting::Siparis_SiparisCiktilariVerilsin, on ? kPosOn : QStringLiteral("0"));
}

void StoreSalonDefinitionsPassword(const QString& hash) {
    WriteSetting(setting::Sistem_SalonMasaVeGarson, hash);
}

bool StationAsksWaiterCard(const QString& station) {
    return posSwitch(setting::StationGarson_GarsonSifreSor, station);
}

bool StationChoosesWaiterForNewBill(const QString& station) {
    return posSwitch(setting::StationGarson_YeniAdisyonAcarkenGarsonSec, station);
}

bool StationShowsDepartmentWaitersOnly(const QString& station) {
    return posSwitch(setting::StationGarson_GarsonlariSadeceCalistiklariDeparmandaGoster, station);
}

bool DepartmentPersonsCompulsory(const QString& department) {
    return posSwitch(setting::DepartmentPersonsCompulsory(department));
}

bool FreeTableNumbers() {
    return posSwitch(setting::Adisyon_ElleMasaNoGirilebilir);
}

bool TablesInUseRefused() {
    return posSwitch(setting::Adisyon_YeniCekAcIslemindeKullanimdaOlanMasaNoGirilemesin);
}

bool CancelConfirmed() {
    return posSwitch(setting::Adisyon_VazgecTusundaOnayAlsin);
}

bool EmptyBillsDeletedOnLeaving() {
    return posSwitch(setting::Adisyon_CikarkenBosAdisyonlariSil);
}

bool WaitersKeepToOwnTables() {
    return posSwitch(setting::Adisyon_GarsonSadeceKendiMasasinaMudaheleEdebilir);
}

bool BillNumberUnderTable() {
    return posSwitch(setting::Gorunum_AdisyonNosuResminAltindaGorunsun);
}

bool OnlyListedTablesShown() {
    return posSwitch(setting::Gorunum_SadeceMasaListesindekilerGorunsun);
}

bool TablesPlacedByPosition() {
    return posSwitch(setting::Menu_MasalariXYPosGoreYerlestir);
}

bool LargeTableIcons() {
    return ReadSetting(setting::Icons_MasaResimleriBuyukKucuk10) != QLatin1String("0");
}

MenuPageGrid ReadMenuPageGrid() {
    MenuPageGrid g;
    g.groupColumns = posCount(setting::Menu_MenuGrupKolonSayisi, 5);
    g.groupRows = posCount(setting::Menu_MenuGrupSatirSayisi, 5);
    g.productColumns = posCount(setting::Menu_MenuKolonSayis, 5);
    g.productRows = posCount(setting::Menu_MenuSatirSayis, 5);
    g.groupStep = WaiterPageStep();
    g.productStep = ProductPageStep();
    g.fontSize = posCount(setting::Menu_MenuFontBuyuklugu, 9);
    return g;
}

int WaiterPageStep() {
    return posCount(setting::MenuG_IleriGeriTusuUrunSayisi, 30);
}

int ProductPageStep() {
    return posCount(setting::MenuM_IleriGeriTusuUrunSayisi, 30);
}

int LetterBarHeight() {
    return posCount(setting::Gorunum_UrunAramaTuslariAlanininYukseligi, 65);
}

bool FractionKeyShown() {
    return SettingOn(setting::Gorunum_KusuratTusuAktif);
}

bool OneAndHalfKeyShown() {
    return SettingOn(setting::Gorunum_15ButonuAktif);
}

bool BarcodePanelShown() {
    return ReadSetting(setting::Gorunum_BarkodPaneliAktif) == kPosOn;
}

bool BarcodeDefinitionOn() {
    return SettingOn(setting::Adisyon_BarkodTanimlamaAktif);
}

QString FractionKeyText() {
    return ReadSetting(setting::Gorunum_KusuratTusuDegeri);
}

QString OneAndHalfKeyText() {
    return ReadSetting(setting::Adisyon_BirbucukTusu);
}

QString HalfKeyText() {
    return ReadSetting(setting::Adisyon_YarimTusu);
}

QString QuarterKeyText() {
    return ReadSetting(setting::Adisyon_CeyrekTusu);
}

bool ProductExtrasShown() {
    return SettingOn(setting::Adisyon_UrununEkOzellikleriniGoster);
}

bool OnlyVariablePriceProductsChange() {
    return SettingOn(setting::Adisyon_UrunlerdeSadeceOzelkod1DEGISENFIYATOlanlarDegissin);
}

bool BarcodeTableUsed() {
    return SettingOn(setting::Adisyon_UrunBarkoduIcinBARKODTablosunuKullan);
}

bool ProductsByDepartmentList() {
    return SettingOn(setting::Adisyon_UrunlerSatildigiDepartmanlaraGoreGelsin);
}

bool ProductsByPrice() {
    return ReadSetting(setting::Adisyon_UrunlerUrunFiyataGoreGelsin) != QLatin1String("0");
}

bool GroupsOfPricedProductsOnly() {
    return SettingOn(setting::Adisyon_UrunlerSadeceFiyatTanimlananDepartmanlaraGoreGelsin);
}

bool PricedProductsOnly() {
    return SettingOn(setting::Adisyon_UrunlerSadeceFiyatTanimlanalanDepartmanlaraGoreGelsin);
}

bool GroupsByCode() {
    return SettingOn(setting::Menu_UrunGruplariKodunaGoreGelsin);
}

bool ProductsByName() {
    return SettingOn(setting::Menu_UrunlerAdinaGoreGelsin);
}

bool PrintStationScansOrders() {
    return SettingOn(setting::RIZIZO_SiparisTaraVeYazdir);
}

bool PrintStationScansBills() {
    return SettingOn(setting::RIZIZO_AdisyonlariDaTaraVeYazdir);
}

bool PrintStationScansAllDepartments() {
    return SettingOn(setting::RIZIZO_TaramaIsleminiButunDepartmanlardaYap);
}

bool PrintStationPrintsOpenBills() {
    return SettingOn(setting::RIZIZO_SadeceZLenmemisleriYazdir);
}

bool ScannedBillsFromLayout() {
    return ReadSetting(setting::Adisyon_TarananAdisyonlariFR3Yazdir) != QLatin1String("0");
}

QString ScannedBillPrinter(const QString& department) {
    return ReadSetting(setting::DepartmentScanBillPrinter(department));
}

bool TableTransferAcrossDepartments() {
    return posSwitch(setting::MasaTransfer_FarkliDepartmandanDepartmana);
}

bool OrderAfterTableWaiterPersonsChange() {
    return posSwitch(setting::Aksiyon_AdisyondaMasaKisiGarsonDegistirinceCiktiVer);
}

} // namespace pos
