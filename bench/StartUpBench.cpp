// The program's start, from the process start to the terminal login window drawn, on the demo
// restaurant as tools/run-demo.sh makes it (SQLite). Each iteration starts the built program
// with ZELVORI_EXIT_AT_LOGIN=1 on the offscreen platform; the demo folder is made once, untimed.
// The first start after the set-up is reported apart (it installs the shipped designs).
#include "bench/BenchSession.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace pos::bench {

namespace {

constexpr int kStarts = 10;
constexpr int kStartTimeoutMs = 60000;

// Runs a program to its end; its standard output, or empty with the reason in `error`.
bool RunToItsEnd(const QString& program, const QStringList& arguments,
                 const QProcessEnvironment& environment, const QString& folder, QByteArray* output,
                 QString* error) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForFinished(kStartTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        *error = program + QStringLiteral(": did not end");
        return false;
    }
    *output = process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = program + QStringLiteral(": exit code %1: ").arg(process.exitCode()) +
                 QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    return true;
}

void BM_StartUpDemo(benchmark::State& state) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/demo");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QByteArray output;
    QString error;
    if (!dir.isValid() ||
        !RunToItsEnd(QStringLiteral(ZELVORI_SETUP_EXE), {QStringLiteral("demo"), folder},
                     environment, dir.path(), &output, &error)) {
        Fail(state, QStringLiteral("demo folder: ") + error);
        return;
    }
    // As run-demo.sh starts it, on a virtual screen.
    environment.insert(QStringLiteral("ZELVORI_HOME"), folder);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ZELVORI_EXIT_AT_LOGIN"), QStringLiteral("1"));
    const QStringList arguments{QStringLiteral("DB/ZELVORI.db")};
    double first = -1;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        const bool ok = RunToItsEnd(QStringLiteral(ZELVORI_POS_EXE), arguments, environment, folder,
                                    &output, &error);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        if (!ok || !output.contains("login window shown")) {
            Fail(state, QStringLiteral("the login window was not shown: ") + error +
                            QString::fromLocal8Bit(output));
            return;
        }
        state.SetIterationTime(seconds);
        if (first < 0)
            first = seconds;
    }
    state.counters["first_start_ms"] = first * 1e3;
    state.SetLabel("zelvori-pos DB/ZELVORI.db on the demo folder, until the login window shows");
}

// Registered with the program's other benchmarks.
const bool kStartUpBenchmarksRegistered = [] {
    benchmark::RegisterBenchmark("StartUp/SQLite/demo", BM_StartUpDemo)
        ->Iterations(kStarts)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    return true;
}();

} // namespace

} // namespace pos::bench
