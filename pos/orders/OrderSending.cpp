/*
 * Sends a bill's new lines as order slips to the printers of their preparation places, in three
 * steps. ClaimOrders first reserves, in one unit of work under a fresh owner, one ADSYAZIM row per
 * new line and place; each row copies the line's compared columns. The slips are then printed with
 * no transaction open. RecordOrders, in a second unit of work, turns delivered rows into TESLIM=1,
 * releases the rest, and marks a line SIP=1 (or GONDERILDI in kitchen display mode) only once no
 * pending or outdated row is left for it. SendOrders chains these behind a per-thread guard, and
 * the command functions save the TFDM bill first, repeat sends on a retry question, then print or
 * close the view.
 */
#include "pos/orders/OrderSending.h"

#include "pos/orders/InterimBill.h"

#include "auth/Rights.h"
#include "core/AuditLog.h"
#include "core/Formatting.h"
#include "core/LoginContext.h"
#include "core/ProgramFolder.h"
#include "core/SqlServices.h"
#include "core/TDDSet.h"
#include "core/TFSDM.h"
#include "core/UnitOfWork.h"
#include "platform/DialogService.h"
#include "platform/HostInfo.h"
#include "pos/bill/BillSettings.h"
#include "pos/bill/Departments.h"
#include "pos/bill/PosState.h"
#include "pos/bill/TFDM.h"
#include "pos/orders/OrderSettings.h"
#include "pos/orders/PrintClaims.h"
#include "printing/BillPrint.h"
#include "printing/OutputChannel.h"
#include "printing/PrintSettings.h"
#include "printing/PrinterDefinitions.h"
#include "printing/RawJob.h"
#include "printing/ReportLayouts.h"
#include "printing/TemplatePrint.h"
#include "reports/layout/LayoutPrint.h"
#include "reports/layout/LayoutRender.h"

#include <QSet>
#include <algorithm>
#include <optional>

