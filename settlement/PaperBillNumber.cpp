/*
 * Stores the paper bill number in ADISYONNO, after the bill refusal check (with the flag true) and
 * a length check, by posting the header and then saving the whole bill.
 */
#include "settlement/PaperBillNumber.h"
#include "settlement/PaymentAmounts.h"

#include "pos/bill/TFDM.h"

namespace pos {

bool SavePaperBillNumber(TFDM& fdm, const QString& number, QString* error) {
    if (QString refusal = PaymentBillRefusal(fdm, true); !refusal.isEmpty()) {
        *error = refusal;
        return false;
    }
    const QString value = number.trimmed();
    // The limit applies after trimming, so a 16-character number is refused even though
    // surrounding spaces are accepted.
    if (value.size() > kPaperBillNumberLength) {
        *error =
            QStringLiteral("Adisyon No En Fazla %1 Karakter Olabilir.").arg(kPaperBillNumberLength);
        return false;
    }
    TDDSet& h = fdm.tAdisyon;
    if (!h.setValue(QStringLiteral("ADISYONNO"), value) || !h.post()) {
        *error = h.lastError();
        return false;
    }
    return fdm.SaveBill(error);
}

} // namespace pos
