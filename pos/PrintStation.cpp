/*
 * Runs the print station's repeating scan. A single-shot timer fires tick, which hands
 * ScanAndPrint to RunCommand unless a command of this terminal is already running. ScanAndPrint
 * guards itself with working_ and stops the timer. A scope guard then clears working_ and restarts
 * the timer while running_ is set, so the next scan is scheduled only after the current one ends.
 * scanOrders sends unsent order lines of open bills and marks their tables, while scanBills
 * claims, prints and records each bill so that only one station prints it. Both passes skip the
 * bill open on this screen and collect their failures in ScanResult, which ScanAndPrint shows.
 */
#include "pos/PrintStation.h"

#include "core/AuditLog.h"
#include "core/LoginContext.h"
#include "core/SqlServices.h"
#include "core/TDDSet.h"
#include "core/TFSDM.h"
#include "platform/DialogService.h"
#include "platform/RunCommand.h"
#include "pos/PosSettings.h"
#include "pos/bill/ClosedBill.h"
#include "pos/bill/PosState.h"
#include "pos/orders/OrderSending.h"
#include "pos/orders/PrintClaims.h"
#include "printing/BillPrint.h"
#include "printing/ReportLayouts.h"
#include "printing/TemplatePrint.h"
#include "reports/layout/LayoutPrint.h"

