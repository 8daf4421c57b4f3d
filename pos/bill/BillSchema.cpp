#include "pos/bill/BillSchema.h"

#include "core/schema/Catalogue.h"

namespace pos {

void RegisterBillSchema(Catalogue& catalogue) {
    (void)catalogue;
}

} // namespace pos
