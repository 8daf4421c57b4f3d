/*
 * Runs the terminal's start-up in two halves and keeps the bill tables and their seed rows in
 * shape. PrepareTerminal resets the bill's currency rates in PosState to 1, installs the shipped
 * templates and layouts, runs the table maintenance and makes the default departments.
 * FinishTerminalStart warns about products without a revenue group, makes the folios in
 * integration mode "0" and then loads the real bill rates over the 1s. RunBillTableMaintenance
 * records a schema-step marker on success, so later starts skip it unless forced. AskForZReport
 * asks only outside integration mode "0".
 */
#include "pos/TerminalStart.h"

#include "core/AuditLog.h"
#include "core/CoreSettings.h"
#include "core/ParamStore.h"
#include "core/ProgramFolder.h"
#include "core/SqlServices.h"
#include "core/TFSDM.h"
#include "core/UnitOfWork.h"
#include "core/schema/SchemaBuilder.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "platform/HostInfo.h"
#include "pos/PosSettings.h"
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
    // Rates of 1 leave prices unchanged until FinishTerminalStart calls LoadBillRates, which sets
    // the real rates.
    state.BillUsdRate = 1.0;
    state.BillEuroRate = 1.0;
    InstallDefaultTemplates(ProgramFolder::file(QStringLiteral("Tsr")));
    InstallDefaultLayouts(ProgramFolder::file(QString::fromLatin1(kLayoutFolder)));
    // Not forced, so this returns at once when the marker is already recorded. A failure only
    // shows a status line, and start-up goes on.
    if (!RunBillTableMaintenance(false))
        ShowStatus(QStringLiteral("Adisyon tabloları düzeltilemedi; hata kayıtlarına bakınız."));
    EnsureDefaultDepartments(ReadTableServiceMode(QStringLiteral("01")));
}

void FinishTerminalStart(TFDM& fdm) {
    const QString unassigned = ProductsWithoutRevenueGroupMessage();
    if (!unassigned.isEmpty())
        ShowBigMessage(unassigned, false, 20, QStringLiteral("red"));
    // The && stops early, so EnsureHotelFolios is called only in integration mode "0".
    if (PosState::current().IntegrationMode == QLatin1String("0") && !EnsureHotelFolios())
        ShowStatus(QStringLiteral("Nakit ve personel folyoları oluşturulamadı."));
    fdm.LoadBillRates();
    MarkInterimPaymentTableMade();
}

QString ProductsWithoutRevenueGroupMessage() {
    const std::unique_ptr<TDDSet> products =
        OpenQuery(QStringLiteral("SELECT ADI FROM STOK WHERE TURU='MAMUL' AND (GGRUP='' OR GGRUP "
                                 "IS NULL) ORDER BY ADI"));
    // A failed query (null) and an empty result both give the empty string, so the caller shows no
    // message.
    if (!products || products->isEmpty())
        return {};
    QStringList names;
    for (products->first(); !products->eof(); products->next())
        names << products->value(QStringLiteral("ADI")).toString();
    // Example: two unassigned products A and B give the fixed text, then 2, then "A B".
    return QStringLiteral("Gelir Grubu Tanımsız Urunler Var Adet :") +
           QString::number(names.size()) + QLatin1Char(' ') + names.join(QLatin1Char(' '));
}

bool RunBillTableMaintenance(bool force) {
    const QString marker = QStringLiteral("Tablo ve View Guncelleme Yapildi 2");
    // A forced run forgets the recorded steps first, so the marker check below cannot stop it.
    if (force)
        ForgetSchemaSteps();
    if (!force && SchemaStepDone(marker))
        return true;
    // Listed stations report success without touching the schema, and the marker stays unset.
    if (StationSkipsMaintenance(HostInfo::current().computerName))
        return true;
    TZelvoriDB& db = TFSDM::instance()->DB;
    // Each failure text is handled on its own, and any failure keeps ok false. The seed inserts
    // below are then skipped, and the marker is not set.
    const QStringList failures = SchemaBuilder::ensure(db, DatabaseRole::Main);
    for (const QString& failure : failures)
        HandleError(failure);
    bool ok = failures.isEmpty();
    {
        // The service product every bill's service line refers to.
        UnitOfWork work(db);
        // started() is evaluated even after a schema failure, but the seeding goes on only when
        // both hold.
        ok = work.started() && ok;
        if (ok && !QueryExists(QStringLiteral("SELECT KODU FROM STOKGRUP WHERE KODU='9999'")))
            ok = RunSqlW(QStringLiteral("INSERT INTO STOKGRUP (KODU,ADI,TURU) VALUES "
                                        "('9999','HIZMET','HIZMET')"));
        // The service product has id -1. AddNoteLine and the line rules rely on STOKID -1 needing
        // no pricing.
        if (ok && !QueryExists(QStringLiteral("SELECT STOKID FROM STOK WHERE STOKID=-1")))
            ok = RunSqlW(QStringLiteral("INSERT INTO STOK (STOKID,KODU,ADI,GRUP,TURU) VALUES "
                                        "(-1,'1','Hizmet Bedeli','999901','HIZMET')"));
        // Commit is tried only when every earlier step succeeded. Otherwise the unit of work
        // leaves its scope without a commit.
        ok = ok && work.commit();
    }
    // The marker is recorded only on full success, so a failed run is tried again at the next
    // start.
    if (ok)
        SetSchemaStepDone(marker);
    return ok;
}

bool AskForZReport() {
    const QDate business = ProgramDate();
    // The checks run in order, so the dialog appears only outside mode "0" and when the business
    // date is behind today's. Example: a business date one day behind asks; the same day returns
    // false without asking.
    return PosState::current().IntegrationMode != QLatin1String("0") &&
           business < Clock::currentDateTime().date() &&
           Confirm(QStringLiteral("Program tarihi ") +
                   business.toString(QStringLiteral("dd.MM.yyyy")) +
                   QStringLiteral(" Yenilemek İçin Z Raporu Almak İster misiniz ?"));
}

} // namespace pos
