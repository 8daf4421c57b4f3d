/*
 * Provides RegisterReportSchema, which takes the catalogue and adds nothing to it.
 */
#include "printing/ReportSchema.h"

#include "core/schema/Catalogue.h"

namespace pos {

void RegisterReportSchema(Catalogue&) {}

} // namespace pos
