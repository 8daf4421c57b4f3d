#pragma once

#include "platform/Task.h"

namespace pos {

class TFDM;

// The interim print of the open bill; once it reached the printer its table shows as printed.
// False when nothing was printed (told).
Task<bool> PrintInterimBill(TFDM& fdm);

} // namespace pos
