// The end-of-day report over a day of closed bills beside the bare statements of the same
// archive (INSERT ... SELECT into the archive tables, DELETE from the live ones) in one
// transaction on the same engine. ZELVORI_BENCH_ZBILLS sets the number of bills (ten lines
// each) for a quick run; the default is a busy day.
#include "bench/BenchSession.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/UnitOfWork.h"
#include "core/schema/Catalogue.h"
#include "dayend/ZReport.h"
#include "platform/ScriptedResponder.h"

namespace pos::bench {

namespace {

// ZFillDay numbers lines with a literal 10 (i/10 and i%10+1), so this count must stay ten for the
// lines to fall on the right bills and products.
constexpr int kZLinesPerBill = 10;

// An unset, non-numeric, zero or negative ZELVORI_BENCH_ZBILLS gives the default of 10000 bills.
// For example, 50 gives 50, while 0 or "abc" gives 10000.
int ZBills() {
    bool ok = false;
    const int wanted = qEnvironmentVariableIntValue("ZELVORI_BENCH_ZBILLS", &ok);
    return ok && wanted > 0 ? wanted : 10000;
}

// Ten products, every other one food, so both depots get slips.
bool ZAddProducts(Session& session, benchmark::State& state) {
    // Product ids run from 1 to 10, the same STOKID values that ZFillDay's i%10+1 produces. Odd
    // ids get POSTURU "1" and even ids get "2".
    for (int id = 1; id <= kZLinesPerBill; ++id) {
        if (!session.run(state,
                         QStringLiteral("INSERT INTO STOK (STOKID,KODU,ADI,POSTURU) VALUES "
                                        "(?,?,?,?)"),
                         {id, QString::number(id), QStringLiteral("Ürün %1").arg(id),
                          id % 2 ? QStringLiteral("1") : QStringLiteral("2")}))
            return false;
    }
    // The report later runs as user KASA1 at department 05. The DEPART row gives 05 the depot
    // codes '1' and '2'.
    LoginContext::current().UserCode = QStringLiteral("KASA1");
    LoginContext::current().DepartmentCode = QStringLiteral("05");
    return session.run(state, QStringLiteral("INSERT INTO DEPART (KODU,ADI,DEPOY,DEPOI) VALUES "
                                             "('05','Restoran','1','2')"));
}

// The day's closed bills, numbered on from `first`, with their lines.
bool ZFillDay(Session& session, benchmark::State& state, int first, int bills) {
    // The recursive rows yield i = 0..N inclusive, so callers bind the count minus one. For
    // example, 3 bills bind 2 and give i = 0, 1 and 2.
    const QString rows = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 "
                                        "FROM n WHERE i < CAST(? AS integer)) ");
    return session.run(
               state,
               rows + QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TUR,TOPLAM,"
                                     "ONAKIT,KISI) SELECT i+CAST(? AS integer),'05','Z'||i,"
                                     "'SATIS',100,100,2 FROM n"),
               {bills - 1, first}) &&
           session.run(state,
                       rows + QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,"
                                             "BIRIMFIYAT,TUTAR,INDORAN,GARSONKODU) SELECT "
                                             "i/10+CAST(? AS integer),i%10+1,1,10,10,0,'G1' "
                                             "FROM n"),
                       {bills * kZLinesPerBill - 1, first}) &&
           session.run(state, QStringLiteral("UPDATE ADISYON SET TARIH=? WHERE TARIH IS NULL"),
                       {SqlDialect::bindDate(ProgramDate())});
}

// Runs once after all iterations. The live ADISYON must be empty and FSSTRARV must hold every
// archived line: 3 iterations × 10000 bills × 10 lines = 300000. If either count query fails, it
// returns before checking dialogs or setting the item count.
void ZCheck(Session& session, benchmark::State& state, int bills) {
    StatementResult left, archived;
    if (!session.run(state, QStringLiteral("SELECT COUNT(*) FROM ADISYON"), {}, &left) ||
        !session.run(state, QStringLiteral("SELECT COUNT(*) FROM FSSTRARV"), {}, &archived))
        return;
    const int expected = int(state.iterations()) * bills * kZLinesPerBill;
    if (left.value().toInt() != 0 || archived.value().toInt() != expected)
        Fail(state, QStringLiteral("left %1 bills, archived %2 lines of %3")
                        .arg(left.value().toInt())
                        .arg(archived.value().toInt())
                        .arg(expected));
    session.checkDialogs(state);
    state.SetItemsProcessed(state.iterations() * bills);
}

