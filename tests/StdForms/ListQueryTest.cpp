#include "StdForms/ListQuery.h"
#include "core/TDDSet.h"
#include "tests/StdForms/ListRows.h"

namespace pos::test {
namespace {

using Op = FilterOperator;

class ListQueryTest : public ListRowsTest {
protected:
    void AfterStart() override {
        ListRowsTest::AfterStart();
        set_ = std::make_unique<TDDSet>(&db());
        set_->eTableName = QStringLiteral("LISTROWS");
        set_->eOrder = QStringLiteral("LISTROWID");
        query_ = std::make_unique<ListQuery>(*set_);
        query_->setUserBranches({});
    }
    void BeforeStop() override {
        query_.reset();
        set_.reset();
    }

    // Refreshes and returns the ids the list shows.
    QList<int> Shown() {
        QString error;
        EXPECT_TRUE(query_->refresh(&error)) << error.toStdString();
        QList<int> ids;
        for (int row = 0; row < set_->recordCount(); ++row)
            ids << set_->valueAt(row, set_->fieldIndex("LISTROWID")).toInt();
        return ids;
    }
    void Filter(const QString& field, Op op, const QVariant& value) {
        FilterTree tree;
        tree.add(field, op, value);
        QString error;
        ASSERT_TRUE(query_->setListFilter(tree, &error)) << error.toStdString();
    }

