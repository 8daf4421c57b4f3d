/*
 * Checks that a paged TDDSet reads a filtered, ordered table in pages that join up with no gaps or
 * repeats. The pages are read both directly and through TDDSetModel, and a row removed mid-read or
 * a refresh must not upset them. The fixture fills SUBELER with 250 branches whose names take only
 * seven values. Expected asks the database for the same rows ordered by name and then SUBEID, and
 * each paged read must equal that list. A set given raw command text instead of table properties
 * is read whole.
 */
#include "core/TDDSet.h"
#include "core/TDDSetModel.h"
#include "core/UnitOfWork.h"
#include "tests/support/TestProgram.h"

#include <QSignalSpy>

namespace pos::test {
namespace {

constexpr int kBranches = 250;

class TDDSetPagingTest : public DbTest {
protected:
    void AfterStart() override {
        UnitOfWork work(db());
        PreparedStatement insert =
            db().prepare("INSERT INTO SUBELER (SUBEKODU,SUBEADI) VALUES (?,?)");
        // Names repeat, so an order on them alone would not keep the pages apart.
        for (int i = 1; i <= kBranches; ++i)
            ASSERT_TRUE(insert.exec({QString::number(i), QString("Şube %1").arg(i % 7)}).ok);
        ASSERT_TRUE(work.commit()) << work.error().toStdString();
    }

    // Walks only the rows the set has read so far, so the list grows with each fetched page.
    static QStringList Codes(TDDSet& set) {
        QStringList codes;
        for (int row = 0; row < set.recordCount(); ++row)
            codes << set.valueAt(row, set.fieldIndex("SUBEKODU")).toString();
        return codes;
    }
    // The SUBEID after the name gives equal names a fixed order; the paged set must break ties the
    // same way for the comparisons to hold.
    QStringList Expected(const QString& where, const QVariantList& values) {
        QStringList codes;
        for (const QVariantList& row :
             sql("SELECT SUBEKODU FROM SUBELER WHERE " + where + " ORDER BY SUBEADI DESC,SUBEID",
                 values)
                 .rows)
            codes << row.value(0).toString();
        return codes;
    }
};

TEST_P(TDDSetPagingTest, PagesReadTheListInOrderWithoutGapsOrRepeats) {
    TDDSet set(&db());
    set.eTableName = "SUBELER";
    set.eOrder = "SUBEADI DESC";
    set.eFilter = "SUBEID > ?";
    set.eFilterParams = {10};
    set.eFilterUser = "SUBEADI <> ?";
    set.eFilterUserParams = {QString("Şube 3")};
    set.ePageSize = 40;
    ASSERT_TRUE(set.open()) << set.lastError().toStdString();
    EXPECT_EQ(set.recordCount(), 40) << "the first page only";
    EXPECT_TRUE(set.canFetchMore());
    // The two filters are joined with AND, and their parameters come in the same order: the fixed
    // filter's first, then the user filter's.
    const QStringList expected = Expected("SUBEID > ? AND SUBEADI <> ?", {10, "Şube 3"});
    EXPECT_EQ(set.countAll(), expected.size());

    TDDSetModel model(&set);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    while (model.canFetchMore({}))
        model.fetchMore({});
    EXPECT_EQ(model.rowCount(), expected.size());
    EXPECT_EQ(Codes(set), expected);
    // The first page was read at open, so only later pages raise rowsInserted: with 179 rows, for
    // example, (179 - 1) / 40 gives 4 further pages of 40, 40, 40 and 19.
    EXPECT_EQ(inserted.count(), (expected.size() - 1) / 40) << "each page added at the end";
    EXPECT_EQ(reset.count(), 0) << "the view keeps its place";
    // Once everything is read, a further fetch adds nothing and returns 0 rather than failing.
    EXPECT_EQ(set.fetchMore(), 0);
}

TEST_P(TDDSetPagingTest, TheRowLimitAndDeletedRowsKeepThePagesRight) {
    TDDSet set(&db());
    set.eTableName = "SUBELER";
    set.eOrder = "SUBEADI DESC";
    set.eTop = "95";
    set.ePageSize = 30;
    ASSERT_TRUE(set.open()) << set.lastError().toStdString();
    EXPECT_EQ(set.countAll(), 95);
    // Deleting a row already read moves the next page back by one.
    ASSERT_TRUE(set.setRecNo(5));
    const QString gone = set.value("SUBEKODU").toString();
    ASSERT_TRUE(set.remove()) << set.lastError().toStdString();
    // Each fetch returns the rows it added; a negative count is taken as an error, with lastError
    // giving the reason.
    while (set.canFetchMore())
        ASSERT_GE(set.fetchMore(), 0) << set.lastError().toStdString();
    // Read after the delete, so the expected list already lacks the removed row.
    const QStringList all = Expected("1=1", {});
    EXPECT_FALSE(all.contains(gone));
    EXPECT_EQ(Codes(set), all.mid(0, 95)) << "the limit counts rows read from the server";
    // Refreshing reads the first page again.
    ASSERT_TRUE(set.refresh());
    EXPECT_EQ(set.recordCount(), 30);
}

TEST_P(TDDSetPagingTest, WithoutAKnownOrderEverythingIsRead) {
    TDDSet set(&db());
    set.commandText = "SELECT SUBEKODU FROM SUBELER";
    set.ePageSize = 10;
    ASSERT_TRUE(set.open());
    // Counted straight from the table, so the set holds every row even though the page size is 10.
    EXPECT_EQ(set.recordCount(), sql("SELECT COUNT(*) FROM SUBELER").value().toInt());
    EXPECT_FALSE(set.canFetchMore());
}

POS_DB_TEST_SUITE(TDDSetPagingTest);

} // namespace
} // namespace pos::test
