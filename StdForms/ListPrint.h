#pragma once

#include <QList>
#include <QString>

class QAbstractItemModel;
class QPrinter;

namespace pos {

// "Listele": the whole list (a model that fetches as the grid scrolls fetches the rest first),
// the listed columns under their headers, printed with the caption as its title in "Arial" 14
// points. False with the reason in `error` when the printer could not be used.
bool PrintList(QAbstractItemModel& model, const QList<int>& columns, const QString& caption,
               QPrinter& printer, QString* error);

// The same into a PDF file.
bool PrintListToPdf(QAbstractItemModel& model, const QList<int>& columns, const QString& caption,
                    const QString& path, QString* error);

// The PDF of a list print: named after the caption in the export folder.
QString ListPrintFile(const QString& caption);

} // namespace pos
