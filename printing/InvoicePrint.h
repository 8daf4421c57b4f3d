#pragma once

#include "platform/Task.h"

#include <QString>
#include <functional>

namespace pos {

class TFDM;

// The invoice amounts of a total: MATRAH = 100 / (rate + 100) x total, KDV = total - MATRAH,
// FYAZIYLA = the total in words (cut to the column's 80 characters).
struct InvoiceAmounts {
    double base = 0;
    double vat = 0;
    QString words;
};
InvoiceAmounts ComputeInvoiceAmounts(double total, double vatRate);
// Writes the amounts of the open bill's total into the bill and saves it; false (told) when
// the bill could not be saved.
bool ApplyInvoiceAmounts(TFDM& fdm);

// The invoice of the open bill: the party asked by `askParty` (the invoice party window; false
// when cancelled), the amounts, then "TPFatura.RPF" on the department's invoice printer. Without
// `askParty` the invoice goes to the party the bill holds. False when cancelled or not printed
// (told and logged).
Task<bool> PrintInvoice(TFDM& fdm, std::function<bool(TFDM&)> askParty = {});

} // namespace pos
