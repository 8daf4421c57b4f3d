// Costs of the data layer's operations beside the same work written as plain SQL on the same
// engine, in the same run: SQLite always, PostgreSQL when ZELVORI_TEST_PG names a server.
// Each benchmark gets a fresh program folder and database; set-up and checks are not timed.
#include "bench/BenchSession.h"
#include "core/Counters.h"
#include "core/TDDSet.h"
#include "core/TFSDM.h"
#include "core/TZelvoriDB.h"
#include "core/UnitOfWork.h"
#include "core/schema/Catalogue.h"
#include "platform/DialogService.h"
#include "platform/ScriptedResponder.h"
#include "tests/support/TestProgram.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace {

using pos::Backend;
using pos::bench::EngineName;
using pos::bench::Fail;
using pos::bench::Register;
using pos::bench::ReportStatements;
using pos::bench::Session;

// Numbers drawn per timed iteration; FinishCounter expects the last of them to equal iterations
// times this, e.g. 10000 after one iteration.
constexpr int kCounterDraws = 10000;
// Rows FillRows writes; their AMOUNT values 1 to 1000 sum to 1000 × 1001 / 2 = 500500, the base
// FinishDataset starts from.
constexpr int kDatasetRows = 1000;
// Passed to Register for both dataset variants; with 3 iterations FinishDataset expects 500500 + 3
// × 1000 × 0.25 = 501250.
constexpr int kDatasetIterations = 3;
// Added to every AMOUNT per iteration; 0.25 is exact in binary floating point, so the sums checked
// in FinishDataset carry no rounding at these sizes.
constexpr double kIncrement = 0.25;

// Used for the catalogue entry and TDDSet::eTableName, while the SQL strings below spell BENCHROWS
// out, so both must change together.
const QString kBenchTable = QStringLiteral("BENCHROWS");
// The TABLENAME key of the SAYACLAR row that every counter variant draws from.
const QString kCounterName = QStringLiteral("BENCHCOUNTER");

// A small table of the benchmarks' own: an integer key first, a text and a float column.
void RegisterBenchSchema(pos::Catalogue& catalogue) {
    using T = pos::ColumnType;
    // BENCHROWID is named as the key, the column BM_DatasetPlain's UPDATE matches each row on;
    // NAME allows 40 characters, enough for the "Row 1000" texts FillRows writes.
    catalogue.addTable(pos::DatabaseRole::Main,
                       {kBenchTable,
                        {pos::Col(QStringLiteral("BENCHROWID"), T::Integer, 0, true),
                         pos::Col(QStringLiteral("NAME"), T::Text, 40),
                         pos::Col(QStringLiteral("AMOUNT"), T::Float)},
                        {QStringLiteral("BENCHROWID")},
                        {},
                        {}});
}

// ---- counters -----------------------------------------------------------------------------

// The number the counter will hand out next, as plain SQL keeps it (the stored value).
bool StoredCounter(Session& session, benchmark::State& state, int* value) {
    // Only the first cell of the result is read; a failed statement makes the function return
    // false and leaves value untouched.
    pos::StatementResult r;
    if (!session.run(state, QStringLiteral("SELECT SIRANO FROM SAYACLAR WHERE TABLENAME=?"),
                     {kCounterName}, &r))
        return false;
    *value = r.value().toInt();
    return true;
}

void FinishCounter(Session& session, benchmark::State& state, int last) {
    // Numbers start at 1 and rise by one per draw, so after n draws the last is n; one iteration
    // of 10000 draws gives 10000.
    const int expected = int(state.iterations()) * kCounterDraws;
    if (last != expected)
        Fail(state, QStringLiteral("last number %1, expected %2").arg(last).arg(expected));
    session.checkDialogs(state);
    // Items are the numbers drawn, so the rate shown is numbers per second rather than iterations.
    state.SetItemsProcessed(state.iterations() * kCounterDraws);
}

void BM_CounterPos(benchmark::State& state, Backend backend) {
    Session session(backend);
    if (!session.ready(state))
        return;
    int last = 0;
    // Taken after ready(), so set-up statements are not counted, only the timed draws.
    const quint64 before = session.statements();
    for (auto _ : state) {
        for (int i = 0; i < kCounterDraws; ++i)
            last = pos::NextCounter(kCounterName);
    }
    // The statement count is set against the draws made, so it reads as statements per number
    // handed out.
    ReportStatements(state, session.statements() - before, state.iterations() * kCounterDraws);
    // Keeps the returned number live so the loop cannot be dropped as unused.
    benchmark::DoNotOptimize(last);
    state.SetLabel("NextCounter, one upsert per number");
    FinishCounter(session, state, last);
}

