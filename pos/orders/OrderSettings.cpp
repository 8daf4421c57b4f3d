/*
 * Reads the order-sending settings through ReadSetting. Each switch counts as on only when the
 * stored text is exactly "1", and the claim time-out falls back to 180 seconds.
 */
#include "pos/orders/OrderSettings.h"

#include "core/SettingsCatalogue.h"

namespace pos {

namespace {

const QString kOrdersOn = QStringLiteral("1");

// Exactly "1", where ParamOn would ignore blanks around it.
bool ordersSwitch(const Setting& s) {
    return ReadSetting(s) == kOrdersOn;
}

} // namespace

bool DepartmentOrdersOnFirstPrinter(const QString& department) {
    return ordersSwitch(setting::DepartmentOrdersOnFirstPrinter(department));
}

bool OrdersOnEveryPrinter() {
    return ordersSwitch(setting::Siparis_SiparislerTumYazicilardaCiksin);
}

bool OrdersRoutedByProductList() {
    return ordersSwitch(setting::Siparis_SIPYAZICIAlaniniKullan);
}

bool OrderSlipsByPerson() {
    return ordersSwitch(setting::Siparis_SiparisteSiralamadaKisiNoyaGore);
}

int PrintClaimSeconds() {
    bool numeric = false;
    // Blanks are trimmed here. A value that is not a number, or is zero or negative, gives 180: "
    // 45 " gives 45, while "abc" or "0" gives 180.
    const int seconds =
        ReadSetting(setting::Siparis_YazdirmaKilidiZamanAsimiSn).trimmed().toInt(&numeric);
    return numeric && seconds > 0 ? seconds : 180;
}

bool EmptyBillRefused() {
    return ordersSwitch(setting::Adisyon_BosAdisyonKaydetme);
}

bool StationPrintsBillWithOrder(const QString& station) {
    return ordersSwitch(setting::StationPrintsBillWithOrder(station));
}

bool BillPaperReminder() {
    return ordersSwitch(setting::Adisyon_AdisyonYazdirilacaktirOnayiAl);
}

} // namespace pos
