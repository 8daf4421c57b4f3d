// The table map of a busy department (300 placed tables, 150 open bills) rebuilt by the POS
// beside the same reads in plain SQL, and one line added to a bill (new line, post, save)
// beside the bare INSERT, on each engine in the same run. They register themselves.
#include "bench/BenchSession.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/UnitOfWork.h"
#include "pos/TableMap.h"
#include "pos/bill/PosState.h"
#include "pos/bill/TFDM.h"

namespace pos::bench {

namespace {

constexpr int kMapTables = 300;
// Bills go to the even tables only, 150 of the 300.
constexpr int kMapBills = 150;
// Every twentieth table, 20 to 300, has its bill under a split number such as "20/1": 15 bills
// that match no table and get icons of their own.
constexpr int kMapSplitBills = kMapTables / 20; // icons of their own beside the tables
constexpr int kMapIterations = 30;
constexpr int kLineIterations = 200;
const QString kMapDepartment = QStringLiteral("01");

// Writes 300 tables and 150 bills in one transaction, verifies the bill count and sets the
// department, all before the timed loop.
bool MapFillDepartment(Session& session, benchmark::State& state) {
    TZelvoriDB& db = session.db();
    UnitOfWork work(db);
    PreparedStatement table = db.prepare(
        QStringLiteral("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU,XPOS,YPOS) VALUES "
                       "(?,?,4,0,?,?)"));
    PreparedStatement bill = db.prepare(
        QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,KISI,GARSONKODU,TOPLAM,"
                       "ASAATI,TUR) VALUES (?,?,?,2,'G1',?,?,'SATIS')"));
    bool ok = work.started();
    for (int i = 1; ok && i <= kMapTables; ++i) {
        ok = table
                 .exec(
                     {kMapDepartment, QString::number(i), 10 + (i % 20) * 150, 10 + (i / 20) * 130})
                 .ok;
        // Every other table has a bill; every tenth of those is split.
        if (ok && i % 2 == 0) {
            // Table 40 gets bill "40/1", table 42 gets "42".
            const QString number =
                i % 20 == 0 ? QString::number(i) + QStringLiteral("/1") : QString::number(i);
            // FISCOUNTER is 1000000 + i, so each bill key is distinct; TOPLAM is 12.5 × i.
            ok = bill.exec({1000000 + i, kMapDepartment, number, 12.5 * i,
                            SqlDialect::bindDateTime(QDateTime::currentDateTime())})
                     .ok;
        }
    }
    if (!ok || !work.commit()) {
        Fail(state, QStringLiteral("the department was not filled"));
        return false;
    }
    StatementResult bills;
    if (!session.run(state, QStringLiteral("SELECT COUNT(*) FROM ADISYON"), {}, &bills))
        return false;
    if (bills.value().toInt() != kMapBills) {
        Fail(state,
             QStringLiteral("%1 bills instead of %2").arg(bills.value().toInt()).arg(kMapBills));
        return false;
    }
    // Written during set-up, so its cost stays outside the timing.
    WriteParam(QStringLiteral("Menu"), QStringLiteral("Masaları X Y Pos Gore Yerlestir"),
               QStringLiteral("1"));
    LoginContext::current().DepartmentCode = kMapDepartment;
    return true;
}

void FinishMap(Session& session, benchmark::State& state, size_t entries) {
    // 300 tables plus 15 split bills: 315 entries expected on both sides.
    if (entries != size_t(kMapTables + kMapSplitBills))
        Fail(
            state,
            QStringLiteral("%1 icons instead of %2").arg(entries).arg(kMapTables + kMapSplitBills));
    session.checkDialogs(state);
    // Items are tables, so the rate is tables per second.
    state.SetItemsProcessed(state.iterations() * kMapTables);
}

void BM_MapPos(benchmark::State& state, Backend backend) {
    Session session(backend);
    if (!session.ready(state) || !MapFillDepartment(session, state))
        return;
    size_t entries = 0;
    const quint64 before = session.statements();
    // Only the size of the rebuilt map is kept; its contents are not checked.
    for (auto _ : state)
        entries = ReadTableMap(kMapDepartment).size();
    ReportStatements(state, session.statements() - before, state.iterations());
    state.SetLabel("ReadTableMap: state resets, tables with bills, split marks, captions");
    FinishMap(session, state, entries);
}

void BM_MapPlain(benchmark::State& state, Backend backend) {
    Session session(backend);
    if (!session.ready(state) || !MapFillDepartment(session, state))
        return;
    TZelvoriDB& db = session.db();
    size_t entries = 0;
    const quint64 before = session.statements();
    // The UPDATE sets STATU to 1 where a bill exists and 0 where none, touching only STATU below 1
    // with a bill or 1 to 2 without; STATU 3 and above is kept. The first iteration changes 135
    // tables, later ones none.
    for (auto _ : state) {
        // Only the tables whose state changes are written.
        db.exec(QStringLiteral("UPDATE MASALAR SET STATU=CASE WHEN EXISTS (SELECT 1 FROM ADISYON "
                               "A WHERE A.MASANO=MASALAR.MASANO AND A.DEPKODU=?) THEN 1 ELSE 0 "
                               "END WHERE DEPART=? AND ((STATU<>0 AND STATU<3 AND NOT EXISTS "
                               "(SELECT 1 FROM ADISYON A WHERE A.MASANO=MASALAR.MASANO AND "
                               "A.DEPKODU=?)) OR (STATU<1 AND EXISTS (SELECT 1 FROM ADISYON A "
                               "WHERE A.MASANO=MASALAR.MASANO AND A.DEPKODU=?)))"),
                {kMapDepartment, kMapDepartment, kMapDepartment, kMapDepartment});
        // The first half gives all 300 tables, each joined to its bill if any; the second adds the
        // 15 bills whose number matches no table, skipping numbers that begin with Z.
        const StatementResult rows = db.exec(
            QStringLiteral("SELECT M.MASANO,M.XPOS,M.YPOS,M.KISIS,M.STATU,A.KISI,A.TOPLAM "
                           "FROM MASALAR M LEFT JOIN ADISYON A ON A.MASANO=M.MASANO AND "
                           "A.DEPKODU=? WHERE M.DEPART=? UNION ALL SELECT A.MASANO,NULL,NULL,"
                           "NULL,NULL,A.KISI,A.TOPLAM FROM ADISYON A WHERE A.DEPKODU=? AND "
                           "A.MASANO NOT LIKE 'Z%' AND NOT EXISTS (SELECT 1 FROM MASALAR M "
                           "WHERE M.MASANO=A.MASANO AND M.DEPART=?)"),
            {kMapDepartment, kMapDepartment, kMapDepartment, kMapDepartment});
        // The split numbers are read but their rows are not used.
        db.exec(QStringLiteral("SELECT DISTINCT MASANO FROM ADISYON WHERE MASANO NOT LIKE 'Z%' "
                               "AND MASANO LIKE '%/%' AND DEPKODU=?"),
                {kMapDepartment});
        // Row count stands for icons: 300 + 15 = 315.
        entries = size_t(rows.rows.size());
    }
    ReportStatements(state, session.statements() - before, state.iterations());
    state.SetLabel("the same resets and reads, rows only (no captions, icons or places)");
    FinishMap(session, state, entries);
}

bool LineStartBill(Session& session, benchmark::State& state, TFDM& fdm) {
    // One stock item, STOKID 1 with SFIYAT1 5, for the lines to refer to.
    if (!session.run(state, QStringLiteral("INSERT INTO STOK (STOKID,KODU,ADI,TURU,SFIYAT1,GGRUP) "
                                           "VALUES (1,'1','Çay','Mamul',5,'YY')")))
        return false;
    LoginContext::current().DepartmentCode = kMapDepartment;
    LoginContext::current().WaiterCode = QStringLiteral("G1");
    // Reset first, then the table set, so no earlier state carries into the new bill.
    PosState::reset();
    PosState::current().CurrentTable = QStringLiteral("1");
    // The empty bill is saved before timing, so each iteration only adds and saves one line.
    if (!fdm.NewBill() || !fdm.SaveBill()) {
        Fail(state, QStringLiteral("no bill"));
        return false;
    }
    return true;
}

void FinishLines(Session& session, benchmark::State& state) {
    StatementResult r;
    if (!session.run(state, QStringLiteral("SELECT COUNT(*) FROM ADSSATIR"), {}, &r))
        return;
    // The start bill has no lines, so the count must equal the iterations, e.g. 200.
    if (r.value().toInt() != int(state.iterations()))
        Fail(state, QStringLiteral("lines: %1").arg(r.value().toInt()));
    session.checkDialogs(state);
    state.SetItemsProcessed(state.iterations());
}

void BM_LinePos(benchmark::State& state, Backend backend) {
    Session session(backend);
    if (!session.ready(state))
        return;
    TFDM fdm;
    if (!LineStartBill(session, state, fdm))
        return;
    const quint64 before = session.statements();
    for (auto _ : state) {
        // Each iteration adds, posts and saves one line; the chain stops at the first call that
        // fails.
        if (!fdm.NewLine(1) || !fdm.tAdsSatir.post() || !fdm.SaveBill()) {
            Fail(state, QStringLiteral("the line was not written"));
            return;
        }
    }
    ReportStatements(state, session.statements() - before, state.iterations());
    state.SetLabel("TFDM NewLine (priced), post, SaveBill");
    FinishLines(session, state);
}

void BM_LinePlain(benchmark::State& state, Backend backend) {
    Session session(backend);
    if (!session.ready(state))
        return;
    TFDM fdm;
    if (!LineStartBill(session, state, fdm))
        return;
    // The saved bill's id is the FISCOUNTER every plain line is written under.
    const int id = fdm.billId();
    TZelvoriDB& db = session.db();
    const quint64 before = session.statements();
    for (auto _ : state) {
        // STOKID 1 and BIRIMFIYAT 5 are constants matching the item LineStartBill wrote; nothing
        // is priced.
        if (!db.exec(QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,"
                                    "GARSONKODU,GGRUP,YAZ,SIP,H,TUTAR) VALUES "
                                    "(?,1,1,5,'G1','YY',0,0,0,0)"),
                     {id})
                 .ok) {
            Fail(state, QStringLiteral("the line was not written"));
            return;
        }
    }
    ReportStatements(state, session.statements() - before, state.iterations());
    state.SetLabel("INSERT INTO ADSSATIR, one statement");
    FinishLines(session, state);
}

void RegisterTableBenchmarks(Backend backend) {
    const std::string engine = EngineName(backend);
    Register("TableMap/" + engine + "/pos", kMapIterations,
             [backend](benchmark::State& s) { BM_MapPos(s, backend); });
    Register("TableMap/" + engine + "/plain-sql", kMapIterations,
             [backend](benchmark::State& s) { BM_MapPlain(s, backend); });
    Register("BillLine/" + engine + "/pos", kLineIterations,
             [backend](benchmark::State& s) { BM_LinePos(s, backend); });
    Register("BillLine/" + engine + "/plain-sql", kLineIterations,
             [backend](benchmark::State& s) { BM_LinePlain(s, backend); });
}

// Registered with the program's other benchmarks, PostgreSQL when the tests name a server.
const bool kTableBenchmarksRegistered = [] {
    // Runs during static initialisation, so these register without a call from main.
    RegisterTableBenchmarks(Backend::SQLite);
    if (test::BackendAvailable(Backend::PostgreSQL))
        RegisterTableBenchmarks(Backend::PostgreSQL);
    return true;
}();

} // namespace

} // namespace pos::bench
