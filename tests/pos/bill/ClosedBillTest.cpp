#include "pos/bill/ClosedBill.h"
#include "tests/support/TestProgram.h"

#include <QSet>

namespace pos::test {
namespace {

struct ClosedBillCase {
    const char* table;
    bool closed;
};

// Open tables, split bills ("/") and package bills keep their number; a closed bill's starts
// with "Z", in either case, as the database compares it.
const ClosedBillCase kClosedBillCases[] = {
    {"12", false},   {"Z12", true},   {"z7", true},  {"ZZ3", true},  {"A1", false},
    {"12/2", false}, {"Z12/2", true}, {"P4", false}, {"BAZ", false}, {"", false},
};

TEST(ClosedBillTest, TheTableNumberTellsWhetherTheBillIsClosed) {
    for (const ClosedBillCase& c : kClosedBillCases)
        EXPECT_EQ(IsClosedTableNumber(c.table), c.closed) << c.table;
}

TEST(ClosedBillTest, ClosingMarksTheNumberOnceSoItReadsAsClosed) {
    for (const ClosedBillCase& c : kClosedBillCases) {
        if (c.closed)
            continue;
        const QString closed = ClosedTableNumber(c.table);
        EXPECT_TRUE(IsClosedTableNumber(closed)) << c.table;
        EXPECT_EQ(closed.mid(1), c.table) << "the table stays readable behind the mark";
    }
}

class ClosedBillDbTest : public DbTest {};

// The SQL condition and the table-number check pick the same bills on both engines.
TEST_P(ClosedBillDbTest, TheSqlConditionPicksTheBillsTheCheckCallsClosed) {
    QSet<QString> closed, open;
    int id = 7000001;
    for (const ClosedBillCase& c : kClosedBillCases) {
        if (QString(c.table).isEmpty())
            continue; // a bill always has a table number
        sql("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TOPLAM) VALUES (?,'05',?,0)",
            {id++, c.table});
        (c.closed ? closed : open) << c.table;
    }
    const auto tablesIn = [this](BillState state) {
        QSet<QString> tables;
        const StatementResult r = sql(QStringLiteral("SELECT A.MASANO FROM ADISYON A WHERE ") +
                                      BillStateCondition(QStringLiteral("A.MASANO"), state));
        for (const QVariantList& row : r.rows)
            tables << row.value(0).toString();
        return tables;
    };
    EXPECT_EQ(tablesIn(BillState::Closed), closed);
    EXPECT_EQ(tablesIn(BillState::Open), open);
}

POS_DB_TEST_SUITE(ClosedBillDbTest);

} // namespace
} // namespace pos::test
