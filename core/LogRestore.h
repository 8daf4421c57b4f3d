#pragma once

#include <QString>

namespace pos {

// Puts back the record a deletion's LOG row describes (ISLEM "SIL"), column by column from its
// content text. Shows the outcome and returns whether the record is back.
bool RestoreDeletedRecord(int logId);

} // namespace pos