// The hand-written loop, each statement on its own (autocommit): increment the stored number
// and read it back through TZelvoriDB::exec or through two statements prepared once, or one
// prepared UPDATE ... RETURNING.
enum class CounterPlain { Exec, Prepared, Returning };

void BM_CounterPlain(benchmark::State& state, Backend backend, CounterPlain kind) {
    Session session(backend);
    // The row starts at 1, the next number to hand out: the first UPDATE raises it to 2 and the
    // read-back minus one gives 1, the numbering FinishCounter expects.
    if (!session.ready(state) ||
        !session.run(state, QStringLiteral("INSERT INTO SAYACLAR (TABLENAME,SIRANO) VALUES (?,1)"),
                     {kCounterName}))
        return;
    pos::TZelvoriDB& db = session.db();
    const QString update = QStringLiteral("UPDATE SAYACLAR SET SIRANO=SIRANO+1 WHERE TABLENAME=?");
    const QString select = QStringLiteral("SELECT SIRANO FROM SAYACLAR WHERE TABLENAME=?");
    const QVariantList key{kCounterName};
    int last = 0;
    const quint64 before = session.statements();
    for (auto _ : state) {
        if (kind == CounterPlain::Returning) {
            // Prepared inside the timed loop, so its cost is paid once per 10000 draws and shows
            // in the timing.
            pos::PreparedStatement draw =
                db.prepare(QStringLiteral("UPDATE SAYACLAR SET SIRANO=SIRANO+1 WHERE TABLENAME=? "
                                          "RETURNING SIRANO-1"));
            for (int i = 0; i < kCounterDraws; ++i)
                last = draw.exec(key).value().toInt();
        } else if (kind == CounterPlain::Prepared) {
            pos::PreparedStatement increment = db.prepare(update);
            pos::PreparedStatement read = db.prepare(select);
            for (int i = 0; i < kCounterDraws; ++i) {
                increment.exec(key);
                // The SELECT sees the value already raised, hence the minus one.
                last = read.exec(key).value().toInt() - 1;
            }
        } else {
            for (int i = 0; i < kCounterDraws; ++i) {
                // Both statements go as text to TZelvoriDB::exec on every draw, two per number.
                db.exec(update, key);
                last = db.exec(select, key).value().toInt() - 1;
            }
        }
    }
    benchmark::DoNotOptimize(last);
    ReportStatements(state, session.statements() - before, state.iterations() * kCounterDraws);
    int stored = 0;
    // If this read fails, FinishCounter is skipped, leaving the label and item count unset.
    if (!StoredCounter(session, state, &stored))
        return;
    // The stored value stays one ahead of the last number handed out: after 10000 draws it holds
    // 10001.
    if (stored - 1 != last)
        Fail(state, QStringLiteral("stored %1 after handing out %2").arg(stored).arg(last));
    state.SetLabel(kind == CounterPlain::Returning  ? "UPDATE ... RETURNING, prepared once"
                   : kind == CounterPlain::Prepared ? "UPDATE + SELECT, prepared once"
                                                    : "UPDATE + SELECT via exec");
    FinishCounter(session, state, last);
}

// ---- dataset edit and apply ---------------------------------------------------------------

// Fills the bench table with kDatasetRows rows (AMOUNT = row number).
bool FillRows(Session& session, benchmark::State& state) {
    // All 1000 inserts share one transaction, committed only after the last one succeeds.
    pos::UnitOfWork work(session.db());
    pos::PreparedStatement insert = session.db().prepare(
        QStringLiteral("INSERT INTO BENCHROWS (BENCHROWID,NAME,AMOUNT) VALUES (?,?,?)"));
    // The message joins both errors, whichever of the two failed.
    if (!work.started() || !insert.isValid()) {
        Fail(state, QStringLiteral("bench table: ") + work.error() + insert.error());
        return false;
    }
    // Ids run 1 to kDatasetRows and AMOUNT equals the id, e.g. row 7 is ("Row 7", 7.0).
    for (int id = 1; id <= kDatasetRows; ++id) {
        const pos::StatementResult r =
            insert.exec({id, QStringLiteral("Row %1").arg(id), double(id)});
        if (!r.ok) {
            Fail(state, QStringLiteral("bench row: ") + r.error);
            return false;
        }
    }
    if (!work.commit()) {
        Fail(state, QStringLiteral("bench rows: ") + work.error());
        return false;
    }
    return true;
}

