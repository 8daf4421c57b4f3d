#include "pos/orders/OrderSettings.h"

#include "core/ParamStore.h"

namespace pos {

namespace {

const QString kOrdersOn = QStringLiteral("1");
const QString kOrdersSection = QStringLiteral("Siparis");
const QString kOrdersBill = QStringLiteral("Adisyon");

// Exactly "1", where ParamOn would ignore blanks around it.
bool ordersSwitch(const QString& section, const QString& key, const QString& fallback) {
    return ReadParam(section, key, fallback) == kOrdersOn;
}

} // namespace

bool DepartmentOrdersOnFirstPrinter(const QString& department) {
    return ordersSwitch(kOrdersSection,
                        department +
                            QStringLiteral(" Nolu Dept Tum Siparisler 1. Yazicidan Ciksin"),
                        QStringLiteral("0"));
}

bool OrdersOnEveryPrinter() {
    return ordersSwitch(kOrdersSection, QStringLiteral("Siparisler Tum Yazıcılarda Ciksin"),
                        QStringLiteral("0"));
}

bool OrdersRoutedByProductList() {
    return ordersSwitch(kOrdersSection, QStringLiteral("SIPYAZICI Alanini Kullan"),
                        QStringLiteral("0"));
}

bool OrderSlipsByPerson() {
    return ordersSwitch(kOrdersSection, QStringLiteral("Sipariste Siralamada Kisi Noya Gore"),
                        kOrdersOn);
}

int PrintClaimSeconds() {
    bool numeric = false;
    const int seconds = ReadParam(kOrdersSection, QStringLiteral("Yazdirma Kilidi Zaman Asimi Sn"),
                                  QStringLiteral("180"))
                            .trimmed()
                            .toInt(&numeric);
    return numeric && seconds > 0 ? seconds : 180;
}

bool EmptyBillRefused() {
    return ordersSwitch(kOrdersBill, QStringLiteral("Bos Adisyon Kaydetme"), QStringLiteral("0"));
}

bool StationPrintsBillWithOrder(const QString& station) {
    return ordersSwitch(kOrdersBill, station + QStringLiteral(" Ara Hesapta Adisyon Yaz"),
                        kOrdersOn);
}

bool BillPaperReminder() {
    return ordersSwitch(kOrdersBill, QStringLiteral("Adisyon Yazdirilacaktir Onayi Al"),
                        QStringLiteral("0"));
}

} // namespace pos
