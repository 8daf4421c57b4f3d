#pragma once

#include "core/StatementResult.h"

#include <QSqlQuery>
#include <QString>
#include <memory>

namespace pos {

class TZelvoriDB;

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

} // namespace pos