    std::unique_ptr<TDDSet> set_;
    std::unique_ptr<ListQuery> query_;
};

TEST_P(ListQueryTest, TheRowLimitHoldsOnlyWhileNothingFilters) {
    query_->setMaxRows(3);
    EXPECT_EQ(Shown(), (QList<int>{1, 2, 3}));
    // Any filter lifts the cap, even one that keeps every row.
    Filter("ADI", Op::NotEqual, "zzz");
    EXPECT_EQ(Shown(), (QList<int>{1, 2, 3, 4, 5, 6}));
    query_->clearListFilter();
    EXPECT_EQ(Shown(), (QList<int>{1, 2, 3}));
    // So does the date bar, and a tab.
    query_->setDateField("TARIH");
    query_->setDateBar(true, QDate(2026, 3, 2), QDate(2026, 4, 1));
    EXPECT_EQ(Shown(), (QList<int>{2, 3, 5, 6}));
    query_->setDateBar(false, QDate(2026, 3, 2), QDate(2026, 4, 1));
    query_->setTabField("GRUPKODU");
    QString error;
    ASSERT_TRUE(query_->selectTab("&2 G2: Bar", &error)) << error.toStdString();
    EXPECT_EQ(Shown(), (QList<int>{2, 6}));
}

TEST_P(ListQueryTest, FilterDateBarAndTabNarrowTogether) {
    Filter("ADI", Op::Equal, "o'neil");
    query_->setDateField("TARIH");
    query_->setDateBar(true, QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(Shown(), (QList<int>{3, 5}));
    query_->setTabField("ADET");
    QString error;
    ASSERT_TRUE(query_->selectTab("&3 40:: Kırk", &error)) << error.toStdString();
    EXPECT_EQ(Shown(), (QList<int>{5}));
    ASSERT_TRUE(query_->selectTab("&0 HEPSI", &error));
    EXPECT_EQ(Shown(), (QList<int>{3, 5}));
    // A tab value that is no number on a "::" tab is refused; the tab in force stays.
    EXPECT_FALSE(query_->selectTab("&4 kırk:: Kırk", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Shown(), (QList<int>{3, 5}));
}

TEST_P(ListQueryTest, ATabOnTheDateColumnTakesItsWholeDay) {
    query_->setTabField("TARIH");
    QString error;
    ASSERT_TRUE(query_->selectTab("&1 02.03.2026", &error)) << error.toStdString();
    EXPECT_EQ(Shown(), (QList<int>{2}));
}

TEST_P(ListQueryTest, BranchesOfTheBoxAndOfTheUserNarrowTogether) {
    // SUBEKODU by code; KSKODU as a code list, rows without a list kept.
    query_->setBranchBox(true, ",A,");
    EXPECT_EQ(Shown(), (QList<int>{1, 3}));
    query_->setBranchBox(true, ",B,C,");
    EXPECT_EQ(Shown(), (QList<int>{2, 5, 6}));
    query_->setUserBranches(",B,");
    EXPECT_EQ(Shown(), (QList<int>{2, 6}));
    // The box hidden: the user's own list still holds.
    query_->setBranchBox(false, ",B,C,");
    EXPECT_EQ(Shown(), (QList<int>{2, 6}));
    // A code that tries to break out of its condition is only a value.
    query_->setUserBranches(",B') OR (1=1,");
    EXPECT_EQ(Shown(), (QList<int>{}));
}

TEST_P(ListQueryTest, ReopensOnlyWhenTheConditionChanged) {
    Filter("ADI", Op::Equal, "o'neil");
    EXPECT_EQ(Shown(), (QList<int>{3, 5}));
    EXPECT_TRUE(query_->reopened());
    sql("INSERT INTO LISTROWS (LISTROWID,ADI) VALUES (7,'O''Neil yeni')");
    EXPECT_EQ(Shown(), (QList<int>{3, 5})) << "the same filter reads nothing again";
    EXPECT_FALSE(query_->reopened());
    // The same text with another value is a change.
    Filter("ADI", Op::Equal, "o'neil 5");
    EXPECT_EQ(Shown(), (QList<int>{3, 5}));
    EXPECT_TRUE(query_->reopened());
    Filter("ADI", Op::Equal, "o'neil");
    EXPECT_EQ(Shown(), (QList<int>{3, 5, 7}));
    EXPECT_TRUE(query_->reopened());
}

TEST_P(ListQueryTest, APendingEditIsSavedBeforeTheListIsReadAgain) {
    EXPECT_EQ(Shown().size(), 6);
    ASSERT_TRUE(set_->setRecNo(0));
    ASSERT_TRUE(set_->setValue("ADI", "abc düzeltildi"));
    Filter("ADI", Op::Equal, "abc d");
    EXPECT_EQ(Shown(), (QList<int>{1}));
    EXPECT_EQ(sql("SELECT ADI FROM LISTROWS WHERE LISTROWID=1").value().toString(),
              "abc düzeltildi");
}

TEST_P(ListQueryTest, TheServerSortsOnDataColumnsOnly) {
    QString error;
    ASSERT_TRUE(query_->refresh(&error));
    query_->setFields(Fields(*set_));
    ASSERT_TRUE(query_->setSort(
        {{"GRUPADI", false}, {"TUTAR", true}, {"NOSUCH", false}, {"ADET", false}}, &error))
        << error.toStdString();
    const QList<int> shown = Shown();
    // TUTAR descending; NULL sorts first on one engine and last on the other.
    QList<int> withValues = shown;
    withValues.removeAll(4);
    EXPECT_EQ(withValues, (QList<int>{5, 2, 1, 3, 6}));
    // Sorting only on columns the server cannot sort keeps the order as it was.
    ASSERT_TRUE(query_->setSort({{"GRUPADI", true}}, &error));
    EXPECT_EQ(Shown(), shown);
}

TEST_P(ListQueryTest, TheRecordCounterCountsOnTheServerOnlyWhenAsked) {
    set_->ePageSize = 2;
    EXPECT_EQ(Shown(), (QList<int>{1, 2}));
    EXPECT_EQ(query_->recordCounter(false), "1 / 2+");
    EXPECT_EQ(query_->recordCounter(true), "1 / 6");
    while (set_->canFetchMore())
        ASSERT_GT(set_->fetchMore(), 0) << set_->lastError().toStdString();
    EXPECT_EQ(set_->recordCount(), 6);
    ASSERT_TRUE(set_->setRecNo(4));
    EXPECT_EQ(query_->recordCounter(false), "5 / 6");
    ASSERT_TRUE(set_->append());
    EXPECT_EQ(query_->recordCounter(false), "7 / 7");
}

POS_DB_TEST_SUITE(ListQueryTest);

} // namespace
} // namespace pos::test
