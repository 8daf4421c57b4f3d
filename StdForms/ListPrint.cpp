/*
 * Prints a list model's columns as the export's HTML table, with the caption as a title above it,
 * to a printer or a PDF file. PrintList fetches every row first, then renders through
 * QTextDocument. The PDF variant and the file path helper share the export's folder and file stem.
 */
#include "StdForms/ListPrint.h"

#include "StdForms/ListExport.h"
#include "core/ProgramFolder.h"

#include <QAbstractItemModel>
#include <QFileInfo>
#include <QFont>
#include <QPrinter>
#include <QTextDocument>

namespace pos {

bool PrintList(QAbstractItemModel& model, const QList<int>& columns, const QString& caption,
               QPrinter& printer, QString* error) {
    while (model.canFetchMore(QModelIndex()))
        model.fetchMore(QModelIndex());
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    const QString table = ListHtml(model, columns, caption);
    // The title above the table, in the size the list print has always used.
    const QString title = QStringLiteral("<p style=\"font-family:Arial; font-size:14pt;\">") +
                          caption.toHtmlEscaped() + QStringLiteral("</p>");
    QString html = table;
    // The title paragraph goes right after the opening body tag, ahead of the table ListHtml
    // wrote.
    html.replace(QStringLiteral("<body>"), QStringLiteral("<body>") + title);
    document.setHtml(html);
    document.print(&printer);
    // A failed print shows only in the printer's state afterwards; the message names the output
    // file when printing to PDF, and the printer otherwise.
    if (printer.printerState() == QPrinter::Error) {
        *error =
            QStringLiteral("Yazıcı kullanılamıyor: ") +
            (printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName());
        return false;
    }
    return true;
}

bool PrintListToPdf(QAbstractItemModel& model, const QList<int>& columns, const QString& caption,
                    const QString& path, QString* error) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setDocName(caption);
    return PrintList(model, columns, caption, printer, error);
}

QString ListPrintFile(const QString& caption) {
    return ProgramFolder::ensureFolder(QStringLiteral("Export")) + ExportFileStem(caption) +
           QStringLiteral(".pdf");
}

} // namespace pos
