#pragma once

#include "platform/RawPrint.h"

#include <QObject>
#include <QStringList>
#include <functional>

namespace pos {

// The printers a raw job can go to: the page printers the system knows (CUPS) and the raw
// printer addresses defined in the printer settings.
QStringList AvailableRawPrinters();

// The raw channel of a filled template: the named printer (exact, else the last whose name
// contains it), or the printer the user chooses; long bills on slip printers as the settings
// say. False when the user cancelled the choice (nothing sent); otherwise `done` gets the
// result of the last job once it is known.
bool PrintToRawPrinter(const QString& templateName, const QStringList& lines,
                       const QString& header1, const QString& header2, const QString& printerName,
                       QObject* context, std::function<void(const RawPrintResult&)> done);

} // namespace pos
