/*
 * Reads the settings the working screen needs at start, and fills PosState's bill flags in the
 * same pass. It also chooses between table service and counter sale, lists products with no
 * revenue group, and runs the one-time bill-table maintenance. Settings come from ReadParam and
 * ParamOn by section and key, each with a default. The station settings use ReadParamOf under the
 * program key kDefaultProgram.
 */
#include "pos/MainSettings.h"

#include "core/AuditLog.h"
#include "core/ParamStore.h"
#include "core/SqlServices.h"
#include "core/TFSDM.h"
#include "core/UnitOfWork.h"
#include "core/schema/SchemaBuilder.h"
#include "platform/HostInfo.h"
#include "pos/bill/PosState.h"

namespace pos {

namespace {

// The program key of the settings read with ReadParamOf.
const QString kDefaultProgram = QStringLiteral("LUMA");

} // namespace

MainWindowSettings ReadMainWindowSettings(const QString& department) {
    const QString view = QStringLiteral("Gorunum");
    const QString order = QStringLiteral("Siparis");
    MainWindowSettings s;
    s.systemMenuNeedsRight =
        ParamOn(QStringLiteral("Guvenlik"), QStringLiteral("Sistem Menusune Giris Sifreli"), "0");
    s.english = ParamOn(QStringLiteral("DIL"), QStringLiteral("English Active"), "0");
    s.branchCode = ReadParam(QStringLiteral("Sube"), QStringLiteral("Sube Kodu"), "01");
    s.departmentStrip = ParamOn(view, QStringLiteral("Hizli Dept Degisim Aktif"), "0");
    s.letterSearch = ParamOn(view, QStringLiteral("Urun Harf Ile Arama"), "1");
    s.personTabs = ParamOn(view, QStringLiteral("Kisi Butonları Acık"), "0");
    s.gridEntry = ParamOn(view, QStringLiteral("Listeden Giris Aktif"), "0");
    s.lineFontSize = ReadParam(view, QStringLiteral("Adisyon Satirlari Font Size"), "0").toInt();
    s.showForeignTotals =
        ParamOn(QStringLiteral("Fiyat"),
                QStringLiteral("Adisyonda USDTOPLAM ve EUROTOPLAM ıda Göster"), "1");
    s.receiptedBox = ParamOn(view, QStringLiteral("Fisli Sistem Devrede"), "0");
    s.printCaption = ReadParam(view, QStringLiteral("Adisyon Caption"), "&Adisyon");
    s.orderCaption = ReadParam(view, QStringLiteral("AraHesap Caption"), "&Sipariş");
    s.closeCaption = ReadParam(view, QStringLiteral("OdemeAl Caption"), "&Kapat");
    s.hidePackageAndReturn = ParamOn(view, QStringLiteral("Paket ve Iade Gorunmesin"), "0");
    s.showLineDiscount = ParamOn(view, QStringLiteral("Satir Indirim Orani Gorunsun"), "0");
    s.showLineAmount = ParamOn(view, QStringLiteral("Satir Tutar Gorunsun"), "0");
    s.discountPanel = ParamOn(view, QStringLiteral("Indirim ve Servis Devrede"), "0");
    s.pageTabs = ParamOn(view, QStringLiteral("Salon Menu Garson Tabini Goster"), "0");
    s.cashBillPanel =
        ParamOn(QStringLiteral("Sistem"), QStringLiteral("Cash Adisyon Paneli Aktif"), "0");
    const QString station = QStringLiteral("DEZEDODAV");
    // Scanning is on only when both keys read "1". The department key defaults to "0" and the
    // terminal key to "1", so switching on the department alone enables every terminal that has no
    // key of its own.
    s.scanStation =
        ReadParamOf(station,
                    department + QStringLiteral(" Nolu Departmanda Adisyon ve Siparis Yazdir"), "0",
                    kDefaultProgram) == QLatin1String("1") &&
        ReadParamOf(station,
                    HostInfo::current().computerName +
                        QStringLiteral(" Terminalde Adisyon ve Siparis Yazdir"),
                    "1", kDefaultProgram) == QLatin1String("1");
    bool numeric = false;
    const int seconds =
        ReadParamOf(station, QStringLiteral("Adisyon ve Sipariş Yazdirma Sn Aralığı"), "5",
                    kDefaultProgram)
            .toInt(&numeric);
    // Text that is not a number, or a value of 0 or below, falls back to 5. For example, "abc" and
    // "0" both give 5.
    s.scanSeconds = numeric && seconds > 0 ? seconds : 5;

    PosState& state = PosState::current();
    state.IntegrationMode =
        ReadParam(QStringLiteral("Entegrasyon"), QStringLiteral("Otel/Restoran/Uye (0/1/2)"), "0");
    state.NotifyWaiterOnSend =
        ParamOn(QStringLiteral("Sipariş"), QStringLiteral("Gönderince Garsona Mesaj Ver"), "1");
    state.OrderSlipsOn = ParamOn(order, QStringLiteral("Siparis Cıktıları Verilsin"), "0");
    state.KitchenDisplayMode =
        ParamOn(order, QStringLiteral("Mutfakta LCD ile Siparis Sistemi Kullan"), "0");
    state.KeepLinesOnCancel =
        ParamOn(order, QStringLiteral("Vazgecde Adisyon Satirlarini Silme"), "0");
    state.MarchCommandOn = ParamOn(view, QStringLiteral("Mars Komutu Devrede"), "0");
    // The happy-hour flags are reset on every read, before the department's own settings are read.
    state.HappyHourForced = false;
    state.HappyHourActive = false;
    PosState::readDepartmentSettings(department);
    return s;
}

bool ReadTableServiceMode(const QString& department) {
    const QString bill = QStringLiteral("Adisyon");
    const QString mode =
        ReadParam(bill, QStringLiteral("Departmanlarda Secilen(0)/VASO(1)/LUMA(2)/ Aktif"), "1");
    // Mode "1" means table service for every department, and any other value except "0" means
    // counter sale. For example, "2" gives false. Only mode "0" consults the per-department key,
    // which defaults to on.
    if (mode != QLatin1String("0"))
        return mode == QLatin1String("1");
    return ParamOn(bill, department + QStringLiteral(" Nolu Departmanda VASO Aktif"), "1");
}

QString ProductsWithoutRevenueGroupMessage() {
    const std::unique_ptr<TDDSet> products =
        OpenQuery(QStringLiteral("SELECT ADI FROM STOK WHERE TURU='MAMUL' AND (GGRUP='' OR GGRUP "
                                 "IS NULL) ORDER BY ADI"));
    // An empty string is returned both when the query cannot be opened and when every product has
    // a group.
    if (!products || products->isEmpty())
        return {};
    QStringList names;
    for (products->first(); !products->eof(); products->next())
        names << products->value(QStringLiteral("ADI")).toString();
    // The count is followed by the names separated by spaces, in ADI order.
    return QStringLiteral("Gelir Grubu Tanımsız Urunler Var Adet :") +
           QString::number(names.size()) + QLatin1Char(' ') + names.join(QLatin1Char(' '));
}

bool RunBillTableMaintenance(bool force) {
    const QString section = QStringLiteral("Guncelleme");
    const QString marker = QStringLiteral("Tablo ve View Guncelleme Yapildi 2");
    if (force)
        RunSql(QStringLiteral("DELETE FROM CONFIG WHERE PROGNAME='LUMA' AND SECTIONSTR=?"),
               {section});
    // Any marker value other than "0" counts as done, and true is returned without running
    // anything.
    if (!force && ReadParam(section, marker, "0") != QLatin1String("0"))
        return true;
    // A station barred from maintenance returns true without writing the marker. The maintenance
    // is then tried again on another station or at the next start.
    if (ReadStationParam(QStringLiteral("Genel Bakim"),
                         QStringLiteral(" Bilgisayari Genel Bakim Yapamaz"),
                         "0") == QLatin1String("1"))
        return true;
    TZelvoriDB& db = TFSDM::instance()->DB;
    const QStringList failures = SchemaBuilder::ensure(db, DatabaseRole::Main);
    // Each schema failure is reported, but the seed rows are still skipped, because ok starts out
    // false.
    for (const QString& failure : failures)
        HandleError(failure);
    bool ok = failures.isEmpty();
    {
        // The service product every bill's service line refers to.
        UnitOfWork work(db);
        ok = work.started() && ok;
        if (ok && !QueryExists(QStringLiteral("SELECT KODU FROM STOKGRUP WHERE KODU='9999'")))
            ok = RunSqlW(QStringLiteral("INSERT INTO STOKGRUP (KODU,ADI,TURU) VALUES "
                                        "('9999','HIZMET','HIZMET')"));
        if (ok && !QueryExists(QStringLiteral("SELECT STOKID FROM STOK WHERE STOKID=-1")))
            ok = RunSqlW(QStringLiteral("INSERT INTO STOK (STOKID,KODU,ADI,GRUP,TURU) VALUES "
                                        "(-1,'1','Hizmet Bedeli','999901','HIZMET')"));
        // Commit is called only when every earlier step succeeded.
        ok = ok && work.commit();
    }
    // The marker is written only after a full success, so a failed run is repeated at the next
    // call.
    if (ok)
        WriteParam(section, marker, QStringLiteral("1"));
    return ok;
}

} // namespace pos
