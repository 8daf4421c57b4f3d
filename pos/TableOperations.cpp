/*
 * Implements the stored-bill table operations on the ADISYON, ADSSATIR, ADSONODEME, ADSYAZIM and
 * MASALAR tables. Most changing operations run inside RunInUnitOfWork: they first lock the bill
 * headers through LockOpenBills, then read the bill's current place, apply their updates and
 * finally call FollowTableState on the old and new tables so MASALAR.STATU matches the bills.
 * FreeBillNumber, NewBillBeside and FollowTableState expect the caller's unit to be open already.
 * The TFDM-based functions work on the bill loaded on screen: ChangeTableWaiterPersons saves it
 * first and reloads it by id afterwards.
 */
#include "pos/TableOperations.h"

#include "core/Counters.h"
#include "core/SqlDialect.h"
#include "core/TZelvoriDB.h"
#include "core/UnitOfWork.h"
#include "platform/DialogService.h"
#include "pos/TableActions.h"
#include "pos/TableMap.h"
#include "pos/bill/BillLimits.h"
#include "pos/bill/ClosedBill.h"
#include "pos/bill/StoredBill.h"
#include "pos/bill/TFDM.h"
#include "pos/orders/OrderSending.h"

#include <QCollator>
#include <QLocale>
#include <QSet>
#include <algorithm>

namespace pos {

namespace {

// Bills keep at most this many characters of a table number and a bill name.
constexpr int kTableOperationsNumberLength = 10;
constexpr int kTableOperationsNameLength = 15;

// Returns true when the statement failed and copies its message into `error`; on success `error`
// is left alone, so callers can chain `!tableOperationsFailed(...) && ...` and keep the first
// failure.
bool tableOperationsFailed(const StatementResult& r, QString* error) {
    if (r.ok)
        return false;
    *error = r.error;
    return true;
}

// The department and table number of a stored bill.
bool tableOperationsBillPlace(TZelvoriDB& db, int billId, QString* department, QString* table,
                              QString* error) {
    const StatementResult r =
        db.exec(QStringLiteral("SELECT DEPKODU,MASANO FROM ADISYON WHERE FISCOUNTER=?"), {billId});
    if (tableOperationsFailed(r, error))
        return false;
    // A missing row is reported as an error rather than returning empty strings, so callers never
    // go on to update tables under an empty department or number.
    if (!r.hasRows()) {
        *error = QStringLiteral("Adisyon Bulunamadı.");
        return false;
    }
    *department = r.value(0, 0).toString();
    *table = r.value(0, 1).toString();
    return true;
}

// Recomputes the totals from the bill's stored lines and writes them back; the write is skipped
// when the computation fails, and the error comes from whichever step failed.
bool tableOperationsTotals(TZelvoriDB& db, int billId, QString* error) {
    BillTotals totals;
    return StoredBillTotals(db, billId, &totals, error) &&
           WriteBillTotals(db, billId, totals, error);
}

// Whether an open bill other than `except` carries exactly this number in the department.
int tableOperationsNumberTaken(TZelvoriDB& db, const QString& department, const QString& number,
                               int except, QString* error) {
    const StatementResult r =
        db.exec(QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE DEPKODU=? AND MASANO=? AND "
                               "FISCOUNTER<>?"),
                {department, number, except});
    // Returns -1 when the query failed, 1 when at least one other row matches, 0 otherwise;
    // RenameBill refuses on both -1 and 1 but sets its own message only for 1.
    if (tableOperationsFailed(r, error))
        return -1;
    return r.value().toInt() > 0 ? 1 : 0;
}

} // namespace

// `ids` is taken by value so it can be sorted and deduplicated here: ascending order keeps the
// lock order the same on every terminal, and deduplication locks a bill passed twice only once,
// e.g. {7,3,7} becomes {3,7}.
bool LockOpenBills(TZelvoriDB& db, QList<int> ids, QString* error) {
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (const int id : ids) {
        StoredBillHeader header;
        // Stops at the first id that fails to lock, is missing or is closed; locks already taken
        // stay with the caller's unit, which rolls them back.
        if (!LockBillHeader(db, id, &header, error))
            return false;
        if (!header.found) {
            *error =
                QStringLiteral("Adisyon Bulunamadı; Başka Bir Terminalde Kapatılmış Olabilir.");
            return false;
        }
        if (header.closed()) {
            *error = QStringLiteral("Kapanmış Çekte Değişiklik Yapılamaz.");
            return false;
        }
    }
    return true;
}

