#pragma once

namespace pos {

class Catalogue;

// The tables the end-of-day report writes: the stored reports and the stock slips.
void RegisterReportSchema(Catalogue& catalogue);

} // namespace pos
