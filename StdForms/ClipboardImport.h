#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pos {

class TDDSet;

// Spreadsheet rows as the clipboard holds them: lines of tab-separated cells. Each cell is cut to
// 100 characters; a header line keeps at most 50 cells, other lines 100. Empty lines are left out.
QList<QStringList> SplitClipboardRows(const QString& text, bool firstLineIsHeader);

// The records the rows make: with a header line, cell i of each later line goes to the field the
// header names; without one, the cells go in order to `visibleFields` (the list's visible
// columns). Each record is a list of field name and value pairs.
using ImportedRecord = QList<QPair<QString, QString>>;
QList<ImportedRecord> RecordsFromRows(const QList<QStringList>& rows, bool firstLineIsHeader,
                                      const QStringList& visibleFields);

// "Clipboarddaki bilgileri yapıştır": needs the add right (`mayAdd`) and the import code, asks
// whether the first line holds field names, then appends and posts every record together (a
// record that fails keeps none). Numbers are read with either decimal mark. The number of records
// added; nullopt when refused, cancelled or failed (told).
std::optional<int> ImportClipboardRecords(TDDSet& set, const QString& text,
                                          const QStringList& visibleFields, bool mayAdd);

} // namespace pos
