#pragma once

#include "core/Formatting.h"

#include <QString>

namespace pos {

class TFDM;

// The amounts of the payment screens on the open bill: cash ONAKIT, card OKK and the charge to
// a folio or account OACIK. Changes stay in the bill's working copy.
enum class PaymentKind { Cash, Card, Folio };

const char* PaymentColumn(PaymentKind kind);
double PaymentAmount(const TFDM& fdm, PaymentKind kind);
void SetPaymentAmount(TFDM& fdm, PaymentKind kind, double amount);

// "Nakit", "K.Kartı", "Folyo": the whole net on one kind, the others 0.
void PayAllBy(TFDM& fdm, PaymentKind kind);
// "Kalan": the kind gets what the other two leave of the net; false (set to 0) when they
// already exceed it ("Adisyon Toplamı Geçilemez").
bool PayRemainderBy(TFDM& fdm, PaymentKind kind);
// "Peşin Al" after the cashier typed amounts: the cash folio takes no room charge, so the
// folio's part joins the cash; the card amount typed stays (never above the net).
void PayCardRestInCash(TFDM& fdm, double card);
// Leaving a field: an amount above the net is not kept (set to 0, false).
bool AcceptPaymentAmount(TFDM& fdm, PaymentKind kind);

// The payment columns as the payment screen sets them.
struct PaymentDefaults {
    double cash = 0, card = 0, ticket = 0, folio = 0; // ONAKIT, OKK, OTICKET, OACIK
};
// What the payment screen starts from: the whole net on the folio until a payer or a payment
// kind says otherwise.
PaymentDefaults PaymentScreenDefaults(const TFDM& fdm);
// Writes them into the bill's working copy; the card type chosen before (KKTURU) is cleared.
void SetPaymentDefaults(TFDM& fdm, const PaymentDefaults& defaults);

// A quick amount key: added to the money handed over (VPARA); 0 clears it. Empty, or the
// refusal (the money unchanged) when the sum would pass TenderedLimit.
QString AddTendered(TFDM& fdm, double amount);

// The checks of typed payment amounts. Each gives the Turkish refusal, empty when the text is
// taken (then `amount` is set). Money has at most two decimals.
// What one payment amount of a bill may be: up to the net as a field shows it, in cents; below
// 0 only for a net below 0 (a refund).
AmountLimits BillPaymentLimits(double net);
// A payment amount: a number within BillPaymentLimits, of the net's sign.
QString PaymentAmountRefusal(const TFDM& fdm, PaymentKind kind, const QString& text,
                             double* amount);
// The most money a guest can hand over for the net: ten times the net, at least 1.000; more is
// a slip of the finger, not a payment.
double TenderedLimit(double net);
// The money handed over: a number from 0 up to TenderedLimit of the bill's net.
QString TenderedRefusal(const TFDM& fdm, const QString& text, double* amount);

// Typed amounts of the payment windows' key pads (their decimal mark is PaymentDecimalMark).
// A value as an edit field shows it: no thousands separators, at most `decimals` decimals
// (trailing zeros dropped), the pad's decimal mark.
QString PaymentFieldText(double value, int decimals = 2);
// The same, but empty for 0: the pad appends, so the first digit typed starts the number.
QString PaymentEditText(double value, int decimals = 2);
// Why a payment command may not work on the bill on screen: no bill, or (unless
// `closedAllowed`) a closed one.
enum class PaymentRefusal { None, NoBill, Closed };
PaymentRefusal PaymentBillCheck(const TFDM& fdm, bool closedAllowed);
// The same as the payment windows tell it; empty when they may work on the bill.
QString PaymentBillRefusal(const TFDM& fdm, bool closedAllowed);

// The change of tendered money over the cash amount; 0 when not more was given.
double ChangeDue(double tendered, double cash);

} // namespace pos
