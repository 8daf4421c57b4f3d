// The bill transfer: a bill of any department to a table of this one, with another waiter, as an
// extra bill or merged into the table's bill.
#include "pos/BillTransfer.h"
#include "core/TZelvoriDB.h"
#include "tests/pos/TableTestSupport.h"

namespace pos::test {
namespace {

class BillTransferTest : public TableTest {
protected:
    void AfterStart() override {
        TableTest::AfterStart();
        // Product 1 at price 10, and tables 5 and 7 of this department.
        product(1, 10);
        for (const char* t : {"5", "7"})
            table(t);
    }
    // Inserts one sent unit of product 1 at 10, with the given printed flag.
    void lineOf(int bill, int printed) {
        sql("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,SIP,YAZ,H) VALUES "
            "(?,1,1,10,1,?,0)",
            {bill, printed});
    }
    // Every request targets department 01; the waiter code is empty unless one is given.
    BillTransferRequest request(int bill, const QString& table, const QString& waiter = {}) {
        BillTransferRequest r;
        r.bill = bill;
        r.department = "01";
        r.table = table;
        r.waiterCode = waiter;
        return r;
    }
};

TEST_P(BillTransferTest, ABillOfAnotherDepartmentMovesWithItsNewWaiterAndPrintsAgain) {
    // The bill to be moved has one printed line and a print count of 3.
    const int id = bill("9", 2, "G1", 0, "02");
    lineOf(id, 1);
    sql("UPDATE ADISYON SET YAZCOUNT=3 WHERE FISCOUNTER=?", {id});
    int occupant = -1;
    QString error;
    // The preview names the waiter, department and table; occupant 0 means table 7 is free.
    EXPECT_EQ(BillTransferText(db(), request(id, "7", "G2"), &occupant, &error),
              "Grs:G2/Dept:01/Masa:7");
    EXPECT_EQ(occupant, 0);
    const BillTransferOutcome done = TransferBill(db(), request(id, "7", "G2"));
    ASSERT_TRUE(done.ok) << done.error.toStdString();
    EXPECT_EQ(done.text, "Grs:G2/Dept:01/Masa:7");
    EXPECT_EQ(done.openBill, id);
    const StatementResult r =
        sql("SELECT DEPKODU,MASANO,GARSONKODU,YAZCOUNT FROM ADISYON WHERE FISCOUNTER=?", {id});
    // After the move the bill carries the new department, table and waiter, and its print count
    // starts again at 0.
    EXPECT_EQ(r.rows.first(), (QVariantList{"01", "7", "G2", 0}));
    EXPECT_EQ(count("ADSSATIR", "FISCOUNTER=? AND YAZ=0", {id}), 1);
    // Table 7 is now marked busy.
    EXPECT_EQ(tableState("7"), 1);
}

TEST_P(BillTransferTest, OntoABusyTableAnExtraBillOrAMerge) {
    const int seven = bill("7");
    lineOf(seven, 1);
    const int a = bill("5");
    lineOf(a, 1);
    int occupant = 0;
    QString error;
    // Onto a busy table the preview gives no text and reports the occupying bill instead.
    EXPECT_EQ(BillTransferText(db(), request(a, "7"), &occupant, &error), "");
    EXPECT_EQ(occupant, seven);
    // With no choice set in the request, the bill goes to the table as an extra bill numbered 7/1.
    BillTransferOutcome done = TransferBill(db(), request(a, "7"));
    ASSERT_TRUE(done.ok) << done.error.toStdString();
    EXPECT_EQ(done.text, "Masa:7/1");
    EXPECT_EQ(sql("SELECT MASANO FROM ADISYON WHERE FISCOUNTER=?", {a}).value().toString(), "7/1");

    // A merge asked for a bill that is no longer the table's changes nothing.
    const int b = bill("5");
    lineOf(b, 1);
    BillTransferRequest merge = request(b, "7");
    // Bill a sits on 7/1 and is not the table's own bill, so this merge is refused and b is kept.
    merge.occupied = OccupiedBillChoice::Merge;
    merge.mergeInto = a;
    done = TransferBill(db(), merge);
    EXPECT_FALSE(done.ok);
    EXPECT_EQ(count("ADISYON", "FISCOUNTER=?", {b}), 1);

    merge.mergeInto = seven;
    done = TransferBill(db(), merge);
    ASSERT_TRUE(done.ok) << done.error.toStdString();
    EXPECT_EQ(done.text, "7 Nolu Masayla Birles");
    EXPECT_EQ(done.openBill, seven);
    EXPECT_EQ(count("ADISYON", "FISCOUNTER=?", {b}), 0);
    // Only the moved line prints again.
    EXPECT_EQ(count("ADSSATIR", "FISCOUNTER=? AND YAZ=0", {seven}), 1);
    EXPECT_EQ(count("ADSSATIR", "FISCOUNTER=? AND YAZ=1", {seven}), 1);
    // Both a and b have left table 5, so it is free again.
    EXPECT_EQ(tableState("5"), 0);
}

POS_DB_TEST_SUITE(BillTransferTest);

} // namespace
} // namespace pos::test
