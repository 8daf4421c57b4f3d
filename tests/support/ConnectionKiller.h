#pragma once

#include "core/TZelvoriDB.h"

#include <QRegularExpression>
#include <QString>
#include <memory>

namespace pos::test {

// Ends a PostgreSQL connection for real in the middle of its work: before (or right after) the
// n-th statement that matches the pattern inside a unit of work, a second connection terminates
// the first one's server process (pg_terminate_backend), so everything from there on meets a
// dead connection. Fires once; the connection's earlier observer keeps seeing every statement.
// Only for PostgreSQL targets.
class ConnectionKiller : public StatementObserver {
public:
    enum class When { Before, After };
    ConnectionKiller(TZelvoriDB& victim, const ConnectionTarget& server, const QString& pattern,
                     When when = When::Before, int nth = 1)
        : victim_(victim), pattern_(pattern, QRegularExpression::CaseInsensitiveOption),
          when_(when), nth_(nth), killer_(std::make_unique<TZelvoriDB>(QStringLiteral("killer"))) {
        killer_->setTarget(server);
    }
    ~ConnectionKiller() override { disarm(); }

    // Installs itself on the victim; the pid is read now, outside any unit.
    bool arm() {
        const StatementResult pid = victim_.exec(QStringLiteral("SELECT pg_backend_pid()"));
        if (!pid.ok)
            return false;
        pid_ = pid.value().toInt();
        previous_ = victim_.observer();
        victim_.setObserver(this);
        return pid_ > 0;
    }
    void disarm() {
        if (armedOn())
            victim_.setObserver(previous_);
    }
    // Also outside units of work (a plain read dies as well).
    void fireOutsideUnits() { outsideUnits_ = true; }
    bool fired() const { return fired_; }
    // The statement before which the connection was ended.
    const QString& firedAt() const { return firedAt_; }

    void willExecute(TZelvoriDB& db, const QString& sql, const QVariantList& values) override {
        if (previous_)
            previous_->willExecute(db, sql, values);
        if (when_ == When::Before)
            maybeKill(db, sql);
    }
    void executed(TZelvoriDB& db, const QString& sql, const QVariantList& values,
                  double seconds) override {
        if (previous_)
            previous_->executed(db, sql, values, seconds);
        if (when_ == When::After)
            maybeKill(db, sql);
    }

private:
    void maybeKill(TZelvoriDB& db, const QString& sql) {
        if (fired_ || (db.transactionDepth() == 0 && !outsideUnits_) ||
            !pattern_.match(sql).hasMatch() || ++seen_ < nth_)
            return;
        fired_ = true;
        firedAt_ = sql;
        killer_->exec(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid_});
        // The server ends the process asynchronously: wait until it is gone.
        for (int i = 0; i < 200; ++i) {
            const StatementResult alive = killer_->exec(
                QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid=?"), {pid_});
            if (!alive.ok || alive.value().toInt() == 0)
                break;
            killer_->exec(QStringLiteral("SELECT pg_sleep(0.01)"));
        }
    }
    bool armedOn() const { return pid_ > 0; }
    TZelvoriDB& victim_;
    QRegularExpression pattern_;
    When when_;
    int nth_;
    int seen_ = 0;
    bool outsideUnits_ = false;
    std::unique_ptr<TZelvoriDB> killer_;
    StatementObserver* previous_ = nullptr;
    int pid_ = 0;
    bool fired_ = false;
    QString firedAt_;
};

} // namespace pos::test