namespace pos {

namespace {

// A send of this terminal is waiting for its printers. Per thread: the guard is against the
// terminal's own second send, and a terminal's commands all run on its one thread.
thread_local bool g_orderSending = false;

// The bill's own connection when one was given, otherwise the shared module's DB. The claim, the
// slips and the record all go through it, so each step reads the same database.
TZelvoriDB& orderDb(const OrderBill& bill) {
    return bill.db ? *bill.db : TFSDM::instance()->DB;
}

// One placeholder per value for an IN list; for example, count 3 gives "?,?,?". Count 0 gives an
// empty string, so each caller here builds an IN list only after checking that its list is not
// empty.
QString orderMarks(qsizetype count) {
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(u',');
}

// Binds the counters in the same order as orderMarks' placeholders. Callers append these values
// after the values of the statement's earlier marks, because the binding is positional.
QVariantList orderValues(const QList<int>& counters) {
    QVariantList values;
    for (int c : counters)
        values << c;
    return values;
}

// Takes the first column of each row as an int and keeps the statement's row order, so results
// selected with ORDER BY COUNTER stay sorted.
QList<int> orderCounters(const StatementResult& result) {
    QList<int> counters;
    for (const QVariantList& row : result.rows)
        counters << row.value(0).toInt();
    return counters;
}

// In kitchen display mode only the printer products count as new for slips and marks; the
// display products are handed to the display.
QString orderNewCondition(bool display) {
    // The condition is appended after a WHERE on ADSSATIR. A NULL SIP or GONDERILDI counts as 0,
    // so a line that was never marked is new.
    return display ? QStringLiteral(" AND COALESCE(ADSSATIR.SIP,0)=0 AND "
                                    "COALESCE(ADSSATIR.GONDERILDI,0)=0")
                   : QStringLiteral(" AND COALESCE(ADSSATIR.SIP,0)=0");
}

// The printer products of kitchen display mode: finished products with a non-zero HYERI whose EK2
// is not 'EKRAN'. In display mode this list limits both the claim INSERT and the SIP update.
const QString kOrderPrinterProducts = QStringLiteral(
    "SELECT STOK.STOKID FROM STOK WHERE STOK.TURU='Mamul' AND COALESCE(STOK.HYERI,0)<>0 AND "
    "COALESCE(STOK.EK2,'')<>'EKRAN'");

// The line (alias `line`) still is what its ADSYAZIM row (alias `printed`) was claimed or
// printed with: a line changed before it was sent goes to every place again.
QString orderSameAsPrinted(const SqlDialect& dialect, const QString& line, const QString& printed) {
    // Builds, for example, (L.FISCOUNTER=Y.FISCOUNTER AND STOKID pair AND ADET pair ...), with
    // each pair compared through the dialect's nullSafeEquals. The claim INSERT copies the same
    // six columns into ADSYAZIM, so any change to one of them after the claim makes this false.
    QStringList same{line + QStringLiteral(".FISCOUNTER=") + printed +
                     QStringLiteral(".FISCOUNTER")};
    for (const char* column : {"STOKID", "ADET", "ACIKLAMA", "H", "SERVIS", "BEKLET"})
        same << dialect.nullSafeEquals(line + u'.' + QLatin1String(column),
                                       printed + u'.' + QLatin1String(column));
    return u'(' + same.join(QStringLiteral(" AND ")) + u')';
}

QString orderLineText(double quantity, const QString& name) {
    // A whole quantity prints with no decimals; for example, 2.0 gives "2 x name" and -1.0 gives
    // "-1 x name". A fractional quantity such as 1.5 prints with two decimals.
    const bool whole = qFuzzyCompare(quantity, double(qRound64(quantity)));
    return FormatNumber(quantity, whole ? 0 : 2) + QStringLiteral(" x ") + name;
}

// "Siparis.fr3" on a slip printer as a picture; on a page printer through the layout print.
Task<bool> orderPrintLayout(QString department, const TDDSet& header, const TDDSet& lines,
                            QString printer, QString* error) {
    const QString name = QStringLiteral("Siparis.fr3");
    // The default layouts are installed into the layout folder on each call, before FindLayoutFile
    // looks for the slip layout. The error pointer is dereferenced below, so it must not be null.
    InstallDefaultLayouts(ProgramFolder::ensureFolder(QString::fromLatin1(kLayoutFolder)));
    const PrinterAddress address = PrinterAddress::parse(printer);
    bool ok = false;
    // For network and file addresses, every page of the prepared layout goes as a raster job
    // through the raw channel. Any other printer name goes through the named printer's report
    // print.
    if (address.kind == PrinterAddress::Kind::Network ||
        address.kind == PrinterAddress::Kind::File) {
        Layout layout;
        const QString path = FindLayoutFile(name);
        if (path.isEmpty() || !LoadLayoutFile(path, &layout, error)) {
            // LoadLayoutFile may already have set its own reason. A path that was not found leaves
            // the error empty, so the not-found text is used instead.
            if (error->isEmpty())
                *error = name + QStringLiteral(" bulunamadı.");
            HandleError(*error);
            co_return false;
        }
        FillNamedObjects(layout, CurrentLayoutTexts());
        const PreparedLayout report = PrepareLayout(layout, LayoutData{&header, &lines});
        // The slip counts only once the printer has taken it.
        const RawPrintResult result =
            co_await SendRawJob(printer, LayoutRasterJob(report, 0, report.pageCount() - 1));
        ok = result.ok;
        *error = result.error;
    } else {
        // TargetPrinterName is shared state. It is set only for this one print and cleared right
        // after, so it does not outlive the print.
        TargetPrinterName() = printer;
        ok = PrintReportLayout(name, &header, &lines, true, nullptr, nullptr, error);
        TargetPrinterName().clear();
        if (!ok)
            HandleError(*error);
    }
    // The cut page goes out only after a delivered slip, and only where the department's setting
    // asks for it. StandardOutputKind is switched for the cut and restored after it, and the cut's
    // own outcome never changes ok.
    if (ok && OrderSlipCutOn(department)) {
        const int kind = StandardOutputKind();
        StandardOutputKind() = 9;
        co_await PrintTemplateOutcome(QStringLiteral("SayfaKes.RPF"), nullptr, nullptr, printer);
        StandardOutputKind() = kind;
    }
    co_return ok;
}

// The bill's header with its department's and waiter's names.
std::unique_ptr<TDDSet> orderHeader(const OrderBill& bill) {
    // Reads the header on the bill's own connection. DEPADI comes from the department name column,
    // and GADI is the lowest waiter name with the bill's waiter code; MIN keeps it to a single
    // value. orderSlip and SendMarchCommand treat a null result as a failed read.
    return OpenQuery(QStringLiteral("SELECT ADISYON.*, ") +
                         DepartmentNameColumn(QStringLiteral("ADISYON.DEPKODU")) +
                         QStringLiteral(" AS DEPADI, (SELECT MIN(G.GADI) FROM GARSON G WHERE "
                                        "G.GKODU=ADISYON.GARSONKODU) AS GADI FROM ADISYON WHERE "
                                        "ADISYON.FISCOUNTER=?"),
                     {bill.id}, &orderDb(bill));
}

// Which new lines go to a place: its condition on the product (URUN) and its values.
QString orderPlaceCondition(const OrderRouting& routing, int place, QVariantList* values) {
    // With one printer or every printer, every claimed new line goes to the place, so no product
    // condition is added and no value is bound.
    if (routing.onePrinter || routing.everyPrinter)
        return {};
    // Product-list routing matches SIPYAZICI as a comma list. For example, place 3 binds "%,3,%",
    // which matches only when 3 appears between two commas.
    if (routing.listedPlaces) {
        *values << QStringLiteral("%,%1,%").arg(place);
        return QStringLiteral(" AND URUN.SIPYAZICI LIKE ?");
    }
    *values << place;
    return QStringLiteral(" AND URUN.HYERI=?");
}

// Line order on the slip: entry order for one printer, course and then entry for product-list
// routing, and otherwise person and then entry, or product group, product name and entry.
QString orderSlipOrder(const OrderRouting& routing) {
    if (routing.onePrinter)
        return QStringLiteral("ADSSATIR.COUNTER");
    if (routing.listedPlaces && !routing.everyPrinter)
        return QStringLiteral("ADSSATIR.SERVIS, ADSSATIR.COUNTER"); // by course
    return routing.byPerson ? QStringLiteral("ADSSATIR.H, ADSSATIR.COUNTER")
                            : QStringLiteral("UG.ADI, URUN.ADI, ADSSATIR.COUNTER");
}

// The slip of one claimed place: the lines the claim holds there that are still as claimed.
Task<SlipOutcome> orderSlip(const OrderBill& bill, const OrderRouting& routing,
                            const OrderClaim& claim, const PlannedSlip& planned) {
    SlipOutcome slip;
    slip.place = planned.place;
    slip.printer = planned.printer;
    // With no claimed lines at this place, the result is an empty, undelivered outcome.
    // RecordOrders drops it and orderRecordIn skips it.
    if (planned.lines.isEmpty())
        co_return slip;
    TZelvoriDB& db = orderDb(bill);
    // Selects the lines whose undelivered row this owner holds at this place, that are unchanged
    // since the claim and still new. A line edited or marked in between drops out here.
    const QString sql =
        QStringLiteral(
            "SELECT URUN.ADI AS URUNADI, UG.ADI AS GA, UG.KODU AS GK, ADSSATIR.*, ADSSATIR.SERVIS "
            "AS S, (ADSSATIR.ADET*ADSSATIR.BIRIMFIYAT) AS TUTAR FROM ADSSATIR JOIN STOK URUN ON "
            "ADSSATIR.STOKID=URUN.STOKID LEFT JOIN STOKGRUP UG ON UG.KODU=URUN.GRUP AND "
            "UG.TURU='URUN' JOIN ADSYAZIM Y ON Y.FISCOUNTER=ADSSATIR.FISCOUNTER AND "
            "Y.COUNTER=ADSSATIR.COUNTER WHERE ADSSATIR.FISCOUNTER=? AND Y.SAHIP=? AND Y.YER=? AND "
            "Y.TESLIM=0 AND ") +
        orderSameAsPrinted(db.dialect(), QStringLiteral("ADSSATIR"), QStringLiteral("Y")) +
        orderNewCondition(routing.display) + QStringLiteral(" ORDER BY ") + orderSlipOrder(routing);
    const std::unique_ptr<TDDSet> lines =
        OpenQuery(sql, {bill.id, claim.owner, planned.place}, &db);
    if (!lines) {
        // Unknown lines cannot count as printed: the place's claim is released at the record.
        slip.counters = planned.lines;
        slip.error = QStringLiteral("Sipariş satırları okunamadı.");
        co_return slip;
    }
    // counters and lines are filled together, so the n-th line text in a failure message belongs
    // to the n-th counter.
    for (lines->first(); !lines->eof(); lines->next()) {
        slip.counters << lines->value(QStringLiteral("COUNTER")).toInt();
        slip.lines << orderLineText(lines->value(QStringLiteral("ADET")).toDouble(),
                                    lines->value(QStringLiteral("URUNADI")).toString());
    }
    if (slip.counters.isEmpty())
        co_return slip; // changed since the claim: printed by the next send
    const std::unique_ptr<TDDSet> header = orderHeader(bill);
    if (!header) {
        slip.error = QStringLiteral("Adisyon okunamadı.");
        co_return slip;
    }
    // The read loop left the cursor at the end. Rewinding it lets the print walk the lines from
    // the first one.
    lines->first();
    // The terminal's caller asks one question about every printer that failed.
    std::optional<QuietRawFailures> quiet;
    // The quiet scope lives only around the print call and is reset before the notice below.
    if (bill.quiet)
        quiet.emplace();
    if (OrderSlipsFromLayout()) {
        slip.delivered = co_await orderPrintLayout(bill.department, *header, *lines,
                                                   planned.printer, &slip.error);
    } else {
        const TemplatePrintResult printed = co_await PrintTemplateOutcome(
            QStringLiteral("SIPARIS.RPF"), header.get(), lines.get(), planned.printer);
        slip.delivered = printed.ok();
        slip.error = printed.error;
    }
    quiet.reset();
    // The waiter notice appears only for a delivered slip and only when the terminal's setting
    // asks for it. It counts the lines actually printed, not the lines planned.
    if (slip.delivered && bill.notify)
        ShowInfo(QStringLiteral("%1 Nolu Gruba ait %2 Adet Ürün %3 Adlı Yazıcıya Gönderildi.")
                     .arg(planned.place)
                     .arg(slip.counters.size())
                     .arg(planned.printer));
    co_return slip;
}

// The places in the order their slips go out: with the march command the places of the new
// lines in the order they were entered first.
QList<QPair<int, QString>> orderPlaces(const OrderBill& bill, const OrderRouting& routing,
                                       const QList<int>& newLines, QString* error) {
    // One-printer routing keeps only place 1's printer. ReadOrderRouting reads no other place in
    // that case, so this list holds at most one entry.
    if (routing.onePrinter) {
        QList<QPair<int, QString>> first;
        for (const auto& place : routing.printers)
            if (place.first == 1)
                first << place;
        return first;
    }
    // Without the march setting, or with no new lines, the configured order of places 1 to 9
    // stands.
    if (!routing.marchOrder || newLines.isEmpty())
        return routing.printers;
    // Reads the HYERI of each new line in entry order. The IN-list values follow bill.id.
    const StatementResult used = orderDb(bill).exec(
        QStringLiteral("SELECT STOK.HYERI FROM ADSSATIR, STOK WHERE ADSSATIR.STOKID=STOK.STOKID "
                       "AND ADSSATIR.FISCOUNTER=? AND ADSSATIR.COUNTER IN (") +
            orderMarks(newLines.size()) + QStringLiteral(") ORDER BY ADSSATIR.COUNTER"),
        QVariantList{bill.id} + orderValues(newLines));
    // A failed read returns an empty list with the reason, and orderClaimIn then fails the claim.
    if (!used.ok) {
        *error = used.error;
        return {};
    }
    // For example, new lines at places 3, 1 and 3, with printers at places 1, 2 and 3, give the
    // order 3, 1, 2. Each place comes first where it first appears among the new lines, and the
    // other printers follow in configured order; a place with no printer is never added.
    QList<QPair<int, QString>> places;
    for (int place : orderCounters(used))
        for (const auto& printer : routing.printers)
            if (printer.first == place && !places.contains(printer))
                places << printer;
    for (const auto& printer : routing.printers)
        if (!places.contains(printer))
            places << printer;
    return places;
}

// An empty or blank code on the header falls back to the login department.
QString orderBillDepartment(TFDM& fdm) {
    const QString code = fdm.tAdisyon.value(QStringLiteral("DEPKODU")).toString().trimmed();
    return code.isEmpty() ? LoginContext::current().DepartmentCode : code;
}

// A snapshot of the bill on screen for one send. Slips and the waiter notice follow the terminal's
// settings at call time. quiet is always set here, so failed printers end up in a single retry
// question.
OrderBill orderTerminalBill(TFDM& fdm, TZelvoriDB* connection) {
    const PosState& state = PosState::current();
    OrderBill bill;
    bill.db = connection;
    bill.id = fdm.billId();
    bill.department = orderBillDepartment(fdm);
    bill.table = fdm.tAdisyon.value(QStringLiteral("MASANO")).toString();
    bill.slips = state.OrderSlipsOn;
    bill.notify = state.NotifyWaiterOnSend;
    bill.quiet = true;
    return bill;
}

// Reloads the bill view without losing the total it was opened with.
void orderReload(TFDM& fdm, int id) {
    // OpenBill overwrites OpeningTotal with the stored TOPLAM. Restoring it keeps orderPrepare's
    // check against the total the bill had when it was first opened, not the one just saved.
    const double opening = PosState::current().OpeningTotal;
    fdm.OpenBill(QString(), id);
    PosState::current().OpeningTotal = opening;
}

// The claim's unit of work; false with the error when a statement failed.
bool orderClaimIn(TZelvoriDB& db, const OrderBill& bill, const OrderRouting& routing,
                  OrderClaim& claim, QString* error) {
    // Keeps the text of the first failing statement in error. A false return fails the surrounding
    // RunInUnitOfWork.
    const auto failed = [error](const StatementResult& result) {
        *error = result.error;
        return false;
    };
    // The bill header is locked first, as in the record step, so a claim and a record of the same
    // bill at another terminal run one after the other.
    if (!LockBillHeader(db, bill.id, error))
        return false;
    // A claim of a sender that stopped is taken over; what reached a place is forgotten once
    // the line changed, went or was sent.
    QVariantList staleValues{bill.id};
    // StaleClaimCondition appends its own values after bill.id. Undelivered rows it selects using
    // routing.claimSeconds are deleted, which makes their lines claimable again.
    const QString stale = StaleClaimCondition(db.dialect(), QStringLiteral("ADSYAZIM"),
                                              routing.claimSeconds, &staleValues);
    const StatementResult dropped =
        db.exec(QStringLiteral("DELETE FROM ADSYAZIM WHERE FISCOUNTER=? AND COUNTER<>0 AND "
                               "TESLIM=0 AND ") +
                    stale,
                staleValues);
    if (!dropped.ok)
        return failed(dropped);
    // A delivered row stays only while its line still exists, has no SIP mark and is unchanged
    // since printing. Otherwise it is deleted, so a changed line prints again at that place.
    const StatementResult forgotten = db.exec(
        QStringLiteral("DELETE FROM ADSYAZIM WHERE FISCOUNTER=? AND COUNTER<>0 AND TESLIM=1 AND "
                       "NOT EXISTS (SELECT 1 FROM ADSSATIR L WHERE L.COUNTER=ADSYAZIM.COUNTER AND "
                       "COALESCE(L.SIP,0)=0 AND ") +
            orderSameAsPrinted(db.dialect(), QStringLiteral("L"), QStringLiteral("ADSYAZIM")) +
            u')',
        {bill.id});
    if (!forgotten.ok)
        return failed(forgotten);
    if (bill.slips) {
        // With slips on, any NULL SIP on the bill's lines is set to 0 before the new lines are
        // selected.
        const StatementResult zeroed =
            db.exec(QStringLiteral("UPDATE ADSSATIR SET SIP=0 WHERE SIP IS NULL AND FISCOUNTER=?"),
                    {bill.id});
        if (!zeroed.ok)
            return failed(zeroed);
    }
    // The lines new now; only they can be marked, whatever is added meanwhile.
    const StatementResult fresh = db.exec(
        QStringLiteral("SELECT ADSSATIR.COUNTER FROM ADSSATIR WHERE ADSSATIR.FISCOUNTER=?") +
            orderNewCondition(routing.display) +
            QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ADSYAZIM Y WHERE "
                           "Y.FISCOUNTER=ADSSATIR.FISCOUNTER AND Y.COUNTER=ADSSATIR.COUNTER AND "
                           "Y.TESLIM=0) ORDER BY ADSSATIR.COUNTER"),
        {bill.id});
    // Selects the new lines that some owner still holds undelivered. This owner has inserted
    // nothing yet, so these rows belong to other senders and are reported as elsewhere. When fresh
    // failed, its result is reused, so one check covers both reads.
    const StatementResult held =
        fresh.ok ? db.exec(QStringLiteral("SELECT DISTINCT ADSSATIR.COUNTER FROM ADSSATIR JOIN "
                                          "ADSYAZIM Y ON Y.FISCOUNTER=ADSSATIR.FISCOUNTER AND "
                                          "Y.COUNTER=ADSSATIR.COUNTER WHERE "
                                          "ADSSATIR.FISCOUNTER=? AND Y.TESLIM=0") +
                               orderNewCondition(routing.display) +
                               QStringLiteral(" ORDER BY ADSSATIR.COUNTER"),
                           {bill.id})
                 : fresh;
    if (!held.ok)
        return failed(held);
    claim.lines = orderCounters(fresh);
    claim.elsewhere = orderCounters(held);
    // Without slips, or with no fresh lines, no row is inserted; RecordOrders then works from
    // claim.lines alone.
    if (!bill.slips || claim.lines.isEmpty())
        return true;
    QString placesError;
    const QList<QPair<int, QString>> places = orderPlaces(bill, routing, claim.lines, &placesError);
    if (!placesError.isEmpty()) {
        *error = placesError;
        return false;
    }
    // The dialect's current-time expression, written as ZAMAN on every row of this claim.
    const QString now = PrintClaimNow(db.dialect());
    // For each place, one INSERT ... SELECT copies the fresh lines routed there, then this owner's
    // rows at that place are read back. A place that received no line adds no PlannedSlip.
    for (const auto& [place, printer] : places) {
        // Values follow the marks in order: the place and owner for the SELECT list, then bill.id
        // for the WHERE, then the place condition's value, then the place again for NOT EXISTS,
        // and last the line counters.
        QVariantList values{place, claim.owner, bill.id};
        QString sql =
            QStringLiteral("INSERT INTO ADSYAZIM (FISCOUNTER, COUNTER, YER, TESLIM, SAHIP, ZAMAN, "
                           "STOKID, ADET, ACIKLAMA, H, SERVIS, BEKLET) SELECT "
                           "ADSSATIR.FISCOUNTER, ADSSATIR.COUNTER, ?, 0, ?, ") +
            now +
            QStringLiteral(", ADSSATIR.STOKID, ADSSATIR.ADET, ADSSATIR.ACIKLAMA, ADSSATIR.H, "
                           "ADSSATIR.SERVIS, ADSSATIR.BEKLET FROM ADSSATIR JOIN STOK URUN ON "
                           "ADSSATIR.STOKID=URUN.STOKID WHERE ADSSATIR.FISCOUNTER=?");
        // In display mode only printer products are claimed; the other products are left for the
        // kitchen display.
        if (routing.display)
            sql += QStringLiteral(" AND ADSSATIR.STOKID IN (") + kOrderPrinterProducts + u')';
        sql += orderPlaceCondition(routing, place, &values);
        // Not where it already arrived.
        sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ADSYAZIM D WHERE "
                              "D.FISCOUNTER=ADSSATIR.FISCOUNTER AND D.COUNTER=ADSSATIR.COUNTER "
                              "AND D.YER=?) AND ADSSATIR.COUNTER IN (") +
               orderMarks(claim.lines.size()) + u')';
        values << place;
        const StatementResult claimed = db.exec(sql, values + orderValues(claim.lines));
        if (!claimed.ok)
            return failed(claimed);
        // The rows are read back instead of trusted from the INSERT, so the PlannedSlip holds
        // exactly the counters this owner got at this place.
        const StatementResult mine =
            db.exec(QStringLiteral("SELECT COUNTER FROM ADSYAZIM WHERE FISCOUNTER=? AND SAHIP=? "
                                   "AND YER=? ORDER BY COUNTER"),
                    {bill.id, claim.owner, place});
        if (!mine.ok)
            return failed(mine);
        if (mine.hasRows())
            claim.slips << PlannedSlip{place, printer, orderCounters(mine)};
    }
    return true;
}

