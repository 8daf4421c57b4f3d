/*
 * Implements one lazily opened Qt SQL connection that runs statements, keeps a bounded cache of
 * prepared statements, and nests units of work as one transaction plus savepoints. Statements pass
 * from exec or execTolerant through run to execute. execute opens through open(), which runs
 * beforeConnect, a retry pause, connect and afterConnect. It then picks a cached or one-off query
 * and records failures through noteFailure. The depth, the failed depth and the lost flag are
 * shared by all of these: once a unit has failed, run refuses statements while runControl still
 * lets BEGIN, SAVEPOINT, COMMIT and ROLLBACK through.
 */
#include "core/TZelvoriDB.h"

#include "core/SqliteFunctions.h"
#include "platform/DialogService.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlError>
#include <QTimeZone>

namespace pos {

namespace {
// Gives each instance its own Qt connection name; the relaxed fetch-and-add only needs uniqueness,
// so the first two objects get suffixes 0 and 1 whatever their roles.
QAtomicInt connectionSerial;

// A failure counts as a lost connection by Qt's error type or, failing that, by known phrases
// matched case-insensitively in the error text.
bool looksLikeLostConnection(const QSqlError& error) {
    if (error.type() == QSqlError::ConnectionError)
        return true;
    static const QRegularExpression lost(
        QStringLiteral("server closed the connection|no connection to the server|"
                       "terminating connection|connection to server|could not connect|"
                       "unable to open database"),
        QRegularExpression::CaseInsensitiveOption);
    return lost.match(error.text()).hasMatch();
}

// Prefers the server's own message and falls back to Qt's combined text when the driver gave none.
QString errorText(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    return text;
}

// For this long, open() answers with the remembered error instead of connecting again to the same
// failed target.
constexpr qint64 kRetryPauseMs = 3000;
// Once the cache holds this many statements it is emptied whole before the next one is added.
constexpr int kCachedStatements = 128;

// Plain reads and writes are kept prepared. PostgreSQL prepares only statements with values
// (its statements without values are one round trip already, and PREPARE refuses most others).
// SQLite prepares a kept statement again by itself when another connection changed a table,
// but Qt's driver keeps the row buffer of the first preparation: a "SELECT *" that comes back
// with more columns would write past it. Statements whose columns can change are not kept.
bool cacheable(const QString& sql, bool postgres, bool hasParams) {
    // With PostgreSQL only statements with values are kept; with SQLite a '*' anywhere in the text
    // keeps the statement out, whatever it selects.
    if (postgres ? !hasParams : sql.contains('*'))
        return false;
    // Skips leading spaces and opening parentheses so a parenthesised query is judged by its verb;
    // for "  (select 1", i ends at 3.
    int i = 0;
    while (i < sql.size() && (sql[i].isSpace() || sql[i] == '('))
        ++i;
    static const QStringList verbs{QStringLiteral("SELECT"), QStringLiteral("INSERT"),
                                   QStringLiteral("UPDATE"), QStringLiteral("DELETE"),
                                   QStringLiteral("WITH")};
    for (const QString& verb : verbs)
        if (QStringView(sql).mid(i, verb.size()).compare(verb, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A statement prepared before another connection changed the table's columns.
bool staleStatement(const QSqlError& error) {
    // 0A000 is PostgreSQL's "feature not supported" state; the text check matches its cached-plan
    // message too.
    return error.nativeErrorCode() == QLatin1String("0A000") ||
           error.databaseText().contains(QLatin1String("cached plan must not change"));
}

// %1 receives the unit's first error.
const QString kWorkFailed = QStringLiteral(
    "Veritabanı işlemi yarıda kaldı; bu işlemin hiçbir değişikliği kaydedilmedi. (%1)");

// Every field counts, the password too, so a changed password is a new target: setTarget closes
// and open() skips the retry pause.
bool sameTarget(const ConnectionTarget& a, const ConnectionTarget& b) {
    return a.backend == b.backend && a.database == b.database && a.host == b.host &&
           a.port == b.port && a.user == b.user && a.password == b.password;
}

} // namespace

TZelvoriDB::TZelvoriDB(const QString& role, QObject* parent)
    : QObject(parent), role_(role),
      connectionName_(
          QStringLiteral("zelvori-%1-%2").arg(role).arg(connectionSerial.fetchAndAddRelaxed(1))) {}

// closeNow drops the cached queries first, so none still uses the connection when its name is
// removed.
TZelvoriDB::~TZelvoriDB() {
    closeNow();
    QSqlDatabase::removeDatabase(connectionName_);
}

// Only a different target closes an open connection; inside a unit close() fails the unit and the
// old target stays until the unit has ended.
void TZelvoriDB::setTarget(const ConnectionTarget& target) {
    if (isOpen() && !sameTarget(target, target_))
        close();
    if (depth_ > 0)
        return; // the unit fails; the target changes once it has ended
    target_ = target;
    dialect_ = SqlDialect(target.backend);
}

// Looks the connection up without opening it; before connect() has registered the name the handle
// is invalid.
QSqlDatabase TZelvoriDB::database() const {
    return QSqlDatabase::database(connectionName_, false);
}

// The name is checked first so that isOpen never looks up an unregistered connection.
bool TZelvoriDB::isOpen() const {
    return QSqlDatabase::contains(connectionName_) && database().isOpen();
}

void TZelvoriDB::close() {
    if (depth_ > 0) {
        // Closing would end the transaction behind the unit's back.
        failWork(1, QStringLiteral("Bağlantı bir veritabanı işlemi sürerken kapatıldı."));
        lostInWork_ = true;
        return;
    }
    closeNow();
}

// Forgets any open unit without sending ROLLBACK; closing the session leaves the server to discard
// its transaction. Modal windows held by beginWork are released only when a unit was open.
void TZelvoriDB::closeNow() {
    const bool held = depth_ > 0;
    depth_ = 0;
    failedDepth_ = 0;
    workError_.clear();
    lostInWork_ = false;
    if (held)
        ReleaseModalWindows();
    dropStatements();
    if (!QSqlDatabase::contains(connectionName_))
        return;
    QSqlDatabase db = database();
    if (db.isOpen())
        db.close();
}

bool TZelvoriDB::open(QString* error) {
    // The refusal carries the unit's failure message, not a connect error.
    if (depth_ > 0 && (lostInWork_ || !isOpen())) {
        // A new connection would run the rest of the unit outside its transaction.
        if (error)
            *error = kWorkFailed.arg(workError_);
        return false;
    }
    if (isOpen())
        return true;
    // Guards re-entry while beforeConnect runs: a statement it issues on this object gets this
    // error instead of a nested connect.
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
        // Example: a connect fails at 1000 ms; a statement at 2500 ms against the same target gets
        // the stored message at once, one at 4000 ms connects again.
        const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
        if (failedAtMs_ >= 0 && nowMs - failedAtMs_ < kRetryPauseMs &&
            sameTarget(failedTarget_, target_)) {
            ok = false;
            message = failedError_;
        } else {
            ok = connect(&message);
            // A success stores -1, which turns the pause off.
            failedAtMs_ = ok ? -1 : nowMs;
            failedTarget_ = target_;
            failedError_ = message;
        }
    }
    // Cleared before afterConnect, so statements run by afterConnect find the connection open and
    // run normally.
    connecting_ = false;
    if (ok && afterConnect)
        afterConnect(*this);
    if (!ok && error)
        *error = message;
    return ok;
}

bool TZelvoriDB::connect(QString* error) {
    // Cached queries belong to the previous session and cannot be reused on the new one.
    dropStatements();
    if (QSqlDatabase::contains(connectionName_)) {
        // The driver may differ from the last connect.
        QSqlDatabase::removeDatabase(connectionName_);
    }
    const bool pg = target_.backend == Backend::PostgreSQL;
    // error is never null here: open() passes its own message.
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
        // The busy timeout set before this connect takes effect here.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs_));
    }
    if (!db.open()) {
        // The driver's text may name the user and server, never the password.
        QString text = errorText(db.lastError());
        // Every occurrence of the password in the driver's text is masked.
        if (!target_.password.isEmpty())
            text.replace(target_.password, QStringLiteral("***"));
        *error = QStringLiteral("Bağlantı kurulamadı (%1): %2").arg(target_.database, text);
        return false;
    }
    // Results of the session settings are not checked: a failing setting does not fail the
    // connect.
    QSqlQuery setup(db);
    if (pg) {
        // Single quotes are stripped so the zone id cannot end the literal.
        setup.exec(QStringLiteral("SET TIME ZONE '%1'")
                       .arg(QString::fromLatin1(QTimeZone::systemTimeZoneId()).remove('\'')));
        // Milliseconds: the default 300 s becomes 300000.
        setup.exec(QStringLiteral("SET statement_timeout = %1").arg(timeoutSeconds_ * 1000));
        setup.exec(QStringLiteral("SET client_min_messages = warning"));
    } else {
        setup.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        setup.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        // SQLite functions belong to one connection, so every connect registers them again.
        RegisterSqliteFunctions(db);
    }
    setup.finish();
    return true;
}

void TZelvoriDB::setBusyTimeout(int milliseconds) {
    busyTimeoutMs_ = qMax(0, milliseconds);
    if (!isOpen() || dialect_.isPostgres())
        return;
    // The driver reads its option only when it opens; the engine itself can be told now.
    QSqlQuery q(database());
    q.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(busyTimeoutMs_));
    q.finish();
}

void TZelvoriDB::setStatementTimeout(int seconds) {
    // Zero, negative or unchanged values are ignored; SQLite keeps the value without using it.
    if (seconds <= 0 || seconds == timeoutSeconds_)
        return;
    timeoutSeconds_ = seconds;
    if (isOpen() && dialect_.isPostgres()) {
        QSqlQuery q(database());
        q.exec(QStringLiteral("SET statement_timeout = %1").arg(seconds * 1000));
    }
}

// Outside a unit nothing is recorded. Keeps the shallowest failed level and the first error: a
// failure at depth 3 sets 3, a later lost connection lowers it to 1; workFailed holds while depth_
// is at least that level.
void TZelvoriDB::failWork(int depth, const QString& error) {
    if (depth_ <= 0)
        return;
    if (failedDepth_ == 0 || depth < failedDepth_)
        failedDepth_ = depth;
    if (workError_.isEmpty())
        workError_ = error;
}

StatementResult TZelvoriDB::refusedInFailedUnit() const {
    StatementResult result;
    result.ok = false;
    // Lets the caller tell a lost connection from a unit that failed by a statement.
    result.connectionLost = lostInWork_;
    result.error = kWorkFailed.arg(workError_);
    return result;
}

void TZelvoriDB::noteFailure(StatementResult& result, const QSqlError& error, Failure failure) {
    result.ok = false;
    result.error = errorText(error);
    const bool lost = looksLikeLostConnection(error) || !database().isOpen();
    result.connectionLost = lost;
    // Outside a unit a lost connection is closed at once so the next open() reconnects.
    if (depth_ == 0) {
        if (lost)
            closeNow(); // the next statement reconnects
        return;
    }
    // A lost connection fails every level; a tolerated failure leaves the unit intact; any other
    // failure fails the current level.
    if (lost) {
        lostInWork_ = true;
        failWork(1, result.error);
    } else if (failure == Failure::FailsUnit) {
        failWork(depth_, result.error);
    }
}

StatementResult TZelvoriDB::exec(const QString& sql, const QVariantList& params) {
    return run(sql, params, true);
}

StatementResult TZelvoriDB::execUnobserved(const QString& sql, const QVariantList& params) {
    return run(sql, params, false);
}

StatementResult TZelvoriDB::run(const QString& sql, const QVariantList& params, bool observed,
                                Failure failure) {
    // Refused with the unit's first error; runControl skips this check so the unit can still roll
    // back.
    if (workFailed())
        return refusedInFailedUnit();
    return execute(sql, params, observed, failure);
}

StatementResult TZelvoriDB::runControl(const QString& sql) {
    return execute(sql, {}, false, Failure::Tolerated);
}

StatementResult TZelvoriDB::execute(const QString& rawSql, const QVariantList& params,
                                    bool observed, Failure failure) {
    StatementResult result;
    QString error;
    // Failing to open counts as a lost connection and, inside a unit, fails every level.
    if (!open(&error)) {
        result.ok = false;
        result.connectionLost = true;
        result.error = error;
        if (depth_ > 0) {
            lostInWork_ = true;
            failWork(1, error);
        }
        return result;
    }
    if (observed && observer_)
        observer_->willExecute(*this, rawSql, params);
    QElapsedTimer timer;
    timer.start();
    // A statement kept prepared from before another terminal changed the table's columns
    // fails once; outside a transaction it is prepared again and run a second time.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QSqlError prepareFailure;
        const std::shared_ptr<QSqlQuery> cached =
            cachedStatement(rawSql, !params.isEmpty(), &prepareFailure);
        // Counted per attempt, so a stale statement run again counts twice.
        ++statementsRun_;
        QSqlQuery local(database());
        QSqlQuery& query = cached ? *cached : local;
        bool ok = prepareFailure.type() == QSqlError::NoError;
        // The cached preparation failed: nothing runs and the prepare error is reported below.
        if (!ok) {
            query.finish();
        } else if (cached) {
            BindValues(query, params);
            ok = query.exec();
        } else {
            // A one-off query: without values the text is sent directly, with values it is
            // prepared and bound for this call only.
            query.setForwardOnly(true);
            const QString sql = dialect_.prepare(rawSql);
            if (params.isEmpty()) {
                ok = query.exec(sql);
            } else {
                ok = query.prepare(sql);
                if (ok) {
                    BindValues(query, params);
                    ok = query.exec();
                }
            }
        }
        if (ok) {
            if (query.isSelect())
                ReadRows(query, result);
            else
                result.rowsAffected = query.numRowsAffected();
            // Finishing releases the result so a kept query holds no rows and no lock.
            query.finish();
        } else {
            const QSqlError failed =
                prepareFailure.type() != QSqlError::NoError ? prepareFailure : query.lastError();
            query.finish();
            // The stale statement leaves the cache either way; it is retried only on the first
            // attempt outside a unit, because inside one the failure stands for the unit.
            if (cached && staleStatement(failed)) {
                statements_.remove(rawSql);
                if (attempt == 0 && depth_ == 0)
                    continue;
            }
            noteFailure(result, failed, failure);
        }
        break;
    }
    // Not reported as executed when the statement closed the connection or failed its unit.
    if (observed && observer_ && isOpen() && !workFailed())
        observer_->executed(*this, rawSql, params, double(timer.nsecsElapsed()) / 1e9);
    return result;
}

