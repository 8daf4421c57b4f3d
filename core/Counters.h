#pragma once

#include <QString>

namespace pos {

class TDDSet;
class TZelvoriDB;

// Sequence numbers from SAYACLAR: one atomic statement per number, so no two terminals ever
// get the same one. The first number of a new name is 1; 0 when no number could be drawn (the
// error is told), and the operation that asked must stop.
int NextCounter(const QString& name);
int NextCounterOn(const QString& name, TZelvoriDB* connection);
// The key number of a new dataset row; a name met for the first time starts after MAX(key).
// 0 when the counter could not be read (the error is shown).
int DatasetCounter(TDDSet& set);

} // namespace pos
