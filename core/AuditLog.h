#pragma once

#include "core/TZelvoriDB.h"

#include <QString>

namespace pos {

// One row of the audit table LOG, dated now.
struct LogRow {
    QString user;
    QString operation;  // ISLEM
    QString table;      // TABLE
    QVariant recordKey; // KAYITNO
    QString change;     // DEGISIKLIK
    QVariant content;   // ICERIK1
};
// Stored passwords (users, waiters, waiter groups) and card numbers (accounts, guests, stays):
// never written into LOG rows, even hashed, and never taken back from one.
bool IsSecretColumn(const QString& name);

// Written in its own savepoint inside a transaction, so its failure never aborts the work.
StatementResult InsertLogRow(TZelvoriDB& db, const LogRow& row);

// One row in LOG for an operation of the program (not a dataset post).
void WriteAuditLog(const QString& table, const QString& recordKey, const QString& operation,
                   const QString& detail);

// Reports an error: the error box and/or Errors/ErrorLog.Txt as the settings say.
void HandleError(const QString& text);
// The same without the box, for an error its caller tells the user about itself.
void LogError(const QString& text);

} // namespace pos
