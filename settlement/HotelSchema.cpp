#include "settlement/HotelSchema.h"

namespace pos {

void RegisterHotelSchema(Catalogue&) {}

} // namespace pos
