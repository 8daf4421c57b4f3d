/*
 * Draws prepared layout pages, whose item rectangles are in millimetres, onto a painter scaled by
 * a dots-per-millimetre factor, and feeds that one drawing path to three outputs. PaintLayoutPage
 * is the shared core: RenderLayoutPage paints a white screen image, RenderSlipImage paints a
 * black-and-white slip image that EncodeEscPosRaster turns into ESC/POS raster blocks for
 * LayoutRasterJob, and PrintLayoutPages paints on a QPrinter, which PrintLayoutToPdf points at a
 * PDF file. Each image or printer gets its resolution set from the same factor, so fonts measured
 * against the device land where the item rectangles expect.
 */
#include "reports/layout/LayoutRender.h"

#include "platform/RawPrint.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace pos {

namespace {

// TextDontClip lets drawText run past the rectangle, so horizontal clipping is applied below only
// when the line is too wide.
void renderText(QPainter& painter, const LayoutItem& item, const QRectF& r) {
    const QFont font = LayoutQFont(item.font);
    painter.setFont(font);
    painter.setPen(Qt::black);
    int flags = int(Qt::TextDontClip);
    switch (item.align) {
    case LayoutAlign::Left:
        flags |= Qt::AlignLeft;
        break;
    case LayoutAlign::Center:
        flags |= Qt::AlignHCenter;
        break;
    case LayoutAlign::Right:
        flags |= Qt::AlignRight;
        break;
    }
    // Metrics come from the painter's device, so widths and heights are measured at the resolution
    // the text is drawn at.
    const QFontMetricsF metrics(font, painter.device());
    if (item.wrap) {
        // Text that needs one line sits on the same middle line as its neighbours.
        const QRectF needed =
            metrics.boundingRect(QRectF(0, 0, r.width(), 1e6), int(Qt::TextWordWrap), item.text);
        // For example, wrapped text needing 30 dots in a 40-dot box is centred; needing 50, it
        // starts at the top and the extra lines run below.
        const int vertical = needed.height() <= r.height() ? Qt::AlignVCenter : Qt::AlignTop;
        painter.drawText(r, flags | vertical | Qt::TextWordWrap, item.text);
        return;
    }
    // One line: cut at the sides (a long name must not run into the price), never at the top
    // or bottom, where a tall letter would lose its accent.
    const bool tooWide = metrics.horizontalAdvance(item.text) > r.width();
    if (tooWide) {
        painter.save();
        // The clip reaches height + 1000 dots above and below the box (for a box at top 10, height
        // 20: from -1010 to 1050), so only the sides cut. save/restore keeps it off later items.
        painter.setClipRect(
            QRectF(r.left(), r.top() - r.height() - 1000, r.width(), r.height() * 3 + 2000),
            Qt::IntersectClip);
    }
    painter.drawText(r, flags | Qt::AlignVCenter, item.text);
    if (tooWide)
        painter.restore();
}

// The image file is loaded on every paint; a missing file or an empty box draws nothing. For
// example, a 200×100 image in a 50×50 box becomes 50×25, always at the box's top.
void renderImage(QPainter& painter, const LayoutItem& item, const QRectF& r) {
    const QImage image(item.file);
    if (image.isNull() || r.isEmpty())
        return;
    const QSizeF size = QSizeF(image.size()).scaled(r.size(), Qt::KeepAspectRatio);
    double left = r.left();
    if (item.align == LayoutAlign::Center)
        left += (r.width() - size.width()) / 2;
    else if (item.align == LayoutAlign::Right)
        left += r.width() - size.width();
    painter.drawImage(QRectF(QPointF(left, r.top()), size), image);
}

// Sets the image's resolution so fonts sized in points scale with dotsPerMm; 8 dots/mm gives 8000
// dots per metre, about 203 dpi.
void renderSetDotsPerMm(QImage& image, double dotsPerMm) {
    const int dotsPerMeter = int(dotsPerMm * 1000 + 0.5);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
}

// An exact custom size with no margins; the height is at least 1 mm so a page of zero height still
// makes a valid size.
QPageLayout renderPageLayout(const LayoutPage& page) {
    const QPageSize size(QSizeF(page.width, std::max(page.height, 1.0)), QPageSize::Millimeter,
                         QString(), QPageSize::ExactMatch);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace

// A line item runs from its rectangle's top-left to bottom-right corner (a rectangle of zero
// height gives a horizontal line), with a pen at least 1 dot wide. Every kind other than Line and
// Image is drawn as text.
void PaintLayoutPage(QPainter& painter, const LayoutPage& page, double dotsPerMm) {
    for (const LayoutItem& item : page.items) {
        const QRectF r(item.rect.x() * dotsPerMm, item.rect.y() * dotsPerMm,
                       item.rect.width() * dotsPerMm, item.rect.height() * dotsPerMm);
        switch (item.kind) {
        case LayoutObjectKind::Line: {
            QPen pen(Qt::black);
            pen.setWidthF(std::max(1.0, item.lineWidth * dotsPerMm));
            painter.setPen(pen);
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        }
        case LayoutObjectKind::Image:
            renderImage(painter, item, r);
            break;
        default:
            renderText(painter, item, r);
            break;
        }
    }
}

// Rounded to whole pixels and at least 1×1; an 80 mm page at 8 dots/mm is 640 pixels wide.
QImage RenderLayoutPage(const LayoutPage& page, double dotsPerMm) {
    const QSize size(std::max(1, int(page.width * dotsPerMm + 0.5)),
                     std::max(1, int(page.height * dotsPerMm + 0.5)));
    QImage image(size, QImage::Format_RGB32);
    renderSetDotsPerMm(image, dotsPerMm);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    PaintLayoutPage(painter, page, dotsPerMm);
    painter.end();
    return image;
}

// The scale is chosen so the content width fills widthDots: an 80 mm page with 4 mm side margins
// leaves 72 mm, and 576 / 72 gives 8 dots/mm. The height runs from the top margin to the page's
// bottom.
QImage RenderSlipImage(const LayoutPage& page, const LayoutPageSetup& setup, int widthDots) {
    const double contentWidth = std::max(1.0, page.width - setup.marginLeft - setup.marginRight);
    const double dotsPerMm = widthDots / contentWidth;
    const int height = std::max(1, int((page.height - setup.marginTop) * dotsPerMm + 0.5));
    QImage canvas(widthDots, height, QImage::Format_RGB32);
    renderSetDotsPerMm(canvas, dotsPerMm);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    // Thermal dots are black or white: letters without grey edges stay sharp.
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Shifting by the left and top margins puts the content's corner at pixel 0,0.
    painter.translate(-setup.marginLeft * dotsPerMm, -setup.marginTop * dotsPerMm);
    PaintLayoutPage(painter, page, dotsPerMm);
    painter.end();
    // Thresholded at 128 so every pixel is exactly 0 or 255.
    QImage grey = canvas.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y) {
        uchar* line = grey.scanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            line[x] = line[x] < 128 ? 0 : 255;
    }
    return grey;
}

// A null image gives empty bytes. Bits beyond the width in a row's last byte stay 0, printing as
// paper.
QByteArray EncodeEscPosRaster(const QImage& image, int rowsPerBlock) {
    if (image.isNull())
        return {};
    QImage flat = image;
    if (image.hasAlphaChannel()) {
        // Transparent parts print as paper.
        flat = QImage(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    const QImage grey = flat.convertToFormat(QImage::Format_Grayscale8);
    const int width = grey.width();
    const int bytesPerRow = (width + 7) / 8;
    // Block height goes into two bytes, hence at most 65535. A 576×600 image at 256 rows makes
    // 72-byte rows in blocks of 256, 256 and 88 rows.
    const int rows = std::clamp(rowsPerBlock, 1, 65535);
    QByteArray out;
    for (int top = 0; top < grey.height(); top += rows) {
        const int height = std::min(rows, grey.height() - top);
        out.append(char(0x1D)).append('v').append('0').append(char(0));
        out.append(char(bytesPerRow & 0xFF)).append(char(bytesPerRow >> 8));
        out.append(char(height & 0xFF)).append(char(height >> 8));
        for (int y = top; y < top + height; ++y) {
            const uchar* line = grey.constScanLine(y);
            for (int b = 0; b < bytesPerRow; ++b) {
                uchar byte = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int x = b * 8 + bit;
                    if (x < width && line[x] < 128)
                        byte |= uchar(0x80 >> bit);
                }
                out.append(char(byte));
            }
        }
    }
    return out;
}

// The range is cut to existing pages; an empty range yields only the initialise bytes. Every page
// uses the report's one page setup for its margins.
QByteArray LayoutRasterJob(const PreparedLayout& report, int from, int to) {
    QByteArray job = EscPos::initialize();
    for (int p = std::max(0, from); p <= to && p < report.pageCount(); ++p) {
        job += EncodeEscPosRaster(RenderSlipImage(report.pages[p], report.page));
        job += EscPos::cut();
    }
    return job;
}

// The range is cut to the report; nothing left to print is an error. The paper size is taken from
// the range's first page only.
bool PrintLayoutPages(const PreparedLayout& report, QPrinter& printer, int from, int to,
                      QString* error) {
    from = std::max(0, from);
    to = std::min(to, report.pageCount() - 1);
    if (from > to) {
        if (error)
            *error = QStringLiteral("Yazdırılacak sayfa yok");
        return false;
    }
    // Pages of a report share one size; a slip is a single page as long as its content.
    printer.setFullPage(true);
    printer.setPageLayout(renderPageLayout(report.pages[from]));
    QPainter painter;
    // The message names the output file when one is set (PDF), otherwise the printer.
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("Yazıcı kullanılamıyor: ") + (printer.outputFileName().isEmpty()
                                                                      ? printer.printerName()
                                                                      : printer.outputFileName());
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // For example, a 600 dpi printer gives about 23.6 dots/mm.
    const double dotsPerMm = printer.resolution() / 25.4;
    for (int p = from; p <= to; ++p) {
        // Each page after the first needs a new sheet; on failure the painter is ended before
        // returning.
        if (p > from && !printer.newPage()) {
            painter.end();
            if (error)
                *error = QStringLiteral("Yeni sayfaya geçilemedi: ") + printer.printerName();
            return false;
        }
        PaintLayoutPage(painter, report.pages[p], dotsPerMm);
    }
    // end() finishes the job; false means it was not completed.
    if (!painter.end()) {
        if (error)
            *error = QStringLiteral("Yazdırma tamamlanamadı: ") + printer.printerName();
        return false;
    }
    return true;
}

// Same range rules and messages as PrintLayoutPages, at high resolution.
bool PrintLayoutToPdf(const PreparedLayout& report, const QString& pdfPath, int from, int to,
                      QString* error) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    printer.setCreator(QStringLiteral("Zelvori"));
    return PrintLayoutPages(report, printer, from, to, error);
}

} // namespace pos