// Every row must have gained kIncrement once per iteration.
void FinishDataset(Session& session, benchmark::State& state, double loadSeconds,
                   double applySeconds) {
    pos::StatementResult r;
    // Both aggregates come from one statement: the sum shows every row was raised each iteration,
    // the count that no row was lost or added.
    if (!session.run(state, QStringLiteral("SELECT SUM(AMOUNT), COUNT(*) FROM BENCHROWS"), {}, &r))
        return;
    // Dividing by 2.0 makes the result floating point; the product 1000 × 1001 = 1001000 fits an
    // int.
    const double base = kDatasetRows * (kDatasetRows + 1) / 2.0;
    const double expected = base + double(state.iterations()) * kDatasetRows * kIncrement;
    // A row missed in a single iteration shifts the sum by 0.25, far beyond the 1e-6 tolerance.
    if (std::abs(r.value(0, 0).toDouble() - expected) > 1e-6 ||
        r.value(0, 1).toInt() != kDatasetRows)
        Fail(state,
             QStringLiteral("sum %1, expected %2").arg(r.value(0, 0).toDouble()).arg(expected));
    session.checkDialogs(state);
    using benchmark::Counter;
    // kAvgIterations divides the summed seconds by the iteration count, so load_ms and write_ms
    // are milliseconds per iteration.
    state.counters["load_ms"] = Counter(loadSeconds * 1e3, Counter::kAvgIterations);
    state.counters["write_ms"] = Counter(applySeconds * 1e3, Counter::kAvgIterations);
    // Items are rows edited, so the rate is rows per second.
    state.SetItemsProcessed(state.iterations() * kDatasetRows);
}

void BM_DatasetPos(benchmark::State& state, Backend backend) {
    Session session(backend);
    if (!session.ready(state) || !FillRows(session, state))
        return;
    double loadSeconds = 0;
    double applySeconds = 0;
    QElapsedTimer timer;
    const quint64 before = session.statements();
    for (auto _ : state) {
        // Loading covers constructing the set and open(); the timer restarts for the edit phase.
        timer.start();
        pos::TDDSet set(&session.db());
        set.eTableName = kBenchTable;
        // With cached updates each post() is held until applyUpdates(), which the check below
        // requires to be exactly one per row.
        set.cachedUpdates = true;
        if (!set.open()) {
            Fail(state, QStringLiteral("open: ") + set.lastError());
            // Leaves the timed loop early; FinishDataset still runs and its sum check fails as
            // well.
            break;
        }
        loadSeconds += double(timer.nsecsElapsed()) / 1e9;
        timer.start();
        for (set.first(); !set.eof(); set.next()) {
            pos::DDField amount = set.field(QStringLiteral("AMOUNT"));
            amount.setValue(amount.asFloat() + kIncrement);
            set.post();
        }
        // A pending count other than 1000 means a post was lost or doubled, and is failed before
        // anything is written.
        if (set.pendingUpdates() != kDatasetRows || !set.applyUpdates()) {
            Fail(state, QStringLiteral("applyUpdates: ") + set.lastError());
            break;
        }
        applySeconds += double(timer.nsecsElapsed()) / 1e9;
    }
    // Counted per iteration here, so the figure is statements per whole open, edit and apply.
    ReportStatements(state, session.statements() - before, state.iterations());
    state.SetLabel("TDDSet open, edit, post, applyUpdates (cached)");
    FinishDataset(session, state, loadSeconds, applySeconds);
}

