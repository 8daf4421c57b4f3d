#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace pos {

// What a criterion of the list's filter row compares with.
enum class FilterOperator {
    Equal,
    NotEqual,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    Like,
    NotLike,
    Between,
    NotBetween,
};

// How the items of one list combine; the NOT forms negate the whole list.
enum class FilterJoin { And, Or, NotAnd, NotOr };

// One condition on one field: a value, or a range for Between; a null value tests for NULL.
struct FilterCriterion {
    QString field;
    FilterOperator op = FilterOperator::Equal;
    QVariant value;
    QVariant upTo; // the end of a Between range
};

// The filter row's criteria: criteria and nested lists joined by one operator.
class FilterTree {
public:
    explicit FilterTree(FilterJoin join = FilterJoin::And) : join_(join) {}

    FilterJoin join() const { return join_; }
    void setJoin(FilterJoin join) { join_ = join; }

    FilterTree& add(const FilterCriterion& criterion);
    FilterTree& add(const QString& field, FilterOperator op, const QVariant& value,
                    const QVariant& upTo = {});
    FilterTree& add(const FilterTree& list);
    void clear() { items_.clear(); }

    // True when neither this list nor any nested list holds a criterion.
    bool isEmpty() const;

    struct Item {
        bool isList = false;
        FilterCriterion criterion;
        std::vector<FilterTree> list; // the nested list, when isList (at most one)
    };
    const std::vector<Item>& items() const { return items_; }

private:
    FilterJoin join_;
    std::vector<Item> items_;
};

} // namespace pos
