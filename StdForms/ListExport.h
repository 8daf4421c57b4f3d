#pragma once

#include <QList>
#include <QString>

class QAbstractItemModel;

namespace pos {

enum class ExportFormat { Xlsx, Csv, Html };

// The file of a list export: the screen caption, made fit for a file name, in the folder
// "Export" of the program folder (created when missing).
QString ExportFilePath(const QString& caption, ExportFormat format);
// The caption with the characters file systems refuse replaced; "Liste" when nothing is left.
QString ExportFileStem(const QString& caption);

// Writes the rows of the model's listed columns (the visible ones, in the order shown) under
// their headers: numbers as numbers, dates as dates, the rest as text. A model that fetches its
// rows as the grid scrolls fetches the rest first: the file holds the whole list. False with the
// reason in error when the file could not be written.
bool ExportList(QAbstractItemModel& model, const QList<int>& columns, ExportFormat format,
                const QString& path, const QString& title, QString* error);

// The rows of the listed columns as an HTML table under their headers (what the HTML export
// writes and the list print prints); only the rows the model holds now.
QString ListHtml(const QAbstractItemModel& model, const QList<int>& columns, const QString& title);

} // namespace pos
