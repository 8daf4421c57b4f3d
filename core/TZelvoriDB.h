#pragma once

#include "core/PreparedStatement.h"
#include "core/SqlDialect.h"
#include "core/StatementObserver.h"
#include "core/StatementResult.h"

#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace pos {

// Where a connection goes. For SQLite `database` is the file's absolute path.
struct ConnectionTarget {
    Backend backend = Backend::SQLite;
    QString database;
    QString host;
    int port = 5432;
    QString user;
    QString password; // never logged, never part of an error text
};

class TZelvoriDB;

// One database connection with the user texts that audit rows carry. It opens lazily: the
// first statement runs `beforeConnect`, which resolves the target again, then connects.
class TZelvoriDB : public QObject {
    Q_OBJECT
public:
    explicit TZelvoriDB(const QString& role, QObject* parent = nullptr);
    ~TZelvoriDB() override;

    QString eUserCode;
    QString eUserLang;
    QString eSUBEID;

    // Sets the target; false (with a message) when no usable database is configured.
    std::function<bool(TZelvoriDB&, QString* error)> beforeConnect;

    void setTarget(const ConnectionTarget& target);
    const ConnectionTarget& target() const { return target_; }
    const SqlDialect& dialect() const { return dialect_; }
    const QString& role() const { return role_; }

    bool open(QString* error = nullptr);
    // Outside a unit of work: closes, and the next statement reconnects. Inside one: the unit
    // fails and the connection closes once the outermost unit has ended.
    void close();
    bool isOpen() const;
    // Runs after every successful connect (schema checks, session settings of the caller).
    std::function<void(TZelvoriDB&)> afterConnect;

    // Runs one statement. Values are bound in order to the "?" placeholders.
    StatementResult exec(const QString& sql, const QVariantList& params = {});
    // The same without the observer: for the observer's own LOG rows.
    StatementResult execUnobserved(const QString& sql, const QVariantList& params = {});
    // Inside a transaction, runs the statement in its own savepoint so that its failure does
    // not abort the transaction (PostgreSQL aborts it on any failed statement).
    StatementResult execTolerant(const QString& sql, const QVariantList& params = {},
                                 bool observed = true);
    PreparedStatement prepare(const QString& sql);

    void setObserver(StatementObserver* observer) { observer_ = observer; }
    StatementObserver* observer() const { return observer_; }
    void setStatementTimeout(int seconds);
    int statementTimeout() const { return timeoutSeconds_; }
    // SQLite: how long a statement waits for another connection's lock before it fails.
    void setBusyTimeout(int milliseconds);
    int busyTimeout() const { return busyTimeoutMs_; }

    // Nesting transactions: the outermost begins and commits, inner levels use savepoints.
    // A statement that fails inside a unit fails that unit: every later statement of it and its
    // commit fail at once with the first error. A lost connection fails every level, and no
    // statement reconnects before the outermost unit has ended (the rest of the unit must never
    // run outside the transaction).
    int transactionDepth() const { return depth_; }
    bool beginWork(QString* error);
    bool commitWork(QString* error);
    void rollbackWork();
    bool workFailed() const { return failedDepth_ > 0 && depth_ >= failedDepth_; }
    // Fails the innermost open unit (its commit then fails and rolls back) for a reason that
    // is not a failed statement, such as a row changed meanwhile on another terminal.
    void failCurrentWork(const QString& reason) { failWork(depth_, reason); }
    const QString& workError() const { return workError_; }

    QSqlDatabase database() const;

    // Statements this connection has run (BEGIN, COMMIT and savepoints included): each is a
    // round trip on a server. Benchmarks report it per operation.
    quint64 statementsRun() const { return statementsRun_; }

private:
    enum class Failure { FailsUnit, Tolerated };
    StatementResult run(const QString& sql, const QVariantList& params, bool observed,
                        Failure failure = Failure::FailsUnit);
    // The unit's own statements (BEGIN, SAVEPOINT, COMMIT, ROLLBACK): run even in a failed unit.
    StatementResult runControl(const QString& sql);
    StatementResult execute(const QString& sql, const QVariantList& params, bool observed,
                            Failure failure);
    void noteFailure(StatementResult& result, const QSqlError& error, Failure failure);
    // A statement refused because its unit already failed.
    StatementResult refusedInFailedUnit() const;
    void failWork(int depth, const QString& error);
    void endOutermostWork();
    void closeNow();
    bool connect(QString* error);
    // The statement prepared for `rawSql` on this connection, prepared now when it is not yet
    // cached; null when it may not be cached (it then runs unprepared).
    std::shared_ptr<QSqlQuery> cachedStatement(const QString& rawSql, bool hasParams,
                                               QSqlError* failure);
    void dropStatements();

    friend class PreparedStatement;
    QString role_;
    QString connectionName_;
    ConnectionTarget target_;
    SqlDialect dialect_{Backend::SQLite};
    StatementObserver* observer_ = nullptr;
    int timeoutSeconds_ = 300;
    int busyTimeoutMs_ = 15000;
    int depth_ = 0;
    // The shallowest level of the open unit that failed (0: none), and the first error.
    int failedDepth_ = 0;
    QString workError_;
    // The connection was lost (or closed) inside a unit: it is closed when the unit ends.
    bool lostInWork_ = false;
    bool connecting_ = false;
    // The last failed connect: the same target is not tried again for a few seconds, so a
    // burst of statements against a dead server fails at once instead of waiting each time.
    ConnectionTarget failedTarget_;
    qint64 failedAtMs_ = -1;
    QString failedError_;
    // Prepared statements by their SQL, each finished after every use so that it holds no
    // rows and no lock; dropped with the connection. Bounded: when full it starts over.
    QHash<QString, std::shared_ptr<QSqlQuery>> statements_;
    quint64 statementsRun_ = 0;
};

} // namespace pos
