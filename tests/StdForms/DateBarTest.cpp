/*
 * Checks that DateBarPeriod turns a tag into a date range from the installed clock: 1 is today, 2
 * is the current month, 3 is the current year, and any other tag gives null dates.
 */
#include "StdForms/DateBar.h"
#include "platform/Clock.h"
#include "platform/FixedClock.h"

#include <gtest/gtest.h>
#include <memory>

namespace pos {
namespace {

TEST(DateBarTest, TheTagChoosesThePeriodFromTheClock) {
    const struct {
        QDate today;
        int tag;
        QDate from, to;
    } cases[] = {
        {QDate(2028, 2, 10), 1, QDate(2028, 2, 10), QDate(2028, 2, 10)},
        {QDate(2028, 2, 10), 2, QDate(2028, 2, 1), QDate(2028, 2, 29)},
        {QDate(2027, 2, 10), 2, QDate(2027, 2, 1), QDate(2027, 2, 28)},
        {QDate(2027, 12, 31), 3, QDate(2027, 1, 1), QDate(2027, 12, 31)},
        {QDate(2027, 12, 31), 0, QDate(), QDate()},
        {QDate(2027, 12, 31), 7, QDate(), QDate()},
    };
    // The clock reads 23:59 so a late hour stays on the same day. February gives the 29th in 2028
    // and the 28th in 2027.
    for (const auto& c : cases) {
        Clock::install(std::make_unique<FixedClock>(QDateTime(c.today, QTime(23, 59))));
        const DateRange range = DateBarPeriod(c.tag);
        EXPECT_EQ(range.from, c.from) << c.tag;
        EXPECT_EQ(range.to, c.to) << c.tag;
    }
    Clock::install(nullptr);
}

} // namespace
} // namespace pos
