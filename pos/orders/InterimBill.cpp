/*
 * Prints the open bill as an interim copy and, only when PrintBill reports success, sets that
 * bill's table to the printed state in MASALAR for the login department.
 */
#include "pos/orders/InterimBill.h"

#include "core/LoginContext.h"
#include "core/SqlServices.h"
#include "pos/bill/TFDM.h"
#include "pos/bill/TableStates.h"
#include "printing/BillPrint.h"

namespace pos {

Task<bool> PrintInterimBill(TFDM& fdm) {
    const QString table = fdm.tAdisyon.value(QStringLiteral("MASANO")).toString();
    const bool printed = co_await PrintBill(fdm, true);
    if (!printed)
        co_return false;
    RunSql(QStringLiteral("UPDATE MASALAR SET STATU=? WHERE MASANO=? AND DEPART=?"),
           {int(kTablePrinted), table, LoginContext::current().DepartmentCode});
    co_return true;
}

} // namespace pos
