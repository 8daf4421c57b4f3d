#pragma once

#include <QString>
#include <QVariantList>

namespace pos {

// Branch codes travel as comma lists with a comma before and after every code (",A,B,").

// A condition on SUBEID for the codes (" 1=1 " when empty). The codes are bound: the condition
// carries "?" placeholders whose values are appended to params.
QString BranchCodeFilter(const QString& codes, QVariantList& params);
// The codes as LIKE terms on a column holding a code list, plus the rows without a list
// (no condition when there are no codes). A column that is no plain identifier gives a
// condition no row meets.
QString LikeListFilter(const QString& codes, const QString& column, QVariantList& params);
// The check-list of branches; the current codes ticked. Cancel returns them unchanged.
QString PickBranches(const QString& current);
// The same for any one-column query.
QString PickFromList(const QString& sql, const QString& current);

} // namespace pos
