#pragma once

// What every benchmark needs: a started program on a fresh database of one engine, no windows,
// and the registration with wall time (most of the work happens in the database server).
#include "core/TFSDM.h"
#include "platform/DialogService.h"
#include "platform/ScriptedResponder.h"
#include "tests/support/TestProgram.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <string>

namespace pos::bench {

inline const char* EngineName(Backend backend) {
    return backend == Backend::SQLite ? "SQLite" : "PostgreSQL";
}

inline void Fail(benchmark::State& state, const QString& why) {
    state.SkipWithError(why.toStdString().c_str());
}

// A started program on a fresh database, with a scripted responder so no window can appear.
class Session {
public:
    explicit Session(Backend backend) {
        test::ResetProcessState();
        auto responder = std::make_unique<ScriptedResponder>();
        responder_ = responder.get();
        DialogService::install(std::move(responder));
        program_ = std::make_unique<test::TestProgram>(backend);
        program_->start();
    }

    ~Session() {
        program_.reset();
        DialogService::install(nullptr);
    }

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    TZelvoriDB& db() { return program_->module().DB; }

    // False (and the benchmark skipped) when the database did not open.
    bool ready(benchmark::State& state) {
        if (program_->module().halted() || !db().isOpen()) {
            Fail(state, QStringLiteral("the benchmark database did not open"));
            return false;
        }
        return true;
    }

    // Runs a set-up or check statement; false (and the benchmark skipped) when it failed.
    bool run(benchmark::State& state, const QString& sql, const QVariantList& params = {},
             StatementResult* result = nullptr) {
        StatementResult r = db().exec(sql, params);
        if (!r.ok) {
            Fail(state, sql + QStringLiteral(": ") + r.error);
            return false;
        }
        if (result)
            *result = std::move(r);
        return true;
    }

    // Statements run so far on the program's connections (each a round trip on a server).
    quint64 statements() {
        TFSDM& module = program_->module();
        return module.DB.statementsRun() + module.DBSetup.statementsRun();
    }

    // Fails the benchmark when any dialog came up while it ran.
    void checkDialogs(benchmark::State& state) const {
        const QStringList shown = responder_->unexpected();
        if (!shown.isEmpty())
            Fail(state, QStringLiteral("dialogs shown: ") + shown.join(QStringLiteral(" | ")));
    }

private:
    ScriptedResponder* responder_ = nullptr;
    std::unique_ptr<test::TestProgram> program_;
};

// Reports the statements per operation of the timed loop as the counter "stmts/op".
inline void ReportStatements(benchmark::State& state, quint64 statements, qint64 operations) {
    state.counters["stmts/op"] =
        operations > 0 ? double(statements) / double(operations) : double(statements);
}

inline void Register(const std::string& name, int iterations,
                     const std::function<void(benchmark::State&)>& body) {
    benchmark::RegisterBenchmark(name.c_str(), body)
        ->Iterations(iterations)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

// The bill benchmarks (BillBench.cpp).
void RegisterBillBenchmarks(Backend backend);
// The generic list (ListBench.cpp).
void RegisterListBenchmarks(Backend backend);

} // namespace pos::bench
