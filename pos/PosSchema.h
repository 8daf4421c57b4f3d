#pragma once

namespace pos {

class Catalogue;

// The tables of the working screen: restaurant tables, waiter groups, product features and
// barcodes.
void RegisterPosSchema(Catalogue& catalogue);

} // namespace pos