// The record's unit of work; false with the error when a statement failed.
bool orderRecordIn(TZelvoriDB& db, const OrderBill& bill, const OrderRouting& routing,
                   const OrderClaim& claim, const QList<SlipOutcome>& printed, SendOutcome& out,
                   const std::function<bool(const SendOutcome&)>& alsoInTransaction,
                   QString* error) {
    // Keeps the text of the first failing statement in error. A false return fails the surrounding
    // unit of work.
    const auto failed = [error](const StatementResult& result) {
        *error = result.error;
        return false;
    };
    // The same header lock as the claim, so records and claims of one bill do not interleave.
    if (!LockBillHeader(db, bill.id, error))
        return false;
    // Each delivered slip sets TESLIM=1 and a new ZAMAN on this owner's undelivered rows for its
    // printed counters at that place. A counter that was claimed but left off the slip because it
    // changed stays at TESLIM=0.
    for (const SlipOutcome& slip : printed) {
        if (!slip.delivered || slip.counters.isEmpty())
            continue;
        const StatementResult arrived = db.exec(
            QStringLiteral("UPDATE ADSYAZIM SET TESLIM=1, ZAMAN=") + PrintClaimNow(db.dialect()) +
                QStringLiteral(" WHERE FISCOUNTER=? AND SAHIP=? AND YER=? AND TESLIM=0 AND "
                               "COUNTER IN (") +
                orderMarks(slip.counters.size()) + u')',
            QVariantList{bill.id, claim.owner, slip.place} + orderValues(slip.counters));
        if (!arrived.ok)
            return failed(arrived);
    }
    // What did not arrive is released: the next send prints it there.
    const StatementResult missing =
        db.exec(QStringLiteral("SELECT DISTINCT COUNTER FROM ADSYAZIM WHERE FISCOUNTER=? AND "
                               "SAHIP=? AND TESLIM=0 ORDER BY COUNTER"),
                {bill.id, claim.owner});
    if (!missing.ok)
        return failed(missing);
    const StatementResult released =
        db.exec(QStringLiteral("DELETE FROM ADSYAZIM WHERE FISCOUNTER=? AND SAHIP=? AND TESLIM=0"),
                {bill.id, claim.owner});
    if (!released.ok)
        return failed(released);
    const QList<int> notArrived = orderCounters(missing);
    QList<int> candidates;
    // Candidates are the claimed lines with no released row. When slips are off in display mode,
    // there are none, so nothing is marked here.
    if (bill.slips || !routing.display) {
        for (int line : claim.lines)
            if (!notArrived.contains(line))
                candidates << line;
    }
    // Sent once it arrived everywhere it goes, as it is now (and no other sender took it over).
    QList<int> complete;
    // A candidate is complete only when no row for it, from any owner, is undelivered or differs
    // from the line as it is now. For example, a line claimed at places 1 and 2 that arrived only
    // at 1 had its place-2 row released, so it never became a candidate.
    if (!candidates.isEmpty()) {
        const StatementResult whole = db.exec(
            QStringLiteral("SELECT L.COUNTER FROM ADSSATIR L WHERE L.FISCOUNTER=? AND L.COUNTER "
                           "IN (") +
                orderMarks(candidates.size()) +
                QStringLiteral(") AND NOT EXISTS (SELECT 1 FROM ADSYAZIM Y WHERE "
                               "Y.FISCOUNTER=L.FISCOUNTER AND Y.COUNTER=L.COUNTER AND "
                               "(Y.TESLIM=0 OR NOT ") +
                orderSameAsPrinted(db.dialect(), QStringLiteral("L"), QStringLiteral("Y")) +
                QStringLiteral(")) ORDER BY L.COUNTER"),
            QVariantList{bill.id} + orderValues(candidates));
        if (!whole.ok)
            return failed(whole);
        complete = orderCounters(whole);
    }
    // unsent is the released lines plus the candidates that were not complete, sorted and without
    // duplicates.
    QSet<int> unsent(notArrived.begin(), notArrived.end());
    for (int line : candidates)
        if (!complete.contains(line))
            unsent.insert(line);
    out.unsent = QList<int>(unsent.begin(), unsent.end());
    std::sort(out.unsent.begin(), out.unsent.end());
    // Marks the complete lines inside this same unit of work. out.marked receives those still new
    // at that moment.
    if (!MarkOrdersSent(bill, complete, &out.marked, error))
        return false;
    // A sent line needs no record of where it arrived.
    if (!out.marked.isEmpty()) {
        // Every row of each marked line goes, at any place and for any owner.
        const StatementResult done =
            db.exec(QStringLiteral("DELETE FROM ADSYAZIM WHERE FISCOUNTER=? AND COUNTER IN (") +
                        orderMarks(out.marked.size()) + u')',
                    QVariantList{bill.id} + orderValues(out.marked));
        if (!done.ok)
            return failed(done);
    }
    // alsoInTransaction runs in this same unit of work, after the marks. If it returns false, the
    // whole record fails, with a default reason when it set none.
    if (alsoInTransaction && !alsoInTransaction(out)) {
        if (error->isEmpty())
            *error = QStringLiteral("Aynı ürünler birleştirilemedi.");
        return false;
    }
    return true;
}

} // namespace

