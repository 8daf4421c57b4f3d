/*
 * Checks that a FilterTree counts as empty only when no criterion sits at any depth, that nested
 * trees are kept as list items, and that clear empties the whole tree.
 */
#include "StdForms/FilterTree.h"

#include <gtest/gtest.h>

namespace pos {
namespace {

TEST(FilterTreeTest, EmptyOnlyWithoutAnyCriterionAtAnyDepth) {
    FilterTree root(FilterJoin::Or);
    EXPECT_TRUE(root.isEmpty());
    root.add(FilterTree(FilterJoin::NotAnd));
    EXPECT_TRUE(root.isEmpty()); // a nested list without criteria filters nothing
    FilterTree inner;
    inner.add(QStringLiteral("ADI"), FilterOperator::Like, QStringLiteral("abc"));
    root.add(inner);
    EXPECT_FALSE(root.isEmpty());
    ASSERT_EQ(root.items().size(), 2u);
    // A nested tree is stored as an item with isList set; its tree is the front of that item's
    // list.
    EXPECT_TRUE(root.items()[1].isList);
    EXPECT_EQ(root.items()[1].list.front().items().front().criterion.field, "ADI");
    root.clear();
    EXPECT_TRUE(root.isEmpty());
}

} // namespace
} // namespace pos
