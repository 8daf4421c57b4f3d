#pragma once

#include <QString>
#include <QStringList>

namespace pos {

// Which printer prints what, per department (and, when so set, per computer or per user).
// Printer names are queue names or raw addresses ("host:port", "cups:NAME", "file:/path");
// empty means "not defined".
namespace PrinterDefinitions {

QString billPrinter(const QString& departmentCode);
QString invoicePrinter(const QString& departmentCode);
// Order slips of preparation place 1..9.
QString placePrinter(const QString& departmentCode, int place);

struct DepartmentPrinters {
    QString bill;
    QString invoice;
    QString places[4]; // places 1..4 as the definition window offers them
};
// What the definition window stores for a department (after its confirmation).
void save(const QString& departmentCode, const DepartmentPrinters& printers);
DepartmentPrinters load(const QString& departmentCode);
// The departments printers are defined for: every department's code, in order.
QStringList departments();

} // namespace PrinterDefinitions

// Saves a department's printers after the questions the definition window asks; false when the
// user declined (nothing written).
bool SavePrinterDefinitions(const QString& departmentCode,
                            const PrinterDefinitions::DepartmentPrinters& printers);

} // namespace pos