namespace {

// Which printers failed with which lines, and what else stays unsent; `hint` closes the list of
// failed printers.
QString orderUnsentText(const SendOutcome& out, const QString& hint) {
    QStringList parts;
    QSet<int> told;
    // Adds one paragraph per failed slip with its line texts and remembers those counters as
    // already told.
    for (const SlipOutcome& slip : out.slips) {
        if (slip.delivered || slip.counters.isEmpty())
            continue;
        told.unite(QSet<int>(slip.counters.begin(), slip.counters.end()));
        QString part = QStringLiteral("%1 Nolu Grubun siparişi %2 Adlı Yazıcıya ulaşmadı")
                           .arg(slip.place)
                           .arg(slip.printer);
        if (!slip.error.isEmpty())
            part += QStringLiteral(" (") + slip.error + u')';
        part += QStringLiteral(":\n  ") + slip.lines.join(QStringLiteral("\n  "));
        parts << part;
    }
    // The hint closes the failed-printer paragraphs and appears only after them.
    if (!parts.isEmpty() && !hint.isEmpty())
        parts << hint;
    const QList<int>& unsent = out.unsent;
    const QList<int>& elsewhere = out.elsewhere;
    qsizetype changed = 0;
    // Unsent lines that belong to no failed slip were changed while printing. For example, unsent
    // {4, 7, 9} with one failed slip {4, 7} gives 1.
    for (int line : unsent)
        changed += told.contains(line) ? 0 : 1;
    if (changed > 0)
        parts << QStringLiteral("%1 satır yazdırılırken değiştirildi; tekrar gönderilecek.")
                     .arg(changed);
    if (!elsewhere.isEmpty())
        parts << QStringLiteral("%1 satır şu anda başka bir terminalden ya da yazdırma "
                                "istasyonundan gönderiliyor.")
                     .arg(elsewhere.size());
    return parts.join(u'\n');
}

} // namespace