bool TableHasOpenBill(TZelvoriDB& db, const QString& department, const QString& table) {
    const StatementResult r = db.exec(
        QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE DEPKODU=? AND ") + TableBillCondition(),
        QVariantList{department} + TableBillParams(table.trimmed()));
    // A failed query counts as no open bill, so the caller then skips the occupied confirmation.
    return r.ok && r.value().toInt() > 0;
}

QString FreeBillNumber(TZelvoriDB& db, const QString& department, const QString& table,
                       QString* error) {
    const QString base = table.trimmed();
    // The table's slot is locked before the taken numbers are read, so two terminals picking a
    // number for the same table serialize and cannot both take the same one.
    if (!LockBillSlot(db, TableSlot(department, base), error))
        return {};
    const StatementResult r = db.exec(
        QStringLiteral("SELECT MASANO FROM ADISYON WHERE DEPKODU=? AND ") + TableBillCondition(),
        QVariantList{department} + TableBillParams(base));
    if (tableOperationsFailed(r, error))
        return {};
    QStringList taken;
    for (const QVariantList& row : r.rows)
        taken << row.value(0).toString().trimmed();
    QString number = base;
    // Example: with "7" and "7/1" taken, "7" is taken, "7/1" is taken, so "7/2" is returned; a
    // base that no open bill carries comes back unchanged.
    for (int n = 1; taken.contains(number, Qt::CaseInsensitive); ++n)
        number = base + QLatin1Char('/') + QString::number(n);
    // The length is checked after the suffix is added: a taken nine-character table becomes an
    // eleven-character "…/1" and is refused even though the table number itself fits.
    if (number.size() > kTableOperationsNumberLength) {
        *error = QStringLiteral("Masa Numarası En Fazla %1 Karakter Olabilir.")
                     .arg(kTableOperationsNumberLength);
        return {};
    }
    return number;
}

int NewBillBeside(TZelvoriDB& db, int sourceBill, const QString& number, const QDate& businessDate,
                  const QDateTime& now, QString* error) {
    const StatementResult source =
        db.exec(QStringLiteral("SELECT DEPKODU,GARSONKODU,TUR,KASIYER,MODANO,SUBEID FROM ADISYON "
                               "WHERE FISCOUNTER=?"),
                {sourceBill});
    if (tableOperationsFailed(source, error))
        return 0;
    if (!source.hasRows()) {
        *error = QStringLiteral("Adisyon Bulunamadı.");
        return 0;
    }
    const QString department = source.value(0, 0).toString();
    // Numbered with the department like every bill: a bare counter value would collide with
    // the numbers of department 0.
    const int counter = NextCounterOn(QStringLiteral("ADISYON"), &db);
    // A counter of 0 or less skips BillIdentity; an id of 0 or less from either path fails, and
    // the generic message is used only when neither step left one.
    const int id = counter > 0 ? TFDM::BillIdentity(department, counter, error) : 0;
    if (id <= 0) {
        if (error->isEmpty())
            *error = QStringLiteral("Adisyon Numarası Alınamadı.");
        return 0;
    }
    // The source waiter is written as both GARSONKODU and YETKILIKODU; the date falls back to
    // `now`'s date when no valid business date is given, and the persons, flags, print count and
    // totals are fixed literals.
    const QString waiter = source.value(0, 1).toString();
    const StatementResult inserted =
        db.exec(QStringLiteral(
                    "INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,GARSONKODU,YETKILIKODU,"
                    "KASIYER,TARIH,ASAATI,TUR,FKISINO,KISI,DIRTY,FISLI,MODANO,SUBEID,YAZCOUNT,"
                    "STOPLAM,INDTOPLAM,TOPLAM) VALUES (?,?,?,?,?,?,?,?,?,'1',1,0,1,?,?,0,0,0,0)"),
                {id, department, number, waiter, waiter, source.value(0, 3),
                 SqlDialect::bindDate(businessDate.isValid() ? businessDate : now.date()),
                 SqlDialect::bindDateTime(now), source.value(0, 2), source.value(0, 4),
                 source.value(0, 5)});
    if (tableOperationsFailed(inserted, error))
        return 0;
    return id;
}

