#pragma once

namespace pos {

class Catalogue;

// The bill tables and views, and the tables the price rule and the lookups read.
void RegisterBillSchema(Catalogue& catalogue);

} // namespace pos