// The failed-printer list always ends with the re-send hint. The result is an empty string when no
// slip failed and nothing is unsent or held elsewhere.
QString SendOutcome::unsentText() const {
    return orderUnsentText(*this, QStringLiteral("Bu ürünler gönderilmedi; tekrar göndermek için "
                                                 "Sipariş tuşuna basınız."));
}

QString SendOutcome::retryQuestion() const {
    // The opening line and the short hint appear only when a slip that had lines was not
    // delivered. The text always ends with the retry question.
    const bool failed = std::any_of(slips.begin(), slips.end(), [](const SlipOutcome& slip) {
        return !slip.delivered && !slip.counters.isEmpty();
    });
    return (failed ? QStringLiteral("Sipariş yazıcısına ulaşılamadı.\n") : QString()) +
           orderUnsentText(*this, failed ? QStringLiteral("Bu ürünler gönderilmedi.") : QString()) +
           QStringLiteral("\nTekrar denensin mi?");
}

OrderRouting ReadOrderRouting(const OrderBill& bill) {
    OrderRouting routing;
    // Display mode, the march setting and the claim age are read even without slips, because the
    // claim and the marks use them. The printer settings are read only when slips are on.
    routing.display = PosState::current().KitchenDisplayMode;
    routing.marchOrder = PosState::current().MarchCommandOn;
    routing.claimSeconds = PrintClaimSeconds();
    if (!bill.slips)
        return routing;
    routing.onePrinter = DepartmentOrdersOnFirstPrinter(bill.department);
    routing.everyPrinter = OrdersOnEveryPrinter();
    routing.listedPlaces = OrdersRoutedByProductList();
    routing.byPerson = OrderSlipsByPerson();
    // Places 1 to 9, or only place 1 for a department whose orders go to its first printer, become
    // routing.printers when they have a defined printer, kept in place order.
    for (int place = 1; place <= (routing.onePrinter ? 1 : 9); ++place) {
        const QString printer = PrinterDefinitions::placePrinter(bill.department, place);
        if (!printer.isEmpty())
            routing.printers << qMakePair(place, printer);
    }
    return routing;
}

OrderClaim ClaimOrders(const OrderBill& bill, const OrderRouting& routing) {
    OrderClaim claim;
    // The owner is new for each claim, so every held row found during the claim belongs to another
    // sender.
    claim.owner = NewPrintClaimOwner();
    TZelvoriDB& db = orderDb(bill);
    QString error;
    const bool ok = RunInUnitOfWork(
        db, [&](QString* stepError) { return orderClaimIn(db, bill, routing, claim, stepError); },
        &error);
    claim.ok = ok;
    // On failure every list is cleared. No slip is then printed, and ReleaseOrders returns without
    // running a statement.
    if (!ok) {
        claim.error = error;
        claim.lines.clear();
        claim.elsewhere.clear();
        claim.slips.clear();
    }
    return claim;
}