bool FollowTableState(TZelvoriDB& db, const QString& department, const QString& table,
                      QString* error) {
    // The correlated subquery matches bills to the table row by exact MASANO and by department, so
    // a bill numbered "7/1" alone does not count as a bill on table "7" here.
    const QString billOnTable = QStringLiteral(
        "EXISTS (SELECT 1 FROM ADISYON A WHERE A.MASANO=MASALAR.MASANO AND A.DEPKODU=?)");
    // Parameters follow the placeholders: department for the CASE subquery, DEPART, MASANO, then
    // department for each of the two WHERE subqueries. Only rows that need a change are touched:
    // states 1–2 without a bill become 0, states below 1 with a bill become 1, and states 3 and
    // above never change.
    return !tableOperationsFailed(
        db.exec(QStringLiteral("UPDATE MASALAR SET STATU=CASE WHEN ") + billOnTable +
                    QStringLiteral(" THEN 1 ELSE 0 END WHERE DEPART=? AND MASANO=? AND ((STATU<>0 "
                                   "AND STATU<3 AND NOT ") +
                    billOnTable + QStringLiteral(") OR (STATU<1 AND ") + billOnTable + "))",
                {department, department, table.trimmed(), department, department}),
        error);
}

QStringList TablesOf(TZelvoriDB& db, const QString& department) {
    const StatementResult r =
        db.exec(QStringLiteral("SELECT MASANO FROM MASALAR WHERE DEPART=?"), {department});
    // A failed query gives an empty list rather than an error.
    QStringList tables;
    for (const QVariantList& row : r.rows)
        tables << row.value(0).toString().trimmed();
    // Numeric mode with Turkish collation orders "2" before "10" and sorts letters by Turkish
    // rules.
    QCollator collator{QLocale(QLocale::Turkish, QLocale::Turkey)};
    collator.setNumericMode(true);
    std::sort(tables.begin(), tables.end(), [&collator](const QString& a, const QString& b) {
        return collator.compare(a, b) < 0;
    });
    return tables;
}

QStringList FreeTables(TZelvoriDB& db, const QString& department) {
    const StatementResult bills =
        db.exec(QStringLiteral("SELECT MASANO FROM ADISYON WHERE DEPKODU=? AND ") +
                    BillStateCondition(QStringLiteral("MASANO"), BillState::Open),
                {department});
    QSet<QString> taken;
    for (const QVariantList& row : bills.rows)
        taken.insert(row.value(0).toString().trimmed().section(QLatin1Char('/'), 0, 0));
    QStringList free;
    for (const QString& table : TablesOf(db, department))
        if (!taken.contains(table))
            free << table;
    return free;
}

QList<BillLineRow> BillLineRows(TZelvoriDB& db, int bill) {
    QList<BillLineRow> lines;
    // Bill 0 returns an empty list without a query.
    if (bill == 0)
        return lines;
    // Lines with STOKID -1 are left out; MAX gives one name even when several STOK rows share the
    // id, and a missing INDORAN reads as 0.
    const StatementResult r = db.exec(
        QStringLiteral("SELECT S.COUNTER,(SELECT MAX(U.ADI) FROM STOK U WHERE U.STOKID=S.STOKID),"
                       "S.ADET,S.BIRIMFIYAT,COALESCE(S.INDORAN,0) FROM ADSSATIR S WHERE "
                       "S.FISCOUNTER=? AND S.STOKID<>-1 ORDER BY S.COUNTER"),
        {bill});
    for (const QVariantList& row : r.rows)
        lines.push_back({row.value(0).toInt(), row.value(1).toString(), row.value(2).toDouble(),
                         row.value(3).toDouble(), row.value(4).toDouble()});
    return lines;
}

