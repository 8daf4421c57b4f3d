/*
 * Maps the first date box's tag to a list date bar's starting range, using the program clock's
 * today.
 */
#include "StdForms/DateBar.h"

#include "core/Formatting.h"
#include "platform/Clock.h"

namespace pos {

DateRange DateBarPeriod(int tag) {
    const QDate today = Clock::today();
    switch (tag) {
    case 1:
        return {today, today};
    case 2:
        return {FirstDayOfMonth(today), LastDayOfMonth(today)};
    case 3:
        return {FirstDayOfYear(today), LastDayOfYear(today)};
    default:
        return {};
    }
}

} // namespace pos
