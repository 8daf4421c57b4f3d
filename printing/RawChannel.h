#pragma once

#include "platform/RawPrint.h"
#include "platform/Task.h"

#include <QStringList>
#include <optional>

namespace pos {

// The printers a raw job can go to: the page printers the system knows (CUPS) and the raw
// printer addresses defined in the printer settings.
QStringList AvailableRawPrinters();

// The raw channel of a filled template: the named printer (exact, else the last whose name
// contains it), or the printer the user chooses; long bills on slip printers as the settings
// say. Nullopt when the user cancelled the choice (nothing sent); otherwise the result of the
// last job, once the printer has answered.
Task<std::optional<RawPrintResult>> PrintToRawPrinter(QString templateName, QStringList lines,
                                                      QString header1, QString header2,
                                                      QString printerName);

// Lines as one raw job on the printer: the condensed byte, the column headers repeated after
// each page break and the final form feed as this workstation's settings say (the headers are
// looked for in the lines when header1 is empty). An empty list prints nothing. The result once
// the printer has answered.
Task<RawPrintResult> PrintRawLines(QStringList lines, QString header1, QString header2,
                                   QString printer);
// A long bill on a slip printer: the first break after the settings' number of bill lines, then
// every 25 lines, each with the slip printer's cut. One job per slip when the settings say so,
// the user putting in the next slip before each further one; the result of the last job.
Task<RawPrintResult> PrintSlipBill(QStringList lines, QString header1, QString header2,
                                   QString printer);

} // namespace pos
