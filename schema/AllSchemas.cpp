#include "schema/AllSchemas.h"

#include "auth/AuthSchema.h"
#include "core/schema/Catalogue.h"
#include "pos/bill/BillSchema.h"

namespace pos {

void RegisterAllSchemas() {
    Catalogue& catalogue = Catalogue::instance(); // the core tables are always there
    catalogue.registerOnce("auth", RegisterAuthSchema);
    catalogue.registerOnce("bill", RegisterBillSchema);
}

} // namespace pos
