#pragma once

#include <QString>

namespace pos {

class TFDM;
struct PayerPriceEffects;

// The payment step of the main window's close command ("&Kapat"): what it checks before the
// payment screen opens, what the screen looks up first and what it gives back when left.

// How the payment screen was left.
enum class PaymentOutcome {
    Left,           // "&Vazgeç": the bill stays open with its amounts
    Closed,         // "&Yazdır+Kapat"
    ClosedLogin,    // "&Yazdır && Çık": the next user logs in
    InterimPrinted, // "&Ara Çıktı"
};

// What the close command finds on the bill on screen, in the order it checks.
enum class PaymentStart {
    NoBill,     // no open bill: the work page instead
    PrintFirst, // table service with "Adisyon yazdirmadan kapatilirsa uyar": print it first
    Closed,     // "Kapanmis Cekte Odeme Tekrar Alinamaz": a closed bill is not paid again
    Ready,      // on to the payment screen
};
PaymentStart CheckPaymentStart(const TFDM& fdm);
// The question of PrintFirst and the refusal of Closed.
QString PaymentPrintFirstQuestion();
QString PaymentClosedRefusal();

// Before the payment screen: happy hour no longer forced, the totals recomputed and the bill
// saved; false with the reason.
bool PrepareBillForPayment(TFDM& fdm, QString* error);

// The payer the bill already names, looked up again on the payment screen: the room of its
// folio (MKNO) and the card of its account (MUSTERIID); empty where it names none.
struct BillPayerKeys {
    QString room, card;
};
BillPayerKeys BillPayerKeysOf(const TFDM& fdm);

// Leaving the payment screen: an open bill keeps its payer and amounts but gets back the prices
// the payer lookups changed (`effects`) and is saved; a closed bill (paid again) is read back as
// its postings have it. False with the reason when the bill could not be saved.
bool RestoreBillAfterPayment(TFDM& fdm, PayerPriceEffects* effects, QString* error);

// After the payment screen: a bill that was closed or printed leaves the screen.
void FinishPayment(TFDM& fdm, PaymentOutcome outcome);

} // namespace pos
