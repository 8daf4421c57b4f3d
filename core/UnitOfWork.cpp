/*
 * Scopes one level of TZelvoriDB's nested transactions: construction begins it, and destruction
 * rolls it back unless commit or rollback ended it first. RunInUnitOfWork runs a callback inside
 * one and reports the first error.
 */
#include "core/UnitOfWork.h"

#include "core/TZelvoriDB.h"

namespace pos {

UnitOfWork::UnitOfWork(TZelvoriDB& db) : db_(db) {
    started_ = db_.beginWork(&error_);
}

UnitOfWork::~UnitOfWork() {
    if (started_ && !finished_)
        db_.rollbackWork();
}

bool UnitOfWork::commit() {
    if (!started_ || finished_)
        return false;
    // Set before committing so the destructor does not roll back again; commitWork already rolls
    // back when it fails.
    finished_ = true;
    return db_.commitWork(&error_);
}

void UnitOfWork::rollback() {
    if (!started_ || finished_)
        return;
    finished_ = true;
    db_.rollbackWork();
}

bool RunInUnitOfWork(TZelvoriDB& db, const std::function<bool(QString* error)>& body,
                     QString* error) {
    QString failure;
    UnitOfWork work(db);
    bool ok = work.started();
    if (!ok)
        failure = work.error();
    ok = ok && body(&failure);
    if (ok && !work.commit()) {
        ok = false;
        failure = work.error();
    }
    if (!ok) {
        work.rollback();
        if (error)
            *error = failure.isEmpty() ? work.error() : failure;
    }
    return ok;
}

} // namespace pos