Task<SlipOutcome> SendPlaceOrders(const OrderBill& bill, const OrderRouting& routing,
                                  const OrderClaim& claim, const PlannedSlip& slip) {
    // Both send functions forward to orderSlip; SendOrders picks one by routing.onePrinter.
    co_return co_await orderSlip(bill, routing, claim, slip);
}

Task<SlipOutcome> SendAllOrdersToOnePrinter(const OrderBill& bill, const OrderRouting& routing,
                                            const OrderClaim& claim, const PlannedSlip& slip) {
    co_return co_await orderSlip(bill, routing, claim, slip);
}

SendOutcome RecordOrders(const OrderBill& bill, const OrderRouting& routing,
                         const OrderClaim& claim, const QList<SlipOutcome>& printed,
                         const std::function<bool(const SendOutcome&)>& alsoInTransaction) {
    SendOutcome out;
    // Only slips that had lines are kept, so the messages and the retry question count only real
    // printer attempts.
    for (const SlipOutcome& slip : printed)
        if (!slip.counters.isEmpty())
            out.slips << slip;
    out.elsewhere = claim.elsewhere;
    TZelvoriDB& db = orderDb(bill);
    QString error;
    const bool ok = RunInUnitOfWork(
        db,
        [&](QString* stepError) {
            return orderRecordIn(db, bill, routing, claim, printed, out, alsoInTransaction,
                                 stepError);
        },
        &error);
    // When the unit of work failed, this owner's undelivered rows are released by a separate
    // statement. out.ok is then false and no line counts as marked.
    if (!ok) {
        ReleaseOrders(bill, claim);
        out.ok = false;
        out.marked.clear();
        HandleError(QStringLiteral("Gönderilen siparişler işaretlenemedi: ") + error);
    }
    return out;
}

void ReleaseOrders(const OrderBill& bill, const OrderClaim& claim) {
    // Nothing is released for a failed claim, or for one that inserted no rows.
    if (!claim.ok || claim.slips.isEmpty())
        return;
    orderDb(bill).exec(
        QStringLiteral("DELETE FROM ADSYAZIM WHERE FISCOUNTER=? AND SAHIP=? AND TESLIM=0"),
        {bill.id, claim.owner});
}

bool LogReturnedLines(const OrderBill& bill, const QList<int>& lines, QString* error) {
    // Returns true for an empty list without writing anything.
    if (lines.isEmpty())
        return true;
    // Negative-quantity lines among the given lines are copied to ADSIADE. MarkOrdersSent calls
    // this just before it sets SIP, and the new-line condition keeps a later call from copying the
    // same line again.
    const QString columns =
        QStringLiteral("FISCOUNTER, STOKID, ACIKLAMA, ADET, BIRIMFIYAT, TUTAR, "
                       "YAZ, GARSONKODU, BARKOD, H, SIP, INDORAN, INDID, GGRUP, "
                       "HHOUR, ZAYII");
    // Only lines still new: a line is copied once, when it is marked.
    const StatementResult copied = orderDb(bill).exec(
        QStringLiteral("INSERT INTO ADSIADE (") + columns + QStringLiteral(") SELECT ") + columns +
            QStringLiteral(" FROM ADSSATIR WHERE ADSSATIR.ADET<0 AND ADSSATIR.FISCOUNTER=?") +
            orderNewCondition(PosState::current().KitchenDisplayMode) +
            QStringLiteral(" AND ADSSATIR.COUNTER IN (") + orderMarks(lines.size()) + u')',
        QVariantList{bill.id} + orderValues(lines));
    if (!copied.ok && error)
        *error = copied.error;
    return copied.ok;
}

bool MarkOrdersSent(const OrderBill& bill, const QList<int>& lines, QList<int>* marked,
                    QString* error) {
    if (lines.isEmpty())
        return true;
    TZelvoriDB& db = orderDb(bill);
    // Display mode is read from PosState here, not from the send's routing.
    const bool display = PosState::current().KitchenDisplayMode;
    const QString inLines =
        QStringLiteral(" AND ADSSATIR.COUNTER IN (") + orderMarks(lines.size()) + u')';
    const QVariantList values = QVariantList{bill.id} + orderValues(lines);
    const auto failed = [error](const StatementResult& result) {
        if (error)
            *error = result.error;
        return false;
    };
    // The still-new lines are read before the updates, so marked also reports the display lines
    // that the GONDERILDI update takes.
    const StatementResult still = db.exec(
        QStringLiteral("SELECT ADSSATIR.COUNTER FROM ADSSATIR WHERE ADSSATIR.FISCOUNTER=?") +
            orderNewCondition(display) + inLines,
        values);
    if (!still.ok)
        return failed(still);
    if (!LogReturnedLines(bill, lines, error))
        return false;
    // In display mode, only the printer products get SIP=1; the rest are left for the GONDERILDI
    // update below.
    const StatementResult sent = db.exec(
        QStringLiteral("UPDATE ADSSATIR SET SIP=1 WHERE FISCOUNTER=? AND COALESCE(SIP,0)=0") +
            (display ? QStringLiteral(" AND COALESCE(GONDERILDI,0)=0 AND STOKID IN (") +
                           kOrderPrinterProducts + u')'
                     : QString()) +
            QStringLiteral(" AND COUNTER IN (") + orderMarks(lines.size()) + u')',
        values);
    if (!sent.ok)
        return failed(sent);
    if (display) {
        // What no printer took goes to the kitchen display.
        const StatementResult shown =
            db.exec(QStringLiteral("UPDATE ADSSATIR SET GONDERILDI=1 WHERE FISCOUNTER=? AND "
                                   "COALESCE(SIP,0)=0 AND COALESCE(GONDERILDI,0)=0 AND COUNTER "
                                   "IN (") +
                        orderMarks(lines.size()) + u')',
                    values);
        if (!shown.ok)
            return failed(shown);
    }
    // Counters are appended to marked, not replacing what the list already holds.
    if (marked)
        for (const QVariantList& row : still.rows)
            *marked << row.value(0).toInt();
    return true;
}

