/*
 * Parses what is typed into a column's filter row into a FilterCriterion and joins a whole row
 * into one AND tree. FilterRowCriterion tries the null words first, then the operator prefixes,
 * then an "a..b" range, and otherwise makes a plain Equal criterion. FilterRowTree drops every
 * column whose text gives no criterion.
 */
#include "StdForms/FilterRowText.h"

namespace pos {

std::optional<FilterCriterion> FilterRowCriterion(const QString& field, const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    FilterCriterion criterion;
    criterion.field = field;
    // toUpper is Unicode-aware, so "boş" and "null" are also the NULL test.
    const QString upper = text.toUpper();
    if (upper == QStringLiteral("BOŞ") || upper == QLatin1String("NULL")) {
        criterion.value = QVariant(); // the NULL test
        return criterion;
    }
    struct Prefix {
        const char* text;
        FilterOperator op;
    };
    // Two-character operators first, so ">=" is not read as ">" and "=...".
    static const Prefix prefixes[] = {
        {"<>", FilterOperator::NotEqual},    {">=", FilterOperator::GreaterOrEqual},
        {"<=", FilterOperator::LessOrEqual}, {">", FilterOperator::Greater},
        {"<", FilterOperator::Less},         {"=", FilterOperator::Equal},
    };
    for (const Prefix& prefix : prefixes) {
        const QLatin1String mark(prefix.text);
        if (text.startsWith(mark)) {
            const QString rest = text.mid(mark.size()).trimmed();
            if (rest.isEmpty())
                return std::nullopt; // an operator alone is still being typed
            criterion.op = prefix.op;
            criterion.value = rest;
            return criterion;
        }
    }
    // The first ".." decides. range > 0 needs a lower end and the size check needs an upper end,
    // so "5..10" is Between 5 and 10, while "..10" or "5.." fall through to Equal on the whole
    // text.
    const qsizetype range = text.indexOf(QLatin1String(".."));
    if (range > 0 && range + 2 < text.size()) {
        criterion.op = FilterOperator::Between;
        criterion.value = text.left(range).trimmed();
        criterion.upTo = text.mid(range + 2).trimmed();
        return criterion;
    }
    criterion.op = FilterOperator::Equal;
    // The value stays text; its meaning (prefix or exact) is left to the SQL translation of the
    // column's kind.
    criterion.value = text;
    return criterion;
}

FilterTree FilterRowTree(const QList<QPair<QString, QString>>& typed) {
    FilterTree tree(FilterJoin::And);
    for (const auto& [field, text] : typed)
        if (const std::optional<FilterCriterion> criterion = FilterRowCriterion(field, text))
            tree.add(*criterion);
    return tree;
}

} // namespace pos
