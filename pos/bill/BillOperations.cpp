// The bill operations that work through SQL: merging equal lines, closing the bill, its rates,
// revenue shares and VAT split, and the note line.
#include "core/AuditLog.h"
#include "core/Counters.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/SqlServices.h"
#include "core/TFSDM.h"
#include "core/UnitOfWork.h"
#include "platform/Clock.h"
#include "pos/bill/BillSettings.h"
#include "pos/bill/ClosedBill.h"
#include "pos/bill/PosState.h"
#include "pos/bill/RateOfDay.h"
#include "pos/bill/StoredBill.h"
#include "pos/bill/TFDM.h"

namespace pos {

// This form reads MergeAcrossPersons() to decide whether lines of different persons may merge.
bool TFDM::MergeEqualLines() {
    const PosState& state = PosState::current();
    // Merging switched off, print-and-leave mode or no bill all count as success, since there is
    // nothing to do.
    if (!state.MergeEqualLinesOn || state.PrintAndLeaveMode || !hasBill())
        return true;
    return MergeEqualLines(MergeAcrossPersons());
}

// The same guards are repeated because callers may pass acrossPersons directly.
bool TFDM::MergeEqualLines(bool acrossPersons) {
    const PosState& state = PosState::current();
    if (!state.MergeEqualLinesOn || state.PrintAndLeaveMode || !hasBill())
        return true;
    const int id = billId();
    if (!SaveBill())
        return false; // nothing unsaved may be lost by the reload below
    bool ok = false;
    QString error;
    {
        UnitOfWork work(*db_);
        // The merge and the commit share one unit of work. MergeSentLines' own error is preferred,
        // and the unit of work's error is used only when it gave none.
        ok = work.started() &&
             MergeSentLines(*db_, id, acrossPersons, state.KitchenDisplayMode, &error) &&
             work.commit();
        if (error.isEmpty() && !ok)
            error = work.error();
    }
    if (!ok)
        HandleError(error);
    // The line view is reloaded whatever happened.
    openLines(id);
    return ok;
}

void TFDM::AddNoteLine(const QString& text) {
    const PosState& state = PosState::current();
    // Note lines are made only in table service with print-and-leave on. A failed NewLine(0) ends
    // quietly.
    if (!state.TableServiceMode || !state.PrintAndLeaveMode || !NewLine(0))
        return;
    // STOKID -1 is the seeded service product, which the line rules accept without pricing. A
    // quantity of 0 adds nothing to the totals.
    tAdsSatir.setValue(QStringLiteral("STOKID"), -1);
    tAdsSatir.setValue(QStringLiteral("ACIKLAMA"), text);
    tAdsSatir.setValue(QStringLiteral("ADET"), 0);
    // The bill is saved only when the line was posted.
    if (tAdsSatir.post())
        SaveBill();
}

bool TFDM::FinalizeBill() {
    // The closed-number check makes a second close return false, without taking another receipt
    // number.
    if (!hasBill() || IsClosedTableNumber(tAdisyon.value(QStringLiteral("MASANO")).toString()))
        return false; // already closed: no receipt number is used
    // What is pending goes first, so a failed close below can reload the bill without loss.
    if (!SaveBill())
        return false;
    const int id = billId();
    const QString cashier = PosState::current().CashierCode;
    // The counter is kept per department. Example: department "01" uses "ADISYONFISNO01".
    const int receipt =
        NextCounterOn(QStringLiteral("ADISYONFISNO") + LoginContext::current().DepartmentCode, db_);
    if (receipt <= 0)
        return false; // told; no bill is closed without its own receipt number
    tAdisyon.edit();
    tAdisyon.setValue(QStringLiteral("KASIYER"), cashier);
    tAdisyon.setValue(QStringLiteral("YETKILIKODU"), cashier);
    // The closed table number makes later line inserts and edits refuse, and makes this method
    // refuse the next time.
    tAdisyon.setValue(QStringLiteral("MASANO"),
                      ClosedTableNumber(tAdisyon.value(QStringLiteral("MASANO")).toString()));
    tAdisyon.setValue(QStringLiteral("FISNO"), receipt);
    tAdisyon.setValue(QStringLiteral("KSAATI"), Clock::currentDateTime());
    if (SaveBill())
        return true;
    // Neither half-closed on screen nor in the database: show the bill as it is stored.
    OpenBill(QString(), id);
    return false;
}

void TFDM::LoadBillRates() {
    PosState& state = PosState::current();
    const QString usd = BillUsdCurrencyCode();
    const QString euro = BillEuroCurrencyCode();
    state.RateColumn = BillRateColumn();
    const BillRateSource source = ReadBillRateSource();
    // Daily and first-of-month sources look rates up by day, and Fixed reads the settings. Any
    // other source keeps the current rates.
    if (source == BillRateSource::Daily || source == BillRateSource::FirstOfMonth) {
        QDate day;
        if (source == BillRateSource::FirstOfMonth) {
            const QDate business = ProgramDate();
            // Example: any business date in a month gives day 1 of that month and year.
            day = QDate(business.year(), business.month(), 1);
        } else {
            const StatementResult today = db_->exec("SELECT " + db_->dialect().currentDate());
            // The database's current date is used, and the local clock only when that query fails.
            day = today.ok ? SqlDialect::toDate(today.value()) : Clock::today();
        }
        state.BillUsdRate = RateOfDay(usd, state.RateColumn, day);
        state.BillEuroRate = RateOfDay(euro, state.RateColumn, day);
    } else if (source == BillRateSource::Fixed) {
        state.BillUsdRate = FixedBillUsdRate();
        state.BillEuroRate = FixedBillEuroRate();
    }
    // A zero rate becomes 1, so a missing rate never turns prices into 0.
    if (state.BillUsdRate == 0)
        state.BillUsdRate = 1.0;
    if (state.BillEuroRate == 0)
        state.BillEuroRate = 1.0;
}

void TFDM::ComputeRevenueShares() {
    if (!hasBill())
        return;
    const double gross = tAdisyon.value(QStringLiteral("STOPLAM")).toDouble();
    if (gross == 0)
        return; // nothing to share out; the values stay as they were
    const double total = tAdisyon.value(QStringLiteral("TOPLAM")).toDouble();
    auto share = [this](const char* kind) {
        return SqlLookupFloat(
            QStringLiteral("SELECT SUM(ADET*BIRIMFIYAT*(1-COALESCE(INDORAN,0))) FROM ADSSATIR, "
                           "STOK WHERE ADSSATIR.STOKID=STOK.STOKID AND STOK.POSTURU=? AND "
                           "FISCOUNTER=?"),
            {QString::fromLatin1(kind), billId()});
    };
    // Each kind's share is its pre-discount line amount, scaled by total/gross. Example: gross
    // 200, total 180, food 120 and drink 50 give food 108, drink 45 and the rest 27.
    const double food = total / gross * share("1");
    const double drink = total / gross * share("2");
    tAdisyon.edit();
    tAdisyon.setValue(QStringLiteral("YTOPLAM"), food);
    tAdisyon.setValue(QStringLiteral("ITOPLAM"), drink);
    tAdisyon.setValue(QStringLiteral("DTOPLAM"), (total - drink) - food);
}

std::optional<QList<VatShare>> TFDM::VatSplit(QString* error) const {
    return VatSplitOf(*db_, billId(), error);
}

// Prices are taken to include VAT, so a line's VAT is amount*rate/(100+rate), scaled by the bill's
// service and discount. Example: 118 at 18 with no service or discount gives 18; with 10 service
// it gives 19,8.
std::optional<QList<VatShare>> VatSplitOf(TZelvoriDB& db, int billId, QString* error) {
    QList<VatShare> shares;
    const StatementResult r = db.exec(
        QStringLiteral(
            "SELECT URUN.SATISKDV AS KDVORAN, SUM((100+ADISYON.SERVISORAN)/100.0 * "
            "(100-ADISYON.INDORAN)/100.0 * (URUN.SATISKDV * ADSSATIR.BIRIMFIYAT * ADSSATIR.ADET) / "
            "(100+URUN.SATISKDV)) AS KDVTUTAR FROM (ADISYON INNER JOIN ADSSATIR ON "
            "ADISYON.FISCOUNTER = ADSSATIR.FISCOUNTER) INNER JOIN STOK AS URUN ON ADSSATIR.STOKID "
            "= URUN.STOKID AND URUN.TURU='MAMUL' WHERE ADISYON.FISCOUNTER=? GROUP BY "
            "URUN.SATISKDV ORDER BY URUN.SATISKDV"),
        {billId});
    // nullopt on failure is kept apart from an empty list, which means a bill without product
    // lines.
    if (!r.ok) {
        if (error)
            *error = r.error;
        return std::nullopt;
    }
    for (const auto& row : r.rows)
        shares << VatShare{row.value(0).toDouble(), row.value(1).toDouble()};
    return shares;
}

} // namespace pos
