#pragma once

namespace pos {

class Catalogue;

// The rights tables: USERD (screen rights) and GARSONGRUPYETKI (POS operation rights).
void RegisterAuthSchema(Catalogue& catalogue);

} // namespace pos
