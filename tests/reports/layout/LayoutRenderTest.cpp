/*
 * Checks the ESC/POS raster output of layout rendering. EncodeEscPosRaster packs a QImage into GS
 * v 0 blocks of one bit per dot. RenderSlipImage turns a layout page into a slip-printer image,
 * and LayoutRasterJob wraps a report's pages into a job that opens with initialize and ends with
 * cut.
 */
#include "reports/layout/LayoutRender.h"
#include "platform/RawPrint.h"

#include <QImage>
#include <gtest/gtest.h>

namespace pos::test {
namespace {

TEST(LayoutRenderTest, EncodesDotsMostSignificantBitFirst) {
    QImage image(10, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Row 0 gets x 0, 7 and 8, and row 2 gets x 9, so both bytes of a row and both ends of the
    // image are exercised.
    const std::pair<int, int> black[] = {{0, 0}, {7, 0}, {8, 0}, {9, 2}};
    for (const auto& [x, y] : black)
        image.setPixel(x, y, qRgb(0, 0, 0));
    image.setPixel(1, 1, qRgb(100, 100, 100)); // darker than half grey: black
    image.setPixel(2, 1, qRgb(200, 200, 200)); // lighter: paper

    // GS v 0 with mode 0 is followed by the width in bytes and the height in rows, each low byte
    // first. Ten dots round up to 2 bytes. In row 0, x 0 is bit 7 and x 7 is bit 0, giving 0x81,
    // and x 8 starts the next byte as 0x80.
    const QByteArray expected = QByteArray::fromHex("1d763000" // GS v 0, normal size
                                                    "0200"     // 2 bytes per row
                                                    "0300"     // 3 rows
                                                    "8180"     // x 0, 7 | x 8
                                                    "4000"     // x 1
                                                    "0040");   // x 9
    EXPECT_EQ(EncodeEscPosRaster(image).toHex(), expected.toHex());

    // Tall pictures go in blocks; the rows continue where the last block stopped.
    const QByteArray split = EncodeEscPosRaster(image, 2);
    // With at most 2 rows per block, the first header says 2 rows and carries rows 0 and 1; the
    // second says 1 row and carries row 2.
    EXPECT_EQ(split.toHex(), QByteArray::fromHex("1d76300002000200818040001d7630000200010000"
                                                 "40")
                                 .toHex());

    // Transparent parts are paper.
    QImage clear(8, 1, QImage::Format_ARGB32);
    // Qt::transparent is black with alpha 0, so paper here shows that alpha is honoured, not only
    // grey.
    clear.fill(Qt::transparent);
    clear.setPixel(3, 0, qRgba(0, 0, 0, 255));
    // x 3 of an 8-dot row is bit 4, which gives 0x10.
    EXPECT_EQ(EncodeEscPosRaster(clear).toHex(), QByteArray("1d76300001000100"
                                                            "10"));
}

TEST(LayoutRenderTest, SlipPagesFillTheLineOfTheSlipPrinter) {
    LayoutPage page;
    page.width = 80;
    page.height = 30;
    LayoutItem item;
    item.kind = LayoutObjectKind::Line;
    item.rect = QRectF(4, 10, 72, 0); // margin to margin
    item.lineWidth = 0.5;
    page.items.push_back(item);
    // The image starts at the top margin at 8 dots per unit, so a margin-to-margin line spans the
    // whole raster width.
    const QImage image = RenderSlipImage(page, SlipPage());
    ASSERT_EQ(image.width(), kSlipRasterDots);
    EXPECT_EQ(image.height(), int((30 - SlipPage().marginTop) * 8 + 0.5));
    const int lineRow = int((10 - SlipPage().marginTop) * 8);
    // Both end dots of the line's row are black.
    EXPECT_EQ(qGray(image.pixel(0, lineRow)), 0);
    EXPECT_EQ(qGray(image.pixel(kSlipRasterDots - 1, lineRow)), 0);
    EXPECT_EQ(qGray(image.pixel(kSlipRasterDots / 2, 2)), 255);

    PreparedLayout report;
    report.page = SlipPage();
    report.pages = {page, page};
    // Two pages are in the report, yet the job has one initialize at the start and one cut at the
    // end.
    const QByteArray job = LayoutRasterJob(report, 1, 1);
    EXPECT_TRUE(job.startsWith(EscPos::initialize()));
    EXPECT_TRUE(job.endsWith(EscPos::cut()));
    EXPECT_EQ(job.count(EscPos::cut()), 1);
    EXPECT_TRUE(job.contains(QByteArray::fromHex("1d7630004800"))); // 72 bytes = 576 dots
}

} // namespace
} // namespace pos::test
