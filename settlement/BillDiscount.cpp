/*
 * Edits and applies the open bill's discount and service fields. SetDiscountField parses typed
 * text into one of four numeric header fields of the working copy; ApplyDiscount then refuses when
 * the bill's payment check or the discount reason rule fails, and otherwise posts any pending
 * header edit.
 */
#include "settlement/BillDiscount.h"
#include "settlement/PaymentAmounts.h"

#include "core/Formatting.h"
#include "pos/bill/TFDM.h"
#include "settlement/SettlementSettings.h"

#include <cmath>

namespace pos {

namespace {
double discountFieldValue(const TDDSet& header, const QString& field) {
    return header.value(field).toDouble();
}
} // namespace

const QList<int>& DiscountRateChoices() {
    static const QList<int> rates{0, 5, 10, 15, 20, 25, 50, 100};
    return rates;
}

const QList<int>& DiscountRadioChoices() {
    // The same rates as DiscountRateChoices without 100.
    static const QList<int> rates{0, 5, 10, 15, 20, 25, 50};
    return rates;
}

const QStringList& DiscountNumberFields() {
    static const QStringList fields{"INDORAN", "SERVISORAN", "INDTUTAR", "SERVISTUTAR"};
    return fields;
}

bool SetDiscountField(TFDM& fdm, const QString& field, const QString& text) {
    double value = 0;
    if (!fdm.hasBill() || !DiscountNumberFields().contains(field) || !ParseAmount(text, &value))
        return false;
    // A value within 1e-9 of the stored one counts as success without writing it.
    if (std::fabs(discountFieldValue(fdm.tAdisyon, field) - value) < 1e-9)
        return true;
    return fdm.tAdisyon.setValue(field, value);
}

QString DiscountApplyRefusal(const TDDSet& header) {
    // The setting asks for a reason when there is a discount; taking one away needs none.
    const bool discounted =
        std::fabs(discountFieldValue(header, QStringLiteral("INDORAN"))) > 1e-9 ||
        std::fabs(discountFieldValue(header, QStringLiteral("INDTUTAR"))) > 1e-9;
    // A rate or an amount counts as a discount; e.g. INDORAN 10 with INDSEBEP "  " is refused,
    // since a blank reason is trimmed to empty.
    if (discounted && DiscountReasonCompulsory() &&
        header.value(QStringLiteral("INDSEBEP")).toString().trimmed().isEmpty())
        return QStringLiteral("İndirim Açıklaması Giriniz !");
    return {};
}

bool ApplyDiscount(TFDM& fdm, QString* error) {
    if (QString refusal = PaymentBillRefusal(fdm, false); !refusal.isEmpty()) {
        *error = refusal;
        return false;
    }
    TDDSet& h = fdm.tAdisyon;
    if (QString refusal = DiscountApplyRefusal(h); !refusal.isEmpty()) {
        *error = refusal;
        return false;
    }
    // A header not in edit or insert has nothing to post, so the apply succeeds as it is.
    const bool editing = h.state() == TDDSet::State::Edit || h.state() == TDDSet::State::Insert;
    if (editing && !h.post()) {
        *error = h.lastError();
        return false;
    }
    return true;
}

} // namespace pos
