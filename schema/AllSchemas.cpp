/*
 * Registers each library's tables with the catalogue singleton, one registerOnce call per library
 * key, in the order auth, bill, pos, hotel, reports.
 */
#include "schema/AllSchemas.h"

#include "auth/AuthSchema.h"
#include "core/schema/Catalogue.h"
#include "pos/PosSchema.h"
#include "pos/bill/BillSchema.h"
#include "printing/ReportSchema.h"
#include "settlement/HotelSchema.h"

namespace pos {

void RegisterAllSchemas() {
    Catalogue& catalogue = Catalogue::instance(); // the core tables are always there
    catalogue.registerOnce("auth", RegisterAuthSchema);
    catalogue.registerOnce("bill", RegisterBillSchema);
    catalogue.registerOnce("pos", RegisterPosSchema);
    catalogue.registerOnce("hotel", RegisterHotelSchema);
    catalogue.registerOnce("reports", RegisterReportSchema);
}

} // namespace pos
