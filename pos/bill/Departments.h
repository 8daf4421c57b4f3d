#pragma once

#include <QString>

namespace pos {

class TZelvoriDB;

// The name of a department (DEPART.ADI) as stored; empty when the code is empty, there is no
// such department, or it could not be read (then `error`, when given, says why). Inside a unit
// of work it runs in its own savepoint, so a failure leaves the unit going.
QString LookupDepartmentName(TZelvoriDB& db, const QString& code, QString* error = nullptr);

// The same as a column of a query: the name of the department in `codeColumn` ("ADISYON.DEPKODU").
QString DepartmentNameColumn(const QString& codeColumn);

} // namespace pos
