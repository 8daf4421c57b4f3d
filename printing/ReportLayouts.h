#pragma once

#include <QString>
#include <QStringList>

namespace pos {

class TDDSet;

// A report layout printed, or shown in the preview, as this program's reports go: refused
// without the list right while the menu's reports are limited to it, and bills and invoices
// ("Adisyon.FR3", "AdsFatura.FR3") one page at a time on slip printers when `pageWise`. False
// when nothing was printed; the reason goes to `error` when given, otherwise it is shown and
// logged.
bool PrintReportLayout(const QString& name, const TDDSet* master, const TDDSet* detail,
                       bool pageWise = false, const TDDSet* fourth = nullptr,
                       const TDDSet* third = nullptr, QString* error = nullptr);
bool PreviewReportLayout(const QString& name, const TDDSet* master, const TDDSet* detail,
                         const TDDSet* third = nullptr, QString* error = nullptr);

// Writes the layouts that come with the program (bill "Adisyon.FR3", order slip
// "Siparis.fr3", invoice "AdsFatura.FR3") into the folder when missing; never overwrites one.
// False when one could not be written.
bool InstallDefaultLayouts(const QString& folder);
// Names of the layouts InstallDefaultLayouts writes.
QStringList DefaultLayoutNames();

} // namespace pos
