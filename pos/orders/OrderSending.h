#pragma once

#include "platform/Task.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

namespace pos {

class TFDM;
class TZelvoriDB;

// The bill whose new lines go to the preparation places.
struct OrderBill {
    TZelvoriDB* db = nullptr; // the connection (null: the shared module's DB)
    int id = 0;
    QString department; // the bill's own department: its printers and its table state
    QString table;
    bool slips = true;  // print order slips (otherwise only the marks)
    bool notify = true; // tell the waiter what each slip took
    bool quiet = false; // a slip's printer failure is only logged: the caller asks one question
};

// What the settings decide for one send. Read before any unit of work opens: settings go
// through the shared connection, which must never wait for a unit of the bill's connection.
struct OrderRouting {
    bool display = false;      // kitchen display mode: display products are not printed
    bool onePrinter = false;   // every new line on the printer of place 1
    bool everyPrinter = false; // every place printer receives every new line
    bool listedPlaces = false; // routed by the product's SIPYAZICI list instead of HYERI
    bool byPerson = true;      // slip lines in person order (else by group and product name)
    bool marchOrder = false;   // places in the order their lines were entered
    QList<QPair<int, QString>> printers; // the places that have a printer, by place
    int claimSeconds = 180;              // a claim older than this is taken over
};
OrderRouting ReadOrderRouting(const OrderBill& bill);

// One slip a claim planned: the lines it took for that place.
struct PlannedSlip {
    int place = 0;
    QString printer;
    QList<int> lines;
};

// The new lines one sender took (table ADSYAZIM): claimed in a short unit of work, then printed
// with no transaction open, then recorded, or released when the send stops.
struct OrderClaim {
    bool ok = false;
    QString error;
    QString owner;
    QList<int> lines;     // the new lines this send handles: claimed, or going to no printer
    QList<int> elsewhere; // new lines another sender is printing now; left to it
    QList<PlannedSlip> slips;
};

// One order slip and whether it reached its printer.
struct SlipOutcome {
    int place = 0;
    QString printer;
    QStringList lines; // "2 x Şiş Kebap"
    QList<int> counters;
    bool delivered = false;
    QString error;
};

struct SendOutcome {
    bool ok = true; // false: a query or the marking failed (reported); nothing was marked
    QList<SlipOutcome> slips;
    QList<int> marked;    // lines marked sent (or handed to the kitchen display)
    QList<int> unsent;    // lines whose slip did not reach its printer (or changed); still new
    QList<int> elsewhere; // lines another terminal or the print station was printing
    bool allSent() const { return ok && unsent.isEmpty() && elsewhere.isEmpty(); }
    // Which printers failed and which lines stay unsent (empty when all was sent).
    QString unsentText() const;
    // The one question after a send that left lines unsent: which printers failed with which
    // lines, and whether to try again.
    QString retryQuestion() const;
};

// Prints the bill's new lines per preparation place (or all on place 1, or every line on every
// place printer, as set) and marks exactly the lines whose slips reached their printers. A line
// is printed once per place whoever sends it: the send claims its lines first (a second sender
// skips them), and what reached each place is kept until the line is sent, so a retry, another
// terminal or the print station prints it only where it is still missing, unless the line was
// changed since. The returned lines among the marked ones are copied to ADSIADE, and
// `alsoInTransaction` runs, in the same transaction as the marks.
// A command: it goes on once the printers have answered.
Task<SendOutcome> SendOrders(OrderBill bill,
                             std::function<bool(const SendOutcome&)> alsoInTransaction = {});
// The terminal's bill: sends, marks, and merges equal lines in the marks' transaction once no
// line is left unsent; the bill view is reloaded.
Task<SendOutcome> SendOrders(TFDM& fdm, TZelvoriDB* connection = nullptr);

// The steps of a send. ClaimOrders touches only the bill's connection (no setting, no message),
// in one short unit of work: stale claims of the bill are taken over, deliveries of lines
// changed since are forgotten, and the new lines no other sender holds are claimed per place
// where they have not arrived yet.
OrderClaim ClaimOrders(const OrderBill& bill, const OrderRouting& routing);
// The slip of a claimed place: the claimed lines that are still as they were claimed.
Task<SlipOutcome> SendPlaceOrders(const OrderBill& bill, const OrderRouting& routing,
                                  const OrderClaim& claim, const PlannedSlip& slip);
// The same for the one printer that takes every new line (as place 1).
Task<SlipOutcome> SendAllOrdersToOnePrinter(const OrderBill& bill, const OrderRouting& routing,
                                            const OrderClaim& claim, const PlannedSlip& slip);
// In one unit of work: what arrived is kept per place, the rest released, the claimed lines that
// arrived everywhere (and did not change meanwhile) marked sent, and `alsoInTransaction` run.
SendOutcome RecordOrders(const OrderBill& bill, const OrderRouting& routing,
                         const OrderClaim& claim, const QList<SlipOutcome>& printed,
                         const std::function<bool(const SendOutcome&)>& alsoInTransaction = {});
// Drops what the claim still holds (a send that stopped before recording).
void ReleaseOrders(const OrderBill& bill, const OrderClaim& claim);

// Marks the lines (of the ones given, those still new) sent: in kitchen display mode printer
// products get SIP 1 and display products GONDERILDI 1. Returned lines are copied first. Must
// run inside a unit of work of the bill's connection. The marked lines go to `marked`.
bool MarkOrdersSent(const OrderBill& bill, const QList<int>& lines, QList<int>* marked,
                    QString* error);
// Copies the given lines that are returns (negative quantity) and still new to ADSIADE.
bool LogReturnedLines(const OrderBill& bill, const QList<int>& lines, QString* error);

// The order command's outcome.
enum class OrderCommandResult {
    Done,        // sent, saved (and printed where asked); the bill closed on screen
    Unsent,      // some lines stayed unsent (told); the bill stays on screen
    Refused,     // told; nothing sent
    NoBill,      // no bill open
    SaveFailed,  // sent, but the bill could not be saved afterwards (told); it stays on screen
    PrintFailed, // sent and saved, but the bill did not print (told); it stays on screen
};
// "&Sipariş": save, send, remove zero lines, the totals note line and, as set, the bill print;
// then the bill view is closed. While lines stay unsent the waiter is asked once per send
// whether to try again; declined, the bill stays on screen (Unsent).
Task<OrderCommandResult> SendOrderCommand(TFDM& fdm, TZelvoriDB* connection = nullptr);
// "&Adisyon": the same order command, then the interim bill print with its table mark; then the
// bill view is closed. A printer that did not take its slip does not hold up the bill: when
// the waiter declines to try again, the bill is printed all the same, the lines stay unsent for
// the next send and the bill stays on screen (Unsent).
Task<OrderCommandResult> PrintBillCommand(TFDM& fdm, TZelvoriDB* connection = nullptr);

// Sends before a close: while lines stay unsent the waiter is told which and asked whether to
// try again. True once nothing is left unsent.
Task<bool> SendOrdersBeforeClosing(TFDM& fdm, TZelvoriDB* connection = nullptr);

// The march command: the march slip to every place with products on the bill, MARS set and
// the bill view closed. False (told) when a slip failed or the bill could not be saved.
Task<bool> SendMarchCommand(TFDM& fdm, TZelvoriDB* connection = nullptr);

} // namespace pos
