#pragma once

#include <QString>

namespace pos {

class TFDM;

// The paper bill number (ADISYONNO) of the open bill: at most this many characters.
inline constexpr int kPaperBillNumberLength = 15;
// Writes the number into the open bill and saves it; false with the reason.
bool SavePaperBillNumber(TFDM& fdm, const QString& number, QString* error);

} // namespace pos
