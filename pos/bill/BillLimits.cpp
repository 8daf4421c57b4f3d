/*
 * Checks the values typed or set on a bill against limits from the bill settings. Quantities, unit
 * prices and persons each get an AmountLimits, which AmountRefusal or AmountTextRefusal turns into
 * a refusal text. Cancellations are checked separately: the quantity of a product that can still
 * be cancelled is summed over the line set by column index. A new negative line is then compared
 * against that sum with a small tolerance.
 */
#include "pos/bill/BillLimits.h"

#include "core/Formatting.h"
#include "core/TDDSet.h"
#include "pos/bill/BillSettings.h"

#include <cmath>

namespace pos {

namespace {

// Absorbs floating rounding in summed quantities. Example: lines of 0,1 and 0,2 sum to slightly
// over 0,3, and cancelling 0,3 is still accepted.
constexpr double kBillLimitsTolerance = 1e-9;

AmountLimits billQuantityLimits(bool zeroAllowed) {
    AmountLimits limits;
    limits.maximum = MaximumQuantity();
    limits.decimals = 3;
    limits.smallest = 0.01;
    // Negative quantities are allowed so that cancellation lines can be entered.
    limits.negative = true; // cancellations
    limits.zero = zeroAllowed;
    return limits;
}

AmountLimits billPersonsLimits(bool zeroAllowed) {
    AmountLimits limits;
    limits.maximum = MaximumPersons();
    limits.decimals = 0;
    limits.zero = zeroAllowed;
    return limits;
}

bool billLineFlag(const TDDSet& lines, int row, int column) {
    // A negative column index reads as an unset flag, so a set without that column counts every
    // line as unflagged.
    return column >= 0 && lines.valueAt(row, column).toInt() != 0;
}

} // namespace

QString QuantityRefusal(double quantity, bool zeroAllowed) {
    return AmountRefusal(QStringLiteral("Adet"), quantity, billQuantityLimits(zeroAllowed));
}

QString UnitPriceRefusal(double price, bool negativeAllowed) {
    const UnitPriceLimit limit = MaximumUnitPrice();
    // An over-limit price is refused with the setting's own text. Non-finite prices skip this test
    // and go to AmountRefusal.
    if (std::isfinite(price) && std::fabs(price) > limit.amount)
        return QStringLiteral("Birim Fiyat Maximum Tutarı Aştı : ") + limit.text;
    AmountLimits limits;
    limits.maximum = limit.amount;
    limits.negative = negativeAllowed;
    // A value of -1 for decimals places no limit on the number of decimals.
    limits.decimals = -1; // prices converted at a currency rate have any number of decimals
    return AmountRefusal(QStringLiteral("Birim Fiyat"), price, limits);
}

QString PersonsRefusal(double persons, bool zeroAllowed) {
    return AmountRefusal(QStringLiteral("Kişi Sayısı"), persons, billPersonsLimits(zeroAllowed));
}

QString PersonsTextRefusal(const QString& text, int* persons) {
    double value = 0;
    const QString refusal =
        AmountTextRefusal(QStringLiteral("Kişi Sayısı"), text, billPersonsLimits(false), &value);
    // The value is written only when there is no refusal. Its limits allow 0 decimals, so int()
    // loses nothing.
    if (refusal.isEmpty())
        *persons = int(value);
    return refusal;
}

double CancellableQuantity(const TDDSet& lines, int productId, int exceptRow) {
    const int cProduct = lines.fieldIndex(QStringLiteral("STOKID"));
    const int cQuantity = lines.fieldIndex(QStringLiteral("ADET"));
    const int cSent = lines.fieldIndex(QStringLiteral("SIP"));
    const int cPrinted = lines.fieldIndex(QStringLiteral("YAZ"));
    const int cWaste = lines.fieldIndex(QStringLiteral("ZAYII"));
    double left = 0;
    for (int row = 0; row < lines.recordCount(); ++row) {
        // Skips the excluded row, other products and waste lines.
        if (row == exceptRow || lines.valueAt(row, cProduct).toInt() != productId ||
            billLineFlag(lines, row, cWaste))
            continue;
        const double quantity = lines.valueAt(row, cQuantity).toDouble();
        // Sent lines count either way; unsent ones only as cancellations already made.
        if (billLineFlag(lines, row, cSent) || billLineFlag(lines, row, cPrinted) || quantity < 0)
            left += quantity;
    }
    // Example: 3 sent and an unsent -1 already entered leave 2. A surplus of cancellations is
    // clamped to 0, not reported as negative.
    return std::max(0.0, left);
}

QString CancellationRefusal(const TDDSet& lines) {
    const double quantity = lines.value(QStringLiteral("ADET")).toDouble();
    // Only an unsent, unprinted, non-waste negative line is checked. Every other line passes with
    // an empty refusal.
    if (quantity >= 0 || lines.value(QStringLiteral("ZAYII")).toInt() != 0 ||
        lines.value(QStringLiteral("SIP")).toInt() != 0 ||
        lines.value(QStringLiteral("YAZ")).toInt() != 0)
        return {};
    const double left =
        CancellableQuantity(lines, lines.value(QStringLiteral("STOKID")).toInt(), lines.recNo());
    // Example: with 2 left, -2 is accepted and -3 is refused.
    if (-quantity <= left + kBillLimitsTolerance)
        return {};
    // With nothing left, the refusal says there is nothing to cancel instead of quoting an amount.
    if (left <= kBillLimitsTolerance)
        return QStringLiteral("İptal Edilecek Adet Yok: Ürünün Siparişi Verilmemiş Ya Da Tamamı "
                              "İptal Edilmiş.");
    // A whole remainder is shown without decimals, any other with three.
    return QStringLiteral("İptal Adedi Siparişi Verilen Adetten Fazla Olamaz.\r"
                          "İptal Edilebilecek Adet: %1")
        .arg(FormatNumber(left, left == std::round(left) ? 0 : 3));
}

} // namespace pos
