/*
 * Prints the new lines of a bill as order slips on the place printers of its department, then
 * marks them sent in one database transaction, and drives the sub-total, close-time and march
 * commands built on that. SendOrders reads the counters of the lines new at that moment and
 * chooses the places in order. orderPending drops lines a place already printed, and
 * SendPlaceOrders or SendAllOrdersToOnePrinter build the line filter for orderSlip, which queries
 * and prints one slip. Each slip's outcome either adds its place to the shared delivery memory or
 * marks its lines failed, and only lines with no failed slip are marked. The g_orderSending flag
 * refuses a second send while printers are still answering, and the TFDM overload also merges
 * equal lines inside the transaction and reloads the bill view.
 */
#include "pos/OrderSending.h"

#include "auth/Rights.h"
#include "core/AuditLog.h"
#include "core/DDSet.h"
#include "core/FSDM.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/ProgramFolder.h"
#include "core/SqlServices.h"
#include "core/UnitOfWork.h"
#include "platform/DialogService.h"
#include "platform/HostInfo.h"
#include "pos/bill/FDM.h"
#include "pos/bill/PosState.h"
#include "printing/BillPrint.h"
#include "printing/OutputChannel.h"
#include "printing/PrinterDefinitions.h"
#include "printing/RawJob.h"
#include "printing/TemplatePrint.h"
#include "reports/layout/LayoutPrint.h"
#include "reports/layout/LayoutRender.h"
#include "ui/Formatting.h"

#include <QEventLoop>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>