// The slips flag is stored as the "Adisyonları Stoktan Düş" setting before the loop. The dialogs
// must go to a ScriptedResponder, because the report asks questions that need scripted answers.
void BM_ZReportPos(benchmark::State& state, Backend backend, bool slips) {
    Session session(backend);
    if (!session.ready(state) || !ZAddProducts(session, state))
        return;
    auto* responder = dynamic_cast<ScriptedResponder*>(&DialogService::installed());
    if (!responder) {
        Fail(state, QStringLiteral("no scripted responder"));
        return;
    }
    WriteParam(QStringLiteral("Z Raporu"), QStringLiteral("Adisyonları Stoktan Düş"),
               slips ? QStringLiteral("1") : QStringLiteral("0"));
    const int bills = ZBills();
    int first = 1;
    quint64 statements = 0;
    for (auto _ : state) {
        // Filling the day and scripting the dialogs stay outside the timed part. Advancing `first`
        // by `bills` keeps FISCOUNTER unique across iterations.
        state.PauseTiming();
        if (!ZFillDay(session, state, first, bills))
            return;
        first += bills;
        // The answers are queued for the dialogs the report raises: the password text, a
        // confirmation answered yes, and two notices.
        responder->expectText(QStringLiteral("Z Raporu Şifresini Giriniz"), QStringLiteral("735"));
        responder->expectMessage(MessageKind::Confirm, QStringLiteral("Adisyonlarınız"), true);
        responder->expectMessage(MessageKind::Info, QStringLiteral("Rapor Kaydedildi"));
        responder->expectMessage(MessageKind::Big, QStringLiteral("Z Raporu Tamamlandı."));
        state.ResumeTiming();
        // The difference between the two counter readings counts only the statements issued by
        // RunZReport.
        const quint64 mark = session.statements();
        const ZReportResult r = RunZReport({QStringLiteral("05")});
        statements += session.statements() - mark;
        if (!r.ok) {
            Fail(state, QStringLiteral("the Z report failed: ") + r.error);
            return;
        }
    }
    ReportStatements(state, statements, state.iterations());
    state.SetLabel(
        slips ? "RunZReport: archive, stock slips per kind and depot, delete, XRAP, one transaction"
              : "RunZReport: archive, delete, XRAP, one transaction (no slips)");
    ZCheck(session, state, bills);
}

// Runs the same archive as bare SQL. FISARSIV takes every ADISYON column as listed in the
// catalogue, while lines copy a fixed column list. `day` picks this date's department 05 bills on
// 'Z' tables, which is exactly what ZFillDay inserted.
void BM_ZReportPlain(benchmark::State& state, Backend backend) {
    Session session(backend);
    if (!session.ready(state) || !ZAddProducts(session, state))
        return;
    TZelvoriDB& db = session.db();
    QStringList header;
    for (const ColumnDef& c : Catalogue::instance().table(QStringLiteral("ADISYON"))->columns)
        header << c.name;
    const QString headerList = header.join(',');
    const QString lineList = QStringLiteral("FISCOUNTER,STOKID,ACIKLAMA,ADET,BIRIMFIYAT,TUTAR,YAZ,"
                                            "GARSONKODU,BARKOD,HHOUR,INDORAN,INDID,GGRUP,ZAYII");
    const QString day = QStringLiteral(" TARIH=? AND DEPKODU='05' AND MASANO LIKE 'Z%' ");
    const QString ofDay =
        QStringLiteral(" FISCOUNTER IN (SELECT FISCOUNTER FROM ADISYON WHERE ") + day + ')';
    const int bills = ZBills();
    int first = 1;
    quint64 statements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!ZFillDay(session, state, first, bills))
            return;
        first += bills;
        // Each of the four statements has exactly one placeholder, the date in `day`, so the same
        // one-value list serves all of them.
        const QVariantList date = {SqlDialect::bindDate(ProgramDate())};
        state.ResumeTiming();
        const quint64 mark = session.statements();
        // Lines are archived and deleted before the bills because `ofDay` finds them through a
        // subquery on ADISYON. Once the bills are deleted, that subquery would match nothing. The
        // && chain stops at the first failed statement and then skips the commit.
        UnitOfWork work(db);
        const bool ok = db.exec("INSERT INTO FISARSIV (" + headerList + ") SELECT " + headerList +
                                    " FROM ADISYON WHERE " + day,
                                date)
                            .ok &&
                        db.exec("INSERT INTO FSSTRARV (" + lineList + ") SELECT " + lineList +
                                    " FROM ADSSATIR WHERE " + ofDay,
                                date)
                            .ok &&
                        db.exec("DELETE FROM ADSSATIR WHERE " + ofDay, date).ok &&
                        db.exec("DELETE FROM ADISYON WHERE " + day, date).ok && work.commit();
        statements += session.statements() - mark;
        if (!ok) {
            Fail(state, QStringLiteral("the plain archive failed"));
            return;
        }
    }
    ReportStatements(state, statements, state.iterations());
    state.SetLabel("INSERT ... SELECT bills and lines, DELETE lines and bills, one transaction");
    ZCheck(session, state, bills);
}

// Each engine gets three variants: the report without slips, the report with slips, and the bare
// SQL baseline.
void RegisterZReportBenchmarks(Backend backend) {
    const std::string engine = EngineName(backend);
    Register("ZReport/" + engine + "/pos", 3,
             [backend](benchmark::State& s) { BM_ZReportPos(s, backend, false); });
    Register("ZReport/" + engine + "/pos+slips", 3,
             [backend](benchmark::State& s) { BM_ZReportPos(s, backend, true); });
    Register("ZReport/" + engine + "/plain-sql", 3,
             [backend](benchmark::State& s) { BM_ZReportPlain(s, backend); });
}

// Registered with the program's other benchmarks, PostgreSQL when the tests name a server.
const bool kZReportBenchmarksRegistered = [] {
    // SQLite is always registered. PostgreSQL is registered only when the tests name a server, and
    // this lambda runs during static initialisation.
    RegisterZReportBenchmarks(Backend::SQLite);
    if (test::BackendAvailable(Backend::PostgreSQL))
        RegisterZReportBenchmarks(Backend::PostgreSQL);
    return true;
}();

} // namespace

} // namespace pos::bench
