#include "core/BranchFilters.h"
#include "core/LoginContext.h"
#include "tests/support/TestProgram.h"

namespace pos::test {
namespace {

class BranchFiltersTest : public DbTest {};

TEST_P(BranchFiltersTest, BranchFiltersSelectTheRightRows) {
    sql("INSERT INTO SUBELER (SUBEKODU,SUBEADI) VALUES ('A','Bir'),('B','Iki'),('C','Uc')");
    sql("INSERT INTO [USER] (KODU,SKODU,SUBEID) VALUES ('U1',',A,',1),('U2',',B,C,',2),"
        "('U3',NULL,3),('U4','',3)");
    QVariantList params;
    const QString byBranch = BranchCodeFilter(",A,C,", params);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM [USER] WHERE " + byBranch, params).value().toInt(), 3);
    QVariantList none;
    EXPECT_EQ(BranchCodeFilter("", none), " 1=1 ");
    params.clear();
    const QString like = LikeListFilter(",B,", "SKODU", params);
    EXPECT_EQ(sql("SELECT KODU FROM [USER] WHERE " + like + " ORDER BY KODU", params).rows.size(),
              3);
    params.clear();
    // A code list that tries to break out of the condition is only a value.
    const QString hostile = LikeListFilter(",A') OR (1=1,", "SKODU", params);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM [USER] WHERE " + hostile, params).value().toInt(), 2);
    params.clear();
    // A column it cannot use shows no row, never every branch's.
    const QString unusable = LikeListFilter(",B,", "SKODU) OR (1=1", params);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM [USER] WHERE " + unusable, params).value().toInt(), 0);
    EXPECT_EQ(LikeListFilter("", "SKODU", params), "") << "no codes: no condition";

    Responder().expectPick(QStringList{"A Bir", "C Uc"});
    EXPECT_EQ(PickBranches(",B,"), ",A,C,");
    Responder().expectPick(std::nullopt);
    EXPECT_EQ(PickBranches(",B,"), ",B,");
    // A user with a branch list of his own sees only those branches.
    LoginContext::current().BranchCodes = ",B,";
    Responder().expectPick(QStringList{"B Iki"});
    EXPECT_EQ(PickBranches(""), ",B,");
}

POS_DB_TEST_SUITE(BranchFiltersTest);

} // namespace
} // namespace pos::test
