#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace pos {

class TDDSet;
class TFDM;

// The six amounts of a bill's interim payment (ADSONODEME).
struct InterimAmounts {
    // ONAKIT, OKK, OTICKET, OTICKET2, OTICKET3, OTICKET4
    std::array<double, 6> values{};
    double sum() const;
};
const QStringList& InterimPaymentFields();
// The captions of the six amounts; the ticket names come from "Gorunum".
QStringList InterimPaymentCaptions();
// False when the amounts together are more than the bill's total.
bool InterimPaymentFits(const InterimAmounts& amounts, double billTotal);
QString InterimPaymentRefusal(); // "Ara Ödeme Toplamı Adisyon Toplamından Büyük Olamaz!"
// What the other five amounts leave of the bill's total for the amount at `index` (not below 0).
double InterimRemainder(const InterimAmounts& amounts, int index, double billTotal);

// Puts the open bill's interim payment row into editing (read afresh; a new row when the bill
// has none); false with the reason when no open bill can take one.
bool BeginInterimPayment(TFDM& fdm, QString* error);
InterimAmounts InterimAmountsOf(const TDDSet& row);
// Writes the amounts and posts the row; refused when they exceed the bill's total.
bool PostInterimPayment(TFDM& fdm, const InterimAmounts& amounts, QString* error);
void CancelInterimPayment(TFDM& fdm);

} // namespace pos
