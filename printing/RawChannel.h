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

} // namespace pos