std::shared_ptr<QSqlQuery> TZelvoriDB::cachedStatement(const QString& rawSql, bool hasParams,
                                                       QSqlError* failure) {
    // Keyed by the exact raw text, so texts differing only in spacing are cached separately.
    const auto found = statements_.constFind(rawSql);
    if (found != statements_.constEnd())
        return found.value();
    if (!cacheable(rawSql, dialect_.isPostgres(), hasParams))
        return nullptr;
    auto query = std::make_shared<QSqlQuery>(database());
    query->setForwardOnly(true);
    // A failed prepare is reported through failure and nothing is cached; null with no error means
    // the caller runs the statement unprepared.
    if (!query->prepare(dialect_.prepare(rawSql))) {
        *failure = query->lastError();
        return nullptr;
    }
    // Clearing before inserting keeps the cache at no more than 128 entries.
    if (statements_.size() >= kCachedStatements)
        dropStatements();
    statements_.insert(rawSql, query);
    return query;
}

void TZelvoriDB::dropStatements() {
    statements_.clear();
}

StatementResult TZelvoriDB::execTolerant(const QString& sql, const QVariantList& params,
                                         bool observed) {
    // Outside a unit there is no transaction to protect, so the statement just runs.
    if (depth_ == 0)
        return run(sql, params, observed);
    if (workFailed())
        return refusedInFailedUnit();
    // Named by depth: at depth 2 the savepoint is "tolerant_2".
    const QString savepoint = QStringLiteral("tolerant_%1").arg(depth_);
    const StatementResult mark = runControl("SAVEPOINT " + savepoint);
    // If the savepoint cannot be set, the current level fails.
    if (!mark.ok) {
        failWork(depth_, mark.error);
        return mark;
    }
    StatementResult result = run(sql, params, observed, Failure::Tolerated);
    // After a lost connection there is no session to roll back to, so only live failures roll
    // back; the results of these control statements are ignored.
    if (result.ok)
        runControl("RELEASE SAVEPOINT " + savepoint);
    else if (!result.connectionLost)
        runControl("ROLLBACK TO SAVEPOINT " + savepoint);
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
    if (workFailed()) {
        statement.error_ = refusedInFailedUnit().error;
        return statement;
    }
    QSqlError failure;
    // Passing true lets PostgreSQL cache it too; a statement the cache refuses is prepared for
    // this handle alone.
    std::shared_ptr<QSqlQuery> query = cachedStatement(rawSql, true, &failure);
    if (!query && failure.type() == QSqlError::NoError) {
        query = std::make_shared<QSqlQuery>(database());
        query->setForwardOnly(true);
        if (!query->prepare(dialect_.prepare(rawSql)))
            failure = query->lastError();
    }
    if (failure.type() != QSqlError::NoError) {
        StatementResult failed;
        // A failed prepare fails the current unit like a failed statement.
        noteFailure(failed, failure, Failure::FailsUnit);
        statement.error_ = failed.error;
        return statement;
    }
    statement.query_ = query;
    return statement;
}

