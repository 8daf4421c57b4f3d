#include "reports/layout/LayoutSettings.h"

#include "core/ParamStore.h"

namespace pos {

bool LayoutsOnTargetPrinter() {
    return ParamOn(QStringLiteral("Yazdir"), QStringLiteral("Siparis Cıktısında FR3 Kullan"));
}

bool TargetPrinterNameShown() {
    return ParamOn(QStringLiteral("Yazdir"), QStringLiteral("Siparis Yazici Adini Goster"));
}

bool LayoutPreviewInsteadOfPrint() {
    return ParamOn(QStringLiteral("Adisyon"), QStringLiteral("Once Ekranda Goster"));
}

QString ReportTitleOf(const QString& database) {
    return ReadParam(QStringLiteral("Rapor Baslik"), database, database);
}

} // namespace pos
