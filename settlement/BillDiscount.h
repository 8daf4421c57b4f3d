#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pos {

class TDDSet;
class TFDM;

// The rates offered for the bill discount and the service charge, and those of the radio group.
const QList<int>& DiscountRateChoices();
const QList<int>& DiscountRadioChoices();
// The header fields the menu edits with numbers.
const QStringList& DiscountNumberFields(); // INDORAN, SERVISORAN, INDTUTAR, SERVISTUTAR
// Writes a typed number (empty is 0) into one of those fields of the open bill's working copy;
// the bill's own rules then recompute its totals. False when the text is no number or the
// bill refused the value (its rules told why).
bool SetDiscountField(TFDM& fdm, const QString& field, const QString& text);
// Empty when the edit may be applied, else the refusal ("İndirim Açıklaması Giriniz !").
QString DiscountApplyRefusal(const TDDSet& header);
// Posts the header edit into the working copy; false with the reason.
bool ApplyDiscount(TFDM& fdm, QString* error);

} // namespace pos