QList<DepartmentChoice> DepartmentChoices(TZelvoriDB& db) {
    QList<DepartmentChoice> departments;
    // Codes are trimmed, names are kept as stored; a failed query gives an empty list.
    for (const QVariantList& row :
         db.exec(QStringLiteral("SELECT KODU,ADI FROM DEPART ORDER BY KODU")).rows)
        departments.push_back({row.value(0).toString().trimmed(), row.value(1).toString()});
    return departments;
}

bool MoveBillToTable(TZelvoriDB& db, int billId, const QString& department, const QString& table,
                     OccupiedTable occupied, QString* number, QString* error) {
    return RunInUnitOfWork(
        db,
        [&](QString* failure) {
            QString oldDepartment;
            QString oldTable;
            if (!LockOpenBills(db, {billId}, failure) ||
                !tableOperationsBillPlace(db, billId, &oldDepartment, &oldTable, failure))
                return false;
            // When the bill already sits on the target table its own number counts as taken, so a
            // split number would come back; TransferTable refuses that case before calling here.
            const QString target = FreeBillNumber(db, department, table, failure);
            if (target.isEmpty())
                return false;
            // FreeBillNumber returns the trimmed table itself only when it is free, so a different
            // result means the table is occupied; with ExtraBill the split number, e.g. "7/1", is
            // accepted.
            if (target != table.trimmed() && occupied == OccupiedTable::Refuse) {
                *failure = QStringLiteral("Lütfen Boş Bir Masa Seçiniz");
                return false;
            }
            *number = target;
            // The department is rewritten too, so a bill can move across departments; the old
            // table is followed under its old department and the new one under the target
            // department.
            return !tableOperationsFailed(
                       db.exec(QStringLiteral(
                                   "UPDATE ADISYON SET MASANO=?,DEPKODU=? WHERE FISCOUNTER=?"),
                               {target, department, billId}),
                       failure) &&
                   FollowTableState(db, oldDepartment, oldTable, failure) &&
                   FollowTableState(db, department, table, failure);
        },
        error);
}

bool TransferTable(TZelvoriDB& db, int billId, const QString& department, const QString& table,
                   QString* error) {
    const StatementResult source =
        db.exec(QStringLiteral("SELECT MASANO FROM ADISYON WHERE FISCOUNTER=?"), {billId});
    if (tableOperationsFailed(source, error))
        return false;
    // Only table numbers are compared, so the same number in another department is refused as
    // well; a missing bill passes here and is refused later by LockOpenBills.
    if (source.hasRows() && source.value().toString().trimmed() == table.trimmed()) {
        *error = QStringLiteral("Lütfen Farklı Masalar Seçiniz.");
        return false;
    }
    QString number;
    return MoveBillToTable(db, billId, department, table, OccupiedTable::Refuse, &number, error);
}

bool MergeTables(TZelvoriDB& db, int fromBill, int intoBill, QString* error) {
    // Equal ids are refused before any unit or lock is started.
    if (fromBill == intoBill) {
        *error = QStringLiteral("Lütfen Farklı Masalar Seçiniz.");
        return false;
    }
    return RunInUnitOfWork(
        db,
        [&](QString* failure) {
            QString department;
            QString table;
            // Both headers are locked, but the place read is fromBill's, because that is the table
            // emptied at the end.
            if (!LockOpenBills(db, {fromBill, intoBill}, failure) ||
                !tableOperationsBillPlace(db, fromBill, &department, &table, failure))
                return false;
            // The lines keep their marks and identities, so what reached a preparation place
            // is known under the new bill as well.
            for (const char* statement :
                 {"UPDATE ADSSATIR SET FISCOUNTER=? WHERE FISCOUNTER=?",
                  "UPDATE ADSONODEME SET FISCOUNTER=? WHERE FISCOUNTER=?",
                  "UPDATE ADSYAZIM SET FISCOUNTER=? WHERE FISCOUNTER=? AND COUNTER<>0"})
                if (tableOperationsFailed(
                        db.exec(QString::fromLatin1(statement), {intoBill, fromBill}), failure))
                    return false;
            // Order: leftover print rows of fromBill, then its header, then intoBill's totals from
            // its enlarged set of lines, then the old table's state; when both bills share a
            // table, FollowTableState leaves it occupied because intoBill is still there.
            return !tableOperationsFailed(
                       db.exec(QStringLiteral("DELETE FROM ADSYAZIM WHERE FISCOUNTER=?"),
                               {fromBill}),
                       failure) &&
                   !tableOperationsFailed(
                       db.exec(QStringLiteral("DELETE FROM ADISYON WHERE FISCOUNTER=?"),
                               {fromBill}),
                       failure) &&
                   tableOperationsTotals(db, intoBill, failure) &&
                   FollowTableState(db, department, table, failure);
        },
        error);
}

