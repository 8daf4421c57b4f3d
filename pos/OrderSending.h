#pragma once

#include <QList>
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
    QList<int> marked; // lines marked sent (or handed to the kitchen display)
    QList<int> unsent; // lines whose slip did not reach its printer; still new
    bool allSent() const { return ok && unsent.isEmpty(); }
    // Which printers failed and which lines stay unsent (empty when all was sent).
    QString unsentText() const;
};

// Prints the bill's new lines per preparation place (or all on place 1, or every line on every
// place printer, as set) and marks exactly the lines whose slips reached their printers. The
// returned lines among them are copied to ADSIADE, and `alsoInTransaction` runs, in the same
// transaction as the marks. A line already delivered to a place is not printed there again when
// a failed place is retried.
SendOutcome SendOrders(const OrderBill& bill,
                       const std::function<bool(const SendOutcome&)>& alsoInTransaction = {});
// The terminal's bill: sends, marks, and merges equal lines in the marks' transaction once no
// line is left unsent; the bill view is reloaded.
SendOutcome SendOrders(TFDM& fdm, TZelvoriDB* connection = nullptr);

// The slip of preparation place n restricted to the given new lines (not yet delivered there).
SlipOutcome SendPlaceOrders(const OrderBill& bill, int place, const QString& printer,
                            const QList<int>& newLines);
// All given new lines on one printer (as place 1).
SlipOutcome SendAllOrdersToOnePrinter(const OrderBill& bill, const QString& printer,
                                      const QList<int>& newLines);
// Marks the lines (of the ones given, those still new) sent: in kitchen display mode printer
// products get SIP 1 and display products GONDERILDI 1. Returned lines are copied first. Must
// run inside a unit of work of the bill's connection. The marked lines go to `marked`.
bool MarkOrdersSent(const OrderBill& bill, const QList<int>& lines, QList<int>* marked,
                    QString* error);
// Copies the given lines that are returns (negative quantity) and still new to ADSIADE.
bool LogReturnedLines(const OrderBill& bill, const QList<int>& lines, QString* error);

// The order command's outcome.
enum class OrderCommandResult {
    Done,    // sent, saved and the bill closed on screen
    Unsent,  // some lines stayed unsent (told); the bill stays on screen
    Refused, // told; nothing sent
    NoBill,  // no bill open
};
// The order command: save, send, remove zero lines, the totals note line and, as set, the bill
// print; then the bill view is closed.
OrderCommandResult AraHesapClick(TFDM& fdm, TZelvoriDB* connection = nullptr);

// Sends before a print or a close: while lines stay unsent the waiter is told which and asked
// whether to try again. True once nothing is left unsent.
bool SendOrdersBeforeClosing(TFDM& fdm, TZelvoriDB* connection = nullptr);

// The march command: the march slip to every place with products on the bill, MARS set and
// the bill view closed. False (told) when a slip failed or the bill could not be saved.
bool SendMarchCommand(TFDM& fdm, TZelvoriDB* connection = nullptr);

// Forgets what was delivered per place (tests start fresh).
void ForgetPlaceDeliveries();

} // namespace pos