namespace pos {

namespace {

// The stored text of a switched-on setting; orderSetting and the per-computer print parameter in
// AraHesapClick compare against it.
const QString kOrderOn = QStringLiteral("1");

// Places a line already reached, kept while the line stays unsent because another place
// failed: a retry prints it only where it is still missing.
QHash<int, QHash<int, QSet<int>>>& orderDelivered() {
    // Keyed by bill id, then line counter, to the set of place numbers whose printer took that
    // line. It lasts for the whole program run; SendOrders drops lines once they are marked, and
    // ForgetPlaceDeliveries empties it.
    static QHash<int, QHash<int, QSet<int>>> delivered;
    return delivered;
}

// orderSendRaw runs a nested event loop, so another send can start while one waits for a printer;
// SendOrders refuses while this is true and its Done guard clears it on every return.
bool g_orderSending = false; // a send is waiting for its printers

// A bill without its own connection uses the shared data module's database.
TZelvoriDB& orderDb(const OrderBill& bill) {
    return bill.db ? *bill.db : TFSDM::instance()->DB;
}

// True only when the stored text is exactly "1". The fallback is used when the parameter is not
// stored, so a fallback of "1" means the setting is on unless it is turned off.
bool orderSetting(const QString& section, const QString& key, const char* fallback) {
    return ReadParam(section, key, QString::fromLatin1(fallback)) == kOrderOn;
}

// Placeholders for an IN list: a count of 3 gives "?,?,?". A count of 0 gives an empty string, so
// every caller returns early or checks before building an IN list from an empty list.
QString orderMarks(qsizetype count) {
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(u',');
}

// Bound in the same order as the placeholders from orderMarks.
QVariantList orderValues(const QList<int>& counters) {
    QVariantList values;
    for (int c : counters)
        values << c;
    return values;
}

// In kitchen display mode only the printer products count as new for slips and marks; the
// display products are handed to the display.
QString orderNewCondition(bool display) {
    // The text starts with " AND", so it is appended to a WHERE clause that already holds the bill
    // condition.
    return display ? QStringLiteral(" AND COALESCE(ADSSATIR.SIP,0)=0 AND "
                                    "COALESCE(ADSSATIR.GONDERILDI,0)=0")
                   : QStringLiteral(" AND COALESCE(ADSSATIR.SIP,0)=0");
}

// Subquery for finished products ('Mamul') that have a nonzero place and an EK2 other than
// 'EKRAN'.
const QString kOrderPrinterProducts = QStringLiteral(
    "SELECT STOK.STOKID FROM STOK WHERE STOK.TURU='Mamul' AND COALESCE(STOK.HYERI,0)<>0 AND "
    "COALESCE(STOK.EK2,'')<>'EKRAN'");

QString orderLineText(double quantity, const QString& name) {
    // Whole quantities print with no decimals and others with two, so 2.0 gives "2 x name" and 1.5
    // shows two decimals.
    const bool whole = qFuzzyCompare(quantity, double(qRound64(quantity)));
    return FormatNumber(quantity, whole ? 0 : 2) + QStringLiteral(" x ") + name;
}

// Sends the bytes and waits for the printer's answer while the window keeps working.
RawPrintResult orderSendRaw(const QString& printer, const QByteArray& bytes) {
    // The context object is the receiver the job's callback is tied to; the answer and loop live
    // on this stack frame.
    QObject context;
    QEventLoop loop;
    std::optional<RawPrintResult> answer;
    SubmitRawJob(printer, bytes, &context, [&](const RawPrintResult& result) {
        answer = result;
        loop.quit();
    });
    // If SubmitRawJob answered at once, the loop is skipped; otherwise the nested loop handles
    // other events until the callback stores the answer and quits.
    if (!answer)
        loop.exec();
    return *answer;
}

// "Siparis.fr3" on a slip printer as a picture; on a page printer through the layout print.
bool orderPrintLayout(const QString& department, const TDDSet& header, const TDDSet& lines,
                      const QString& printer, QString* error) {
    // The file name is the same for both paths; default layouts are installed into the layout
    // folder before it is searched.
    const QString name = QStringLiteral("Siparis.fr3");
    InstallDefaultLayouts(ProgramFolder::ensureFolder(QString::fromLatin1(kLayoutFolder)));
    const PrinterAddress address = PrinterAddress::parse(printer);
    bool ok = false;
    // Network and file addresses get the layout rendered as a raster job sent raw; any other
    // printer goes through the direct layout print.
    if (address.kind == PrinterAddress::Kind::Network ||
        address.kind == PrinterAddress::Kind::File) {
        Layout layout;
        const QString path = FindLayoutFile(name);
        if (path.isEmpty() || !LoadLayoutFile(path, &layout, error)) {
            // A failed load may already have filled the error, so the not-found text is used only
            // when it is empty.
            if (error->isEmpty())
                *error = name + QStringLiteral(" bulunamadı.");
            HandleError(*error);
            return false;
        }
        FillNamedObjects(layout, CurrentLayoutTexts());
        const PreparedLayout report = PrepareLayout(layout, LayoutData{&header, &lines});
        // The slip counts only once the printer has taken it.
        const RawPrintResult result =
            orderSendRaw(printer, LayoutRasterJob(report, 0, report.pageCount() - 1));
        ok = result.ok;
        *error = result.error;
    } else {
        // TargetPrinterName is shared state that the direct print reads; it is cleared afterwards
        // so later prints do not go to this printer.
        TargetPrinterName() = printer;
        ok = PrintLayoutDirect(name, &header, &lines, true, nullptr, nullptr, error);
        TargetPrinterName().clear();
        if (!ok)
            HandleError(*error);
    }
    // After a successful slip, a cut command follows unless the department's cut setting is off.
    // The output kind is switched only for that print and then restored.
    if (ok && orderSetting(QStringLiteral("Kesme"),
                           department + QStringLiteral(" Kesme Komutu Gonder"), "1")) {
        const int kind = StandardOutputKind();
        StandardOutputKind() = 9;
        PrintTemplateOutcome(QStringLiteral("SayfaKes.RPF"), nullptr, nullptr, printer);
        StandardOutputKind() = kind;
    }
    return ok;
}

// The bill row with its department name as DEPADI, where MIN keeps a single name if several
// departments share the code. A null result means the query failed, and callers check for it.
std::unique_ptr<TDDSet> orderHeader(const OrderBill& bill) {
    return OpenQuery(QStringLiteral("SELECT ADISYON.*, (SELECT MIN(D.ADI) FROM DEPART D WHERE "
                                    "D.KODU=ADISYON.DEPKODU) AS DEPADI FROM ADISYON WHERE "
                                    "ADISYON.FISCOUNTER=?"),
                     {bill.id}, &orderDb(bill));
}

// One slip: the lines of the condition among the given new lines, printed on the printer.
SlipOutcome orderSlip(const OrderBill& bill, int place, const QString& printer,
                      const QList<int>& newLines, const QString& placeCondition,
                      const QVariantList& placeValues, const QString& order) {
    SlipOutcome slip;
    slip.place = place;
    slip.printer = printer;
    if (newLines.isEmpty())
        return slip;
    // In display mode only printer products are selected; the rest are left new for MarkOrdersSent
    // to hand to the display.
    const bool display = PosState::current().KitchenDisplayMode;
    QString sql = QStringLiteral(
        "SELECT URUN.ADI AS URUNADI, UG.ADI AS GA, UG.KODU AS GK, ADSSATIR.*, ADSSATIR.SERVIS "
        "AS S, (ADSSATIR.ADET*ADSSATIR.BIRIMFIYAT) AS TUTAR FROM ADSSATIR JOIN STOK URUN ON "
        "ADSSATIR.STOKID=URUN.STOKID LEFT JOIN STOKGRUP UG ON UG.KODU=URUN.GRUP AND "
        "UG.TURU='URUN' WHERE ADSSATIR.FISCOUNTER=?");
    sql += orderNewCondition(display);
    if (display)
        sql += QStringLiteral(" AND ADSSATIR.STOKID IN (") + kOrderPrinterProducts + u')';
    // The IN list keeps the slip to the counters SendOrders read, so lines added meanwhile are not
    // printed. The values are the bill id, then the place values, then the counters, in the order
    // of their placeholders.
    sql += placeCondition + QStringLiteral(" AND ADSSATIR.COUNTER IN (") +
           orderMarks(newLines.size()) + QStringLiteral(") ORDER BY ") + order;
    const std::unique_ptr<TDDSet> lines =
        OpenQuery(sql, QVariantList{bill.id} + placeValues + orderValues(newLines), &orderDb(bill));
    // A null lines dataset counts as a failure for every passed line, so SendOrders will not mark
    // them.
    if (!lines) {
        // Unknown lines cannot count as printed: all of them stay new for this place.
        slip.counters = newLines;
        slip.error = QStringLiteral("Sipariş satırları okunamadı.");
        return slip;
    }
    // The counters record which lines this slip really carries; SendOrders stores them as
    // delivered or failed.
    for (lines->first(); !lines->eof(); lines->next()) {
        slip.counters << lines->value(QStringLiteral("COUNTER")).toInt();
        slip.lines << orderLineText(lines->value(QStringLiteral("ADET")).toDouble(),
                                    lines->value(QStringLiteral("URUNADI")).toString());
    }
    // No line belongs to this place: the outcome has no counters, and record in SendOrders drops
    // it.
    if (slip.counters.isEmpty())
        return slip;
    const std::unique_ptr<TDDSet> header = orderHeader(bill);
    if (!header) {
        slip.error = QStringLiteral("Adisyon okunamadı.");
        return slip;
    }
    // The loop left the dataset at its end; the print needs it back on the first row.
    lines->first();
    // The FR3 layout print is off by default; otherwise the SIPARIS.RPF template prints the slip.
    if (orderSetting(QStringLiteral("Siparis"), QStringLiteral("Siparis Ciktisi FR3 Aktif"), "0")) {
        slip.delivered = orderPrintLayout(bill.department, *header, *lines, printer, &slip.error);
    } else {
        const TemplatePrintResult printed =
            PrintTemplateOutcome(QStringLiteral("SIPARIS.RPF"), header.get(), lines.get(), printer);
        slip.delivered = printed.ok();
        slip.error = printed.error;
    }
    // The notice names the place, the number of lines on the slip and the printer.
    if (slip.delivered && bill.notify)
        ShowInfo(QStringLiteral("%1 Nolu Gruba ait %2 Adet Ürün %3 Adlı Yazıcıya Gönderildi.")
                     .arg(place)
                     .arg(slip.counters.size())
                     .arg(printer));
    return slip;
}

QList<int> orderPending(int billId, int place, const QList<int>& lines) {
    const auto bill = orderDelivered().constFind(billId);
    if (bill == orderDelivered().constEnd())
        return lines;
    QList<int> pending;
    for (int line : lines)
        if (!bill->value(line).contains(place))
            pending << line;
    return pending;
}

// The places in the order their slips go out: with the march command the places of the new
// lines in the order they were entered first.
QList<int> orderPlaces(const OrderBill& bill, const QList<int>& newLines) {
    QList<int> places;
    // With the march command, the places of the new lines come first in the order the lines were
    // entered, skipping places outside 1..9. The remaining places 1..9 follow, so new lines at
    // places 3, 1, 3 give 3, 1, 2, 4, 5, 6, 7, 8, 9.
    if (PosState::current().MarchCommandOn && !newLines.isEmpty()) {
        const StatementResult used = orderDb(bill).exec(
            QStringLiteral("SELECT STOK.HYERI FROM ADSSATIR, STOK WHERE "
                           "ADSSATIR.STOKID=STOK.STOKID AND ADSSATIR.FISCOUNTER=? AND "
                           "ADSSATIR.COUNTER IN (") +
                orderMarks(newLines.size()) + QStringLiteral(") ORDER BY ADSSATIR.COUNTER"),
            QVariantList{bill.id} + orderValues(newLines));
        for (const QVariantList& row : used.rows) {
            const int place = row.value(0).toInt();
            if (place >= 1 && place <= 9 && !places.contains(place))
                places << place;
        }
    }
    for (int place = 1; place <= 9; ++place)
        if (!places.contains(place))
            places << place;
    return places;
}

// The bill's department code, or the logged-in department when the bill's code is blank.
QString orderBillDepartment(TFDM& fdm) {
    const QString code = fdm.tAdisyon.value(QStringLiteral("DEPKODU")).toString().trimmed();
    return code.isEmpty() ? LoginContext::current().DepartmentCode : code;
}

// A snapshot of the bill and of the terminal's slip and notice settings; a null connection makes
// orderDb use the shared database.
OrderBill orderTerminalBill(TFDM& fdm, TZelvoriDB* connection) {
    const PosState& state = PosState::current();
    OrderBill bill;
    bill.db = connection;
    bill.id = fdm.billId();
    bill.department = orderBillDepartment(fdm);
    bill.table = fdm.tAdisyon.value(QStringLiteral("MASANO")).toString();
    bill.slips = state.OrderSlipsOn;
    bill.notify = state.NotifyWaiterOnSend;
    return bill;
}

// Reloads the bill view without losing the total it was opened with.
void orderReload(TFDM& fdm, int id) {
    // OpeningTotal is saved before the reopen and restored after it, so AraHesapClick still
    // compares against the total the bill had when it was opened.
    const double opening = PosState::current().OpeningTotal;
    fdm.OpenBill(QString(), id);
    PosState::current().OpeningTotal = opening;
}

} // namespace

// Only slips that carried lines and were not delivered are listed, each with its place, printer,
// any error and its indented lines. The result is empty when no slip failed.
QString SendOutcome::unsentText() const {
    QStringList parts;
    for (const SlipOutcome& slip : slips) {
        if (slip.delivered || slip.counters.isEmpty())
            continue;
        QString part = QStringLiteral("%1 Nolu Grubun siparişi %2 Adlı Yazıcıya ulaşmadı")
                           .arg(slip.place)
                           .arg(slip.printer);
        if (!slip.error.isEmpty())
            part += QStringLiteral(" (") + slip.error + u')';
        part += QStringLiteral(":\n  ") + slip.lines.join(QStringLiteral("\n  "));
        parts << part;
    }
    if (parts.isEmpty())
        return {};
    return parts.join(u'\n') +
           QStringLiteral("\nBu ürünler gönderilmedi; tekrar göndermek için Sipariş tuşuna "
                          "basınız.");
}

void ForgetPlaceDeliveries() {
    orderDelivered().clear();
}

SlipOutcome SendPlaceOrders(const OrderBill& bill, int place, const QString& printer,
                            const QList<int>& newLines) {
    // By default slips sort by person number (H) and then entry order; with the setting at "0"
    // they sort by group name and product name.
    QString order = orderSetting(QStringLiteral("Siparis"),
                                 QStringLiteral("Sipariste Siralamada Kisi Noya Gore"), "1")
                        ? QStringLiteral("ADSSATIR.H, ADSSATIR.COUNTER")
                        : QStringLiteral("UG.ADI, URUN.ADI, ADSSATIR.COUNTER");
    QString condition;
    QVariantList values;
    // The three filters exclude each other. In the first, the condition stays empty and every
    // place printer gets every new line.
    if (orderSetting(QStringLiteral("Siparis"), QStringLiteral("Siparisler Tum Yazıcılarda Ciksin"),
                     "0")) {
        // Every place printer receives every new line.
    } else if (orderSetting(QStringLiteral("Siparis"), QStringLiteral("SIPYAZICI Alanini Kullan"),
                            "0")) {
        condition = QStringLiteral(" AND URUN.SIPYAZICI LIKE ?");
        // The product's SIPYAZICI text must hold the place with a comma on each side; for place 3
        // the pattern "%,3,%" matches ",1,3," but not "1,3".
        values << QStringLiteral("%,%1,%").arg(place);
        order = QStringLiteral("ADSSATIR.SERVIS, ADSSATIR.COUNTER"); // by course
    } else {
        condition = QStringLiteral(" AND URUN.HYERI=?");
        values << place;
    }
    return orderSlip(bill, place, printer, newLines, condition, values, order);
}

SlipOutcome SendAllOrdersToOnePrinter(const OrderBill& bill, const QString& printer,
                                      const QList<int>& newLines) {
    // The outcome carries place 1, matching the delivery memory SendOrders reads with
    // orderPending(bill.id, 1, ...).
    return orderSlip(bill, 1, printer, newLines, QString(), {}, QStringLiteral("ADSSATIR.COUNTER"));
}

bool LogReturnedLines(const OrderBill& bill, const QList<int>& lines, QString* error) {
    if (lines.isEmpty())
        return true;
    // The same column list is used for the INSERT and its SELECT, so they pair column by column.
    // Only negative-quantity lines among the given counters are copied.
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
    // The error pointer may be null; the result still reports the failure.
    if (!copied.ok && error)
        *error = copied.error;
    return copied.ok;
}

bool MarkOrdersSent(const OrderBill& bill, const QList<int>& lines, QList<int>* marked,
                    QString* error) {
    if (lines.isEmpty())
        return true;
    TZelvoriDB& db = orderDb(bill);
    const bool display = PosState::current().KitchenDisplayMode;
    const QString inLines =
        QStringLiteral(" AND ADSSATIR.COUNTER IN (") + orderMarks(lines.size()) + u')';
    const QVariantList values = QVariantList{bill.id} + orderValues(lines);
    const auto failed = [error](const StatementResult& result) {
        if (error)
            *error = result.error;
        return false;
    };
    // Reads which of the given lines are still new before anything changes them; these become the
    // marked list. The returns must be logged before SIP is set, because LogReturnedLines copies
    // only lines that are still new.
    const StatementResult still = db.exec(
        QStringLiteral("SELECT ADSSATIR.COUNTER FROM ADSSATIR WHERE ADSSATIR.FISCOUNTER=?") +
            orderNewCondition(display) + inLines,
        values);
    if (!still.ok)
        return failed(still);
    if (!LogReturnedLines(bill, lines, error))
        return false;
    // In display mode only printer products get SIP=1; the next update flags the remaining new
    // lines as shown on the display.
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
    // The marked list holds the lines that were new at the first read, inside the caller's
    // transaction.
    if (marked)
        for (const QVariantList& row : still.rows)
            *marked << row.value(0).toInt();
    return true;
}

SendOutcome SendOrders(const OrderBill& bill,
                       const std::function<bool(const SendOutcome&)>& alsoInTransaction) {
    SendOutcome out;
    // While another send waits for its printers, this one does nothing and reports failure.
    if (g_orderSending) {
        out.ok = false;
        if (bill.notify)
            ShowWarning(QStringLiteral("Siparişler gönderiliyor; lütfen bekleyiniz."));
        return out;
    }
    PosState& state = PosState::current();
    g_orderSending = true;
    state.BatchInProgress = true;
    // The guard's destructor clears both flags on every return path below.
    struct Done {
        PosState& state;
        ~Done() {
            g_orderSending = false;
            state.BatchInProgress = false;
        }
    } done{state};

    TZelvoriDB& db = orderDb(bill);
    const bool display = state.KitchenDisplayMode;
    // A bill that already had sent lines: its table shows it is being served.
    const StatementResult hadSent = db.exec(
        QStringLiteral("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? AND COALESCE(SIP,0)<>0"),
        {bill.id});
    // The count is taken before this send marks anything, so only a bill that already had sent
    // lines sets its table status. A failed update is not checked.
    if (hadSent.ok && hadSent.value().toInt() > 0)
        db.exec(QStringLiteral("UPDATE MASALAR SET STATU=1 WHERE MASANO=? AND DEPART=?"),
                {bill.table, bill.department});
    // With slips on, a null SIP on this bill's lines is stored as 0.
    if (bill.slips)
        db.exec(QStringLiteral("UPDATE ADSSATIR SET SIP=0 WHERE SIP IS NULL AND FISCOUNTER=?"),
                {bill.id});
    // The lines new now; only they can be marked, whatever is added meanwhile.
    const StatementResult fresh = db.exec(
        QStringLiteral("SELECT ADSSATIR.COUNTER FROM ADSSATIR WHERE ADSSATIR.FISCOUNTER=?") +
            orderNewCondition(display) + QStringLiteral(" ORDER BY ADSSATIR.COUNTER"),
        {bill.id});
    // If the new lines cannot be read, nothing is printed or marked.
    if (!fresh.ok) {
        HandleError(fresh.error);
        out.ok = false;
        return out;
    }
    QList<int> newLines;
    for (const QVariantList& row : fresh.rows)
        newLines << row.value(0).toInt();

    QSet<int> failed;
    // Empty slips are ignored. A delivered slip adds its place to each of its lines, and a failed
    // slip puts its lines in the failed set, even if another place took them.
    const auto record = [&](const SlipOutcome& slip) {
        if (slip.counters.isEmpty())
            return;
        out.slips << slip;
        for (int line : slip.counters) {
            if (slip.delivered)
                orderDelivered()[bill.id][line].insert(slip.place);
            else
                failed.insert(line);
        }
    };
    QList<int> toMark;
    // With slips, a line is marked only if no slip failed for it, so it stays new for a retry. A
    // place with no printer prints nothing and fails nothing, so its lines are still marked.
    if (bill.slips) {
        // A department-wide setting sends every new line to the place-1 printer instead of the
        // place printers.
        if (orderSetting(QStringLiteral("Siparis"),
                         bill.department +
                             QStringLiteral(" Nolu Dept Tum Siparisler 1. Yazicidan Ciksin"),
                         "0")) {
            const QString printer = PrinterDefinitions::placePrinter(bill.department, 1);
            if (!printer.isEmpty())
                record(
                    SendAllOrdersToOnePrinter(bill, printer, orderPending(bill.id, 1, newLines)));
        } else {
            for (int place : orderPlaces(bill, newLines)) {
                const QString printer = PrinterDefinitions::placePrinter(bill.department, place);
                if (!printer.isEmpty())
                    record(SendPlaceOrders(bill, place, printer,
                                           orderPending(bill.id, place, newLines)));
            }
        }
        for (int line : newLines)
            if (!failed.contains(line))
                toMark << line;
    } else if (!display) {
        // Without slips and outside display mode, every new line is marked. In display mode
        // without slips nothing is marked, because toMark stays empty.
        toMark = newLines;
    }
    // Without slips the kitchen display takes its lines as they are.
    out.unsent = QList<int>(failed.begin(), failed.end());
    std::sort(out.unsent.begin(), out.unsent.end());

    QString error;
    bool ok = false;
    {
        // The header lock, the marks and the caller's hook all run in one unit of work that ends
        // with this scope.
        UnitOfWork work(db);
        ok = work.started();
        if (!ok)
            error = work.error();
        if (ok && db.dialect().isPostgres()) {
            // The header first: a terminal saving this bill waits until the marks are in.
            const StatementResult locked = db.exec(
                QStringLiteral("SELECT FISCOUNTER FROM ADISYON WHERE FISCOUNTER=? FOR UPDATE"),
                {bill.id});
            ok = locked.ok;
            if (!ok)
                error = locked.error;
        }
        // Marking runs only when the unit started and, on Postgres, the header is locked.
        ok = ok && MarkOrdersSent(bill, toMark, &out.marked, &error);
        // A hook that fails without setting an error gets the merge text.
        if (ok && alsoInTransaction && !alsoInTransaction(out)) {
            ok = false;
            if (error.isEmpty())
                error = QStringLiteral("Aynı ürünler birleştirilemedi.");
        }
        if (ok && !work.commit()) {
            ok = false;
            error = work.error();
        }
    }
    // On failure nothing counts as marked, but the delivery memory stays, so a retry prints only
    // where lines are still missing.
    if (!ok) {
        out.ok = false;
        out.marked.clear();
        HandleError(QStringLiteral("Gönderilen siparişler işaretlenemedi: ") + error);
        return out;
    }
    // Marked lines no longer need the memory; the bill's entry is dropped once empty, even when
    // operator[] has just created it.
    auto& delivered = orderDelivered()[bill.id];
    for (int line : out.marked)
        delivered.remove(line);
    if (delivered.isEmpty())
        orderDelivered().remove(bill.id);
    return out;
}

SendOutcome SendOrders(TFDM& fdm, TZelvoriDB* connection) {
    const OrderBill bill = orderTerminalBill(fdm, connection);
    const bool display = PosState::current().KitchenDisplayMode;
    // The hook runs inside the send's transaction after the marks and decides whether equal lines
    // are merged.
    SendOutcome out = SendOrders(bill, [&](const SendOutcome& sent) {
        if (!sent.unsent.isEmpty())
            return true; // the merge would mark the unsent lines too
        // A line another terminal added meanwhile is still new: the merge waits for it.
        const StatementResult left = orderDb(bill).exec(
            QStringLiteral("SELECT COUNT(*) FROM ADSSATIR WHERE ADSSATIR.FISCOUNTER=? AND "
                           "ADSSATIR.STOKID<>-1") +
                orderNewCondition(display),
            {bill.id});
        // A failed count makes the transaction fail; remaining new lines skip the merge but keep
        // the send successful.
        if (!left.ok || left.value().toInt() > 0)
            return left.ok;
        return fdm.MergeEqualLines();
    });
    // The bill view is reloaded whether or not the send succeeded.
    orderReload(fdm, bill.id);
    return out;
}

OrderCommandResult AraHesapClick(TFDM& fdm, TZelvoriDB* connection) {
    // The bill must exist and the user must hold the "ARA HESAP" right.
    if (!fdm.hasBill())
        return OrderCommandResult::NoBill;
    if (!HasPosRight(QStringLiteral("ARA HESAP")))
        return OrderCommandResult::Refused;
    PosState& state = PosState::current();
    // With the empty-bill setting on, a bill without lines is refused.
    if (orderSetting(QStringLiteral("Adisyon"), QStringLiteral("Bos Adisyon Kaydetme"), "0") &&
        fdm.tAdsSatir.recordCount() == 0) {
        ShowError(QStringLiteral("Kaydedilecek Satır Yok"));
        return OrderCommandResult::Refused;
    }
    // Totals are recomputed before the save so the sent bill holds current sums.
    fdm.RecomputeBillTotals();
    QString error;
    if (!fdm.SaveBill(&error)) {
        ShowError(QStringLiteral("Adisyon kaydedilemedi: ") + error);
        return OrderCommandResult::Refused;
    }
    const int id = fdm.billId();
    const SendOutcome sent = SendOrders(fdm, connection);
    if (!sent.ok)
        return OrderCommandResult::Refused; // told
    // Unsent lines are listed and the bill view stays open for another try.
    if (!sent.unsent.isEmpty()) {
        ShowWarning(sent.unsentText());
        return OrderCommandResult::Unsent;
    }

    // Zero lines go, unless printed on a bill left at the table; note lines stay.
    QList<int> zero;
    // Counters are collected first and removed afterwards, because removing rows while walking
    // them by row number would shift later rows.
    TDDSet& lines = fdm.tAdsSatir;
    for (int row = 0; row < lines.recordCount(); ++row) {
        lines.setRecNo(row);
        const bool printed = lines.value(QStringLiteral("YAZ")).toInt() != 0;
        // A zero-quantity product line is removed, but not a note line (STOKID -1), and not a
        // printed line in print-and-leave mode.
        if (lines.value(QStringLiteral("ADET")).toDouble() == 0 &&
            lines.value(QStringLiteral("STOKID")).toInt() != -1 &&
            !(printed && state.PrintAndLeaveMode))
            zero << lines.value(QStringLiteral("COUNTER")).toInt();
    }
    for (int counter : zero)
        if (lines.locate(QStringLiteral("COUNTER"), counter))
            lines.remove();
    // The bill is saved again only when lines were removed.
    if (!zero.isEmpty()) {
        fdm.RecomputeBillTotals();
        if (!fdm.SaveBill(&error)) {
            ShowError(QStringLiteral("Adisyon kaydedilemedi: ") + error);
            return OrderCommandResult::Refused;
        }
    }

    const double total = fdm.tAdisyon.value(QStringLiteral("TOPLAM")).toDouble();
    // When the total moved from the opening total by more than 0.0001, a note line gives the new
    // total, with the discount first when there is one.
    if (qAbs(total - state.OpeningTotal) > 0.0001) {
        const double discount = fdm.tAdisyon.value(QStringLiteral("INDTOPLAM")).toDouble();
        const QString text = discount > 0 ? QStringLiteral("İnd:") + FormatMoney(discount) +
                                                QStringLiteral(" Toplam:") + FormatMoney(total)
                                          : QStringLiteral("Toplam:") + FormatMoney(total);
        fdm.AddNoteLine(text);
        fdm.SaveBill();
    }

    // A per-computer parameter that is on unless stored otherwise.
    if (ReadParam(QStringLiteral("Adisyon"),
                  HostInfo::current().computerName + QStringLiteral(" Ara Hesapta Adisyon Yaz"),
                  kOrderOn) == kOrderOn) {
        if (state.PrintAndLeaveMode) {
            // In print-and-leave mode the bill prints only when some line is not yet printed.
            const bool unprinted = QueryExists(
                QStringLiteral("SELECT COUNTER FROM ADSSATIR WHERE COALESCE(YAZ,0)=0 AND "
                               "FISCOUNTER=?"),
                {id});
            if (unprinted) {
                if (orderSetting(QStringLiteral("Adisyon"),
                                 QStringLiteral("Adisyon Yazdirilacaktir Onayi Al"), "0"))
                    ShowInfo(QStringLiteral("Adisyonu Yazıcıya Takın"));
                PrintBill(fdm, true); // a failed print is told; the orders are out
            }
        } else if (state.KitchenDisplayMode) {
            // In display mode every line of the bill is flagged printed instead.
            orderDb(orderTerminalBill(fdm, connection))
                .exec(QStringLiteral("UPDATE ADSSATIR SET YAZ=1 WHERE FISCOUNTER=?"), {id});
        }
    }
    // The bill is saved once more only if it is still open, and the view is then closed.
    if (fdm.hasBill())
        fdm.SaveBill();
    fdm.CloseBillView();
    return OrderCommandResult::Done;
}

bool SendOrdersBeforeClosing(TFDM& fdm, TZelvoriDB* connection) {
    // Each round saves, sends and, if some lines did not reach a printer, asks whether to retry. A
    // yes repeats the round, and the delivery memory keeps places that already printed from
    // printing again.
    for (;;) {
        if (!fdm.hasBill())
            return false;
        fdm.RecomputeBillTotals();
        QString error;
        if (!fdm.SaveBill(&error)) {
            ShowError(QStringLiteral("Adisyon kaydedilemedi: ") + error);
            return false;
        }
        const SendOutcome sent = SendOrders(fdm, connection);
        if (!sent.ok)
            return false;
        if (sent.unsent.isEmpty())
            return true;
        if (!Confirm(sent.unsentText() + QStringLiteral("\nTekrar gönderilsin mi ?")))
            return false;
    }
}

bool SendMarchCommand(TFDM& fdm, TZelvoriDB* connection) {
    if (!fdm.hasBill())
        return false;
    const OrderBill bill = orderTerminalBill(fdm, connection);
    QString error;
    if (!fdm.SaveBill(&error)) {
        ShowError(QStringLiteral("Adisyon kaydedilemedi: ") + error);
        return false;
    }
    // The distinct places with a positive number among the bill's products, in ascending order.
    const StatementResult places = orderDb(bill).exec(
        QStringLiteral("SELECT DISTINCT STOK.HYERI FROM ADSSATIR, STOK WHERE "
                       "ADSSATIR.STOKID=STOK.STOKID AND COALESCE(STOK.HYERI,0)>0 AND "
                       "ADSSATIR.FISCOUNTER=? ORDER BY STOK.HYERI"),
        {bill.id});
    if (!places.ok) {
        HandleError(places.error);
        return false;
    }
    const std::unique_ptr<TDDSet> header = orderHeader(bill);
    // The lines are read only after the header is read.
    const std::unique_ptr<TDDSet> lines =
        header ? OpenQuery(QStringLiteral("SELECT URUN.ADI AS URUNADI, ADSSATIR.* FROM ADSSATIR, "
                                          "STOK URUN WHERE ADSSATIR.STOKID=URUN.STOKID AND "
                                          "ADSSATIR.FISCOUNTER=? ORDER BY ADSSATIR.COUNTER"),
                           {bill.id}, &orderDb(bill))
               : nullptr;
    if (!header || !lines)
        return false; // reported
    QStringList failedPrinters;
    // Every place printer gets the whole bill's lines, not only its own products; a place with no
    // printer is skipped.
    for (const QVariantList& row : places.rows) {
        const QString printer =
            PrinterDefinitions::placePrinter(bill.department, row.value(0).toInt());
        if (printer.isEmpty())
            continue;
        // Through the raw channel, whatever the lists' output kind is.
        const int kind = StandardOutputKind();
        StandardOutputKind() = 9;
        const bool printed = PrintTemplateOutcome(QStringLiteral("SIPARISMARS.RPF"), header.get(),
                                                  lines.get(), printer)
                                 .ok();
        StandardOutputKind() = kind;
        if (!printed)
            failedPrinters << printer;
    }
    // If any printer failed, MARS is not set and the bill stays open; pressing the key again
    // reprints on every place.
    if (!failedPrinters.isEmpty()) {
        ShowWarning(QStringLiteral("Mars komutu şu yazıcılara ulaşmadı: ") +
                    failedPrinters.join(QStringLiteral(", ")) +
                    QStringLiteral(". Tekrar denemek için Mars tuşuna basınız."));
        return false;
    }
    // MARS is set on the header only after every printer took the command, and the bill is then
    // saved and closed.
    fdm.tAdisyon.edit();
    fdm.tAdisyon.setValue(QStringLiteral("MARS"), 1);
    fdm.tAdisyon.post();
    if (!fdm.SaveBill(&error)) {
        ShowError(QStringLiteral("Adisyon kaydedilemedi: ") + error);
        return false;
    }
    fdm.CloseBillView();
    return true;
}

} // namespace pos