bool MoveLines(TZelvoriDB& db, int billA, int billB, const QList<LineMoveStep>& steps,
               QList<int>* received, QString* error) {
    // Received lines are gathered inside the unit and handed out only when the whole unit
    // succeeded, so a failed call leaves the caller's list untouched.
    QList<int> lines;
    const bool ok = RunInUnitOfWork(
        db,
        [&](QString* failure) {
            if (!LockOpenBills(db, {billA, billB}, failure))
                return false;
            for (const LineMoveStep& step : steps) {
                // Each step may move either way between the two bills, but its target must be one
                // of them.
                if (step.toBill != billA && step.toBill != billB) {
                    *failure = QStringLiteral("Satır Bu Adisyonlar Arasında Taşınamaz.");
                    return false;
                }
                // A line of another bill is not moved by this operation.
                const StatementResult owner = db.exec(
                    QStringLiteral("SELECT FISCOUNTER FROM ADSSATIR WHERE COUNTER=?"), {step.line});
                if (tableOperationsFailed(owner, failure))
                    return false;
                // A line that no longer exists reads as owner 0 and is refused like a line of a
                // third bill.
                const int from = owner.hasRows() ? owner.value().toInt() : 0;
                if (from != billA && from != billB) {
                    *failure = QStringLiteral(
                        "Satır Bulunamadı; Başka Bir Terminalde Değiştirilmiş Olabilir.");
                    return false;
                }
                const int line = MoveLineQuantity(db, step.line, step.toBill, step.key, failure);
                // A 0 with no failure text means the step moved nothing; it is still appended so
                // `received` lines up with `steps` one to one.
                if (line == 0 && !failure->isEmpty())
                    return false;
                lines << line;
            }
            // When billA equals billB the totals are computed once.
            return tableOperationsTotals(db, billA, failure) &&
                   (billA == billB || tableOperationsTotals(db, billB, failure));
        },
        error);
    if (ok && received)
        *received = lines;
    return ok;
}

bool RenameBill(TZelvoriDB& db, int billId, const QString& tableText, int persons,
                const QString& name, QString* error) {
    // Number, length and persons are checked before any unit starts, so these refusals cost no
    // lock; the name is trimmed and silently cut to 15 characters.
    const QString table = tableText.trimmed();
    if (table.isEmpty()) {
        *error = QStringLiteral("MasaNo Boş Bırakılamaz!");
        return false;
    }
    if (table.size() > kTableOperationsNumberLength) {
        *error = QStringLiteral("Masa Numarası En Fazla %1 Karakter Olabilir.")
                     .arg(kTableOperationsNumberLength);
        return false;
    }
    if (const QString refusal = PersonsRefusal(persons, true); !refusal.isEmpty()) {
        *error = refusal;
        return false;
    }
    return RunInUnitOfWork(
        db,
        [&](QString* failure) {
            QString department;
            QString oldTable;
            if (!LockOpenBills(db, {billId}, failure) ||
                !tableOperationsBillPlace(db, billId, &department, &oldTable, failure))
                return false;
            const bool moved = table != oldTable.trimmed();
            if (moved && IsClosedTableNumber(table)) {
                *failure = QStringLiteral("MasaNo Kapatılamaz!");
                return false;
            }
            if (moved) {
                // The slot is locked before counting so a concurrent rename or new bill on the
                // same number waits; unlike FreeBillNumber no split number is made, and a taken
                // number is refused.
                if (!LockBillSlot(db, TableSlot(department, table), failure))
                    return false;
                const int taken =
                    tableOperationsNumberTaken(db, department, table, billId, failure);
                // A -1 keeps the query's own error text.
                if (taken != 0) {
                    if (taken > 0)
                        *failure = QStringLiteral("Bu Masa Numarasında Açık Adisyon Var; Başka Bir "
                                                  "Numara Giriniz.");
                    return false;
                }
            }
            // Table states are followed only when the number changed; persons and name alone leave
            // MASALAR untouched.
            return !tableOperationsFailed(
                       db.exec(QStringLiteral("UPDATE ADISYON SET MASANO=?,KISI=?,ADISYONNO=? "
                                              "WHERE FISCOUNTER=?"),
                               {table, persons, name.trimmed().left(kTableOperationsNameLength),
                                billId}),
                       failure) &&
                   (!moved || (FollowTableState(db, department, oldTable, failure) &&
                               FollowTableState(db, department, table, failure)));
        },
        error);
}

