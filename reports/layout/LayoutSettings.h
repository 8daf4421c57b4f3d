#pragma once

#include <QString>

namespace pos {

// The settings of the report layouts, each key spelled once here. Every call reads the setting
// (through the parameter cache).

// "Yazdir"/"Siparis Cıktısında FR3 Kullan": layouts print on the target printer (an order
// group's) instead of the default printer.
bool LayoutsOnTargetPrinter();
// "Yazdir"/"Siparis Yazici Adini Goster": the target printer's name is shown before a print.
bool TargetPrinterNameShown();
// "Adisyon"/"Once Ekranda Goster": a layout print is shown on the screen instead.
bool LayoutPreviewInsteadOfPrint();
// "Rapor Baslik"/"<database>": the company title of a database's reports; the database's name
// is the default.
QString ReportTitleOf(const QString& database);

} // namespace pos
