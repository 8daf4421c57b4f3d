/*
 * Checks FormatLayoutValue against a table of value, format, decimal count and expected text.
 */
#include "reports/layout/LayoutFill.h"

#include <QDate>
#include <gtest/gtest.h>
#include <tuple>

namespace pos::test {
namespace {

TEST(LayoutFillTest, ShowsValuesAsTheFormatSays) {
    // Numbers group thousands with a dot and use a comma for decimals, so 1234.5 as Money with 2
    // decimals is 1.234,50. -0.001 rounds to 0,00 with no sign. Text drops trailing zeros. A
    // string that is no date comes back unchanged, and a null value gives empty text.
    const std::tuple<QVariant, LayoutFormat, int, const char*> cases[] = {
        {1234.5, LayoutFormat::Money, 2, "1.234,50"},
        {-0.001, LayoutFormat::Money, 2, "0,00"},
        {3.14159, LayoutFormat::Number, 3, "3,142"},
        {2.0, LayoutFormat::Text, 2, "2"},
        {1.5, LayoutFormat::Text, 2, "1,5"},
        {QString("2026-12-13"), LayoutFormat::Date, 2, "13.12.2026"},
        {QString("2026-12-13 14:35:10"), LayoutFormat::Time, 2, "14:35"},
        {QString("14:35"), LayoutFormat::Time, 2, "14:35"},
        {QString("2026-12-13T09:05:00"), LayoutFormat::DateTime, 2, "13.12.2026 09:05"},
        {QDate(2026, 1, 2), LayoutFormat::Date, 2, "02.01.2026"},
        {QString("yarın"), LayoutFormat::Date, 2, "yarın"},
        {QVariant(), LayoutFormat::Money, 2, ""},
    };
    // The value is streamed on failure so the failing row can be found.
    for (const auto& [value, format, decimals, expected] : cases)
        EXPECT_EQ(FormatLayoutValue(value, format, decimals), QString::fromUtf8(expected))
            << value.toString().toStdString();
}

} // namespace
} // namespace pos::test
