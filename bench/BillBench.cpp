// One bill's life beside the same rows written with plain prepared SQL in one transaction:
// open a bill, add ten lines, recompute the totals, save and close it.
#include "bench/BenchSession.h"
#include "core/LoginContext.h"
#include "core/SqlServices.h"
#include "core/UnitOfWork.h"
#include "pos/bill/PosState.h"
#include "pos/bill/TFDM.h"

namespace pos::bench {

namespace {

// Each bill gets one line per product id from 1 to kLines. kBills is the fixed iteration count of
// both benchmarks.
constexpr int kLines = 10;
constexpr int kBills = 50;

// Inserts products 1 to 10 priced at 2.5 times their id, so 2.5 up to 25.0 and a bill total of
// 137.5. It then sets department 05, waiter G1 and cashier K1, which both benchmarks write into
// their bills.
bool AddProducts(Session& session, benchmark::State& state) {
    for (int id = 1; id <= kLines; ++id) {
        if (!session.run(state,
                         QStringLiteral("INSERT INTO STOK (STOKID,KODU,ADI,TURU,SFIYAT1,GGRUP) "
                                        "VALUES (?,?,?,'Mamul',?,'YY')"),
                         {id, QString::number(id), QStringLiteral("Ürün %1").arg(id), 2.5 * id}))
            return false;
    }
    LoginContext::current().DepartmentCode = QStringLiteral("05");
    LoginContext::current().WaiterCode = QStringLiteral("G1");
    PosState::reset();
    PosState::current().CashierCode = QStringLiteral("K1");
    return true;
}

// Counts closed bills: MASANO starting with Z, a receipt number above zero and a positive total.
// On the fresh database there must be exactly one per iteration, e.g. 50 after 50 iterations.
void CheckBills(Session& session, benchmark::State& state) {
    StatementResult r;
    if (!session.run(state,
                     QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE MASANO LIKE 'Z%' AND "
                                    "FISNO>0 AND TOPLAM>0"),
                     {}, &r))
        return;
    if (r.value().toInt() != int(state.iterations()))
        Fail(state, QStringLiteral("closed bills: %1").arg(r.value().toInt()));
    session.checkDialogs(state);
    state.SetItemsProcessed(state.iterations());
}

// Statements are counted only from after the set-up, so stmts/op covers the timed loop alone.
void BM_BillPos(benchmark::State& state, Backend backend) {
    Session session(backend);
    if (!session.ready(state) || !AddProducts(session, state))
        return;
    TFDM fdm;
    int table = 0;
    const quint64 before = session.statements();
    for (auto _ : state) {
        // Every iteration uses a new table number, so NewBill never finds a bill already open on
        // it.
        PosState::current().CurrentTable = QString::number(++table);
        bool ok = fdm.NewBill();
        // Each line is posted right after NewLine, and the first failure stops both the lines and
        // the bill.
        for (int id = 1; ok && id <= kLines; ++id)
            ok = fdm.NewLine(id) && fdm.tAdsSatir.post();
        fdm.RecomputeBillTotals();
        ok = ok && fdm.SaveBill() && fdm.FinalizeBill();
        if (!ok) {
            Fail(state, QStringLiteral("the bill was not written"));
            return;
        }
        fdm.CloseBillView();
    }
    ReportStatements(state, session.statements() - before, state.iterations());
    state.SetLabel("TFDM NewBill, 10 x NewLine, RecomputeBillTotals, SaveBill, FinalizeBill");
    CheckBills(session, state);
}

void BM_BillPlain(benchmark::State& state, Backend backend) {
    Session session(backend);
    if (!session.ready(state) || !AddProducts(session, state))
        return;
    TZelvoriDB& db = session.db();
    int table = 0;
    const quint64 before = session.statements();
    // The counter is an upsert that returns the value before the increment. The first call inserts
    // 2 and returns 1, the next returns 2, and so on. The bill id adds 5000000 to that value.
    const QString counter = QStringLiteral(
        "INSERT INTO SAYACLAR (TABLENAME,SIRANO) SELECT CAST(? AS varchar(50)),2 WHERE 1=1 "
        "ON CONFLICT (TABLENAME) DO UPDATE SET SIRANO=SAYACLAR.SIRANO+1 RETURNING SIRANO-1");
    // The row lock is added only on PostgreSQL.
    const QString lock = db.dialect().isPostgres() ? QStringLiteral(" FOR UPDATE") : QString();
    for (auto _ : state) {
        // The reads the rules need whoever writes the bill: the business date, each product's
        // price, the table's open bill (never two on one table) and the header locked at close.
        const int id = 5000000 + db.exec(counter, {QStringLiteral("ADISYON")}).value().toInt();
        const QDate day =
            SqlDialect::toDate(db.exec(QStringLiteral("SELECT TARIH FROM PTARIH")).value());
        double total = 0;
        QVariantList prices;
        // Prices are read one statement per product, matching the per-line reads of the POS path.
        for (int product = 1; product <= kLines; ++product) {
            const double price =
                db.exec(QStringLiteral("SELECT SFIYAT1 FROM STOK WHERE STOKID=?"), {product})
                    .value()
                    .toDouble();
            prices << price;
            total += price;
        }
        const QString number = QString::number(++table);
        bool ok;
        {
            UnitOfWork work(db);
            // Any other bill with this table number in department 05 makes ok false before
            // anything is written.
            ok = db.exec(QStringLiteral("SELECT FISCOUNTER FROM ADISYON WHERE DEPKODU='05' AND "
                                        "MASANO=? AND FISCOUNTER<>? LIMIT 1"),
                         {number, id})
                     .rows.isEmpty();
            ok = ok && db.exec(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,"
                                              "TARIH,ASAATI,GARSONKODU,KASIYER,TUR) VALUES "
                                              "(?,'05',?,?,?,'G1','K1','SATIS')"),
                               {id, number, SqlDialect::bindDate(day),
                                SqlDialect::bindDateTime(QDateTime::currentDateTime())})
                           .ok;
            // The line insert is prepared once and run ten times with each product's price.
            PreparedStatement line = db.prepare(QStringLiteral(
                "INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,GARSONKODU,GGRUP,YAZ,SIP) "
                "VALUES (?,?,1,?,'G1','YY',0,0)"));
            for (int product = 1; ok && product <= kLines; ++product)
                ok = line.exec({id, product, prices[product - 1]}).ok;
            ok = ok && work.commit();
        }
        // The receipt number comes from its own counter row for department 05, outside either unit
        // of work.
        const int receipt = db.exec(counter, {QStringLiteral("ADISYONFISNO05")}).value().toInt();
        // The close is a second unit of work. The header is read again, locked on PostgreSQL, and
        // then gets its totals, the Z prefix, the receipt number and the close time.
        UnitOfWork work(db);
        ok = ok &&
             db.exec(QStringLiteral("SELECT MASANO FROM ADISYON WHERE FISCOUNTER=?") + lock, {id})
                 .hasRows() &&
             db.exec(QStringLiteral("UPDATE ADISYON SET STOPLAM=?,TOPLAM=?,MASANO='Z'||MASANO,"
                                    "FISNO=?,KSAATI=? WHERE FISCOUNTER=?"),
                     {total, total, receipt, SqlDialect::bindDateTime(QDateTime::currentDateTime()),
                      id})
                 .ok;
        if (!ok || !work.commit()) {
            Fail(state, QStringLiteral("the bill was not written"));
            return;
        }
    }
    ReportStatements(state, session.statements() - before, state.iterations());
    state.SetLabel("the same reads; INSERT header and 10 lines in one transaction, then the close");
    CheckBills(session, state);
}

} // namespace

// Both variants get kBills iterations, under names such as "Bill/SQLite/pos" and
// "Bill/SQLite/plain-sql".
void RegisterBillBenchmarks(Backend backend) {
    const std::string engine = EngineName(backend);
    Register("Bill/" + engine + "/pos", kBills,
             [backend](benchmark::State& s) { BM_BillPos(s, backend); });
    Register("Bill/" + engine + "/plain-sql", kBills,
             [backend](benchmark::State& s) { BM_BillPlain(s, backend); });
}

} // namespace pos::bench
