#pragma once

#include "reports/layout/LayoutFill.h"

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;

namespace pos {

class TDDSet;

// The printer report layouts of bills and order slips go to when "Siparis Cıktısında FR3
// Kullan" is "1"; set by the printing code before such a print and cleared after it.
QString& LayoutTargetPrinter();

// The folder layouts live in (inside the program folder), not localised.
inline constexpr const char* kLayoutFolder = "FR3";

// The file of a layout in the reports folder (localised copy when translation is on), the case
// of its letters ignored; empty when there is none.
QString FindLayoutFile(const QString& name);
// Where a new layout of that name is written.
QString NewLayoutFilePath(const QString& name);

// Runs a layout on the data sets and prints it without a dialog: a missing layout created
// empty (nothing printed), the named objects, a preview instead when "Once Ekranda Goster" is
// "1", one page at a time when `pageWise` (slip printers), the target printer or the default
// one. False when nothing was printed; the
// reason goes to `error` when given, otherwise it is shown and logged.
bool PrintLayoutDirect(const QString& name, const TDDSet* master, const TDDSet* detail,
                       bool pageWise = false, const TDDSet* fourth = nullptr,
                       const TDDSet* third = nullptr, QString* error = nullptr);
// The same layout shown in the preview window, from which it can be printed. False when it
// could not be shown.
bool PrintLayoutPreview(const QString& name, const TDDSet* master, const TDDSet* detail,
                        bool pageWise = false, const TDDSet* fourth = nullptr,
                        const TDDSet* third = nullptr, QString* error = nullptr);

// Sends pages [from, to] (0-based) of a prepared report to a printer by name: "pdf:" + path
// writes a PDF (a part of a longer report gets "-k" before the extension), a page printer's
// queue (or "cups:" + queue) prints through the spooler, a slip printer's address ("host:port",
// "file:" + path) gets ESC/POS raster through the print queue; empty: the default printer.
bool SendLayoutPages(const PreparedLayout& report, const QString& printer, int from, int to,
                     QString* error);

} // namespace pos