Task<SendOutcome> SendOrders(OrderBill bill,
                             std::function<bool(const SendOutcome&)> alsoInTransaction) {
    SendOutcome out;
    // A second send on this thread, while one is waiting for its printers, is refused at once and
    // writes nothing.
    if (g_orderSending) {
        out.ok = false;
        if (bill.notify)
            ShowWarning(QStringLiteral("Siparişler gönderiliyor; lütfen bekleyiniz."));
        co_return out;
    }
    PosState& state = PosState::current();
    g_orderSending = true;
    state.BatchInProgress = true;
    // Clears the guard and BatchInProgress on every exit, including each co_return after a
    // suspension.
    struct Done {
        PosState& state;
        ~Done() {
            g_orderSending = false;
            state.BatchInProgress = false;
        }
    } done{state};

    // Settings first: none is read while a unit of work of the bill's connection is open.
    const OrderRouting routing = ReadOrderRouting(bill);
    TZelvoriDB& db = orderDb(bill);
    // A bill that already had sent lines: its table shows it is being served.
    const StatementResult hadSent = db.exec(
        QStringLiteral("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? AND COALESCE(SIP,0)<>0"),
        {bill.id});
    if (hadSent.ok && hadSent.value().toInt() > 0)
        db.exec(QStringLiteral("UPDATE MASALAR SET STATU=1 WHERE MASANO=? AND DEPART=?"),
                {bill.table, bill.department});

    // The claim's unit of work has ended before any printer is contacted.
    const OrderClaim claim = ClaimOrders(bill, routing);
    if (!claim.ok) {
        HandleError(QStringLiteral("Gönderilecek siparişler alınamadı: ") + claim.error);
        out.ok = false;
        co_return out;
    }
    // No transaction is open while the printers are waited for.
    QList<SlipOutcome> printed;
    // Slips print one after another in the claim's place order. A failed slip does not stop the
    // ones after it.
    for (const PlannedSlip& slip : claim.slips) {
        SlipOutcome outcome;
        if (routing.onePrinter)
            outcome = co_await SendAllOrdersToOnePrinter(bill, routing, claim, slip);
        else
            outcome = co_await SendPlaceOrders(bill, routing, claim, slip);
        printed << outcome;
    }
    co_return RecordOrders(bill, routing, claim, printed, alsoInTransaction);
}

Task<SendOutcome> SendOrders(TFDM& fdm, TZelvoriDB* connection) {
    const OrderBill bill = orderTerminalBill(fdm, connection);
    const bool display = PosState::current().KitchenDisplayMode;
    // Read here: the merge runs inside the marks' unit of work.
    const bool acrossPersons = MergeAcrossPersons();
    // The merge runs only when the send left nothing unsent or held elsewhere and no new non-note
    // line remains. A failed count fails the record; lines still new skip the merge but keep the
    // record.
    SendOutcome out = co_await SendOrders(bill, [&](const SendOutcome& sent) {
        if (!sent.unsent.isEmpty() || !sent.elsewhere.isEmpty())
            return true; // the merge would mark the unsent lines too
        // A line another terminal added meanwhile is still new: the merge waits for it.
        const StatementResult left = orderDb(bill).exec(
            QStringLiteral("SELECT COUNT(*) FROM ADSSATIR WHERE ADSSATIR.FISCOUNTER=? AND "
                           "ADSSATIR.STOKID<>-1") +
                orderNewCondition(display),
            {bill.id});
        if (!left.ok || left.value().toInt() > 0)
            return left.ok;
        return fdm.MergeEqualLines(acrossPersons);
    });
    // The view is reloaded after every send, whether it succeeded or not, so it shows the stored
    // marks and any merge.
    orderReload(fdm, bill.id);
    co_return out;
}

namespace {

// What "&Sipariş" and "&Adisyon" both do first: the bill saved and its new lines sent, the
// lines of quantity 0 removed and the totals note line added, each save checked. Done when the
// bill may go on to its print; anything else has been told.
Task<OrderCommandResult> orderPrepare(TFDM& fdm, TZelvoriDB* connection, bool* leftUnsent) {
    if (!fdm.hasBill())
        co_return OrderCommandResult::NoBill;
    if (!HasPosRight(QStringLiteral("ARA HESAP")))
        co_return OrderCommandResult::Refused;
    PosState& state = PosState::current();
    // The empty-bill rule checks the lines on screen before anything is saved.
    if (EmptyBillRefused() && fdm.tAdsSatir.recordCount() == 0) {
        ShowError(QStringLiteral("Kaydedilecek Satır Yok"));
        co_return OrderCommandResult::Refused;
    }
    // Totals are recomputed before the first save, so the stored header matches its lines.
    fdm.RecomputeBillTotals();
    QString error;
    if (!fdm.SaveBill(&error)) {
        ShowError(QStringLiteral("Adisyon kaydedilemedi: ") + error);
        co_return OrderCommandResult::Refused;
    }
    // One question per send that left lines unsent: try again, or (declined) the bill print
    // goes on without them where the caller allows it.
    for (;;) {
        const SendOutcome sent = co_await SendOrders(fdm, connection);
        if (!sent.ok)
            co_return OrderCommandResult::Refused; // told
        if (sent.unsent.isEmpty())
            break;
        if (Confirm(sent.retryQuestion()))
            continue;
        // SendOrderCommand passes no flag, so a declined retry ends as Unsent. PrintBillCommand
        // passes one and goes on to print with the flag set.
        if (!leftUnsent)
            co_return OrderCommandResult::Unsent;
        *leftUnsent = true;
        break;
    }

    // Zero lines go, unless printed on a bill left at the table; note lines stay.
    QList<int> zero;
    TDDSet& lines = fdm.tAdsSatir;
    // Counters are collected first and removed in a second pass, because removing rows while
    // walking them by record number would shift the rows still to be read.
    for (int row = 0; row < lines.recordCount(); ++row) {
        lines.setRecNo(row);
        const bool printed = lines.value(QStringLiteral("YAZ")).toInt() != 0;
        if (lines.value(QStringLiteral("ADET")).toDouble() == 0 &&
            lines.value(QStringLiteral("STOKID")).toInt() != -1 &&
            !(printed && state.PrintAndLeaveMode))
            zero << lines.value(QStringLiteral("COUNTER")).toInt();
    }
    for (int counter : zero)
        if (lines.locate(QStringLiteral("COUNTER"), counter))
            lines.remove();
    if (!zero.isEmpty())
        fdm.RecomputeBillTotals();
    const double newTotal = fdm.tAdisyon.value(QStringLiteral("TOPLAM")).toDouble();
    // A totals note line is added only when the total moved from OpeningTotal by more than 0.0001.
    // For example, a bill opened at 120 and now at 135 gets a note with 135; the discount part is
    // included only when INDTOPLAM is positive.
    if (qAbs(newTotal - state.OpeningTotal) > 0.0001) {
        const double discount = fdm.tAdisyon.value(QStringLiteral("INDTOPLAM")).toDouble();
        const QString text = discount > 0 ? QStringLiteral("İnd:") + FormatMoney(discount) +
                                                QStringLiteral(" Toplam:") + FormatMoney(newTotal)
                                          : QStringLiteral("Toplam:") + FormatMoney(newTotal);
        fdm.AddNoteLine(text);
    }
    if (!fdm.SaveBill(&error)) {
        // The orders are out; what is left stays on screen to be saved again.
        ShowError(QStringLiteral("Siparişler gönderildi, adisyon kaydedilemedi: ") + error);
        co_return OrderCommandResult::SaveFailed;
    }
    co_return OrderCommandResult::Done;
}

} // namespace

