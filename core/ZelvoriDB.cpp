/*
 * Implements one lazily opened Qt SQL connection to SQLite or PostgreSQL under a unique connection
 * name. Statements go through run, which opens on demand, rewrites the SQL via the dialect, binds
 * normalized values, reads every result row into a StatementResult and notifies the observer; a
 * failure that looks like a lost connection closes it so the next statement reconnects. A depth
 * counter nests transactions: level 0 issues BEGIN, COMMIT and ROLLBACK, deeper levels use work_N
 * savepoints, and execTolerant wraps one statement in its own savepoint.
 */
#include "core/ZelvoriDB.h"

#include "core/SqliteFunctions.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QTimeZone>

namespace pos {

namespace {
// Numbers each instance so connections sharing a role still get distinct Qt connection names.
QAtomicInt connectionSerial;

bool looksLikeLostConnection(const QSqlError& error) {
    if (error.type() == QSqlError::ConnectionError)
        return true;
    // Matched against the driver text, since not every driver reports a dropped server as
    // ConnectionError.
    static const QRegularExpression lost(
        QStringLiteral("server closed the connection|no connection to the server|"
                       "terminating connection|connection to server|could not connect|"
                       "unable to open database"),
        QRegularExpression::CaseInsensitiveOption);
    return lost.match(error.text()).hasMatch();
}

QString errorText(const QSqlError& error) {
    // Prefers the server's own message over Qt's combined text, falling back when the server gave
    // none.
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    return text;
}

// Booleans go in as 0/1 (the "bit" columns are smallint everywhere); dates and times as the
// texts both engines read alike (Qt would send a QDateTime to PostgreSQL shifted to UTC).
QVariant normalized(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        // A null bool stays null but is typed as Int so it binds like the smallint columns.
        return value.isNull() ? QVariant(QMetaType(QMetaType::Int))
                              : QVariant(value.toBool() ? 1 : 0);
    case QMetaType::QDate:
        return SqlDialect::bindDate(value.toDate());
    case QMetaType::QDateTime:
        return SqlDialect::bindDateTime(value.toDateTime());
    default:
        return value;
    }
}

bool bindAll(QSqlQuery& query, const QVariantList& params) {
    for (int i = 0; i < params.size(); ++i)
        query.bindValue(i, normalized(params[i]));
    return true;
}

constexpr qint64 kRetryPauseMs = 3000;

// Compares every field, password included, so changing only the credentials also counts as a new
// target.
bool sameTarget(const ConnectionTarget& a, const ConnectionTarget& b) {
    return a.backend == b.backend && a.database == b.database && a.host == b.host &&
           a.port == b.port && a.user == b.user && a.password == b.password;
}

} // namespace

QVariant StatementResult::value(int row, int column) const {
    // An out-of-range row or column gives an invalid QVariant, so value() on an empty result
    // simply returns nothing.
    if (row < 0 || row >= rows.size() || column < 0 || column >= rows[row].size())
        return {};
    return rows[row][column];
}

int StatementResult::columnIndex(const QString& name) const {
    // Columns are stored upper case, so the lookup ignores case; -1 when absent.
    return int(columns.indexOf(name.toUpper()));
}

void ReadRows(QSqlQuery& query, StatementResult& result) {
    const QSqlRecord record = query.record();
    result.columns.clear();
    result.types.clear();
    // Names and types come from the record before any row is read, so they are filled even when no
    // row comes back.
    for (int i = 0; i < record.count(); ++i) {
        result.columns << record.fieldName(i).toUpper();
        result.types << record.field(i).metaType();
    }
    while (query.next()) {
        QVariantList row;
        row.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            row << query.value(i);
        result.rows << row;
    }
    result.rowsAffected = query.numRowsAffected();
    query.finish();
}

TZelvoriDB::TZelvoriDB(const QString& role, QObject* parent)
    : QObject(parent), role_(role),
      connectionName_(
          QStringLiteral("zelvori-%1-%2").arg(role).arg(connectionSerial.fetchAndAddRelaxed(1))) {}

