#pragma once

namespace pos {

// Table states (MASALAR.STATU) and the icon of a table without an open bill.
enum TableState {
    kTableFree = 0,
    kTableOccupied = 1,
    kTablePrinted = 2,
    kTableReserved = 4,
    kTableClosed = 5,
    kTableSpecial = 6,
};

} // namespace pos
