#pragma once

#include "platform/Task.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace pos {

class TFDM;
class TZelvoriDB;

// The three payment kinds must add up to the net total; amounts typed in cents never meet a sum
// of floating-point line amounts exactly, so they are compared to a thousandth.
bool PaymentMatchesTotal(double total, double cash, double card, double credit);

// The part of the bill each payment kind settles (all 0 for a total of 0).
struct PaymentShares {
    double cash = 0, card = 0, folio = 0;
};
PaymentShares ComputePaymentShares(double total, double cash, double card, double credit);

// What the cashier decided before the postings' unit of work: no one is asked inside it.
struct ClosePlan {
    bool staffAllToFolio = false; // the account is over its limit and all goes to the staff folio
};

struct ClosePostingResult {
    bool ok = false;
    QString error;
    QStringList warnings; // shown once committed: the guest limit warning, a routing failure
};

// The close of a stored bill inside the caller's unit of work. First the stored header is
// locked and checked: refused when it was closed or removed at another terminal, when its
// totals recomputed from the stored lines (after this terminal's changes are saved and the sent
// lines merged) no longer meet the payments, or when the payments are no longer the ones this
// terminal took. Then the earlier close's postings are removed, the account or the guest folio
// posted, the bill closed (closing number, cashier, "Z" table, time; an already closed bill keeps
// them), the cash and card postings, the balances for the bill print and every line marked printed.
// The account limits are checked again with the account locked. Shows nothing; on failure the
// caller rolls back.
ClosePostingResult PostBillClose(TZelvoriDB& db, TFDM& fdm, const ClosePlan& plan);
// PostBillClose in its own unit of work on the bill's connection, committed when it succeeded.
// Shows nothing; the caller reloads the bill either way.
ClosePostingResult CloseStoredBill(TFDM& fdm, const ClosePlan& plan);

// The payer a sale's close posts to, settled before anything is sent or posted. A bill that
// names neither a room nor an account and puts nothing on the folio is a cash sale: the outlets'
// cash folio becomes its payer, as "Peşin Al" makes it (whose right stays with that button).
// An amount on the folio needs a room, and the room's stay must still be in house. Staff and
// member bills are left to the account rules. False with the reason; nothing is saved.
bool SettleClosePayer(TFDM& fdm, QString* error);

// The windows the close asks on its way; the payment screen gives its own.
struct BillCloseOptions {
    // The card type window; returns the chosen code, empty when cancelled. Without it a card
    // payment that needs a card type stops the close.
    std::function<QString()> chooseCardType;
    // The invoice after cash and card sales (the invoice party window and the print); without
    // it the invoice is printed to the party the bill holds.
    std::function<Task<bool>(TFDM&)> printInvoice;
};

// "&Yazdır+Kapat" on the open bill: the checks, the payer, the card type and the cashier's
// answers first, then the unsent orders, the postings in one unit of work, the bill print and
// the invoice. True when the bill was closed. A stop before the orders go leaves every line's
// sent and printed marks as they were (the kitchen gets it with the next send). On a stop the
// reason has been shown and the bill stays open; after a failed posting it is reloaded from the
// database, so it is neither half-closed on screen nor closable without its postings.
// A command: it goes on once the printers have answered.
Task<bool> CloseBill(TFDM& fdm, BillCloseOptions options = {});

} // namespace pos
