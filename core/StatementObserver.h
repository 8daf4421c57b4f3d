#pragma once

#include <QString>
#include <QVariantList>

namespace pos {

class TZelvoriDB;

// Sees every statement of a connection (statement trace, SQL audit, slow-statement log).
class StatementObserver {
public:
    virtual ~StatementObserver() = default;
    virtual void willExecute(TZelvoriDB& db, const QString& sql, const QVariantList& values) = 0;
    virtual void executed(TZelvoriDB& db, const QString& sql, const QVariantList& values,
                          double seconds) = 0;
};

} // namespace pos
