/*
 * Lines move from a source bill to a new bill of the same table, which is created only on the
 * first move of a split. That creation runs inside the same unit of work as the move, so a failed
 * first move rolls the new bill back and `new_` is reset. `setOpening` must be called before the
 * first move because `makeNewBill` uses the stored date and time. `cancel` moves every line back
 * and deletes the new bill, `completePrinted` resets its print marks and advances `number_`, and
 * the totals and the empty check read the stored rows.
 */
#include "pos/BillSplit.h"

#include "core/TZelvoriDB.h"
#include "core/UnitOfWork.h"
#include "pos/TableOperations.h"
#include "pos/bill/StoredBill.h"

namespace pos {

BillSplit::BillSplit(TZelvoriDB& db, int sourceBill) : db_(db), source_(sourceBill) {}

void BillSplit::setOpening(const QDate& businessDate, const QDateTime& now) {
    businessDate_ = businessDate;
    now_ = now;
}

bool BillSplit::makeNewBill(QString* error) {
    const StatementResult source = db_.exec(
        QStringLiteral("SELECT DEPKODU,MASANO FROM ADISYON WHERE FISCOUNTER=?"), {source_});
    if (!source.ok || !source.hasRows()) {
        *error = source.ok ? QStringLiteral("Adisyon Bulunamadı.") : source.error;
        return false;
    }
    // Split bills are numbered on the table they came from, never "12/1/1".
    const QString table = source.value(0, 1).toString().section(QLatin1Char('/'), 0, 0);
    const QString number = FreeBillNumber(db_, source.value(0, 0).toString(), table, error);
    // An empty number counts as a failure without calling NewBillBeside.
    const int id =
        number.isEmpty() ? 0 : NewBillBeside(db_, source_, number, businessDate_, now_, error);
    if (id == 0)
        return false;
    new_ = id;
    return true;
}

bool BillSplit::moveToNew(int line, LineMoveKey key, QString* error) {
    // Kept so that a rollback can undo the `new_` assigned inside `makeNewBill`.
    const int before = new_;
    const bool ok = RunInUnitOfWork(
        db_,
        [&](QString* failure) {
            // Only while no new bill exists is the source locked and the new bill made, in the
            // same unit as the move.
            if (new_ == 0 && (!LockOpenBills(db_, {source_}, failure) || !makeNewBill(failure)))
                return false;
            QList<int> received;
            return MoveLines(db_, source_, new_, {{line, new_, key}}, &received, failure);
        },
        error);
    if (!ok)
        new_ = before; // the new bill was rolled back with the move
    return ok;
}

bool BillSplit::moveBack(int line, LineMoveKey key, QString* error) {
    // Without a new bill there is nothing to move back, and this counts as success.
    if (new_ == 0)
        return true;
    QList<int> received;
    return MoveLines(db_, source_, new_, {{line, source_, key}}, &received, error);
}

bool BillSplit::cancel(QString* error) {
    if (new_ == 0)
        return true;
    const bool ok = RunInUnitOfWork(
        db_,
        [&](QString* failure) {
            if (!LockOpenBills(db_, {source_, new_}, failure))
                return false;
            // Each stored line of the new bill, in COUNTER order, becomes one step back to the
            // source with every key.
            const StatementResult lines = db_.exec(
                QStringLiteral("SELECT COUNTER FROM ADSSATIR WHERE FISCOUNTER=? ORDER BY COUNTER"),
                {new_});
            if (!lines.ok) {
                *failure = lines.error;
                return false;
            }
            QList<LineMoveStep> steps;
            for (const QVariantList& row : lines.rows)
                steps.push_back({row.value(0).toInt(), source_, LineMoveKey::All});
            QList<int> received;
            if (!MoveLines(db_, source_, new_, steps, &received, failure))
                return false;
            // The rows are deleted only after MoveLines succeeded, lines before the header.
            for (const char* statement : {"DELETE FROM ADSSATIR WHERE FISCOUNTER=?",
                                          "DELETE FROM ADISYON WHERE FISCOUNTER=?"}) {
                const StatementResult r = db_.exec(QString::fromLatin1(statement), {new_});
                if (!r.ok) {
                    *failure = r.error;
                    return false;
                }
            }
            return true;
        },
        error);
    // `new_` is cleared only on commit, so a failed cancel leaves the split open for another try.
    if (ok)
        new_ = 0;
    return ok;
}

bool BillSplit::completePrinted(QString* error) {
    // Returns false without touching `error` when nothing was moved.
    if (new_ == 0)
        return false;
    const bool ok = RunInUnitOfWork(
        db_,
        [&](QString* failure) {
            if (!LockOpenBills(db_, {new_}, failure))
                return false;
            for (const char* statement : {"UPDATE ADSSATIR SET YAZ=0 WHERE FISCOUNTER=?",
                                          "UPDATE ADISYON SET YAZCOUNT=0 WHERE FISCOUNTER=?"}) {
                const StatementResult r = db_.exec(QString::fromLatin1(statement), {new_});
                if (!r.ok) {
                    *failure = r.error;
                    return false;
                }
            }
            return true;
        },
        error);
    // After the first completed split `number_` is 2, so `completedSplits` gives 1 and the next
    // new bill is the second.
    if (ok) {
        new_ = 0;
        ++number_;
    }
    return ok;
}

double BillSplit::totalOf(int bill) const {
    // Bill 0 and a failed total read both give 0, and the read's error text is dropped.
    if (bill == 0)
        return 0;
    BillTotals totals;
    QString error;
    return StoredBillTotals(db_, bill, &totals, &error) ? totals.total : 0;
}

double BillSplit::sourceTotal() const {
    return totalOf(source_);
}

double BillSplit::newTotal() const {
    return totalOf(new_);
}

bool BillSplit::sourceEmpty() const {
    // Lines with STOKID -1 are not counted. A failed query reports the source as not empty.
    const StatementResult r =
        db_.exec(QStringLiteral("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? AND STOKID<>-1"),
                 {source_});
    return r.ok && r.value().toInt() == 0;
}

// With `number_` at 4 this gives "Adisyon 3Adede Bölündü".
QString BillSplit::finalNote() const {
    // As the printed bill has always read: no blank before "Adede".
    return QStringLiteral("Adisyon %1Adede Bölündü").arg(completedSplits());
}

QString BillSplit::finalNotice() const {
    return QStringLiteral("Adisyon %1 Adede Bölündü, Eski Çeki Takınız").arg(completedSplits());
}

} // namespace pos
