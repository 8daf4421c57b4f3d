#pragma once

#include <QString>

namespace pos {

class TDDSet;

// What a bill takes: quantities, unit prices, persons and cancellations. Each check gives the
// Turkish message of its refusal, empty when the value is taken; the limits come from the
// bill's settings.

// A line's quantity: at most "Max Adet" either way, at least 0,01 and at most three decimals
// (a kilogram to the gram); 0 only where `zeroAllowed` (a line decreased to nothing).
QString QuantityRefusal(double quantity, bool zeroAllowed = false);
// A unit price: its magnitude at most "Max Birim Fiyat" (told as that limit's own message),
// below 0 only where `negativeAllowed`.
QString UnitPriceRefusal(double price, bool negativeAllowed);
// The persons of a bill: a whole number from 1 to "Max Kisi Sayisi"; 0 too where
// `zeroAllowed` (a bill nobody counted yet).
QString PersonsRefusal(double persons, bool zeroAllowed = false);
// Typed persons; `persons` is set only when the text is taken.
QString PersonsTextRefusal(const QString& text, int* persons);

// How much of the product can still be cancelled on the lines: what was sent or printed of it
// (waste records aside), less the cancellations not sent yet; the row `exceptRow` is left out.
double CancellableQuantity(const TDDSet& lines, int productId, int exceptRow);
// The current line of `lines` as a new cancellation (negative quantity): refused when it
// cancels more than CancellableQuantity. Empty for any other line.
QString CancellationRefusal(const TDDSet& lines);

} // namespace pos
