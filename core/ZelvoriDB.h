#pragma once

#include "core/SqlDialect.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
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

// Everything a statement returned, read into memory; no query stays open after the call.
struct StatementResult {
    bool ok = true;
    QString error;
    bool connectionLost = false;
    QStringList columns; // upper case, whatever the engine returned
    QList<QMetaType> types;
    QList<QVariantList> rows;
    int rowsAffected = -1;

    bool hasRows() const { return !rows.isEmpty(); }
    QVariant value(int row = 0, int column = 0) const;
    int columnIndex(const QString& name) const;
};

class TZelvoriDB;

// Sees every statement of a connection (statement trace, SQL audit, slow-statement log).
class StatementObserver {
public:
    virtual ~StatementObserver() = default;
    virtual void willExecute(TZelvoriDB& db, const QString& sql) = 0;
    virtual void executed(TZelvoriDB& db, const QString& sql, double seconds) = 0;
};

// A statement prepared once and run many times with other values (within one call only).
class PreparedStatement {
public:
    bool isValid() const { return query_ != nullptr; }
    const QString& error() const { return error_; }
    StatementResult exec(const QVariantList& params);

private:
    friend class TZelvoriDB;
    TZelvoriDB* db_ = nullptr;
    QString sql_;
    QString error_;
    std::shared_ptr<QSqlQuery> query_;
};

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
    const QString& workError() const { return workError_; }

    QSqlDatabase database() const;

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
};

// Reads the rows of an executed query into a result and finishes the query.
void ReadRows(QSqlQuery& query, StatementResult& result);

} // namespace pos
