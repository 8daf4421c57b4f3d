#pragma once

#include "pos/bill/ClosedBill.h"

#include <QString>

namespace pos {

class TZelvoriDB;

// The bill as a unit of work between terminals sees it: locked first, read back from the stored
// rows, never from what one terminal holds in memory. Each runs inside the caller's unit of
// work and shows nothing; on PostgreSQL the locks last until that unit ends, on SQLite the write
// lock of the unit's BEGIN IMMEDIATE already keeps every other terminal out.

// The stored header, locked (PostgreSQL: FOR UPDATE).
struct StoredBillHeader {
    bool found = false;
    QString table; // MASANO
    bool closed() const { return IsClosedTableNumber(table); }
};
bool LockBillHeader(TZelvoriDB& db, int billId, StoredBillHeader* header, QString* error);

// A named lock for work that has no row to lock yet (the bills of one table, the cash bill
// numbers): a transaction-scoped advisory lock on PostgreSQL, nothing more on SQLite.
bool LockBillSlot(TZelvoriDB& db, const QString& name, QString* error);
// The slot of the open bills of one table of a department.
QString TableSlot(const QString& department, const QString& table);

// The totals of a bill from its lines and its discount and service rates. The stored discount
// and service amounts stand while they are within a thousandth of their rate; a changed amount
// is taken over (the rate follows it on screen).
struct BillTotals {
    double gross = 0;        // STOPLAM
    double lineDiscount = 0; // INDTOPLAM
    double discount = 0;     // INDTUTAR
    double service = 0;      // SERVISTUTAR
    double total = 0;        // TOPLAM
};
BillTotals ComputeBillTotals(double gross, double lineDiscount, double discountRate,
                             double serviceRate, double storedDiscount, double storedService);
// The same from the stored lines (note lines never count) and the stored header.
bool StoredBillTotals(TZelvoriDB& db, int billId, BillTotals* totals, QString* error);
// Writes the totals into the stored header.
bool WriteBillTotals(TZelvoriDB& db, int billId, const BillTotals& totals, QString* error);

// One line per product, price and the other grouping columns, of the lines already sent (the
// line rows locked after the header): a line not sent yet keeps its own row and its marks, so
// it still reaches its preparation place. `acrossPersons` also merges lines of different
// persons; `kitchenDisplay` counts a line handed to the kitchen display as sent.
bool MergeSentLines(TZelvoriDB& db, int billId, bool acrossPersons, bool kitchenDisplay,
                    QString* error);

} // namespace pos
