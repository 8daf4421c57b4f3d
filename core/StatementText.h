#pragma once

#include <QString>
#include <QVariantList>

namespace pos {

// A statement as the audit rows, the statement trace and the statement file show it: each "?"
// replaced by its bound value as an SQL literal. A value bound to a secret column (a password
// or card number, IsSecretColumn) shows as '***', and so does any value whose column cannot be
// told in a statement that names a secret column.
QString StatementWithValues(const QString& sql, const QVariantList& values);

} // namespace pos
