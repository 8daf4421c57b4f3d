/*
 * Works on stored bills with direct SQL inside the caller's unit of work. It locks a bill's header
 * row or a named slot, recomputes the header totals from the lines and writes them back, and
 * merges a bill's sent lines into grouped rows. Row locks use FOR UPDATE and slot locks use
 * transaction-scoped advisory locks, both only on PostgreSQL. MergeSentLines locks the header
 * first, so the set of lines it reads stays fixed while it rewrites them.
 */
#include "pos/bill/StoredBill.h"

#include "core/TZelvoriDB.h"

#include <cmath>

namespace pos {

namespace {

// A recomputed discount or service amount that differs from the stored one by more than this
// replaces it; a smaller difference keeps the stored value.
constexpr double kStoredBillTolerance = 0.001;

QString storedForUpdate(const TZelvoriDB& db) {
    return db.dialect().isPostgres() ? QStringLiteral(" FOR UPDATE") : QString();
}

// The same name gives the same number in every process (qHash is seeded per process).
qint64 storedSlotKey(const QString& name) {
    // The name's UTF-8 bytes are folded in by XOR and multiplication with fixed 64-bit constants,
    // so the key depends only on the text. Unsigned overflow wraps by definition.
    quint64 hash = 14695981039346656037ULL;
    for (const char byte : name.toUtf8()) {
        hash ^= quint8(byte);
        hash *= 1099511628211ULL;
    }
    // The cast reinterprets the 64-bit value as signed so it fits PostgreSQL's bigint.
    return qint64(hash);
}

bool storedFailed(const StatementResult& r, QString* error) {
    if (r.ok)
        return false;
    *error = r.error;
    return true;
}

} // namespace

bool LockBillHeader(TZelvoriDB& db, int billId, StoredBillHeader* header, QString* error) {
    const StatementResult r = db.exec(
        QStringLiteral("SELECT MASANO FROM ADISYON WHERE FISCOUNTER=?") + storedForUpdate(db),
        {billId});
    if (storedFailed(r, error))
        return false;
    // A missing bill is not an error: found is false and table is empty, and the caller decides
    // what to do.
    header->found = r.hasRows();
    header->table = r.hasRows() ? r.value().toString() : QString();
    return true;
}

bool LockBillSlot(TZelvoriDB& db, const QString& name, QString* error) {
    // On other engines this succeeds without locking anything.
    if (!db.dialect().isPostgres())
        return true;
    // pg_advisory_xact_lock waits while another transaction holds the same key, and the lock is
    // released at commit or rollback.
    return !storedFailed(db.exec(QStringLiteral("SELECT pg_advisory_xact_lock(CAST(? AS bigint))"),
                                 {QVariant::fromValue(storedSlotKey(name))}),
                         error);
}

QString TableSlot(const QString& department, const QString& table) {
    // Example: department " 3 " and table "12" give "ADISYON|3|12"; trimming makes inputs with
    // spaces share one slot.
    return QStringLiteral("ADISYON|") + department.trimmed() + QLatin1Char('|') + table.trimmed();
}

BillTotals ComputeBillTotals(double gross, double lineDiscount, double discountRate,
                             double serviceRate, double storedDiscount, double storedService) {
    BillTotals t;
    t.gross = gross;
    t.lineDiscount = lineDiscount;
    const double net = gross - lineDiscount;
    // Example: gross 100 with line discount 10 gives net 90; a rate of 10% gives a discount of 9;
    // a 5% service on 81 gives 4.05, for a total of 85.05.
    const double discount = discountRate * net / 100;
    t.discount =
        std::fabs(storedDiscount - discount) > kStoredBillTolerance ? discount : storedDiscount;
    // Service is based on the amount after the chosen discount, so a kept stored discount carries
    // into the service base.
    const double afterDiscount = net - t.discount;
    const double service = serviceRate * afterDiscount / 100;
    t.service = std::fabs(storedService - service) > kStoredBillTolerance ? service : storedService;
    t.total = t.service + afterDiscount;
    return t;
}

bool StoredBillTotals(TZelvoriDB& db, int billId, BillTotals* totals, QString* error) {
    const StatementResult header = db.exec(
        QStringLiteral("SELECT COALESCE(INDORAN,0),COALESCE(SERVISORAN,0),COALESCE(INDTUTAR,0),"
                       "COALESCE(SERVISTUTAR,0) FROM ADISYON WHERE FISCOUNTER=?"),
        {billId});
    // Note lines with STOKID -1 are left out of both sums, and COALESCE turns a bill with no lines
    // into zeros.
    const StatementResult lines = db.exec(
        QStringLiteral("SELECT COALESCE(SUM(ADET*BIRIMFIYAT),0),COALESCE(SUM(ADET*BIRIMFIYAT*"
                       "COALESCE(INDORAN,0)),0) FROM ADSSATIR WHERE FISCOUNTER=? AND STOKID<>-1"),
        {billId});
    // Both queries run before either result is checked, and the header's error is reported first.
    if (storedFailed(header, error) || storedFailed(lines, error))
        return false;
    if (!header.hasRows()) {
        *error = QStringLiteral("Adisyon Bulunamadı.");
        return false;
    }
    *totals = ComputeBillTotals(lines.value(0, 0).toDouble(), lines.value(0, 1).toDouble(),
                                header.value(0, 0).toDouble(), header.value(0, 1).toDouble(),
                                header.value(0, 2).toDouble(), header.value(0, 3).toDouble());
    return true;
}

bool WriteBillTotals(TZelvoriDB& db, int billId, const BillTotals& t, QString* error) {
    return !storedFailed(
        db.exec(QStringLiteral("UPDATE ADISYON SET STOPLAM=?,INDTOPLAM=?,INDTUTAR=?,SERVISTUTAR=?,"
                               "TOPLAM=? WHERE FISCOUNTER=?"),
                {t.gross, t.lineDiscount, t.discount, t.service, t.total, billId}),
        error);
}

bool MergeSentLines(TZelvoriDB& db, int billId, bool acrossPersons, bool kitchenDisplay,
                    QString* error) {
    StoredBillHeader header;
    if (!LockBillHeader(db, billId, &header, error))
        return false;
    // Exactly the sent lines seen now are merged and removed: a line another terminal adds
    // meanwhile, or one not sent yet, keeps its own row.
    const QString sent =
        kitchenDisplay ? QStringLiteral(" AND (COALESCE(SIP,0)<>0 OR COALESCE(GONDERILDI,0)<>0)")
                       : QStringLiteral(" AND COALESCE(SIP,0)<>0");
    const StatementResult seen =
        db.exec(QStringLiteral("SELECT COUNTER FROM ADSSATIR WHERE FISCOUNTER=?") + sent +
                    storedForUpdate(db),
                {billId});
    if (storedFailed(seen, error))
        return false;
    // When there are no sent lines, there is nothing to merge and the call succeeds.
    if (!seen.hasRows())
        return true;
    QStringList marks;
    QVariantList counters;
    for (const QVariantList& row : seen.rows) {
        marks << QStringLiteral("?");
        counters << row.value(0);
    }
    // The counters are bound with one mark each, so the insert and the delete work on exactly the
    // same rows.
    const QString inList = QStringLiteral(" COUNTER IN (") + marks.join(',') + ')';
    // Course, barcode, display and hold marks group the lines like the other columns; lines of
    // different persons stay apart unless asked. A merged line counts as printed only when all
    // of its parts were.
    QString grouping = QStringLiteral(
        "FISCOUNTER,STOKID,BIRIMFIYAT,GARSONKODU,INDORAN,INDID,GGRUP,HHOUR,ZAYII,SERVIS,BARKOD,"
        "GONDERILDI,BEKLET");
    if (!acrossPersons)
        grouping += QStringLiteral(",H");
    // When persons are merged together, each merged line gets H 0; otherwise H is part of the
    // grouping and is copied.
    const QString person = acrossPersons ? QStringLiteral("0") : QStringLiteral("H");
    // Each group becomes one row: the quantities and amounts are summed at the group's price, SIP
    // is set to 1 and the greatest ACIKLAMA is kept. Example: two sent lines of 2 and 3 at 10 with
    // equal grouping columns become one line of 5 with TUTAR 50.
    const StatementResult inserted = db.exec(
        QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ACIKLAMA,ADET,BIRIMFIYAT,TUTAR,YAZ,"
                       "SIP,GARSONKODU,H,INDORAN,INDID,GGRUP,HHOUR,ZAYII,SERVIS,BARKOD,GONDERILDI,"
                       "BEKLET) SELECT FISCOUNTER,STOKID,MAX(ACIKLAMA),SUM(ADET),BIRIMFIYAT,"
                       "SUM(ADET*BIRIMFIYAT),MIN(COALESCE(YAZ,0)),1,GARSONKODU,") +
            person +
            QStringLiteral(",INDORAN,INDID,GGRUP,HHOUR,ZAYII,SERVIS,BARKOD,GONDERILDI,BEKLET FROM "
                           "ADSSATIR WHERE") +
            inList + QStringLiteral(" GROUP BY ") + grouping,
        counters);
    if (storedFailed(inserted, error))
        return false;
    // Deleting by the same counter list removes only the original rows read above.
    return !storedFailed(db.exec(QStringLiteral("DELETE FROM ADSSATIR WHERE") + inList, counters),
                         error);
}

} // namespace pos
