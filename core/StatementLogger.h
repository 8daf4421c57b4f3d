#pragma once

#include "core/TZelvoriDB.h"

#include <QDateTime>

namespace pos {

class TFSDM;

// The file of the statement trace, inside the program folder: "Errors/SqlIzleme.Txt".
QString StatementTraceFile();

// The statement trace of power users, the SQL audit rows and the slow-statement rows, each with
// the statement's values (secrets masked). The trace goes to its file only, while it is switched
// on: a terminal's screen never shows SQL. Every row goes to the main database's LOG, also for
// the setup connection's statements.
class StatementLogger : public StatementObserver {
public:
    explicit StatementLogger(TFSDM& module) : module_(module) {}
    void willExecute(TZelvoriDB& db, const QString& sql, const QVariantList& values) override;
    void executed(TZelvoriDB& db, const QString& sql, const QVariantList& values,
                  double seconds) override;

private:
    void trace(const QString& sql);
    void insertLog(TZelvoriDB& db, const QString& operation, const QString& table,
                   const QVariant& recordKey, const QString& change, const QString& content);
    TFSDM& module_;
    QString remembered_;
};

} // namespace pos