Task<OrderCommandResult> SendOrderCommand(TFDM& fdm, TZelvoriDB* connection) {
    const OrderCommandResult prepared = co_await orderPrepare(fdm, connection, nullptr);
    if (prepared != OrderCommandResult::Done)
        co_return prepared;
    const PosState& state = PosState::current();
    const int id = fdm.billId();
    // Only on a station whose setting prints the bill with the order. In print-and-leave mode, an
    // interim bill prints when any stored line has YAZ unset. In kitchen display mode, every line
    // of the bill gets YAZ=1 instead.
    if (StationPrintsBillWithOrder(HostInfo::current().computerName)) {
        if (state.PrintAndLeaveMode) {
            const bool unprinted = QueryExists(
                QStringLiteral("SELECT COUNTER FROM ADSSATIR WHERE COALESCE(YAZ,0)=0 AND "
                               "FISCOUNTER=?"),
                {id});
            if (unprinted) {
                if (BillPaperReminder())
                    ShowInfo(QStringLiteral("Adisyonu Yazıcıya Takın"));
                // The orders are out; a bill that did not print stays on screen (told).
                const bool printed = co_await PrintBill(fdm, true);
                if (!printed)
                    co_return OrderCommandResult::PrintFailed;
            }
        } else if (state.KitchenDisplayMode) {
            // The terminal bill is built here only to reach the same connection the send used.
            const StatementResult marked =
                orderDb(orderTerminalBill(fdm, connection))
                    .exec(QStringLiteral("UPDATE ADSSATIR SET YAZ=1 WHERE FISCOUNTER=?"), {id});
            if (!marked.ok) {
                HandleError(QStringLiteral("Adisyon satırları yazıldı olarak işaretlenemedi: ") +
                            marked.error);
                co_return OrderCommandResult::SaveFailed;
            }
        }
    }
    fdm.CloseBillView();
    co_return OrderCommandResult::Done;
}

Task<OrderCommandResult> PrintBillCommand(TFDM& fdm, TZelvoriDB* connection) {
    bool unsent = false;
    // unsent is set when the user declined a retry, and the print then goes on without those
    // lines.
    const OrderCommandResult prepared = co_await orderPrepare(fdm, connection, &unsent);
    if (prepared != OrderCommandResult::Done)
        co_return prepared;
    // The view shows the bill as stored, with the marks the send wrote.
    if (!fdm.OpenBill(QString(), fdm.billId())) {
        ShowPlainMessage(QStringLiteral("Ara Çıktıdan Deneyiniz"));
        co_return OrderCommandResult::NoBill;
    }
    const bool printed = co_await PrintInterimBill(fdm);
    if (!printed)
        co_return OrderCommandResult::PrintFailed; // told; the bill stays on screen
    // Lines the kitchen has not got keep the bill on screen for the next send.
    if (unsent)
        co_return OrderCommandResult::Unsent;
    fdm.CloseBillView();
    co_return OrderCommandResult::Done;
}

Task<bool> SendOrdersBeforeClosing(TFDM& fdm, TZelvoriDB* connection) {
    // Each round saves, sends and returns true only when everything was sent. A declined retry or
    // any failure returns false and leaves the bill open.
    for (;;) {
        if (!fdm.hasBill())
            co_return false;
        fdm.RecomputeBillTotals();
        QString error;
        if (!fdm.SaveBill(&error)) {
            ShowError(QStringLiteral("Adisyon kaydedilemedi: ") + error);
            co_return false;
        }
        const SendOutcome sent = co_await SendOrders(fdm, connection);
        if (!sent.ok)
            co_return false;
        // Lines another sender is printing now count as unsent until it has marked them.
        if (sent.allSent())
            co_return true;
        if (!Confirm(sent.retryQuestion()))
            co_return false;
    }
}

Task<bool> SendMarchCommand(TFDM& fdm, TZelvoriDB* connection) {
    if (!fdm.hasBill())
        co_return false;
    // The send's bill, including its id, is taken before the save below.
    const OrderBill bill = orderTerminalBill(fdm, connection);
    QString error;
    if (!fdm.SaveBill(&error)) {
        ShowError(QStringLiteral("Adisyon kaydedilemedi: ") + error);
        co_return false;
    }
    // Each distinct place of the bill's lines with a HYERI above 0 gets the march slip, with all
    // stored lines of the bill.
    const StatementResult places = orderDb(bill).exec(
        QStringLiteral("SELECT DISTINCT STOK.HYERI FROM ADSSATIR, STOK WHERE "
                       "ADSSATIR.STOKID=STOK.STOKID AND COALESCE(STOK.HYERI,0)>0 AND "
                       "ADSSATIR.FISCOUNTER=? ORDER BY STOK.HYERI"),
        {bill.id});
    if (!places.ok) {
        HandleError(places.error);
        co_return false;
    }
    const std::unique_ptr<TDDSet> header = orderHeader(bill);
    const std::unique_ptr<TDDSet> lines =
        header ? OpenQuery(QStringLiteral("SELECT URUN.ADI AS URUNADI, ADSSATIR.* FROM ADSSATIR, "
                                          "STOK URUN WHERE ADSSATIR.STOKID=URUN.STOKID AND "
                                          "ADSSATIR.FISCOUNTER=? ORDER BY ADSSATIR.COUNTER"),
                           {bill.id}, &orderDb(bill))
               : nullptr;
    if (!header || !lines)
        co_return false; // reported
    QStringList failedPrinters;
    for (const QVariantList& row : places.rows) {
        const QString printer =
            PrinterDefinitions::placePrinter(bill.department, row.value(0).toInt());
        if (printer.isEmpty())
            continue;
        // Through the raw channel, whatever the lists' output kind is.
        const int kind = StandardOutputKind();
        // StandardOutputKind is switched for this print and restored after it, whatever the
        // print's outcome.
        StandardOutputKind() = 9;
        const TemplatePrintResult result = co_await PrintTemplateOutcome(
            QStringLiteral("SIPARISMARS.RPF"), header.get(), lines.get(), printer);
        const bool printed = result.ok();
        StandardOutputKind() = kind;
        if (!printed)
            failedPrinters << printer;
    }
    // If any printer failed, MARS stays unset and the view stays open, so the next press prints to
    // every place again.
    if (!failedPrinters.isEmpty()) {
        ShowWarning(QStringLiteral("Mars komutu şu yazıcılara ulaşmadı: ") +
                    failedPrinters.join(QStringLiteral(", ")) +
                    QStringLiteral(". Tekrar denemek için Mars tuşuna basınız."));
        co_return false;
    }
    // MARS is set on the header in memory and reaches the database only through the SaveBill that
    // follows.
    fdm.tAdisyon.edit();
    fdm.tAdisyon.setValue(QStringLiteral("MARS"), 1);
    fdm.tAdisyon.post();
    if (!fdm.SaveBill(&error)) {
        ShowError(QStringLiteral("Adisyon kaydedilemedi: ") + error);
        co_return false;
    }
    fdm.CloseBillView();
    co_return true;
}

} // namespace pos
