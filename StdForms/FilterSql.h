#pragma once

#include "StdForms/FilterTree.h"
#include "StdForms/ListFields.h"
#include "StdForms/SqlCondition.h"

namespace pos {

class SqlDialect;

// The filter row's criteria as a WHERE condition; every value is bound. Field names come only
// from `fields` (the list's own columns). False, with a Turkish message naming the field in
// `error`, when a criterion names an unknown column or its value does not fit the column.
// An empty tree gives an empty condition.
bool FilterToSql(const FilterTree& tree, const ListFields& fields, const SqlDialect& dialect,
                 SqlCondition* out, QString* error);

// One criterion on its own (the date bar's range uses the same rules as the filter row).
bool CriterionToSql(const FilterCriterion& criterion, const ListFields& fields,
                    const SqlDialect& dialect, SqlCondition* out, QString* error);

// Text typed for a date: "dd.MM.yyyy" (any separators) or "yyyy-MM-dd"; invalid otherwise.
QDate ParseFilterDate(const QVariant& value);

} // namespace pos
