#pragma once

#include "pos/BillOptions.h"

namespace pos {

class TFDM;

// What the options window does after a command.
enum class BillOptionOutcome {
    Stay,    // the window stays open and its enabling rules run again
    Close,   // the window closes
    NewBill, // the window closes and the table dialog opens
};
// Runs a command of the options windows on the bill on screen, after its right.
BillOptionOutcome RunBillOption(TFDM& fdm, const BillOptionCommand& command);

} // namespace pos
