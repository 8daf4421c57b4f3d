#pragma once

#include <QDate>

namespace pos {

// The two dates of a list's date bar.
struct DateRange {
    QDate from;
    QDate to;
};

// The dates the bar starts with, chosen by the first date box's tag: 1 today to today, 2 the
// current month, 3 the current year; any other tag leaves both empty. From the program's clock.
DateRange DateBarPeriod(int tag);

} // namespace pos