TZelvoriDB::~TZelvoriDB() {
    close();
    // Closed first, then the named connection is dropped from Qt's registry.
    QSqlDatabase::removeDatabase(connectionName_);
}

void TZelvoriDB::setTarget(const ConnectionTarget& target) {
    // Only a real change of target drops an open connection; the new target applies at the next
    // open.
    if (isOpen() && !sameTarget(target, target_))
        close();
    target_ = target;
    dialect_ = SqlDialect(target.backend);
}

QSqlDatabase TZelvoriDB::database() const {
    // open=false: looking up the connection never opens it as a side effect.
    return QSqlDatabase::database(connectionName_, false);
}

bool TZelvoriDB::isOpen() const {
    return QSqlDatabase::contains(connectionName_) && database().isOpen();
}

void TZelvoriDB::close() {
    if (!QSqlDatabase::contains(connectionName_))
        return;
    QSqlDatabase db = database();
    if (db.isOpen())
        db.close();
    // Resets nesting, so a unit still open is forgotten; its later commit or rollback sees depth 0
    // and does nothing.
    depth_ = 0;
}

bool TZelvoriDB::open(QString* error) {
    if (isOpen())
        return true;
    // Refuses a nested open while beforeConnect runs, e.g. if it executes a statement on this
    // connection.
    if (connecting_) {
        if (error)
            *error = QStringLiteral("Bağlantı kurulurken yeni bağlantı istendi");
        return false;
    }
    connecting_ = true;
    QString message;
    bool ok = true;
    if (beforeConnect)
        ok = beforeConnect(*this, &message);
    if (ok) {
        const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
        // E.g. a connect failed at t=1000 ms: an open at t=2500 fails at once with the stored
        // message, one at t=4000 tries again.
        if (failedAtMs_ >= 0 && nowMs - failedAtMs_ < kRetryPauseMs &&
            sameTarget(failedTarget_, target_)) {
            ok = false;
            message = failedError_;
        } else {
            ok = connect(&message);
            // -1 clears the pause after a success; a failure records when, where and why.
            failedAtMs_ = ok ? -1 : nowMs;
            failedTarget_ = target_;
            failedError_ = message;
        }
    }
    connecting_ = false;
    // afterConnect runs after connecting_ is cleared, so statements it runs find the connection
    // open and proceed.
    if (ok && afterConnect)
        afterConnect(*this);
    if (!ok && error)
        *error = message;
    return ok;
}

bool TZelvoriDB::connect(QString* error) {
    if (QSqlDatabase::contains(connectionName_)) {
        // The driver may differ from the last connect.
        QSqlDatabase::removeDatabase(connectionName_);
    }
    const bool pg = target_.backend == Backend::PostgreSQL;
    if (target_.database.isEmpty()) {
        *error = QStringLiteral("Bağlantı kurulamadı: veritabanı adı boş");
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(
        pg ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), connectionName_);
    db.setDatabaseName(target_.database);
    if (pg) {
        QString host = target_.host;
        int port = target_.port;
        // "host:port" as people type it.
        const int colon = host.lastIndexOf(':');
        // E.g. host "db.local:5433" connects to db.local on 5433; "db.local" or a non-numeric
        // suffix keeps target_.port.
        if (colon > 0 && host.mid(colon + 1).toInt() > 0) {
            port = host.mid(colon + 1).toInt();
            host = host.left(colon);
        }
        db.setHostName(host);
        db.setPort(port);
        db.setUserName(target_.user);
        db.setPassword(target_.password);
        db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    } else {
        // SQLite waits up to busyTimeoutMs_ for another connection's lock.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs_));
    }
    if (!db.open()) {
        // The driver's text may name the user and server, never the password.
        QString text = errorText(db.lastError());
        if (!target_.password.isEmpty())
            text.replace(target_.password, QStringLiteral("***"));
        *error = QStringLiteral("Bağlantı kurulamadı (%1): %2").arg(target_.database, text);
        return false;
    }
    QSqlQuery setup(db);
    if (pg) {
        // The session uses the machine's zone so timestamps read as local; quotes are stripped so
        // the id cannot break the literal.
        setup.exec(QStringLiteral("SET TIME ZONE '%1'")
                       .arg(QString::fromLatin1(QTimeZone::systemTimeZoneId()).remove('\'')));
        setup.exec(QStringLiteral("SET statement_timeout = %1").arg(timeoutSeconds_ * 1000));
        setup.exec(QStringLiteral("SET client_min_messages = warning"));
    } else {
        // WAL lets readers proceed during a write; NORMAL sync is the usual pairing with WAL.
        setup.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        setup.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        // Registered on every connect, since SQLite functions belong to a single connection.
        RegisterSqliteFunctions(db);
    }
    setup.finish();
    depth_ = 0;
    return true;
}