TableWaiterPersonsOutcome ChangeTableWaiterPersons(TFDM& fdm, const TableWaiterPersons& change,
                                                   const std::function<bool()>& confirmOccupied) {
    TableWaiterPersonsOutcome outcome;
    // With no bill loaded the default outcome comes back: not changed, with no refusal text.
    if (!fdm.hasBill())
        return outcome;
    // The waiter name alone does not count as a change; at least one of persons, waiter code or
    // table must be given.
    if (change.persons.trimmed().isEmpty() && change.waiterCode.trimmed().isEmpty() &&
        change.table.trimmed().isEmpty()) {
        outcome.refusal = QStringLiteral("Garson,Masa ve Kişi Belirlemediniz ...");
        return outcome;
    }
    TDDSet& bill = fdm.tAdisyon;
    const int id = fdm.billId();
    const int oldPersons = bill.value(QStringLiteral("KISI")).toInt();
    const QString oldWaiter = bill.value(QStringLiteral("GARSONKODU")).toString().trimmed();
    const QString oldTable = bill.value(QStringLiteral("MASANO")).toString().trimmed();
    const QString department = bill.value(QStringLiteral("DEPKODU")).toString();
    int persons = oldPersons;
    if (!change.persons.trimmed().isEmpty()) {
        bool number = false;
        persons = change.persons.trimmed().toInt(&number);
        // The typed persons must parse as a number; the range check runs only when the value
        // differs from the stored one, so an out-of-range count already on the bill can be kept.
        // Example: "abc" is refused.
        if (!number || (persons != oldPersons && !PersonsRefusal(persons).isEmpty())) {
            outcome.refusal = QStringLiteral("Kişi Sayısını Kontrol Ediniz...");
            return outcome;
        }
    }
    const QString waiter =
        change.waiterCode.trimmed().isEmpty() ? oldWaiter : change.waiterCode.trimmed();
    const QString table = change.table.trimmed().isEmpty() ? oldTable : change.table.trimmed();
    const bool tableChanged = table != oldTable;
    if (tableChanged && IsClosedTableNumber(table)) {
        outcome.refusal = QStringLiteral("MasaNo Kapatılamaz!");
        return outcome;
    }
    TZelvoriDB& db = fdm.database();
    // The question is asked only when the table changes and has an open bill; an empty callback
    // means go ahead, and a declined question returns with no refusal, so nothing is shown.
    if (tableChanged && TableHasOpenBill(db, department, table) && confirmOccupied &&
        !confirmOccupied())
        return outcome;
    QString error;
    // The screen's bill is saved before the unit so the update below works on the current stored
    // row; a save failure ends the call before any lock.
    if (!fdm.SaveBill(&error)) {
        outcome.refusal = error;
        return outcome;
    }
    // `number` starts as the old table, so an unchanged table writes back its own number; a
    // changed one gets FreeBillNumber's result, e.g. "7/1" on an occupied table 7.
    QString number = oldTable;
    const bool ok = RunInUnitOfWork(
        db,
        [&](QString* failure) {
            if (!LockOpenBills(db, {id}, failure))
                return false;
            if (tableChanged) {
                number = FreeBillNumber(db, department, table, failure);
                if (number.isEmpty())
                    return false;
            }
            return !tableOperationsFailed(
                       db.exec(QStringLiteral("UPDATE ADISYON SET KISI=?,GARSONKODU=?,MASANO=? "
                                              "WHERE FISCOUNTER=?"),
                               {persons, waiter, number, id}),
                       failure) &&
                   (!tableChanged || (FollowTableState(db, department, oldTable, failure) &&
                                      FollowTableState(db, department, table, failure)));
        },
        &error);
    if (!ok) {
        outcome.refusal = error;
        return outcome;
    }
    // Example: persons 3, waiter Ali, table 7/1 give "Kişi:3/Grs:Ali/Masa:7/1"; the waiter appears
    // by name when one is given, else by code.
    QStringList parts;
    if (persons != oldPersons)
        parts << QStringLiteral("Kişi:") + QString::number(persons);
    if (waiter != oldWaiter)
        parts << QStringLiteral("Grs:") +
                     (change.waiterName.trimmed().isEmpty() ? waiter : change.waiterName.trimmed());
    if (tableChanged)
        parts << QStringLiteral("Masa:") + number;
    outcome.changed = !parts.isEmpty();
    outcome.text = parts.join(QLatin1Char('/'));
    outcome.table = number;
    // Reopening by id reloads the stored row into fdm; the note line is added only when something
    // changed.
    fdm.OpenBill(QString(), id);
    if (outcome.changed)
        fdm.AddNoteLine(outcome.text);
    return outcome;
}

