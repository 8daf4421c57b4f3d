#include "core/UnitOfWork.h"

#include "core/ZelvoriDB.h"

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
    finished_ = true;
    return db_.commitWork(&error_);
}

void UnitOfWork::rollback() {
    if (!started_ || finished_)
        return;
    finished_ = true;
    db_.rollbackWork();
}

} // namespace pos
