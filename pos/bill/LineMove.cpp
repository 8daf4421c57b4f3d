/*
 * Moves quantity from a stored ADSSATIR line to another bill using direct SQL. It reads the source
 * line, and on PostgreSQL locks it, then works out the amount from the key. It adds that amount to
 * the first line of the target bill that matches in every compared column, or else inserts a copy
 * of the source carrying the target bill and the amount. Finally it shrinks the source or deletes
 * it. SameLineValue and SameLineButQuantity decide the match, treating null, empty text and zero
 * as equal.
 */
#include "pos/bill/LineMove.h"

#include "core/TZelvoriDB.h"
#include "core/ValueKinds.h"

#include <cmath>

namespace pos {

namespace {

// Quantities and numbers closer than this count as equal, which absorbs floating-point rounding.
constexpr double kLineMoveEpsilon = 1e-9;

bool lineMoveNumeric(const QVariant& v) {
    // Bools count as numbers, so a stored false equals 0 and a null.
    return IsNumberType(v.metaType()) || v.typeId() == QMetaType::Bool;
}

// Columns a move never compares: the row's identity, its bill, and what follows the quantity.
bool lineMoveOwnColumn(const QString& column) {
    // ADET and TUTAR are rewritten by the move, and COUNTER and FISCOUNTER differ between the
    // source and the target, so comparing any of them would block every join.
    return column == QLatin1String("COUNTER") || column == QLatin1String("FISCOUNTER") ||
           column == QLatin1String("ADET") || column == QLatin1String("TUTAR");
}

QString lineMoveForUpdate(const TZelvoriDB& db) {
    // On PostgreSQL, FOR UPDATE keeps the rows it reads locked until the caller's unit of work
    // ends; other dialects add nothing.
    return db.dialect().isPostgres() ? QStringLiteral(" FOR UPDATE") : QString();
}

bool lineMoveFailed(const StatementResult& r, QString* error) {
    if (r.ok)
        return false;
    *error = r.error;
    return true;
}

} // namespace

double LineMoveAmount(double quantity, LineMoveKey key) {
    // Example: with OneUnit, 3 gives 1, -3 gives -1 and 0.5 gives 0.5; All always gives the whole
    // quantity.
    if (std::fabs(quantity) < kLineMoveEpsilon)
        return 0;
    if (key == LineMoveKey::All || std::fabs(quantity) < 1)
        return quantity;
    return quantity > 0 ? 1.0 : -1.0;
}

bool SameLineValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) {
        const QVariant& other = a.isNull() ? b : a;
        // A null matches another null, empty text or a numeric zero; for example null and 0.0
        // match.
        return other.isNull() || other.toString().isEmpty() ||
               (lineMoveNumeric(other) && other.toDouble() == 0);
    }
    if (lineMoveNumeric(a) && lineMoveNumeric(b))
        return std::fabs(a.toDouble() - b.toDouble()) < kLineMoveEpsilon;
    return a.toString() == b.toString();
}

bool SameLineButQuantity(const QStringList& columns, const QVariantList& a, const QVariantList& b) {
    // QVariantList::value returns an invalid QVariant past the end of a row, so a shorter row
    // compares as nulls instead of reading out of range.
    for (int i = 0; i < columns.size(); ++i)
        if (!lineMoveOwnColumn(columns[i]) && !SameLineValue(a.value(i), b.value(i)))
            return false;
    return true;
}

