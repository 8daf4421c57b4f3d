/*
 * Checks how plain text report lines are split into printable pages and written to a PDF. report()
 * builds a title, a blank line, a two-line column header and numbered rows. LayTextPages is
 * expected to repeat that header on later pages and to close each page with a numbered footer.
 * PrintTextLinesToPdf is checked by reading its file back through pdftotext.
 */
#include "printing/TextPrint.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pos::test {
namespace {

// Four header lines, then one line for each row, so report(100) gives 104 lines.
QStringList report(int rows) {
    QStringList lines{"GÜNLÜK SATIŞ RAPORU", "", "Ürün             Adet     Tutar",
                      "---------------- ----- ---------"};
    for (int i = 1; i <= rows; ++i)
        lines << QStringLiteral("Ürün %1            %2    %3,00")
                     .arg(i, 3)
                     .arg(i % 7 + 1)
                     .arg(i * 10);
    return lines;
}

TEST(TextPrintTest, PagesRepeatTheHeaderAndCloseWithTheirNumber) {
    // With 104 lines at 40 a page, the first page takes 40 and later pages 37 each, so 40 + 37 +
    // 27 lines make three pages.
    const QList<TextPage> pages = LayTextPages(report(100), 40);
    ASSERT_EQ(pages.size(), 3);
    // The title is bold, the rows are not.
    EXPECT_TRUE(pages[0].bold[0]);
    EXPECT_FALSE(pages[0].bold[4]);
    // Forty body lines plus three footer lines, the last of which carries the page number.
    EXPECT_EQ(pages[0].lines.size(), 40 + 3);
    EXPECT_EQ(pages[0].lines.last(), " Sayfa : 1");
    EXPECT_EQ(pages[1].lines.mid(0, 5), (QStringList{"", "", "", "Ürün             Adet     Tutar",
                                                     "---------------- ----- ---------"}));
    // Later pages hold three lines fewer; the last page is filled up to its footer.
    EXPECT_EQ(pages[1].lines.size(), 37 + 3);
    EXPECT_EQ(pages[2].lines.size(), 37 + 3);
    EXPECT_EQ(pages[2].lines.last(), " Sayfa : 3");
    // Without a column header: one page, no footer.
    EXPECT_EQ(LayTextPages({"a", "b"}, 40).size(), 1);
    EXPECT_EQ(LayTextPages({"a", "b"}, 40).first().lines, (QStringList{"a", "b"}));
}

TEST(TextPrintTest, APdfCarriesTheLinesAndPageNumbers) {
    // An empty path means the tool is not on the search path, so the test is skipped instead of
    // failing.
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    const QString pdf = dir.path() + "/rapor.pdf";
    QString error;
    TextPrintSettings settings;
    settings.linesPerPage = 40;
    // Forty lines a page again, so the same three pages are expected in the PDF.
    ASSERT_TRUE(PrintTextLinesToPdf(report(100), pdf, settings, &error)) << error.toStdString();
    QProcess text;
    text.start(pdftotext, {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(content.contains("GÜNLÜK SATIŞ RAPORU")) << content.left(300).toStdString();
    // The last row only shows up if the final page was written.
    EXPECT_TRUE(content.contains("Ürün 100")) << content.right(300).toStdString();
    EXPECT_TRUE(content.contains("Sayfa : 3"));
    EXPECT_EQ(content.count(QChar(0x0C)), 3); // pdftotext ends every page with a form feed
}

} // namespace
} // namespace pos::test
