#pragma once

#include "StdForms/FilterTree.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace pos {

// What a person types into the filter row above a column. Empty text filters nothing; a leading
// "<>", ">=", "<=", ">", "<" or "=" compares with the rest; "a..b" is a range; "BOŞ" (or "NULL")
// finds empty cells. Anything else is the column's plain search: a text column's value is a
// prefix ("abc" and "abc%" alike), other columns compare equal.
std::optional<FilterCriterion> FilterRowCriterion(const QString& field, const QString& typed);

// The criteria of the whole row (column name, typed text), joined with AND.
FilterTree FilterRowTree(const QList<QPair<QString, QString>>& typed);

} // namespace pos
