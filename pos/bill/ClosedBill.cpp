/*
 * Marks a bill closed by putting one letter in front of its table number, tests for and strips
 * that letter, and builds the matching SQL filter on a table-number column.
 */
#include "pos/bill/ClosedBill.h"

namespace pos {

namespace {

const QChar kClosedMark = QLatin1Char('Z');

} // namespace

bool IsClosedTableNumber(const QString& table) {
    return table.startsWith(kClosedMark, Qt::CaseInsensitive);
}

QString ClosedTableNumber(const QString& table) {
    return kClosedMark + table;
}

QString OpenTableNumber(const QString& table) {
    return IsClosedTableNumber(table) ? table.mid(1) : table;
}

QString BillStateCondition(const QString& tableColumn, BillState state) {
    // For the column A.MASANO, Closed gives A.MASANO LIKE 'Z%' and Open gives A.MASANO NOT LIKE
    // 'Z%'.
    const QString pattern = QStringLiteral("'") + kClosedMark + QStringLiteral("%'");
    return tableColumn +
           (state == BillState::Closed ? QStringLiteral(" LIKE ") : QStringLiteral(" NOT LIKE ")) +
           pattern;
}

} // namespace pos
