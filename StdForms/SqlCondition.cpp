/*
 * Joins WHERE pieces while keeping each piece's bound values in placeholder order.
 */
#include "StdForms/SqlCondition.h"

namespace pos {

SqlCondition SqlCondition::allOf(const QList<SqlCondition>& parts) {
    SqlCondition joined;
    QStringList texts;
    for (const SqlCondition& part : parts) {
        // A blank part is dropped together with its values. For example, "A=?", "  " and "B=?"
        // give "(A=?) AND (B=?)" with the values of A and then B.
        if (part.isEmpty())
            continue;
        texts << '(' + part.text.trimmed() + ')';
        joined.values += part.values;
    }
    joined.text = texts.join(QStringLiteral(" AND "));
    return joined;
}

} // namespace pos
