#pragma once

namespace pos {

class Catalogue;

// The hotel front-office and account tables this program reads and posts to. They belong to
// other programs of the installation; a database made here gets them so it works alone.
void RegisterHotelSchema(Catalogue& catalogue);

} // namespace pos
