#pragma once

#include <QString>

namespace pos {

class TZelvoriDB;

// The bill transfer ("Çek Transfer"): an open bill of any department to a table of the working
// department, optionally with another waiter. Onto a table with an open bill it becomes an
// extra bill ("7/1") or joins the bill there, as the user chose.
enum class OccupiedBillChoice { ExtraBill, Merge };

struct BillTransferRequest {
    int bill = 0;
    QString department; // the working department: the bill moves there
    QString table;      // the chosen table
    QString waiterCode; // empty: the bill keeps its waiter
    QString waiterName;
    // Merge: the bill of the chosen table (as BillTransferText found it) takes the lines.
    OccupiedBillChoice occupied = OccupiedBillChoice::ExtraBill;
    int mergeInto = 0;
};

struct BillTransferOutcome {
    bool ok = false;
    QString error;
    QString text;     // "Grs:2/Dept:02/Masa:7/1" or "7 Nolu Masayla Birles": the bill's note
    int openBill = 0; // the bill that carries the lines afterwards
    int mergedInto = 0;
};

// What the transfer would change, read before asking the user; empty when nothing changes.
// `occupiedBy` gets the open bill of the chosen table (0: free).
QString BillTransferText(TZelvoriDB& db, const BillTransferRequest& request, int* occupiedBy,
                         QString* error);

// One unit of work locking every bill it touches: the header changes, or every line (and
// advance payment) moved into the table's bill and the emptied header removed. The moved or
// transferred lines print again on the next bill print (YAZ 0) and the transferred bill's print
// count starts again.
BillTransferOutcome TransferBill(TZelvoriDB& db, const BillTransferRequest& request);

} // namespace pos
