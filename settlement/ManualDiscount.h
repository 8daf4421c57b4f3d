#pragma once

#include <QString>

namespace pos {

class TFDM;
struct DiscountDefinition;

// "İndirimi Seç" on the open bill: the definition and its reason kept in SECINDID and INDSEBEP
// and saved. The payer lookup that follows applies it (or drops it when the payer's own
// definitions give a discount). Returns the refusal or save error, empty on success.
QString ChooseManualDiscount(TFDM& fdm, const DiscountDefinition& definition,
                             const QString& reason);

// "İndirimi Sil": the hand-chosen definition dropped and the bill saved; the error, or empty.
QString DropManualDiscount(TFDM& fdm);

// Whether the payer's definitions gave the bill's lines a discount; a hand choice is then
// not offered.
bool DefinitionsGaveDiscount(const TFDM& fdm);

// The names of the definitions the bill's lines carry (INDID), in their first order, joined
// with ", "; empty when none.
QString DiscountNamesOfBill(TFDM& fdm);

} // namespace pos