void TZelvoriDB::setStatementTimeout(int seconds) {
    // Non-positive or unchanged values are ignored; on SQLite the value is only stored.
    if (seconds <= 0 || seconds == timeoutSeconds_)
        return;
    timeoutSeconds_ = seconds;
    if (isOpen() && dialect_.isPostgres()) {
        QSqlQuery q(database());
        q.exec(QStringLiteral("SET statement_timeout = %1").arg(seconds * 1000));
    }
}

void TZelvoriDB::setBusyTimeout(int milliseconds) {
    // Negative values clamp to 0; the value applies at once on an open SQLite connection and at
    // every later connect.
    busyTimeoutMs_ = qMax(0, milliseconds);
    if (isOpen() && !dialect_.isPostgres()) {
        QSqlQuery q(database());
        q.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(busyTimeoutMs_));
        q.finish();
    }
}

void TZelvoriDB::noteFailure(StatementResult& result, const QSqlError& error) {
    result.ok = false;
    result.error = errorText(error);
    // Also treats a connection the driver already reports closed as lost.
    if (looksLikeLostConnection(error) || !database().isOpen()) {
        result.connectionLost = true;
        close(); // the next statement reconnects
    }
}

StatementResult TZelvoriDB::exec(const QString& sql, const QVariantList& params) {
    return run(sql, params, true);
}

StatementResult TZelvoriDB::execUnobserved(const QString& sql, const QVariantList& params) {
    return run(sql, params, false);
}

StatementResult TZelvoriDB::run(const QString& rawSql, const QVariantList& params, bool observed) {
    StatementResult result;
    QString error;
    // A failed open is reported as a lost connection so callers handle both alike.
    if (!open(&error)) {
        result.ok = false;
        result.connectionLost = true;
        result.error = error;
        return result;
    }
    // The observer sees the raw SQL, while the driver gets the dialect-rewritten text.
    const QString sql = dialect_.prepare(rawSql);
    if (observed && observer_)
        observer_->willExecute(*this, rawSql);
    QElapsedTimer timer;
    timer.start();
    {
        QSqlQuery query(database());
        // Forward-only: rows are read once into memory, so no backward cursor is needed.
        query.setForwardOnly(true);
        bool ok;
        if (params.isEmpty()) {
            ok = query.exec(sql);
        } else {
            // bindAll always returns true; it sits in the chain only to bind between prepare and
            // exec.
            ok = query.prepare(sql) && bindAll(query, params) && query.exec();
        }
        if (ok) {
            if (query.isSelect())
                ReadRows(query, result);
            else
                result.rowsAffected = query.numRowsAffected();
            query.finish();
        } else {
            const QSqlError failure = query.lastError();
            query.finish();
            noteFailure(result, failure);
        }
    }
    if (observed && observer_ && isOpen())
        observer_->executed(*this, rawSql, double(timer.nsecsElapsed()) / 1e9);
    return result;
}

