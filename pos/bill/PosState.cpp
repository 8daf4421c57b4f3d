#include "pos/bill/PosState.h"

#include "core/ParamStore.h"

namespace pos {

PosState& PosState::current() {
    static PosState state;
    return state;
}

void PosState::reset() {
    current() = PosState{};
}

void PosState::readDepartmentSettings(const QString& departmentCode) {
    PosState& s = current();
    const QString on = QStringLiteral("1");
    const QString rates = QStringLiteral("İndirim Oranları");
    s.DefaultDiscountRate = ReadParam(
        rates, departmentCode + QStringLiteral(" Kodlu Departman Standart İndirim Oranı"), "0");
    s.DefaultServiceRate = ReadParam(
        rates, departmentCode + QStringLiteral(" Kodlu Departman Standart Servis Oranı"), "0");
    s.DefaultRoomNo =
        ReadParam(QStringLiteral("Adisyon"), QStringLiteral("Açılışta varsayılan OdaNo"), "T9999");
    s.BranchId = ReadParam(QStringLiteral("Cari"), QStringLiteral("Default SubeId"), on);
    if (s.BranchId.trimmed().isEmpty())
        s.BranchId = on;
    s.PrintAndLeaveMode = ReadParam(QStringLiteral("Adisyon"),
                                    QStringLiteral("Adisyonu Yazdirip Masaya Birak"), "0") == on;
    s.MergeEqualLinesOn =
        ReadParam(QStringLiteral("Adisyon"), QStringLiteral("Aynı Ürünleri Tek Satırda Birlestir"),
                  on) == on;
    s.DepartmentPricesOn =
        ReadParam(QStringLiteral("Fiyat"), QStringLiteral("Departmanlarda Farklı Fiyat Uygula"),
                  "0") == on;
}

} // namespace pos