namespace pos {

PrintStation::PrintStation(QObject* parent) : QObject(parent) {
    timer_.setObjectName(QStringLiteral("TmrSiparisTara"));
    timer_.setSingleShot(true); // started again after each scan: scans never overlap
    // tick is reached only through this timeout; the constructor does not start the timer, start()
    // does.
    connect(&timer_, &QTimer::timeout, this, &PrintStation::tick);
}

void PrintStation::start(int seconds) {
    running_ = true;
    // qMax keeps the interval at one second or more: start(0) or start(-3) gives 1000 ms, start(5)
    // gives 5000 ms.
    timer_.setInterval(qMax(1, seconds) * 1000);
    // While a scan is working the timer stays stopped; the scan's guard starts it with this
    // interval when it ends, since running_ is now set.
    if (!working_)
        timer_.start();
}

void PrintStation::stop() {
    running_ = false;
    // A scan already working still finishes, but its guard sees running_ false and leaves the
    // timer stopped.
    timer_.stop();
}

void PrintStation::tick() {
    // From here on the timer is inactive; it only runs again through the restart below or through
    // the guard in ScanAndPrint.
    timer_.stop();
    if (CommandGate::instance().running()) {
        // A command of this terminal is under way: the scan waits for the next turn.
        if (running_)
            timer_.start();
        return;
    }
    // The timer is not restarted here: the scan's own guard does it when the command finishes.
    RunCommand([this] { return ScanAndPrint(); });
}

Task<PrintStation::ScanResult> PrintStation::ScanAndPrint() {
    ScanResult result;
    // A second call during a scan returns at once with skipped set and touches neither working_
    // nor the timer, which belong to the scan already under way.
    if (working_) {
        result.skipped = true;
        co_return result;
    }
    working_ = true;
    timer_.stop();
    // Whatever happens below, the timer runs again afterwards.
    struct Restart {
        PrintStation& station;
        // Runs when the coroutine frame is destroyed, after whichever co_return ends the scan, so
        // a scan that ends early on a query error still clears working_ and restarts the timer.
        ~Restart() {
            station.working_ = false;
            if (station.running_)
                station.timer_.start();
        }
    } restart{*this};
    // Within one scan the order pass always runs before the bill pass; each can be switched off by
    // its own setting.
    if (PrintStationScansOrders())
        co_await scanOrders(result);
    if (PrintStationScansBills())
        co_await scanBills(result);
    for (const QString& error : result.errors)
        ShowStatus(error);
    const bool printed = result.orderBills > 0 || result.bills > 0;
    // The table map is refreshed only when something was printed, no bill is open here (no
    // openBillId callback, or it returns 0), and a refresh callback is set.
    if (printed && (!openBillId || openBillId() == 0) && refreshTableMap)
        refreshTableMap();
    co_return result;
}

Task<void> PrintStation::scanOrders(ScanResult& result) {
    // The same db object serves the query and the table update inside the send callback.
    TZelvoriDB& db = connection ? *connection : TFSDM::instance()->DB;
    const QString department = LoginContext::current().DepartmentCode;
    const bool all = PrintStationScansAllDepartments();
    const bool display = PosState::current().KitchenDisplayMode;
    // Picks open bills with at least one line whose SIP is 0 or null; in kitchen display mode that
    // line must also have GONDERILDI 0 or null. The EXISTS parenthesis is closed after that
    // optional condition.
    QString sql =
        QStringLiteral("SELECT A.FISCOUNTER, A.DEPKODU, A.MASANO FROM ADISYON A WHERE ") +
        BillStateCondition(QStringLiteral("A.MASANO"), BillState::Open) +
        QStringLiteral(" AND EXISTS (SELECT 1 FROM ADSSATIR S WHERE S.FISCOUNTER=A.FISCOUNTER AND "
                       "COALESCE(S.SIP,0)=0");
    if (display)
        sql += QStringLiteral(" AND COALESCE(S.GONDERILDI,0)=0");
    sql += u')';
    QVariantList values;
    // Without the all-departments setting only the login department's bills are read, its code
    // bound as a parameter.
    if (!all) {
        sql += QStringLiteral(" AND A.DEPKODU=?");
        values << department;
    }
    const StatementResult bills = db.exec(sql + QStringLiteral(" ORDER BY A.FISCOUNTER"), values);
    // A failed query ends only the order pass; scanBills still runs afterwards.
    if (!bills.ok) {
        result.errors << bills.error;
        HandleError(bills.error);
        co_return;
    }
    const int open = openBillId ? openBillId() : 0;
    for (const QVariantList& row : bills.rows) {
        OrderBill bill;
        bill.db = connection;
        bill.id = row.value(0).toInt();
        if (bill.id == open)
            continue; // the bill on this screen is sent by its own order command
        bill.department = row.value(1).toString();
        bill.table = row.value(2).toString();
        bill.slips = true;
        bill.notify = false;
        // When lines were marked, the callback sets STATU to 1 on this table and department and
        // returns whether the update succeeded. With nothing marked there is nothing to update, so
        // it returns true.
        const SendOutcome sent = co_await SendOrders(bill, [&](const SendOutcome& outcome) {
            if (outcome.marked.isEmpty())
                return true;
            return db
                .exec(QStringLiteral("UPDATE MASALAR SET STATU=1 WHERE MASANO=? AND DEPART=?"),
                      {bill.table, bill.department})
                .ok;
        });
        // A send that did not go through sets skipped and the pass moves on, so one bill cannot
        // hold up the rest.
        if (!sent.ok) {
            result.skipped = true;
            continue;
        }
        // orderBills counts bills with at least one marked line, not lines.
        if (!sent.marked.isEmpty())
            ++result.orderBills;
        if (!sent.unsent.isEmpty())
            result.errors << sent.unsentText();
    }
}

Task<void> PrintStation::scanBills(ScanResult& result) {
    TZelvoriDB& db = connection ? *connection : TFSDM::instance()->DB;
    const bool all = PrintStationScansAllDepartments();
    QString condition;
    QVariantList values;
    if (!all) {
        condition += QStringLiteral(" AND ADISYON.DEPKODU=?");
        values << LoginContext::current().DepartmentCode;
    }
    // One setting decides whether this pass prints open bills or closed ones; a pass never reads
    // both states.
    const BillState state = PrintStationPrintsOpenBills() ? BillState::Open : BillState::Closed;
    condition +=
        QStringLiteral(" AND ") + BillStateCondition(QStringLiteral("ADISYON.MASANO"), state);
    // The join keeps only bills whose DEPKODU has a DEPART row, and only rows with DIRTY=0.
    const StatementResult bills = db.exec(
        QStringLiteral("SELECT ADISYON.FISCOUNTER, ADISYON.DEPKODU FROM ADISYON, DEPART WHERE "
                       "DEPART.KODU=ADISYON.DEPKODU AND ADISYON.DIRTY=0") +
            condition + QStringLiteral(" ORDER BY ADISYON.FISCOUNTER"),
        values);
    if (!bills.ok) {
        result.errors << bills.error;
        HandleError(bills.error);
        co_return;
    }
    const int open = openBillId ? openBillId() : 0;
    const bool layout = ScannedBillsFromLayout();
    const int claimSeconds = PrintClaimSeconds();
    for (const QVariantList& row : bills.rows) {
        const int id = row.value(0).toInt();
        if (id == open)
            continue;
        const QString department = row.value(1).toString();
        const QString printer = ScannedBillPrinter(department);
        // Printed once, whichever station gets it first; another one printing it now is left
        // to finish.
        const BillPrintClaim claim = ClaimBillPrint(db, id, claimSeconds);
        if (!claim.error.isEmpty()) {
            result.errors << QStringLiteral("Adisyon %1 alınamadı: %2").arg(id).arg(claim.error);
            continue;
        }
        if (!claim.taken)
            continue;
        const std::unique_ptr<TDDSet> header = OpenBillPrintHeader(db, id);
        const std::unique_ptr<TDDSet> lines =
            header ? OpenQuery(QStringLiteral(
                                   "SELECT URUN.ADI AS URUNADI, ADSSATIR.ADET*ADSSATIR.BIRIMFIYAT "
                                   "AS STUTAR, ADSSATIR.ADET*ADSSATIR.BIRIMFIYAT AS TUTAR, "
                                   "ADSSATIR.* FROM ADSSATIR, STOK URUN WHERE "
                                   "ADSSATIR.STOKID=URUN.STOKID AND ADSSATIR.FISCOUNTER=? ORDER "
                                   "BY ADSSATIR.COUNTER"),
                               {id}, &db)
                   : nullptr;
        // When either set is missing, the claim is released so that a later scan can take the bill
        // again.
        if (!header || !lines) {
            ReleaseBillPrint(db, claim);
            result.errors << QStringLiteral("Adisyon %1 okunamadı.").arg(id);
            continue;
        }
        bool printed = false;
        QString error;
        if (layout) {
            // The target printer is set only around the layout print and cleared right after it,
            // so the choice does not carry over to other prints.
            TargetPrinterName() = printer;
            printed = PrintReportLayout(QStringLiteral("ADSSIP.FR3"), header.get(), lines.get(),
                                        false, nullptr, nullptr, &error);
            TargetPrinterName().clear();
            if (!printed)
                HandleError(error);
        } else {
            // The scan is suspended here until the template print answers; ok and error come from
            // its result.
            const TemplatePrintResult done = co_await PrintTemplateOutcome(
                QStringLiteral("ADISYON.RPF"), header.get(), lines.get(), printer);
            printed = done.ok();
            error = done.error;
        }
        if (!printed) {
            // Shown by the print; the scan goes on with the next bill, the next scan retries.
            ReleaseBillPrint(db, claim);
            result.errors << QStringLiteral("Adisyon %1 yazdırılamadı: %2").arg(id).arg(error);
            continue;
        }
        QString failure;
        // A bill that printed but could not be recorded still counts in bills, with its error
        // added.
        if (!RecordBillPrint(db, claim, &failure))
            result.errors << QStringLiteral("Adisyon %1 yazdırıldı olarak işaretlenemedi: %2")
                                 .arg(id)
                                 .arg(failure);
        ++result.bills;
    }
}

} // namespace pos