int MoveLineQuantity(TZelvoriDB& db, int lineCounter, int targetBill, LineMoveKey key,
                     QString* error) {
    // The error is cleared first, so a return of 0 with empty text means nothing was moved.
    error->clear();
    const StatementResult source =
        db.exec(QStringLiteral("SELECT * FROM ADSSATIR WHERE COUNTER=?") + lineMoveForUpdate(db),
                {lineCounter});
    if (lineMoveFailed(source, error))
        return 0;
    if (!source.hasRows()) {
        *error = QStringLiteral("Satır Bulunamadı; Başka Bir Terminalde Değiştirilmiş Olabilir.");
        return 0;
    }
    const QStringList& columns = source.columns;
    const QVariantList row = source.rows.first();
    const int quantityAt = source.columnIndex(QStringLiteral("ADET"));
    const int billAt = source.columnIndex(QStringLiteral("FISCOUNTER"));
    const int productAt = source.columnIndex(QStringLiteral("STOKID"));
    const int priceAt = source.columnIndex(QStringLiteral("BIRIMFIYAT"));
    const double quantity = row.value(quantityAt).toDouble();
    const double amount = LineMoveAmount(quantity, key);
    if (amount == 0 || row.value(productAt).toInt() == -1)
        return 0; // a line of 0 or a note line is not moved
    if (row.value(billAt).toInt() == targetBill)
        return lineCounter; // within one bill nothing changes
    // The source's unit price is used for every TUTAR written, on the target line and on the rest
    // left behind.
    const double price = row.value(priceAt).toDouble();

    const StatementResult candidates = db.exec(
        QStringLiteral("SELECT * FROM ADSSATIR WHERE FISCOUNTER=? AND STOKID=? ORDER BY COUNTER") +
            lineMoveForUpdate(db),
        {targetBill, row.value(productAt)});
    if (lineMoveFailed(candidates, error))
        return 0;
    int joined = 0;
    for (const QVariantList& other : candidates.rows)
        if (candidates.columns == columns && SameLineButQuantity(columns, row, other)) {
            joined = other.value(source.columnIndex(QStringLiteral("COUNTER"))).toInt();
            // Example: the target holds 2 and one unit moves at a price of 10, so ADET becomes 3
            // and TUTAR becomes 30.
            const double grown = other.value(quantityAt).toDouble() + amount;
            if (lineMoveFailed(db.exec(QStringLiteral("UPDATE ADSSATIR SET ADET=?,TUTAR=? WHERE "
                                                      "COUNTER=?"),
                                       {grown, grown * price, joined}),
                               error))
                return 0;
            // Only the first matching line in COUNTER order receives the amount.
            break;
        }
    if (joined == 0) {
        // A line of its own with every column of the source but its identity and bill.
        QStringList names;
        QStringList marks;
        QVariantList values;
        // Every column is copied by position except COUNTER, which is left out so the new row does
        // not take the source's identity.
        for (int i = 0; i < columns.size(); ++i) {
            if (columns[i] == QLatin1String("COUNTER"))
                continue;
            names << columns[i];
            marks << QStringLiteral("?");
            if (i == billAt)
                values << targetBill;
            else if (i == quantityAt)
                values << amount;
            else if (columns[i] == QLatin1String("TUTAR"))
                values << amount * price;
            else
                values << row.value(i);
        }
        if (lineMoveFailed(db.exec(QStringLiteral("INSERT INTO ADSSATIR (") + names.join(',') +
                                       QStringLiteral(") VALUES (") + marks.join(',') + ')',
                                   values),
                           error))
            return 0;
        // The target header is locked: the newest line of the product there is this one.
        const StatementResult added = db.exec(
            QStringLiteral("SELECT MAX(COUNTER) FROM ADSSATIR WHERE FISCOUNTER=? AND STOKID=?"),
            {targetBill, row.value(productAt)});
        if (lineMoveFailed(added, error))
            return 0;
        joined = added.value().toInt();
    }
    // Example: moving all of 3 leaves 0 and the source row is deleted; moving one unit leaves 2,
    // at 2 × price.
    const double left = quantity - amount;
    const StatementResult rest =
        std::fabs(left) < kLineMoveEpsilon
            ? db.exec(QStringLiteral("DELETE FROM ADSSATIR WHERE COUNTER=?"), {lineCounter})
            : db.exec(QStringLiteral("UPDATE ADSSATIR SET ADET=?,TUTAR=? WHERE COUNTER=?"),
                      {left, left * price, lineCounter});
    if (lineMoveFailed(rest, error))
        return 0;
    // The result is the counter of the line that now holds the moved amount, either the joined
    // line or the new one.
    return joined;
}

} // namespace pos
