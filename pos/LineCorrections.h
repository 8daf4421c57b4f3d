#pragma once

#include "pos/bill/TFDM.h"

#include <QString>
#include <QTime>

namespace pos {

// Changes to lines already on a bill: complimentary items, returns, and the cancellation or
// waste of lines already sent or printed. Each works on the current line of the open bill,
// shows its refusal (big red message) and returns false, or changes the lines, recomputes the
// totals and saves the bill as one unit under the bill's lock.
class LineCorrections {
public:
    explicit LineCorrections(TFDM& fdm) : fdm_(fdm) {}

    // Whether `now` lies in the complimentary hours "HH:MM-HH:MM" (both ends inclusive, the end
    // to its last second); a window whose end is before its start runs past midnight.
    static bool InComplimentaryHours(const QString& window, const QTime& now);

    // The guard of "İkram Et (Fiyatı Sıfırla)": the password, a line with a price, the hours of
    // the department, the confirmation.
    bool ComplimentaryAllowed();
    // Gives `quantity` of the current line free: all of it zeroes the line's price, a part
    // stays on the line and the rest moves to a new free line, sent and printed like it.
    bool GiveComplimentary(double quantity);

    // The guard of "İade Et": the right, an open bill, the password.
    bool ReturnAllowed();
    // A negative counter-line of `quantity` at the line's price. Refused when the quantity is
    // not above 0, exceeds the line, or with the product's earlier returns exceeds what the
    // bill sold of it.
    bool ReturnLine(double quantity);

    // The guard of the cancel or waste dialog: the right "SATIR IADE IPTAL".
    bool CancelAllowed();
    // "&İptal" (false) or "&Zayii" (true) of `quantity` of the current line with its reason.
    bool CancelLine(double quantity, bool waste, const QString& reason);

private:
    bool currentLine();
    // Totals and save; on failure the rows from `firstNewRow` on (the correction's new lines)
    // leave the working copy again.
    bool finish(int firstNewRow = -1, const TFDM::StoredBillCheck& checkStored = {});

    TFDM& fdm_;
};

} // namespace pos