// The hand-written version: read every row, then one prepared UPDATE per row by key, all in
// one transaction.
void BM_DatasetPlain(benchmark::State& state, Backend backend) {
    Session session(backend);
    if (!session.ready(state) || !FillRows(session, state))
        return;
    pos::TZelvoriDB& db = session.db();
    double loadSeconds = 0;
    double applySeconds = 0;
    QElapsedTimer timer;
    const quint64 before = session.statements();
    for (auto _ : state) {
        timer.start();
        // The full table is read into memory inside the load phase.
        const pos::StatementResult rows = db.exec(QStringLiteral("SELECT * FROM BENCHROWS"));
        // columnIndex gives a negative index for a missing column, checked together with rows.ok
        // below.
        const int id = rows.columnIndex(QStringLiteral("BENCHROWID"));
        const int amount = rows.columnIndex(QStringLiteral("AMOUNT"));
        if (!rows.ok || id < 0 || amount < 0) {
            Fail(state, QStringLiteral("select: ") + rows.error);
            break;
        }
        loadSeconds += double(timer.nsecsElapsed()) / 1e9;
        timer.start();
        // A fresh transaction per iteration holds the 1000 updates; it commits only if all of them
        // succeeded.
        pos::UnitOfWork work(db);
        pos::PreparedStatement update =
            db.prepare(QStringLiteral("UPDATE BENCHROWS SET AMOUNT=? WHERE BENCHROWID=?"));
        bool ok = work.started() && update.isValid();
        // Stops at the first failed update; ok then carries the failure to the commit check.
        for (const QVariantList& row : rows.rows) {
            if (!ok)
                break;
            const pos::StatementResult r =
                update.exec({row[amount].toDouble() + kIncrement, row[id]});
            // Each key must match exactly one row; zero would mean the row is missing, more a
            // duplicate key.
            ok = r.ok && r.rowsAffected == 1;
        }
        if (!ok || !work.commit()) {
            Fail(state, QStringLiteral("update: ") + work.error() + update.error());
            break;
        }
        applySeconds += double(timer.nsecsElapsed()) / 1e9;
    }
    ReportStatements(state, session.statements() - before, state.iterations());
    state.SetLabel("SELECT *, prepared UPDATE by key, one transaction");
    FinishDataset(session, state, loadSeconds, applySeconds);
}

// ---- registration -------------------------------------------------------------------------

void RegisterEngine(Backend backend) {
    const std::string engine = EngineName(backend);
    // The counter benchmarks run one iteration, which already draws 10000 numbers; the dataset
    // ones run kDatasetIterations.
    Register("NextCounter/" + engine + "/pos", 1,
             [backend](benchmark::State& s) { BM_CounterPos(s, backend); });
    Register("NextCounter/" + engine + "/plain-sql:exec", 1,
             [backend](benchmark::State& s) { BM_CounterPlain(s, backend, CounterPlain::Exec); });
    Register("NextCounter/" + engine + "/plain-sql:prepared", 1, [backend](benchmark::State& s) {
        BM_CounterPlain(s, backend, CounterPlain::Prepared);
    });
    Register("NextCounter/" + engine + "/plain-sql:returning", 1, [backend](benchmark::State& s) {
        BM_CounterPlain(s, backend, CounterPlain::Returning);
    });
    Register("DDSetEditApply/" + engine + "/pos", kDatasetIterations,
             [backend](benchmark::State& s) { BM_DatasetPos(s, backend); });
    Register("DDSetEditApply/" + engine + "/plain-sql", kDatasetIterations,
             [backend](benchmark::State& s) { BM_DatasetPlain(s, backend); });
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // Initialize removes the flags it knows from argc and argv; anything left over is reported and
    // ends the run with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    // The shared templates are made (when missing) from the catalogue as the tests know it;
    // the bench table is added afterwards, so only this run's databases get it.
    QString error;
    if (!pos::test::EnsureTemplates(&error)) {
        std::fprintf(stderr, "core_bench: templates: %s\n", qPrintable(error));
        return 1;
    }
    pos::Catalogue::instance().registerOnce("bench", RegisterBenchSchema);

    // Engines and benchmark groups are registered in this order, which is also the order they run
    // in.
    RegisterEngine(Backend::SQLite);
    pos::bench::RegisterBillBenchmarks(Backend::SQLite);
    pos::bench::RegisterListBenchmarks(Backend::SQLite);
    if (pos::test::BackendAvailable(Backend::PostgreSQL)) {
        RegisterEngine(Backend::PostgreSQL);
        pos::bench::RegisterBillBenchmarks(Backend::PostgreSQL);
        pos::bench::RegisterListBenchmarks(Backend::PostgreSQL);
    } else
        std::fprintf(stderr, "core_bench: ZELVORI_TEST_PG names no PostgreSQL server; "
                             "SQLite only\n");

    // Runs every registered benchmark, including those registered by static initialisers in other
    // files.
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