StatementResult TZelvoriDB::execTolerant(const QString& sql, const QVariantList& params,
                                         bool observed) {
    // Outside a transaction there is nothing to protect, so the statement just runs.
    if (depth_ == 0 || !isOpen())
        return run(sql, params, observed);
    // Named by depth, e.g. tolerant_2 inside a second-level unit, distinct from the work_N
    // savepoints.
    const QString savepoint = QStringLiteral("tolerant_%1").arg(depth_);
    run("SAVEPOINT " + savepoint, {}, false);
    StatementResult result = run(sql, params, observed);
    // After a lost connection the savepoint is gone with the session, so no rollback to it is
    // attempted.
    if (result.ok)
        run("RELEASE SAVEPOINT " + savepoint, {}, false);
    else if (!result.connectionLost)
        run("ROLLBACK TO SAVEPOINT " + savepoint, {}, false);
    return result;
}

PreparedStatement TZelvoriDB::prepare(const QString& rawSql) {
    PreparedStatement statement;
    statement.db_ = this;
    statement.sql_ = rawSql;
    QString error;
    if (!open(&error)) {
        statement.error_ = error;
        return statement;
    }
    auto query = std::make_shared<QSqlQuery>(database());
    query->setForwardOnly(true);
    if (!query->prepare(dialect_.prepare(rawSql))) {
        StatementResult failed;
        // Routes the error through noteFailure so a lost connection during prepare also closes it.
        noteFailure(failed, query->lastError());
        statement.error_ = failed.error;
        return statement;
    }
    statement.query_ = query;
    return statement;
}

StatementResult PreparedStatement::exec(const QVariantList& params) {
    StatementResult result;
    // An invalid statement returns the error from prepare without touching the database.
    if (!query_) {
        result.ok = false;
        result.error = error_;
        return result;
    }
    if (db_->observer_)
        db_->observer_->willExecute(*db_, sql_);
    QElapsedTimer timer;
    timer.start();
    bindAll(*query_, params);
    if (query_->exec()) {
        if (query_->isSelect())
            ReadRows(*query_, result);
        else
            result.rowsAffected = query_->numRowsAffected();
        query_->finish();
    } else {
        const QSqlError failure = query_->lastError();
        query_->finish();
        db_->noteFailure(result, failure);
    }
    if (db_->observer_ && db_->isOpen())
        db_->observer_->executed(*db_, sql_, double(timer.nsecsElapsed()) / 1e9);
    return result;
}

bool TZelvoriDB::beginWork(QString* error) {
    StatementResult r;
    if (depth_ == 0) {
        // SQLite's BEGIN IMMEDIATE takes the write lock at once, so a conflict fails here rather
        // than at a later write.
        r = run(dialect_.isPostgres() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"),
                {}, false);
    } else {
        // Depth n opens savepoint work_n; e.g. the third nested begin creates work_2.
        r = run(QStringLiteral("SAVEPOINT work_%1").arg(depth_), {}, false);
    }
    if (!r.ok) {
        if (error)
            *error = r.error;
        return false;
    }
    ++depth_;
    return true;
}

bool TZelvoriDB::commitWork(QString* error) {
    if (depth_ <= 0)
        return true;
    StatementResult r;
    if (depth_ == 1)
        r = run(QStringLiteral("COMMIT"), {}, false);
    else
        r = run(QStringLiteral("RELEASE SAVEPOINT work_%1").arg(depth_ - 1), {}, false);
    if (!r.ok) {
        if (error)
            *error = r.error;
        // On failure this level is already rolled back, so the caller must not roll it back again.
        rollbackWork();
        return false;
    }
    --depth_;
    return true;
}

void TZelvoriDB::rollbackWork() {
    if (depth_ <= 0)
        return;
    // Without a connection the server has already discarded the transaction, so only the counter
    // is reset.
    if (!isOpen()) {
        depth_ = 0;
        return;
    }
    if (depth_ == 1)
        run(QStringLiteral("ROLLBACK"), {}, false);
    else
        run(QStringLiteral("ROLLBACK TO SAVEPOINT work_%1").arg(depth_ - 1), {}, false);
    // Depth drops even if the rollback statement fails.
    --depth_;
}

} // namespace pos
