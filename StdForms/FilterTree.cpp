/*
 * Builds the filter row's criteria tree: each add appends one item, either a criterion or one
 * nested list copied by value, and returns the tree so calls chain.
 */
#include "StdForms/FilterTree.h"

namespace pos {

FilterTree& FilterTree::add(const FilterCriterion& criterion) {
    Item item;
    item.criterion = criterion;
    items_.push_back(std::move(item));
    return *this;
}

FilterTree& FilterTree::add(const QString& field, FilterOperator op, const QVariant& value,
                            const QVariant& upTo) {
    return add(FilterCriterion{field, op, value, upTo});
}

FilterTree& FilterTree::add(const FilterTree& list) {
    Item item;
    item.isList = true;
    item.list.push_back(list);
    items_.push_back(std::move(item));
    return *this;
}

bool FilterTree::isEmpty() const {
    for (const Item& item : items_) {
        // A criterion ends the search at once; a nested list counts only if it holds a criterion
        // itself.
        if (!item.isList || !item.list.front().isEmpty())
            return false;
    }
    return true;
}

} // namespace pos
