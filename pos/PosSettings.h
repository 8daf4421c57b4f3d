#pragma once

#include <QString>

namespace pos {

// The settings of the working screen, each key spelled once here. Every call reads the setting
// (through the parameter cache). Settings of a workstation take its computer name.

// ---- what the working screen reads when it opens: its layout switches and captions
struct MainWindowSettings {
    bool systemMenuNeedsRight = false;
    bool english = false;
    QString branchCode = QStringLiteral("01");
    bool departmentStrip = false;
    bool letterSearch = true;
    bool personTabs = false;
    bool gridEntry = false;
    int lineFontSize = 0; // 0: the window's own size
    bool showForeignTotals = true;
    bool receiptedBox = false;
    QString printCaption = QStringLiteral("&Adisyon");
    QString orderCaption = QStringLiteral("&Sipariş");
    QString closeCaption = QStringLiteral("&Kapat");
    bool hidePackageAndReturn = false;
    bool showLineDiscount = false;
    bool showLineAmount = false;
    bool discountPanel = false;
    bool pageTabs = false;
    bool cashBillPanel = false;
    bool scanStation = false;
    int scanSeconds = 5;
};
// Reads the window's settings and fills the matching PosState flags (integration mode, print and
// leave, merging, sending, cancel and display modes, the march command).
MainWindowSettings ReadMainWindowSettings(const QString& departmentCode);
// The department's working mode: table service (true) or counter sale. "Adisyon"/"Departmanlarda
// Secilen(0)/VASO(1)/LUMA(2)/ Aktif" (default "1"); when "0", the department's "Adisyon"/
// "<department> Nolu Departmanda VASO Aktif" (default "1").
bool ReadTableServiceMode(const QString& departmentCode);

// ---- switches the screen and its pages share, section "Gorunum"
// "Urun Harf Ile Arama" (default "1"): the letter bar of the product search.
bool LetterSearchShown();
// "Kisi Butonları Acık": the person tabs.
bool PersonTabsShown();
// "Paket ve Iade Gorunmesin": the take-away and return buttons are hidden.
bool PackageAndReturnHidden();
// "Mars Komutu Devrede": the march command is on.
bool MarchCommandOn();

// "Siparis"/"Siparis Cıktıları Verilsin": order slips go to the places' printers (read into
// PosState with the window's settings).
void StoreOrderSlipsOn(bool on);

// ---- the station's start-up
// The station's "Genel Bakim"/" Bilgisayari Genel Bakim Yapamaz" is "1": it leaves the bill
// tables' maintenance to others.
bool StationSkipsMaintenance(const QString& station);
// "Sistem"/"ADSONODEME Tablosu Olusturuldu": the interim payment table is made.
void MarkInterimPaymentTableMade();
// "Sistem"/"Salon Masa ve Garson": the operation password of the salon, table and waiter
// definitions, stored hashed.
extern const QString kSalonDefinitionsPassword;
QString StoredSalonDefinitionsPassword();
void StoreSalonDefinitionsPassword(const QString& hash);

// ---- tables and waiters
// The station's "Garson"/"Garson Sifre Sor" is "1": a table asks the waiter's card first.
bool StationAsksWaiterCard(const QString& station);
// The station's "Garson"/"Yeni Adisyon Açarken Garson Seç" is "1" (default "1").
bool StationChoosesWaiterForNewBill(const QString& station);
// The station's "Garson"/"Garsonları Sadece Çalıştıkları Deparmanda Göster" is "1".
bool StationShowsDepartmentWaitersOnly(const QString& station);
// "Adisyon"/"<department> Kişi Sayısı Zorunlu" is "1" (default "1").
bool DepartmentPersonsCompulsory(const QString& department);
// "Adisyon"/"Elle MasaNo Girilebilir" is "1" (default "1"): table numbers outside the list.
bool FreeTableNumbers();
// "Adisyon"/"Yeni Çek Aç İşleminde Kullanımda Olan MasaNo Girilemesin" is "1".
bool TablesInUseRefused();
// "Adisyon"/"Vazgeç tuşunda onay alsın" is "1" (default "1").
bool CancelConfirmed();
// "Adisyon"/"Cikarken Bos Adisyonlari Sil" is "1".
bool EmptyBillsDeletedOnLeaving();
// "Adisyon"/"Garson Sadece Kendi Masasina Mudahele Edebilir" is "1".
bool WaitersKeepToOwnTables();
// "Gorunum"/"Adisyon Nosu Resmin Altında Gorunsun" is "1" (default "1").
bool BillNumberUnderTable();
// "Gorunum"/"Sadece Masa Listesindekiler Gorunsun" is "1".
bool OnlyListedTablesShown();
// "Menu"/"Masaları X Y Pos Gore Yerlestir" is "1": tables stand where they were placed.
bool TablesPlacedByPosition();
// "Icons"/"Masa Resimleri Büyük / Küçük (1/0)" is not "0" (default "1"): large table pictures.
bool LargeTableIcons();

// ---- the menu page
// Its grid: "Menu"/"Menu Grup Kolon Sayısi", "Menu Grup Satir Sayısi", "Menu Kolon Sayıs",
// "Menu Satir Sayıs" (each default 5), "Menu Font Büyüklüğü" (9), with the page steps below;
// a value that is no positive number is its default.
struct MenuPageGrid {
    int groupColumns = 5;
    int groupRows = 5;
    int productColumns = 5;
    int productRows = 5;
    int groupStep = 30;
    int productStep = 30;
    int fontSize = 9;
};
MenuPageGrid ReadMenuPageGrid();
// "MenuG"/"Ileri Geri Tusu Urun Sayısı" (default 30): the step of the group and waiter pages.
int WaiterPageStep();
// "MenuM"/"Ileri Geri Tusu Urun Sayısı" (default 30): the step of the product page.
int ProductPageStep();
// "Gorunum"/"UrunArama Tusları Alanının Yukseligi " (default 65).
int LetterBarHeight();
// "Gorunum"/"Kusurat Tusu Aktif" (default "1") and "1,5 Butonu Aktif".
bool FractionKeyShown();
bool OneAndHalfKeyShown();
// "Görünüm"/"Barkod Paneli Aktif" is "1".
bool BarcodePanelShown();
// "Adisyon"/"Barkod Tanimlama Aktif": an unknown barcode may be defined.
bool BarcodeDefinitionOn();

// ---- order entry
// "Gorunum"/"Kusurat Tusu Degeri" (default "."): what the fraction key types.
QString FractionKeyText();
// "Adisyon"/"Birbucuk Tusu" ("1,50"), "Yarım Tusu" ("0,50"), "Ceyrek Tusu" ("0,25").
QString OneAndHalfKeyText();
QString HalfKeyText();
QString QuarterKeyText();
// "Adisyon"/"Urunun Ek Ozelliklerini Goster": a product's extras open when it has some.
bool ProductExtrasShown();
// "Adisyon"/"Urunlerde Sadece Ozelkod1 DEGISENFIYAT olanlar Degissin": only products marked so
// take a typed price.
bool OnlyVariablePriceProductsChange();
// "Adisyon"/"Urun Barkodu Icin BARKOD Tablosunu Kullan": barcodes come from BARKOD.
bool BarcodeTableUsed();
// "Adisyon"/"Urunler Satildigi Departmanlara Gore Gelsin": products by their department list.
bool ProductsByDepartmentList();

// ---- the product menu
// "Adisyon"/"Urunler Urun Fiyata Göre Gelsin" is not "0": groups follow the prices.
bool ProductsByPrice();
// "Adisyon"/"Urunler Sadece Fiyat Tanımlanan Departmanlara Gore Gelsin": groups of products
// priced for the department only.
bool GroupsOfPricedProductsOnly();
// "Adisyon"/"Urunler Sadece Fiyat Tanımlanalan Departmanlara Gore Gelsin" (the key is spelled
// so): products priced for the department only.
bool PricedProductsOnly();
// "Menu"/"Urun Gruplari Koduna Gore Gelsin": groups in code order.
bool GroupsByCode();
// "Menu"/"Urunler Adına Gore Gelsin" (default "1"): products in name order.
bool ProductsByName();

// ---- the print station, section "RIZIZO"
// "Siparis Tara ve Yazdir" and "Adisyonlari da Tara ve Yazdir": what the station prints.
bool PrintStationScansOrders();
bool PrintStationScansBills();
// "Tarama Islemini Butun Departmanlarda Yap": every department's bills.
bool PrintStationScansAllDepartments();
// "Sadece Z lenmemisleri Yazdir": open bills instead of closed ones.
bool PrintStationPrintsOpenBills();
// "Adisyon"/"Taranan Adisyonlari FR3 Yazdir" is not "0": scanned bills print from the layout.
bool ScannedBillsFromLayout();
// "Yazici Ayarlari"/"<department> Nolu Departman Adisyon Yazicisi": the scanned bills' printer.
QString ScannedBillPrinter(const QString& department);

} // namespace pos

namespace pos {

// ---- table operations
// "Masa Transfer"/"Farklı Departmandan Departmana" (default "1"): the table transfer offers a
// department on each side.
bool TableTransferAcrossDepartments();
// "Aksiyon"/"Adisyonda MasaKisiGarson Değiştirince Çıktı Ver" (default "1"): a change of
// persons, waiter or table ends with the order command.
bool OrderAfterTableWaiterPersonsChange();

} // namespace pos
