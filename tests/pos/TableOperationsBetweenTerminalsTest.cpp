// Two terminals moving lines of the same bills at the same time: nothing is lost or doubled,
// and moves in opposite directions never wait for each other in a circle.
#include "core/TZelvoriDB.h"
#include "pos/TableOperations.h"
#include "tests/pos/TableTestSupport.h"
#include "tests/support/TerminalRace.h"

#include <atomic>

namespace pos::test {
namespace {

class TableOperationsBetweenTerminalsTest : public TableTest {
protected:
    int lineOf(int bill, int product, double quantity) {
        sql("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,SIP,YAZ,H) VALUES "
            "(?,?,?,10,1,0,0)",
            {bill, product, quantity});
        return sql("SELECT MAX(COUNTER) FROM ADSSATIR").value().toInt();
    }
    double quantity(int bill, int product) {
        return sql("SELECT COALESCE(SUM(ADET),0) FROM ADSSATIR WHERE FISCOUNTER=? AND STOKID=?",
                   {bill, product})
            .value()
            .toDouble();
    }
};

TEST_P(TableOperationsBetweenTerminalsTest, TwoTerminalsMovingLinesAtOnceLoseNothing) {
    product(1, 10);
    product(2, 10);
    const int a = bill("5");
    const int b = bill("6");
    const int fromA = lineOf(a, 1, 20);
    const int fromB = lineOf(b, 2, 20);
    constexpr int kMoves = 8;
    std::atomic<int> done{0};
    QStringList errors;
    std::mutex errorsLock;
    // One terminal moves A's line to B, the other B's line to A, unit by unit, each locking
    // both bills.
    auto mover = [&](int source, int line, int target) {
        return [&, source, line, target](TFDM&, TZelvoriDB& connection) {
            for (int i = 0; i < kMoves; ++i) {
                QString error;
                if (MoveLines(connection, source, target, {{line, target, LineMoveKey::OneUnit}},
                              nullptr, &error))
                    ++done;
                else {
                    const std::lock_guard lock(errorsLock);
                    errors << error;
                }
            }
        };
    };
    TerminalRace race(program().target());
    race.run({mover(a, fromA, b), mover(b, fromB, a)});
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(done, 2 * kMoves);
    EXPECT_EQ(quantity(a, 1), 20 - kMoves);
    EXPECT_EQ(quantity(b, 1), kMoves);
    EXPECT_EQ(quantity(b, 2), 20 - kMoves);
    EXPECT_EQ(quantity(a, 2), kMoves);
    // One line per product and bill: the moved units joined one line.
    EXPECT_EQ(count("ADSSATIR"), 4);
    EXPECT_DOUBLE_EQ(sql("SELECT TOPLAM FROM ADISYON WHERE FISCOUNTER=?", {a}).value().toDouble(),
                     200);
}

TEST_P(TableOperationsBetweenTerminalsTest, TwoTerminalsMergingIntoEachOtherLeaveOneBill) {
    product(1, 10);
    const int a = bill("5");
    const int b = bill("6");
    lineOf(a, 1, 1);
    lineOf(b, 1, 2);
    std::atomic<int> merged{0};
    auto merge = [&](int from, int into) {
        return [&, from, into](TFDM&, TZelvoriDB& connection) {
            QString error;
            if (MergeTables(connection, from, into, &error))
                ++merged;
        };
    };
    TerminalRace race(program().target());
    race.run({merge(a, b), merge(b, a)});
    // The second merge finds its source or its target gone and changes nothing.
    EXPECT_EQ(merged, 1);
    EXPECT_EQ(count("ADISYON"), 1);
    EXPECT_EQ(sql("SELECT SUM(ADET) FROM ADSSATIR").value().toDouble(), 3);
    EXPECT_EQ(count("ADSSATIR", "FISCOUNTER NOT IN (SELECT FISCOUNTER FROM ADISYON)"), 0);
}

POS_DB_TEST_SUITE(TableOperationsBetweenTerminalsTest);

} // namespace
} // namespace pos::test
