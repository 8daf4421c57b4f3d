#include "dayend/DayEndSettings.h"

#include "core/ParamStore.h"
#include "core/Passwords.h"

namespace pos {

namespace {

const QString kDayEndX = QStringLiteral("X Raporu");
const QString kDayEndZ = QStringLiteral("Z Raporu");
const QString kDayEndOn = QStringLiteral("1");
const QString kDayEndCodeSection = QStringLiteral("Sistem");
const QString kDayEndCodeKey = QStringLiteral("Z Raporu Şifresi");
// The code a new installation starts with; stored as a hash at its first use.
const QString kDayEndDefaultCode = QStringLiteral("735");

} // namespace

bool ZReportCodeIsSet() {
    return SettingPasswordIsSet(kDayEndCodeSection, kDayEndCodeKey, kDayEndDefaultCode);
}

bool ZReportCodeMatches(const QString& typed) {
    return SettingPasswordMatches(kDayEndCodeSection, kDayEndCodeKey, typed, kDayEndDefaultCode);
}

void StoreZReportCode(const QString& code) {
    StoreSettingPassword(kDayEndCodeSection, kDayEndCodeKey, code);
}

bool OpenBillsMayMove() {
    return ParamOn(kDayEndX, QStringLiteral("Z Raporu Alinirken Acik Adisyonlari Uzat"),
                   QStringLiteral("0"));
}

bool OpenBillsStopTheRun() {
    return ParamOn(kDayEndX, QStringLiteral("Z Raporu Alınırken Açık Adisyon Varsa Durdur"),
                   kDayEndOn);
}

bool OpenBillsMayBeDeleted() {
    return ParamOn(kDayEndX, QStringLiteral("Z Raporu Alınırken Açık Adisyonları Sil"),
                   QStringLiteral("0"));
}

DayEndRunSettings ReadDayEndRunSettings() {
    DayEndRunSettings s;
    s.archive =
        ReadParam(kDayEndZ, QStringLiteral("Adisyonları Arsive Kaydet"), kDayEndOn).trimmed() !=
        QLatin1String("0");
    s.stockSlips =
        ReadParam(kDayEndZ, QStringLiteral("Adisyonları Stoktan Düş"), kDayEndOn).trimmed() !=
        QLatin1String("0");
    s.consumptionSlips = ParamOn(kDayEndZ, QStringLiteral("DEPOFIS yerine TUKETIMFIS i kullan"),
                                 QStringLiteral("0"));
    s.slipBranch = ReadParam(QStringLiteral("Adisyon"),
                             QStringLiteral("UrunFis Aktarimi Sube Kodu"), QStringLiteral("01"));
    s.xmlCopy = ParamOn(kDayEndX, QStringLiteral("Z Raporu Alinirken Adisyonlari XML Kaydet"),
                        QStringLiteral("0"));
    return s;
}

bool SalesSentToHeadOffice() {
    return ParamOn(kDayEndX, QStringLiteral("Satislari Merkeze Gonder"), QStringLiteral("0"));
}

bool DepartmentDayReportLayoutPrinted(const QString& department) {
    return ParamOn(kDayEndX,
                   department + QStringLiteral("Nolu Departmanda X Raporunu Grafik Yazdir"),
                   QStringLiteral("0"));
}

bool DateMovesBeforeDayEnds() {
    return ParamOn(QStringLiteral("Adisyon"),
                   QStringLiteral("Z Raporu Alındığında Gün Bitmesede Tarihi Ilerlet"),
                   QStringLiteral("0"));
}

void ResetSlipNumbers() {
    for (int i = 1; i <= 8; ++i)
        WriteParam(QStringLiteral("Fis Noları"), QStringLiteral("%1").arg(i, 2, 10, QChar('0')),
                   QStringLiteral("0"));
}

} // namespace pos
