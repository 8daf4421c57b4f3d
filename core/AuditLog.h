#pragma once

#include <QString>

namespace pos {

// One row in LOG for an operation of the program (not a dataset post).
void WriteAuditLog(const QString& table, const QString& recordKey, const QString& operation,
                   const QString& detail);

// Reports an error: the error box and/or Errors/ErrorLog.Txt as the settings say.
void HandleError(const QString& text);

} // namespace pos
