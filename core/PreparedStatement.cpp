/*
 * Runs a statement that TZelvoriDB prepared and hands the result back in a StatementResult. It
 * runs on the database object the statement came from. It refuses when it holds no query, when the
 * current unit of work has already failed, or when the connection is closed. Otherwise it binds
 * the values, executes, and returns either the rows or the affected count, telling the database's
 * observer before and after.
 */
#include "core/PreparedStatement.h"

#include "core/TZelvoriDB.h"

#include <QElapsedTimer>
#include <QSqlError>

namespace pos {

StatementResult PreparedStatement::exec(const QVariantList& params) {
    StatementResult result;
    if (!query_) {
        result.ok = false;
        result.error = error_;
        return result;
    }
    if (db_->workFailed())
        return db_->refusedInFailedUnit();
    if (!db_->isOpen()) {
        result.ok = false;
        result.connectionLost = true;
        result.error = QStringLiteral("Bağlantı kapandı; hazırlanan komut çalıştırılamadı.");
        return result;
    }
    if (db_->observer_)
        db_->observer_->willExecute(*db_, sql_, params);
    ++db_->statementsRun_;
    QElapsedTimer timer;
    timer.start();
    BindValues(*query_, params);
    if (query_->exec()) {
        if (query_->isSelect())
            ReadRows(*query_, result);
        else
            result.rowsAffected = query_->numRowsAffected();
        // finish() releases the active result once the rows are read, so the same query can be
        // bound and run again on the next exec().
        query_->finish();
    } else {
        const QSqlError failure = query_->lastError();
        query_->finish();
        db_->noteFailure(result, failure, TZelvoriDB::Failure::FailsUnit);
    }
    if (db_->observer_ && db_->isOpen() && !db_->workFailed())
        db_->observer_->executed(*db_, sql_, params, double(timer.nsecsElapsed()) / 1e9);
    return result;
}

} // namespace pos
