/*
 * Tests FormatReport, which lays out values under printf-like conversions: N for amounts, F for
 * fixed numbers, G and D for counts, S for texts. Text around the conversions is copied as
 * written. Numbers use the formatting module's global locale, so the fixture sets Turkish and puts
 * the previous locale back in TearDown.
 */
#include "printing/ReportFormat.h"

#include "core/Formatting.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace pos::test {
namespace {

struct ReportFormatCase {
    const char* format;
    QVariantList values;
    const char* expected;
};

class ReportFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = FormatLocale();
        SetFormatLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    }
    void TearDown() override { SetFormatLocale(previous); }
    QLocale previous;
};

TEST_F(ReportFormatTest, TheReportsFormatTextsLayOutTextsAndNumbers) {
    // Worked cases: -0.001 and a null value both print 0,00 with no sign. A value wider than the
    // width is never cut. %% gives one percent sign. A value missing from the list formats as
    // zero.
    const ReportFormatCase cases[] = {
        // Amounts: thousands separators, two decimals, right aligned in the width.
        {"%13.2N", {1234567.891}, " 1.234.567,89"},
        {"%13.2N", {0.0}, "         0,00"},
        {"%13.2N", {-0.001}, "         0,00"},
        {"%13.2N", {-1250.5}, "    -1.250,50"},
        {"%13.2N", {QVariant()}, "         0,00"},
        {"%4.2N", {98765.4}, "98.765,40"}, // wider than the width: never cut
        {"%13.0N", {1234.6}, "        1.235"},
        {"%N", {7.0}, "7,00"},
        // Percentages and quantities without separators.
        {"%5.0F%%", {37.6}, "   38%"},
        {"%5.0F%%", {100.0}, "  100%"},
        {"%5.1F", {2.5}, "  2,5"},
        {"%9.3F", {1234.5}, " 1234,500"},
        {"%5.0F", {-0.2}, "    0"},
        // Counts.
        {"%6G", {12}, "    12"},
        {"%6G", {2.5}, "   2,5"},
        {"%6G", {0}, "     0"},
        {"%4D", {7}, "   7"},
        {"%.3D", {7}, "007"},
        // Texts: padded on the right after "-", the precision cuts.
        {"%-15S", {"ODA KREDI"}, "ODA KREDI      "},
        {"%-14.14S", {"Mercimek Çorbası Büyük"}, "Mercimek Çorba"},
        {"%-4.4S", {"P12345"}, "P123"},
        {"%15.15S", {"PERSONEL TOPLAMI :"}, "PERSONEL TOPLAM"},
        {"%10S", {"ab"}, "        ab"},
        // Sequences and text around the conversions.
        {"%-4.4S%-14.14S%13.0N", {"P1", "Ayşe Yılmaz", 1500.4}, "P1  Ayşe Yılmaz           1.500"},
        {"%-14.14S%5.1F%10.2N", {"Ayran", 3, 60}, "Ayran           3,0     60,00"},
        {"%-10S%8.2N%8.2N", {"USD", 100, 3250}, "USD         100,003.250,00"},
        {"NAKIT      : %13.2N%5.0F%%", {500, 50}, "NAKIT      :        500,00   50%"},
        {"%-15S%14.2N", {"CARI SATIS"}, "CARI SATIS               0,00"}, // a missing value
        // Not a conversion: copied as written.
        {"100%", {}, "100%"},
        {"%Q %s", {"x"}, "%Q x"},
    };
    for (const ReportFormatCase& c : cases) {
        EXPECT_EQ(FormatReport(QString::fromUtf8(c.format), c.values),
                  QString::fromUtf8(c.expected))
            << c.format;
    }
}

TEST_F(ReportFormatTest, NumbersFollowTheFormattingModulesLocale) {
    SetFormatLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    // Under US English, thousands use commas and decimals a point; %6G prints 0.25 as it is,
    // padded to 6.
    EXPECT_EQ(FormatReport("%13.2N|%5.1F|%6G", {1234.5, 2.5, 0.25}), "     1,234.50|  2.5|  0.25");
}

} // namespace
} // namespace pos::test
