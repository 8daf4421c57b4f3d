#pragma once

#include <QString>
#include <QVariantList>

namespace pos {

// A piece of a WHERE clause with "?" placeholders and the values bound to them, in order.
struct SqlCondition {
    QString text;
    QVariantList values;

    bool isEmpty() const { return text.trimmed().isEmpty(); }
    bool operator==(const SqlCondition& other) const = default;

    // The non-empty conditions joined by " AND ", each in parentheses.
    static SqlCondition allOf(const QList<SqlCondition>& parts);
};

} // namespace pos
