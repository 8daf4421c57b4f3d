#pragma once

#include <QString>

namespace pos {

// A closed bill keeps its table number behind a "Z" ("Z12"), so it never holds the table again;
// no table number may start with one. The letter compares without case, as the database
// compares text.
bool IsClosedTableNumber(const QString& table);
// The table number a bill takes when it is closed.
QString ClosedTableNumber(const QString& table);
// The table the guest sat at, also of a closed bill ("Z12" gives "12").
QString OpenTableNumber(const QString& table);

enum class BillState { Open, Closed };
// The SQL condition that keeps the bills in that state, on a table-number column ("A.MASANO").
QString BillStateCondition(const QString& tableColumn, BillState state);

} // namespace pos
