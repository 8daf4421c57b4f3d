#pragma once

#include "StdForms/ListFields.h"

#include <QList>

namespace pos {

// A column the grid is sorted on, in the order of sorting.
struct SortColumn {
    QString field;
    bool descending = false;
};

// The sort for the server: the sorted columns that are the list's own data fields, each
// followed by " DESC" when descending, joined with ","; lookup, calculated and unknown columns
// are left out. Empty when none remains.
QString ServerSortOrder(const QList<SortColumn>& columns, const ListFields& fields);

} // namespace pos
