/*
 * Lays text lines out on pages and draws them with QPainter on a QPrinter, or into an A4 PDF.
 * LayTextPages takes the first line of blanks and dashes, together with the line above it, as the
 * column header. From then on PageBuilder closes each full page with a footer and opens the next
 * page with that header. With no such line, all lines stay on one page without a footer.
 */
#include "printing/TextPrint.h"
#include "platform/HostInfo.h"
#include "printing/PrintSettings.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

namespace pos {

namespace {

// True only for a line that holds something besides blanks and consists solely of blanks and mark;
// an all-blank line gives false, so it never counts as a rule.
bool onlyBlanksAnd(const QString& line, QChar mark) {
    if (line.trimmed().isEmpty())
        return false;
    for (const QChar c : line) {
        if (c != ' ' && c != mark)
            return false;
    }
    return true;
}

class PageBuilder {
public:
    explicit PageBuilder(int linesPerPage) : perPage_(qMax(8, linesPerPage)) {
        pages_.append(TextPage{});
    }

    void add(const QString& line, bool bold) {
        pages_.last().lines << line;
        pages_.last().bold << bold;
        ++onPage_;
    }
    int onPage() const { return onPage_; }
    int perPage() const { return perPage_; }
    void footer() {
        add(QString(), false);
        add(QStringLiteral(" ___________"), true);
        add(QStringLiteral(" Sayfa : %1").arg(pages_.size()), false);
    }
    void nextPage(const QString& header1, const QString& header2) {
        pages_.append(TextPage{});
        onPage_ = 0;
        for (int i = 0; i < 3; ++i)
            add(QString(), false);
        add(header1, false);
        add(header2, false);
        // The five head lines count toward onPage_, and the limit drops by 3 once, at the first
        // break. With 75 lines per page, the first page holds 75 lines plus its footer; each later
        // page holds the 5 head lines and 67 more before its footer.
        if (!reduced_) {
            perPage_ -= 3;
            reduced_ = true;
        }
    }
    QList<TextPage> take() { return pages_; }

private:
    QList<TextPage> pages_;
    int perPage_;
    int onPage_ = 0;
    bool reduced_ = false;
};

} // namespace

// Each setting is looked up by this computer's name, so every station can have its own page length
// and font.
TextPrintSettings ReadTextPrintSettings() {
    const QString station = HostInfo::current().computerName;
    TextPrintSettings s;
    s.linesPerPage = StationPageLines(station);
    s.fontName = StationPageFontName(station);
    s.fontSize = StationPageFontSize(station);
    s.fixedPitch = StationPageFixedPitch(station);
    return s;
}

QList<TextPage> LayTextPages(const QStringList& lines, int linesPerPage) {
    PageBuilder builder(linesPerPage);
    bool bold = true; // the title above the column header
    QString header1, header2;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (header1.isEmpty() && i > 0 && onlyBlanksAnd(line, '-')) {
            header1 = lines[i - 1];
            header2 = line;
            bold = false;
        } else if (onlyBlanksAnd(line, '=')) {
            bold = true;
        }
        builder.add(line, bold);
        const bool last = i == lines.size() - 1;
        // No break happens before a header is known, and none after the last line, so no empty
        // page is left at the end.
        if (!header1.isEmpty() && !last && builder.onPage() >= builder.perPage()) {
            builder.footer();
            builder.nextPage(header1, header2);
        }
    }
    // The last page is padded with empty lines to the page length, so its footer sits where the
    // other pages' footers do.
    if (!header1.isEmpty()) {
        while (builder.onPage() < builder.perPage())
            builder.add(QString(), false);
        builder.footer();
    }
    return builder.take();
}

bool PrintTextLines(const QStringList& lines, QPrinter& printer, const TextPrintSettings& settings,
                    QString* error) {
    const QList<TextPage> pages = LayTextPages(lines, settings.linesPerPage);
    QPainter painter;
    if (!painter.begin(&printer)) {
        *error = QStringLiteral("Yazıcı kullanılamıyor: ") + printer.printerName();
        return false;
    }
    QFont font(settings.fontName, settings.fontSize);
    font.setFixedPitch(settings.fixedPitch);
    if (settings.fixedPitch)
        font.setStyleHint(QFont::Monospace);
    QFont boldFont = font;
    boldFont.setBold(true);
    // Measured on the printer, so the spacing is in its resolution; bold lines use the same
    // spacing.
    const int lineHeight = QFontMetrics(font, &printer).lineSpacing();
    for (int p = 0; p < pages.size(); ++p) {
        if (p > 0)
            printer.newPage();
        // drawText's y is the baseline, so the first line starts one line spacing down.
        int y = lineHeight;
        for (int i = 0; i < pages[p].lines.size(); ++i) {
            painter.setFont(pages[p].bold.value(i) ? boldFont : font);
            painter.drawText(0, y, pages[p].lines[i]);
            y += lineHeight;
        }
    }
    painter.end();
    return true;
}

bool PrintTextLinesToPdf(const QStringList& lines, const QString& pdfPath,
                         const TextPrintSettings& settings, QString* error) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    printer.setPageSize(QPageSize(QPageSize::A4));
    return PrintTextLines(lines, printer, settings, error);
}

} // namespace pos
