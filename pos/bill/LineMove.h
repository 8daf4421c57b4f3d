#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace pos {

class TZelvoriDB;

// The keys of a line move: one unit of the chosen line, or all of it.
enum class LineMoveKey { OneUnit, All };

// How much of a line of `quantity` a key moves: one unit carries the line's sign, a fraction
// below one unit moves whole; 0 for a line of 0, which is not moved.
double LineMoveAmount(double quantity, LineMoveKey key);

// Whether two stored values mean the same: an empty value equals 0 and the empty text.
bool SameLineValue(const QVariant& a, const QVariant& b);
// Whether two line rows of `columns` are equal in everything but their identity, bill,
// quantity and amount: only such lines join when one is moved onto the other.
bool SameLineButQuantity(const QStringList& columns, const QVariantList& a, const QVariantList& b);

// Moves part of a stored line to another bill (T1): the line keeps all its columns and marks
// (discount, revenue group, happy hour, waste, note, person, sent and printed), joins a line of
// that bill only when everything but the quantity is equal, else becomes a line of its own; the
// source line goes when nothing is left of it. Runs inside the caller's unit of work, which has
// locked both headers. The counter of the line that received the amount; 0 (error set) on
// failure, or when there was nothing to move (error empty).
int MoveLineQuantity(TZelvoriDB& db, int lineCounter, int targetBill, LineMoveKey key,
                     QString* error);

} // namespace pos
