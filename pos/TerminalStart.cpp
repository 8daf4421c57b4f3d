#include "pos/TerminalStart.h"

#include "core/ParamStore.h"
#include "core/ProgramFolder.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "pos/MainSettings.h"
#include "pos/TableActions.h"
#include "pos/bill/PosState.h"
#include "pos/bill/TFDM.h"
#include "printing/DefaultTemplates.h"
#include "printing/ReportLayouts.h"
#include "reports/layout/LayoutPrint.h"
#include "settlement/HotelFolios.h"

namespace pos {

void PrepareTerminal() {
    PosState& state = PosState::current();
    state.BillUsdRate = 1.0;
    state.BillEuroRate = 1.0;
    InstallDefaultTemplates(ProgramFolder::file(QStringLiteral("Tsr")));
    InstallDefaultLayouts(ProgramFolder::file(QString::fromLatin1(kLayoutFolder)));
    if (!RunBillTableMaintenance(false))
        ShowStatus(QStringLiteral("Adisyon tabloları düzeltilemedi; hata kayıtlarına bakınız."));
    EnsureDefaultDepartments(ReadTableServiceMode(QStringLiteral("01")));
}

void FinishTerminalStart(TFDM& fdm) {
    const QString unassigned = ProductsWithoutRevenueGroupMessage();
    if (!unassigned.isEmpty())
        ShowBigMessage(unassigned, false, 20, QStringLiteral("red"));
    if (PosState::current().IntegrationMode == QLatin1String("0") && !EnsureHotelFolios())
        ShowStatus(QStringLiteral("Nakit ve personel folyoları oluşturulamadı."));
    fdm.LoadBillRates();
    WriteParam(QStringLiteral("Sistem"), QStringLiteral("ADSONODEME Tablosu Olusturuldu"),
               QStringLiteral("1"));
}

bool AskForZReport() {
    const QDate business = ProgramDate();
    return PosState::current().IntegrationMode != QLatin1String("0") &&
           business < Clock::currentDateTime().date() &&
           Confirm(QStringLiteral("Program tarihi ") +
                   business.toString(QStringLiteral("dd.MM.yyyy")) +
                   QStringLiteral(" Yenilemek İçin Z Raporu Almak İster misiniz ?"));
}

} // namespace pos
