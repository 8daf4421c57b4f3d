/*
 * Guards and bookkeeping around the payment screen of the close command. CheckPaymentStart decides
 * whether the screen may open. PrepareBillForPayment recomputes and saves the bill before it
 * opens, and BillPayerKeysOf reloads the payer keys the screen shows. RestoreBillAfterPayment and
 * then FinishPayment run when the screen is left. All of them work on the bill held by the TFDM
 * passed in; CheckPaymentStart reads the shared PosState and PrepareBillForPayment writes it.
 */
#include "settlement/PaymentStep.h"
#include "settlement/PayerLookup.h"
#include "settlement/PaymentAmounts.h"

#include "core/TZelvoriDB.h"
#include "pos/bill/PosState.h"
#include "pos/bill/TFDM.h"
#include "settlement/SettlementSettings.h"

namespace pos {

PaymentStart CheckPaymentStart(const TFDM& fdm) {
    // Closed bills pass this first check (true), so it only tells whether there is a bill at all;
    // the closed check comes last, after the print-first question.
    if (PaymentBillCheck(fdm, true) == PaymentRefusal::NoBill)
        return PaymentStart::NoBill;
    const PosState& state = PosState::current();
    // Print-first applies only while the bill has no stored close time (KSAATI).
    if (state.TableServiceMode && !state.PrintAndLeaveMode && UnprintedCloseWarned() &&
        fdm.tAdisyon.value(QStringLiteral("KSAATI")).isNull())
        return PaymentStart::PrintFirst;
    const bool closedAllowed = !ClosedBillPaymentRefused();
    if (PaymentBillCheck(fdm, closedAllowed) == PaymentRefusal::Closed)
        return PaymentStart::Closed;
    return PaymentStart::Ready;
}

QString PaymentPrintFirstQuestion() {
    return QStringLiteral("Adisyon Yazdırılmadan Ödeme Alınamaz; Önce Adisyonu Yazdırmak İster "
                          "misiniz ?");
}

QString PaymentClosedRefusal() {
    return QStringLiteral("Kapanmış Çekte Ödeme Alınamaz.");
}

bool PrepareBillForPayment(TFDM& fdm, QString* error) {
    // Cleared before RecomputeBillTotals, so the totals are recomputed with happy hour no longer
    // forced.
    PosState::current().HappyHourForced = false;
    fdm.RecomputeBillTotals();
    return fdm.SaveBill(error);
}

BillPayerKeys BillPayerKeysOf(const TFDM& fdm) {
    const TDDSet& bill = fdm.tAdisyon;
    BillPayerKeys keys;
    // MKNO is read as a number and truncated; zero, negative or missing leaves room empty, as the
    // account check below does for the card.
    if (const int folio = int(bill.value(QStringLiteral("MKNO")).toDouble()); folio > 0)
        keys.room = fdm.database()
                        .exec(QStringLiteral("SELECT ODANO FROM CIN WHERE KNO=?"), {folio})
                        .value()
                        .toString()
                        .trimmed();
    if (const int account = bill.value(QStringLiteral("MUSTERIID")).toInt(); account > 0)
        keys.card = fdm.database()
                        .exec(QStringLiteral("SELECT KARTNO FROM CARI WHERE CARIID=?"), {account})
                        .value()
                        .toString()
                        .trimmed();
    return keys;
}

bool RestoreBillAfterPayment(TFDM& fdm, PayerPriceEffects* effects, QString* error) {
    if (!fdm.hasBill())
        return true;
    // A closed bill's payer effects are dropped without being undone, and the bill is reloaded by
    // its id instead of being saved.
    if (PaymentBillCheck(fdm, false) == PaymentRefusal::Closed) {
        // A closed bill stays as its postings have it.
        *effects = {};
        fdm.OpenBill(QString(), fdm.billId());
        return true;
    }
    UndoPayerEffects(fdm, effects);
    return fdm.SaveBill(error);
}

void FinishPayment(TFDM& fdm, PaymentOutcome outcome) {
    // Only Left keeps the bill on screen.
    if (outcome != PaymentOutcome::Left)
        fdm.CloseBillView();
}

} // namespace pos
