#pragma once

#include "core/TZelvoriDB.h"

#include <QDateTime>

namespace pos {

class TFSDM;

// The statement trace of power users, the SQL audit rows and the slow-statement rows.
class StatementLogger : public StatementObserver {
public:
    explicit StatementLogger(TFSDM& module) : module_(module) {}
    void willExecute(TZelvoriDB& db, const QString& sql) override;
    void executed(TZelvoriDB& db, const QString& sql, double seconds) override;

private:
    void insertLog(TZelvoriDB& db, const QString& operation, const QString& table,
                   const QVariant& recordKey, const QString& change, const QString& content);
    TFSDM& module_;
    QString remembered_;
};

} // namespace pos
