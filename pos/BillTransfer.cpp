/*
 * Moves an open bill to another table, department or waiter, or merges it into the open bill
 * already on the chosen table. `BillTransferText` reads the change without locks so it can be
 * shown to the user, and it reports any occupant of the target table. `TransferBill` then repeats
 * the reads under bill locks in one unit of work. For a merge it checks that the occupant is still
 * the `mergeInto` the user was shown. Both functions build the note the same way, as "Grs:",
 * "Dept:" and "Masa:" parts joined by "/".
 */
#include "pos/BillTransfer.h"

#include "core/TZelvoriDB.h"
#include "core/UnitOfWork.h"
#include "pos/TableMap.h"
#include "pos/TableOperations.h"

namespace pos {

namespace {

// The trimmed header fields of one bill.
struct BillTransferHeader {
    QString department;
    QString table;
    QString waiter;
};

// A missing row gives "Adisyon Bulunamadı.", while a failed query passes the database error on.
bool billTransferHeader(TZelvoriDB& db, int bill, BillTransferHeader* header, QString* error) {
    const StatementResult r = db.exec(
        QStringLiteral("SELECT DEPKODU,MASANO,GARSONKODU FROM ADISYON WHERE FISCOUNTER=?"), {bill});
    if (!r.ok || !r.hasRows()) {
        *error = r.ok ? QStringLiteral("Adisyon Bulunamadı.") : r.error;
        return false;
    }
    header->department = r.value(0, 0).toString().trimmed();
    header->table = r.value(0, 1).toString().trimmed();
    header->waiter = r.value(0, 2).toString().trimmed();
    return true;
}

// The open bill carrying exactly the table number in the department (0: none).
int billTransferOccupant(TZelvoriDB& db, const QString& department, const QString& table,
                         int except, QString* error) {
    // Returns -1 on a query error, 0 when no other open bill has the number, and otherwise the
    // lowest FISCOUNTER. `except` keeps the bill being moved from finding itself.
    const StatementResult r = db.exec(
        db.dialect().limit(QStringLiteral("SELECT FISCOUNTER FROM ADISYON WHERE DEPKODU=? AND "
                                          "MASANO=? AND FISCOUNTER<>? ORDER BY FISCOUNTER"),
                           1),
        {department, table, except});
    if (!r.ok) {
        *error = r.error;
        return -1;
    }
    return r.hasRows() ? r.value().toInt() : 0;
}

bool billTransferRun(TZelvoriDB& db, const QString& sql, const QVariantList& params,
                     QString* error) {
    const StatementResult r = db.exec(sql, params);
    if (!r.ok)
        *error = r.error;
    return r.ok;
}

} // namespace

QString BillTransferText(TZelvoriDB& db, const BillTransferRequest& request, int* occupiedBy,
                         QString* error) {
    *occupiedBy = 0;
    BillTransferHeader header;
    if (!billTransferHeader(db, request.bill, &header, error))
        return {};
    QStringList parts;
    const QString waiter = request.waiterCode.trimmed();
    // An empty waiter code means the bill keeps its waiter, and no "Grs:" part is added.
    if (!waiter.isEmpty() && waiter != header.waiter)
        parts << QStringLiteral("Grs:") + waiter;
    if (header.department != request.department.trimmed())
        parts << QStringLiteral("Dept:") + request.department.trimmed();
    const QString table = request.table.trimmed();
    // Example: waiter "2" where the header has "1", department "02" and a free table 7 give
    // "Grs:2/Dept:02/Masa:7".
    if (!table.isEmpty() && table != header.table) {
        const int occupant =
            billTransferOccupant(db, request.department, table, request.bill, error);
        if (occupant < 0)
            return {};
        *occupiedBy = occupant;
        // An occupied table adds no "Masa:" part. The caller sees the occupant through
        // `occupiedBy` instead.
        if (occupant == 0)
            parts << QStringLiteral("Masa:") + table;
    }
    // Empty when nothing differs from the header.
    return parts.join(QLatin1Char('/'));
}

BillTransferOutcome TransferBill(TZelvoriDB& db, const BillTransferRequest& request) {
    BillTransferOutcome outcome;
    const QString table = request.table.trimmed();
    const QString department = request.department.trimmed();
    outcome.ok = RunInUnitOfWork(
        db,
        [&](QString* failure) {
            // Merge needs both the choice and a positive `mergeInto`. Otherwise the header is
            // changed, even if Merge was chosen.
            const bool merge =
                request.occupied == OccupiedBillChoice::Merge && request.mergeInto > 0;
            // Both bills locked in ascending order, as every table operation does.
            if (!LockOpenBills(db,
                               merge ? QList<int>{request.bill, request.mergeInto}
                                     : QList<int>{request.bill},
                               failure))
                return false;
            BillTransferHeader header;
            // The header is read after locking, so the comparisons below use the locked state.
            if (!billTransferHeader(db, request.bill, &header, failure))
                return false;
            // For a changed table FreeBillNumber gives a free number there, such as "7/1". An
            // unchanged table keeps its current number, and an empty result aborts the unit.
            const bool tableChanged = !table.isEmpty() && table != header.table;
            // The table's bills are looked at under the table's lock.
            const QString number =
                tableChanged ? FreeBillNumber(db, department, table, failure) : header.table;
            if (number.isEmpty())
                return false;
            if (merge) {
                const int occupant =
                    billTransferOccupant(db, department, table, request.bill, failure);
                if (occupant < 0)
                    return false;
                // The table's open bill changed since the preview: it was closed or another bill
                // took its place.
                if (occupant != request.mergeInto) {
                    *failure =
                        QStringLiteral("Seçilen Masanın Adisyonu Değişmiş; Tekrar Deneyiniz.");
                    return false;
                }
                // The moved lines print again on the bill they join.
                if (!billTransferRun(db,
                                     QStringLiteral("UPDATE ADSSATIR SET YAZ=0 WHERE FISCOUNTER=?"),
                                     {request.bill}, failure) ||
                    !MergeTables(db, request.bill, occupant, failure))
                    return false;
                // The note uses the table as given, e.g. "7 Nolu Masayla Birles".
                outcome.text = table + QStringLiteral(" Nolu Masayla Birles");
                outcome.openBill = occupant;
                outcome.mergedInto = occupant;
                return true;
            }
            const QString waiter = request.waiterCode.trimmed().isEmpty()
                                       ? header.waiter
                                       : request.waiterCode.trimmed();
            QStringList parts;
            if (waiter != header.waiter)
                parts << QStringLiteral("Grs:") + waiter;
            if (department != header.department)
                parts << QStringLiteral("Dept:") + department;
            // `number` may carry a suffix, e.g. "Masa:7/1".
            if (tableChanged)
                parts << QStringLiteral("Masa:") + number;
            outcome.text = parts.join(QLatin1Char('/'));
            outcome.openBill = request.bill;
            // The chain stops at the first failure. The old table's state is followed first, then
            // the target table.
            return billTransferRun(
                       db,
                       QStringLiteral("UPDATE ADISYON SET GARSONKODU=?,DEPKODU=?,MASANO=?,"
                                      "YAZCOUNT=0 WHERE FISCOUNTER=?"),
                       {waiter, department, number, request.bill}, failure) &&
                   billTransferRun(db,
                                   QStringLiteral("UPDATE ADSSATIR SET YAZ=0 WHERE FISCOUNTER=?"),
                                   {request.bill}, failure) &&
                   FollowTableState(db, header.department, header.table, failure) &&
                   FollowTableState(db, department, table.isEmpty() ? header.table : table,
                                    failure);
        },
        &outcome.error);
    // `text` and `openBill` may already be filled when `ok` is false, because they are set before
    // the last statements run.
    return outcome;
}

} // namespace pos
