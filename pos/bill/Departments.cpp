/*
 * Turns a department code into its stored name, either as a one-off tolerant lookup or as subquery
 * text to place inside a larger query.
 */
#include "pos/bill/Departments.h"

#include "core/TZelvoriDB.h"

namespace pos {

QString LookupDepartmentName(TZelvoriDB& db, const QString& code, QString* error) {
    if (code.isEmpty())
        return {};
    const StatementResult r =
        db.execTolerant(QStringLiteral("SELECT ADI FROM DEPART WHERE KODU=?"), {code});
    if (!r.ok) {
        if (error)
            *error = r.error;
        return {};
    }
    return r.hasRows() ? r.value().toString() : QString();
}

QString DepartmentNameColumn(const QString& codeColumn) {
    // MIN keeps the subquery at a single value even if a code appears twice.
    return QStringLiteral("(SELECT MIN(D.ADI) FROM DEPART D WHERE D.KODU=") + codeColumn +
           QLatin1Char(')');
}

} // namespace pos