bool TZelvoriDB::beginWork(QString* error) {
    if (workFailed()) {
        if (error)
            *error = kWorkFailed.arg(workError_);
        return false;
    }
    StatementResult r;
    if (depth_ == 0) {
        // Depth 0 starts the transaction; SQLite's IMMEDIATE takes the write lock at once.
        r = runControl(dialect_.isPostgres() ? QStringLiteral("BEGIN")
                                             : QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        // Savepoints are named by the depth before the increment: entering depth 2 sets work_1,
        // which commit and rollback at depth 2 address as depth_ - 1.
        r = runControl(QStringLiteral("SAVEPOINT work_%1").arg(depth_));
    }
    if (!r.ok) {
        // A failed BEGIN at depth 0 leaves no unit to fail.
        if (depth_ > 0)
            failWork(depth_, r.error);
        if (error)
            *error = r.error;
        return false;
    }
    // Only the outermost level holds the modal windows.
    if (++depth_ == 1)
        HoldModalWindows();
    return true;
}

bool TZelvoriDB::commitWork(QString* error) {
    if (depth_ <= 0) {
        // The transaction is gone: nothing of the unit can be called committed.
        if (error)
            *error = QStringLiteral("Veritabanı işlemi açık değil; değişiklikler kaydedilmedi.");
        return false;
    }
    if (workFailed()) {
        if (error)
            *error = kWorkFailed.arg(workError_);
        // A failed unit is rolled back one level, so depth_ still drops by one.
        rollbackWork();
        return false;
    }
    const StatementResult r =
        depth_ == 1 ? runControl(QStringLiteral("COMMIT"))
                    : runControl(QStringLiteral("RELEASE SAVEPOINT work_%1").arg(depth_ - 1));
    // A failing COMMIT or RELEASE fails this level and rolls it back.
    if (!r.ok) {
        failWork(depth_, r.error);
        if (error)
            *error = kWorkFailed.arg(r.error);
        rollbackWork();
        return false;
    }
    if (--depth_ == 0)
        endOutermostWork();
    return true;
}

void TZelvoriDB::rollbackWork() {
    if (depth_ <= 0)
        return;
    // A lost or closed connection gets no rollback statement; depth_ still drops below.
    if (!lostInWork_ && isOpen()) {
        const StatementResult r =
            depth_ == 1
                ? runControl(QStringLiteral("ROLLBACK"))
                : runControl(QStringLiteral("ROLLBACK TO SAVEPOINT work_%1").arg(depth_ - 1));
        if (!r.ok && depth_ > 1)
            failWork(depth_ - 1, r.error); // the outer unit cannot go on as if nothing happened
        // A rollback that lost the connection marks the whole unit lost.
        if (!r.ok && r.connectionLost)
            lostInWork_ = true;
    }
    --depth_;
    // Example: a failure at depth 2 sets failedDepth_ 2; rolling back to depth 1 clears it and the
    // outer unit may commit. After a lost connection it stays, so every level fails.
    if (depth_ < failedDepth_ && !lostInWork_) {
        // The failed level is undone; the unit around it may go on.
        failedDepth_ = 0;
        workError_.clear();
    }
    if (depth_ == 0)
        endOutermostWork();
}

// Ends the outermost unit: clears the failure state, closes a connection lost meanwhile, and
// releases the modal windows held since depth 1.
void TZelvoriDB::endOutermostWork() {
    const bool lost = lostInWork_;
    failedDepth_ = 0;
    workError_.clear();
    lostInWork_ = false;
    if (lost)
        closeNow(); // only now may the next statement reconnect
    ReleaseModalWindows();
}

} // namespace pos
