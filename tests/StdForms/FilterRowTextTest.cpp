/*
 * Checks how text typed into a filter row cell becomes one criterion: a leading operator, a "a..b"
 * range, or "boş" for an empty cell. FilterRowTree joins the non-blank cells with And.
 */
#include "StdForms/FilterRowText.h"

#include <gtest/gtest.h>

namespace pos::test {
namespace {

TEST(FilterRowTextTest, TypedTextBecomesOneCriterion) {
    using Op = FilterOperator;
    // Spaces around an operator's value are trimmed ("<> x " gives "x"). Values stay text, so
    // "1,5" and "abc%" arrive unchanged, and ".." splits into value and upTo for Between.
    const struct {
        const char* typed;
        Op op;
        QVariant value;
        QVariant upTo;
    } cases[] = {
        {"abc", Op::Equal, "abc", {}},
        {"abc%", Op::Equal, "abc%", {}},
        {"1,5", Op::Equal, "1,5", {}},
        {">=3", Op::GreaterOrEqual, "3", {}},
        {"<> x ", Op::NotEqual, "x", {}},
        {"<2", Op::Less, "2", {}},
        {"=Elma", Op::Equal, "Elma", {}},
        {"1..5", Op::Between, "1", "5"},
        {"01.12.2026..14.12.2026", Op::Between, "01.12.2026", "14.12.2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<FilterCriterion> criterion =
            FilterRowCriterion("ADI", QString::fromUtf8(c.typed));
        ASSERT_TRUE(criterion);
        EXPECT_EQ(criterion->field, "ADI");
        EXPECT_EQ(criterion->op, c.op);
        EXPECT_EQ(criterion->value, c.value);
        EXPECT_EQ(criterion->upTo, c.upTo);
    }
}

TEST(FilterRowTextTest, NothingTypedFiltersNothingAndBosFindsEmptyCells) {
    // Blank text, or an operator with no value after it, yields no criterion at all.
    for (const char* typed : {"", "   ", ">=", "<>"})
        EXPECT_FALSE(FilterRowCriterion("ADI", QString::fromLatin1(typed))) << typed;
    // "boş" gives Equal with a null value, a test for an empty cell.
    const std::optional<FilterCriterion> empty = FilterRowCriterion("ADI", "boş");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->op, FilterOperator::Equal);
    EXPECT_TRUE(empty->value.isNull());

    // The blank ADI cell is skipped, so two criteria remain in cell order, joined by And.
    const FilterTree tree = FilterRowTree({{"KODU", "A"}, {"ADI", ""}, {"FIYAT", ">1"}});
    ASSERT_EQ(tree.items().size(), 2u);
    EXPECT_EQ(tree.join(), FilterJoin::And);
    EXPECT_EQ(tree.items()[0].criterion.field, "KODU");
    EXPECT_EQ(tree.items()[1].criterion.field, "FIYAT");
    EXPECT_TRUE(FilterRowTree({{"KODU", " "}}).isEmpty());
}

} // namespace
} // namespace pos::test
