#include "core/SqlServices.h"
#include "tests/support/TestProgram.h"

namespace pos::test {
namespace {

class SqlServicesTest : public DbTest {};

TEST_P(SqlServicesTest, SelectIsOpenedAndOtherStatementsAreExecuted) {
    // "SELECT" at the 1st to 3rd character opens; later it executes.
    EXPECT_TRUE(RunSqlW("  SELECT KODU FROM DOVIZ"));
    EXPECT_TRUE(sdm().q.isActive());
    EXPECT_TRUE(RunSqlW("INSERT INTO DOVIZ (KODU,ADI) SELECT 'USD', 'DOLAR' WHERE 1=1"));
    EXPECT_EQ(SqlLookup("SELECT ADI FROM DOVIZ WHERE KODU=?", {"USD"}), "DOLAR");
}

POS_DB_TEST_SUITE(SqlServicesTest);

} // namespace
} // namespace pos::test
