#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QPrinter;

namespace pos {

// Lines of text printed on pages through the page printer (a CUPS printer or PDF).
struct TextPrintSettings {
    int linesPerPage = 75;
    QString fontName = QStringLiteral("Courier New");
    int fontSize = 9;
    bool fixedPitch = true;
};
TextPrintSettings ReadTextPrintSettings();

struct TextPage {
    QStringList lines;
    QList<bool> bold;
};

// Pages of the lines: the text before the column header is bold; a line of blanks and "-"
// ends the header (it and the line before become the repeated header); a line of blanks and
// "=" switches bold on. Once a header is known each page ends with " ___________" and
// " Sayfa : n", and the next page starts with three empty lines and the header.
QList<TextPage> LayTextPages(const QStringList& lines, int linesPerPage);

// Prints the lines on those pages; false with the reason when the printer could not be used.
bool PrintTextLines(const QStringList& lines, QPrinter& printer, const TextPrintSettings& settings,
                    QString* error);
// The same into a PDF file.
bool PrintTextLinesToPdf(const QStringList& lines, const QString& pdfPath,
                         const TextPrintSettings& settings, QString* error);

} // namespace pos
