// The generic list: a table of 100,000 rows opened, filtered and sorted, each time to its first
// screen of rows, beside the same rows read by a plain SELECT ... LIMIT on the same engine.
#include "StdForms/ListQuery.h"
#include "bench/BenchSession.h"
#include "core/TDDSet.h"
#include "core/schema/Catalogue.h"

#include <QElapsedTimer>

namespace pos::bench {

namespace {

// FillList's recursive query writes ids 1 to 100000 in one statement.
constexpr int kListRows = 100000;
constexpr int kScreenRows = 100; // what a screen of the list shows
constexpr int kListIterations = 5;

const QString kListTable = QStringLiteral("LISTBENCH");
// As a prefix it matches 1 + 10 + 100 + 1000 = 1111 rows, so the filtered screen still fills all
// 100.
const QString kTyped = QStringLiteral("Satır 12"); // 12, 120-129, 1200-1299, 12000-12999

void RegisterListBenchSchema(Catalogue& catalogue) {
    using T = ColumnType;
    catalogue.addTable(
        DatabaseRole::Main,
        {kListTable,
         {Col(QStringLiteral("LISTBENCHID"), T::Integer, 0, true),
          Col(QStringLiteral("ADI"), T::Text, 40), Col(QStringLiteral("TUTAR"), T::Float),
          Col(QStringLiteral("GRUPKODU"), T::Text, 10)},
         {QStringLiteral("LISTBENCHID")},
         {},
         {}});
}

// TUTAR is (I × 37 mod 1000) × 0.25, at most 999 × 0.25 = 249.75; among the matching ids only
// 12027 reaches it (12027 × 37 = 444999), so it heads the sorted screen.
bool FillList(Session& session, benchmark::State& state) {
    // One statement on both engines: the numbers from a recursive query.
    return session.run(
        state,
        QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE "
                       "I < %1) INSERT INTO LISTBENCH (LISTBENCHID,ADI,TUTAR,GRUPKODU) "
                       "SELECT I, 'Satır ' || I, (I * 37 % 1000) * 0.25, 'G' || (I % 9) FROM N")
            .arg(kListRows));
}

// The three screens every iteration reads, checked against what they must hold.
struct Screens {
    int opened = 0;
    int filtered = 0;
    // -1 is no TUTAR the table holds, so a screen never read fails the check.
    double firstSorted = -1;
};

void Check(benchmark::State& state, const Screens& s) {
    // The exact comparison holds because 249.75 is exact in binary floating point.
    if (s.opened != kScreenRows || s.filtered != kScreenRows || s.firstSorted != 249.75)
        Fail(state, QStringLiteral("screens: %1 rows, %2 filtered, first amount %3")
                        .arg(s.opened)
                        .arg(s.filtered)
                        .arg(s.firstSorted));
}

void BM_ListPos(benchmark::State& state, Backend backend) {
    Session session(backend);
    if (!session.ready(state) || !FillList(session, state))
        return;
    Screens screens;
    double readRows = 0;
    for (auto _ : state) {
        TDDSet set(&session.db());
        set.eTableName = kListTable;
        set.eOrder = QStringLiteral("LISTBENCHID");
        // The set reads one screen, so recordCount below gives the page, not the 100000 rows.
        set.ePageSize = kScreenRows;
        ListQuery query(set);
        query.setUserBranches({});
        QString error;
        bool ok = query.refresh(&error);
        screens.opened = set.recordCount();
        FilterTree typed;
        typed.add(QStringLiteral("ADI"), FilterOperator::Equal, kTyped);
        // Once a step fails the later ones are skipped, but the counts are still taken and the
        // error is reported after the sort step.
        ok = ok && query.setListFilter(typed, &error) && query.refresh(&error);
        screens.filtered = set.recordCount();
        // No refresh follows setSort; the sorted screen is read straight from the set.
        ok = ok && query.setSort({{QStringLiteral("TUTAR"), true}}, &error);
        screens.firstSorted = set.value(QStringLiteral("TUTAR")).toDouble();
        // Only the sorted screen is added, so rows_read averages one screen per iteration.
        readRows += set.recordCount();
        if (!ok) {
            Fail(state, QStringLiteral("list: ") + error);
            return;
        }
    }
    state.SetLabel("ListQuery: open, filter row, sort; first page of 100");
    // Only the last iteration's screens are checked.
    Check(state, screens);
    state.counters["rows_read"] = benchmark::Counter(readRows, benchmark::Counter::kAvgIterations);
    session.checkDialogs(state);
}

void BM_ListPlain(benchmark::State& state, Backend backend) {
    Session session(backend);
    if (!session.ready(state) || !FillList(session, state))
        return;
    TZelvoriDB& db = session.db();
    const SqlDialect& dialect = db.dialect();
    const QString all = QStringLiteral("SELECT * FROM LISTBENCH");
    const QString like = all + QStringLiteral(" WHERE ADI LIKE ?");
    Screens screens;
    for (auto _ : state) {
        const StatementResult opened =
            db.exec(dialect.limit(all + QStringLiteral(" ORDER BY LISTBENCHID"), kScreenRows));
        const StatementResult filtered =
            db.exec(dialect.limit(like + QStringLiteral(" ORDER BY LISTBENCHID"), kScreenRows),
                    {kTyped + '%'});
        const StatementResult sorted = db.exec(
            dialect.limit(like + QStringLiteral(" ORDER BY TUTAR DESC, LISTBENCHID"), kScreenRows),
            {kTyped + '%'});
        if (!opened.ok || !filtered.ok || !sorted.ok) {
            Fail(state, opened.error + filtered.error + sorted.error);
            return;
        }
        screens = {int(opened.rows.size()), int(filtered.rows.size()),
                   sorted.value(0, sorted.columnIndex(QStringLiteral("TUTAR"))).toDouble()};
    }
    state.SetLabel("SELECT ... LIMIT 100: all, LIKE, LIKE ORDER BY");
    Check(state, screens);
    session.checkDialogs(state);
}

} // namespace

void RegisterListBenchmarks(Backend backend) {
    // Runs once per engine; registerOnce keys the schema by "listbench".
    Catalogue::instance().registerOnce("listbench", RegisterListBenchSchema);
    const std::string engine = EngineName(backend);
    Register("List/" + engine + "/pos", kListIterations,
             [backend](benchmark::State& s) { BM_ListPos(s, backend); });
    Register("List/" + engine + "/plain-sql", kListIterations,
             [backend](benchmark::State& s) { BM_ListPlain(s, backend); });
}

} // namespace pos::bench
