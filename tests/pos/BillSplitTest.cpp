// The bill split: moves written at once into "12/1", "12/2", ...; "Vazgeç" puts every line back
// as it was; the totals count line discounts.
#include "pos/BillSplit.h"
#include "core/Counters.h"
#include "core/TZelvoriDB.h"
#include "tests/pos/TableTestSupport.h"

namespace pos::test {
namespace {

class BillSplitTest : public TableTest {
protected:
    void AfterStart() override {
        TableTest::AfterStart();
        // Every test splits bill 12 of table 12, whose counter is kept in source.
        table("12");
        source = bill("12");
        // The bills written above took the first numbers of the department's counter.
        for (int i = 0; i < 10; ++i)
            NextCounterOn("ADISYON", &db());
    }
    // Inserts a line at unit price 10 with YAZ=1 and returns its COUNTER, read as the largest
    // counter in the table.
    int lineOf(int bill, int product, double quantity, double discount = 0, int sent = 1) {
        sql("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,INDORAN,SIP,YAZ,H) VALUES "
            "(?,?,?,10,?,?,1,0)",
            {bill, product, quantity, discount, sent});
        return sql("SELECT MAX(COUNTER) FROM ADSSATIR").value().toInt();
    }
    // Renders a bill's lines, sorted by product and quantity, as comparable text such as "1x3 sip1
    // yaz1 ind0".
    QString lines(int bill) {
        QStringList text;
        for (const QVariantList& row :
             sql("SELECT STOKID,ADET,SIP,YAZ,INDORAN FROM ADSSATIR WHERE FISCOUNTER=? ORDER BY "
                 "STOKID,ADET",
                 {bill})
                 .rows)
            text << QString("%1x%2 sip%3 yaz%4 ind%5")
                        .arg(row.value(0).toInt())
                        .arg(row.value(1).toDouble())
                        .arg(row.value(2).toInt())
                        .arg(row.value(3).toInt())
                        .arg(row.value(4).toDouble());
        return text.join(", ");
    }
    // Each split records the current date and time as its opening.
    BillSplit split() {
        BillSplit s(db(), source);
        s.setOpening(now().date(), now());
        return s;
    }
    int source = 0;
};

TEST_P(BillSplitTest, ThreeLinesSplitOneByOneIntoSlashOneTwoAndThree) {
    const QList<int> counters{lineOf(source, 1, 1), lineOf(source, 2, 1), lineOf(source, 3, 1)};
    BillSplit s = split();
    QStringList numbers;
    for (const int counter : counters) {
        QString error;
        // Moving one unit of a one-unit line takes it out of the source. After completePrinted,
        // each round starts a fresh bill, numbered /1, /2 and /3 in turn.
        ASSERT_TRUE(s.moveToNew(counter, LineMoveKey::OneUnit, &error)) << error.toStdString();
        const int made = s.newBill();
        // New bills fall in the 1000000 to 1999999 range that is counted at the end of this test.
        ASSERT_GT(made, 1000000);
        numbers << sql("SELECT MASANO FROM ADISYON WHERE FISCOUNTER=?", {made}).value().toString();
        // One unit at 10 gives a new total of 10.
        EXPECT_EQ(s.newTotal(), 10);
        ASSERT_TRUE(s.completePrinted(&error)) << error.toStdString();
        // The new bill prints whole: its lines unprinted, its print count 0.
        EXPECT_EQ(count("ADSSATIR", "FISCOUNTER=? AND YAZ=0", {made}), 1);
        EXPECT_EQ(sql("SELECT YAZCOUNT FROM ADISYON WHERE FISCOUNTER=?", {made}).value().toInt(),
                  0);
    }
    EXPECT_EQ(numbers, (QStringList{"12/1", "12/2", "12/3"}));
    EXPECT_TRUE(s.sourceEmpty());
    EXPECT_EQ(s.finalNotice(), "Adisyon 3 Adede Bölündü, Eski Çeki Takınız");
    EXPECT_EQ(s.finalNote(), "Adisyon 3Adede Bölündü");
    // Numbered like every bill of the department.
    EXPECT_EQ(count("ADISYON", "FISCOUNTER>=1000000 AND FISCOUNTER<2000000 AND MASANO LIKE "
                               "'12/%' AND DEPKODU='01'"),
              3);
}

TEST_P(BillSplitTest, VazgecPutsEveryLineBackAsItWas) {
    // Source: 3 units of product 1 at 10 % discount, sent; 2 units of product 2, unsent; 0.5 of
    // product 3, unsent.
    lineOf(source, 1, 3, 0.1, 1);
    const int unsent = lineOf(source, 2, 2, 0, 0);
    const int whole = lineOf(source, 3, 0.5, 0, 0);
    const QString before = lines(source);
    const int first = sql("SELECT MIN(COUNTER) FROM ADSSATIR").value().toInt();
    BillSplit s = split();
    QString error;
    ASSERT_TRUE(s.moveToNew(first, LineMoveKey::OneUnit, &error)) << error.toStdString();
    // All moves both unsent units together, and OneUnit on the 0.5 line moves the whole half unit,
    // since less than one unit is there.
    ASSERT_TRUE(s.moveToNew(unsent, LineMoveKey::All, &error));
    ASSERT_TRUE(s.moveToNew(whole, LineMoveKey::OneUnit, &error));
    const int made = s.newBill();
    // The moved lines keep their sent flag and discount; the three-unit line leaves two units
    // behind.
    EXPECT_EQ(lines(made), "1x1 sip1 yaz1 ind0.1, 2x2 sip0 yaz1 ind0, 3x0.5 sip0 yaz1 ind0");
    // With its line discount: 1 x 10 less 10 %, 2 x 10, 0.5 x 10.
    EXPECT_DOUBLE_EQ(s.newTotal(), 9 + 20 + 5);
    // What is left in the source is the other two units of product 1: 2 × 10 less 10 % = 18.
    EXPECT_DOUBLE_EQ(s.sourceTotal(), 2 * 10 * 0.9);
    // Cancel drops the new bill with its lines and restores the source text exactly, sent flags
    // included.
    ASSERT_TRUE(s.cancel(&error)) << error.toStdString();
    EXPECT_EQ(lines(source), before);
    EXPECT_EQ(count("ADISYON", "FISCOUNTER=?", {made}), 0);
    EXPECT_EQ(count("ADSSATIR", "FISCOUNTER=?", {made}), 0);
    EXPECT_FALSE(s.hasMoves());
}

TEST_P(BillSplitTest, AMoveBackJoinsTheSourceLineAndAFailedFirstMoveLeavesNoBill) {
    // One line of 3 units; moving one unit out and back must leave a single 3-unit line, not 2 +
    // 1.
    const int line = lineOf(source, 1, 3);
    BillSplit s = split();
    QString error;
    ASSERT_TRUE(s.moveToNew(line, LineMoveKey::OneUnit, &error));
    const int moved =
        sql("SELECT COUNTER FROM ADSSATIR WHERE FISCOUNTER=?", {s.newBill()}).value().toInt();
    ASSERT_TRUE(s.moveBack(moved, LineMoveKey::OneUnit, &error)) << error.toStdString();
    EXPECT_EQ(lines(source), "1x3 sip1 yaz1 ind0");
    ASSERT_TRUE(s.cancel(&error));

    // A closed source takes no split: no new bill is left behind.
    sql("UPDATE ADISYON SET MASANO='Z12' WHERE FISCOUNTER=?", {source});
    BillSplit closed = split();
    EXPECT_FALSE(closed.moveToNew(line, LineMoveKey::OneUnit, &error));
    EXPECT_EQ(error, "Kapanmış Çekte Değişiklik Yapılamaz.");
    // The refused first move made no bill, so newBill stays 0 and only the source row is left in
    // ADISYON.
    EXPECT_EQ(closed.newBill(), 0);
    EXPECT_EQ(count("ADISYON"), 1);
}

POS_DB_TEST_SUITE(BillSplitTest);

} // namespace
} // namespace pos::test