Task<void> SendOrdersOfBills(TFDM& fdm, QList<int> bills) {
    for (const int id : bills) {
        // Bills with id 0, or ones that fail to open, are skipped; each order command is awaited
        // before the next bill is opened on the same fdm.
        if (id != 0 && fdm.OpenBill(QString(), id))
            co_await SendOrderCommand(fdm);
    }
}

bool NameBill(TFDM& fdm, const QString& name, QString* error) {
    // Returns false without a message when there is no bill or it is not open; AskBillName checks
    // for an empty error before showing one.
    if (!fdm.hasBill() || !fdm.CheckBillOpen())
        return false;
    TDDSet& bill = fdm.tAdisyon;
    // Only a Browse set is put into edit; a set in any other state is written as it is.
    if (bill.state() == TDDSet::State::Browse && !bill.edit()) {
        *error = bill.lastError();
        return false;
    }
    bill.setValue(QStringLiteral("ADISYONNO"), name.trimmed().left(kTableOperationsNameLength));
    if (!bill.post()) {
        *error = bill.lastError();
        // A failed post is cancelled so the set does not stay in edit with the half-written name.
        bill.cancel();
        return false;
    }
    // The posted name is then written to the database with the rest of the bill.
    return fdm.SaveBill(error);
}

bool AskBillName(TFDM& fdm, const QString& table) {
    // Opening by table with id 0 fails when the table has no open bill, which is shown as the
    // refusal.
    if (!fdm.OpenBill(table, 0)) {
        ShowBigMessage(QStringLiteral("Dolu Bir Masayı Seçiniz"), false, 20, QStringLiteral("red"));
        return false;
    }
    // The table is then clicked as on the map; anything other than an opened bill ends the call
    // without a message.
    if (ClickTable(fdm, table) != TableClick::BillOpened || !fdm.hasBill())
        return false;
    const std::optional<QString> name = DialogService::instance().askText(
        QStringLiteral("Adisyon No"), QStringLiteral("Masa Adını Giriniz"),
        fdm.tAdisyon.value(QStringLiteral("ADISYONNO")).toString(), false);
    // A cancelled dialog returns false and saves nothing; the dialog starts from the bill's
    // current name.
    if (!name)
        return false;
    QString error;
    if (!NameBill(fdm, *name, &error)) {
        if (!error.isEmpty())
            ShowBigMessage(error, false, 20, QStringLiteral("red"));
        return false;
    }
    return true;
}

} // namespace pos
