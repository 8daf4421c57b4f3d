#pragma once

#include "reports/layout/LayoutFill.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class QPainter;
class QPrinter;

namespace pos {

// Width of the printable line of an 80 mm slip printer, in dots (8 dots per millimetre).
inline constexpr int kSlipRasterDots = 576;

// Draws one page on a painter whose device has `dotsPerMm` dots per millimetre; fonts take the
// device's resolution, so it must be the same.
void PaintLayoutPage(QPainter& painter, const LayoutPage& page, double dotsPerMm);

// The whole page on white, at that resolution.
QImage RenderLayoutPage(const LayoutPage& page, double dotsPerMm);

// The page between its side margins scaled to `widthDots` (its top margin left out), in black
// and white for a slip printer: one byte per dot, 0 black, 255 white (Format_Grayscale8).
QImage RenderSlipImage(const LayoutPage& page, const LayoutPageSetup& setup,
                       int widthDots = kSlipRasterDots);

// ESC/POS raster graphics: "GS v 0" blocks of at most `rowsPerBlock` rows; bytes per row =
// width rounded up to 8 dots, the leftmost dot in the highest bit, 1 = black (a dot darker than
// half grey). Each block: 1D 76 30 00 xL xH yL yH, then the rows.
QByteArray EncodeEscPosRaster(const QImage& image, int rowsPerBlock = 256);

// A slip printer job of pages [from, to]: initialise, each page's raster, feed and cut.
QByteArray LayoutRasterJob(const PreparedLayout& report, int from, int to);

// Pages [from, to] (0-based) on a page printer (a CUPS queue or PDF) that is set up but not yet
// printing; each page gets its own paper size. False with the reason when it cannot print.
bool PrintLayoutPages(const PreparedLayout& report, QPrinter& printer, int from, int to,
                      QString* error);
// The same into a PDF file.
bool PrintLayoutToPdf(const PreparedLayout& report, const QString& pdfPath, int from, int to,
                      QString* error);

} // namespace pos
