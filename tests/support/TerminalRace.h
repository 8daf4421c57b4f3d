#pragma once

// Terminals racing each other from threads: each thread has its own connection and its own data
// module, made and ended in that thread, as each terminal process has its own. The process-wide
// records stay shared, so a race runs after the same work was done once on the main thread (the
// settings it reads are then in the cache), and while it runs the business date is the clock's:
// following the night report reads it through the main connection, which no other thread uses.
#include "core/ConnectionSettings.h"
#include "core/TZelvoriDB.h"
#include "platform/Task.h"
#include "pos/bill/TFDM.h"

#include <QThread>
#include <QTimer>
#include <functional>
#include <latch>
#include <memory>
#include <mutex>
#include <vector>

namespace pos::test {

class TerminalRace {
public:
    using Work = std::function<void(TFDM& terminal, TZelvoriDB& connection)>;
    // A terminal's command: it goes on in continuations on its thread's one event loop (the
    // loop the thread runs, as a terminal's program does) until it ends with a failure text,
    // empty when all worked.
    using Command = std::function<Task<QString>(TFDM& terminal, TZelvoriDB& connection)>;
    using Prepare = std::function<void(size_t index, TFDM& terminal, TZelvoriDB& connection)>;

    explicit TerminalRace(ConnectionTarget target) : target_(std::move(target)) {}
    ~TerminalRace() { wait(); }
    TerminalRace(const TerminalRace&) = delete;
    TerminalRace& operator=(const TerminalRace&) = delete;

    // `prepare` runs on each terminal (by its index) one after the other; then every `work` is
    // released at once. start() returns at once, wait() when all have ended; run() does both.
    void start(const std::vector<Work>& works, const Prepare& prepare = {}) {
        ConnectionSettings& settings = ConnectionSettings::current();
        followedNightReport_ = settings.ProgramDateFollowsNightReport;
        settings.ProgramDateFollowsNightReport = false;
        works_ = works;
        prepare_ = prepare;
        ready_ = std::make_unique<std::latch>(std::ptrdiff_t(works_.size()));
        for (size_t i = 0; i < works_.size(); ++i) {
            threads_.push_back(std::make_unique<TerminalThread>([this, i] { terminal(i); }));
            threads_.back()->start();
        }
    }
    void wait() {
        if (threads_.empty())
            return;
        for (const auto& t : threads_)
            t->wait();
        threads_.clear();
        ConnectionSettings::current().ProgramDateFollowsNightReport = followedNightReport_;
    }
    void run(const std::vector<Work>& works, const Prepare& prepare = {}) {
        start(works, prepare);
        wait();
    }
    // Each command run on its terminal's thread loop; the failures by terminal once all ended
    // (a command still running after a minute fails).
    void startCommands(const std::vector<Command>& commands, const Prepare& prepare = {}) {
        failures_.assign(commands.size(), QString());
        std::vector<Work> works;
        for (size_t i = 0; i < commands.size(); ++i)
            works.push_back([this, i, command = commands[i]](TFDM& terminal, TZelvoriDB& db) {
                failures_[i] = QStringLiteral("the terminal did not finish in a minute");
                auto* thread = static_cast<TerminalThread*>(QThread::currentThread());
                const auto ended = std::make_shared<bool>(false);
                Detach(command(terminal, db), [this, i, thread, ended](QString failure) {
                    failures_[i] = std::move(failure);
                    *ended = true;
                    thread->quit();
                });
                if (!*ended) {
                    QTimer::singleShot(60000, [thread] { thread->quit(); });
                    thread->runLoop();
                }
            });
        start(works, prepare);
    }
    const std::vector<QString>& failures() const { return failures_; }

private:
    // A terminal's thread: its body runs there, and may run the thread's own event loop.
    class TerminalThread : public QThread {
    public:
        explicit TerminalThread(std::function<void()> body) : body_(std::move(body)) {}
        void runLoop() { exec(); }

    protected:
        void run() override { body_(); }

    private:
        std::function<void()> body_;
    };

    void terminal(size_t i) {
        std::unique_ptr<TZelvoriDB> db;
        std::unique_ptr<TFDM> fdm;
        {
            const std::lock_guard lock(setUp_);
            db = std::make_unique<TZelvoriDB>(QStringLiteral("race%1").arg(i));
            db->setTarget(target_);
            db->open();
            fdm = std::make_unique<TFDM>(db.get());
            if (prepare_)
                prepare_(i, *fdm, *db);
        }
        ready_->arrive_and_wait();
        works_[i](*fdm, *db);
        const std::lock_guard lock(setUp_);
        fdm.reset();
        db.reset();
    }

    ConnectionTarget target_;
    std::vector<Work> works_;
    Prepare prepare_;
    std::unique_ptr<std::latch> ready_;
    std::mutex setUp_; // the data modules touch process-wide records when made and ended
    std::vector<std::unique_ptr<TerminalThread>> threads_;
    std::vector<QString> failures_;
    bool followedNightReport_ = true;
};

// True once a connection of the database of `db` waits for a lock (PostgreSQL only): a terminal
// has come as far as a lock another one holds. False when none did within ten seconds.
inline bool SomeTerminalWaitsForALock(TZelvoriDB& db) {
    for (int i = 0; i < 2000; ++i) {
        const StatementResult r =
            db.exec(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE "
                                   "wait_event_type='Lock' AND datname=current_database()"));
        if (r.ok && r.value().toInt() > 0)
            return true;
        QThread::msleep(5);
    }
    return false;
}

} // namespace pos::test
