// The shared line move: how much a key moves, when a moved line joins another, and that it keeps
// every column of the line it came from.
#include "pos/bill/LineMove.h"
#include "core/TZelvoriDB.h"
#include "core/UnitOfWork.h"
#include "tests/support/BillTest.h"

namespace pos::test {
namespace {

// OneUnit moves 1 carrying the quantity's sign (-2 gives -1). A quantity under one unit moves
// whole (0.5, -0.25). 2.5 moves 1 by key and 2.5 with All. Zero moves nothing.
TEST(LineMoveTest, OneUnitCarriesTheSignAndAFractionMovesWhole) {
    EXPECT_EQ(LineMoveAmount(3, LineMoveKey::OneUnit), 1);
    EXPECT_EQ(LineMoveAmount(-2, LineMoveKey::OneUnit), -1);
    EXPECT_EQ(LineMoveAmount(0.5, LineMoveKey::OneUnit), 0.5);
    EXPECT_EQ(LineMoveAmount(-0.25, LineMoveKey::OneUnit), -0.25);
    EXPECT_EQ(LineMoveAmount(2.5, LineMoveKey::OneUnit), 1);
    EXPECT_EQ(LineMoveAmount(2.5, LineMoveKey::All), 2.5);
    EXPECT_EQ(LineMoveAmount(0, LineMoveKey::OneUnit), 0);
    EXPECT_EQ(LineMoveAmount(0, LineMoveKey::All), 0);
}

TEST(LineMoveTest, EmptyValuesEqualZeroAndTheEmptyText) {
    // A null value counts as equal to 0.0 and to the empty text, and the int 1 to 1.0, but null
    // differs from 0.1.
    EXPECT_TRUE(SameLineValue(QVariant(), QVariant(0.0)));
    EXPECT_TRUE(SameLineValue(QVariant(), QVariant(QString())));
    EXPECT_TRUE(SameLineValue(QVariant(1), QVariant(1.0)));
    EXPECT_FALSE(SameLineValue(QVariant(), QVariant(0.1)));
    EXPECT_FALSE(SameLineValue(QVariant(QString("az")), QVariant(QString("çok"))));
    const QStringList columns{"COUNTER", "FISCOUNTER", "STOKID", "ADET", "TUTAR", "INDORAN"};
    // COUNTER, FISCOUNTER, ADET and TUTAR differ here, yet the lines count as equal; an INDORAN of
    // 0.1 against 0.0 makes them different.
    EXPECT_TRUE(
        SameLineButQuantity(columns, {1, 10, 5, 3.0, 30.0, 0.1}, {2, 20, 5, 1.0, 10.0, 0.1}));
    EXPECT_FALSE(
        SameLineButQuantity(columns, {1, 10, 5, 3.0, 30.0, 0.1}, {2, 20, 5, 1.0, 10.0, 0.0}));
}

class LineMoveDbTest : public BillTest {
protected:
    // Inserts a sent line at price 10 (product 7 by default) and returns its COUNTER as the
    // table's maximum.
    int line(int bill, double quantity, double discount = 0, int product = 7) {
        sql("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,INDORAN,SIP,YAZ,H,GGRUP) "
            "VALUES (?,?,?,10,?,1,0,0,'YY')",
            {bill, product, quantity, discount});
        return sql("SELECT MAX(COUNTER) FROM ADSSATIR").value().toInt();
    }
    // The move runs inside a UnitOfWork that is committed; the result is the COUNTER of the line
    // that received the quantity.
    int move(int counter, int target, LineMoveKey key, QString* error) {
        UnitOfWork work(db());
        const int received = MoveLineQuantity(db(), counter, target, key, error);
        EXPECT_TRUE(work.commit());
        return received;
    }
    // Quantities of the product's lines of a bill, in line order.
    QList<double> quantities(int bill) {
        QList<double> q;
        for (const QVariantList& row :
             sql("SELECT ADET FROM ADSSATIR WHERE FISCOUNTER=? ORDER BY COUNTER", {bill}).rows)
            q << row.value(0).toDouble();
        return q;
    }
};

struct LineMoveCase {
    const char* name;
    double quantity;
    LineMoveKey key;
    // The default product is 7 for both the moved line and any existing target line.
    double targetQuantity; // a line of the product already on the target; 0: none
    double targetDiscount;
    QList<double> sourceAfter;
    QList<double> targetAfter;
};

TEST_P(LineMoveDbTest, TheKeysMoveWhatTheySayAndJoinOnlyEqualLines) {
    const QList<LineMoveCase> cases = {
        {"one of three", 3, LineMoveKey::OneUnit, 0, 0, {2}, {1}},
        {"one of minus two", -2, LineMoveKey::OneUnit, 0, 0, {-1}, {-1}},
        {"a half moves whole", 0.5, LineMoveKey::OneUnit, 0, 0, {}, {0.5}},
        {"the last unit deletes the source", 1, LineMoveKey::OneUnit, 0, 0, {}, {1}},
        {"all of it", 2.5, LineMoveKey::All, 0, 0, {}, {2.5}},
        {"joins the equal line", 3, LineMoveKey::OneUnit, 2, 0, {2}, {3}},
        {"a line with another discount stays apart", 3, LineMoveKey::OneUnit, 2, 0.1, {2}, {2, 1}},
        {"a line of zero is not moved", 0, LineMoveKey::OneUnit, 0, 0, {0}, {}},
    };
    // Each case uses a new pair of bills (101/102, 103/104, ...), so cases never see each other's
    // lines.
    int bill = 100;
    for (const LineMoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int source = ++bill;
        const int target = ++bill;
        const int counter = line(source, c.quantity);
        if (c.targetQuantity != 0)
            line(target, c.targetQuantity, c.targetDiscount);
        QString error;
        move(counter, target, c.key, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        // Moving the whole quantity deletes the source line, so its list is empty; a zero line
        // stays put.
        EXPECT_EQ(quantities(source), c.sourceAfter);
        // Joining adds to the equal line (2+1=3), while a different discount gets its own line
        // after it.
        EXPECT_EQ(quantities(target), c.targetAfter);
    }
}

TEST_P(LineMoveDbTest, AMovedLineKeepsEveryColumn) {
    sql("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ACIKLAMA,ADET,BIRIMFIYAT,YAZ,SIP,GONDERILDI,"
        "GARSONKODU,BARKOD,H,INDORAN,INDID,GGRUP,HHOUR,ZAYII,BEKLET,SERVIS) VALUES "
        "(1,7,'az pişmiş',3,12.5,1,1,0,'G2','869',2,0.15,'4;5','IC',1,1,1,3)");
    const int counter = sql("SELECT MAX(COUNTER) FROM ADSSATIR").value().toInt();
    QString error;
    const int received = move(counter, 2, LineMoveKey::OneUnit, &error);
    ASSERT_GT(received, 0) << error.toStdString();
    const QString columns =
        "STOKID,ACIKLAMA,BIRIMFIYAT,YAZ,SIP,GONDERILDI,GARSONKODU,BARKOD,H,INDORAN,INDID,GGRUP,"
        "HHOUR,ZAYII,BEKLET,SERVIS";
    const StatementResult moved =
        sql("SELECT " + columns + ",ADET,FISCOUNTER FROM ADSSATIR WHERE COUNTER=?", {received});
    const StatementResult kept =
        sql("SELECT " + columns + ",ADET,FISCOUNTER FROM ADSSATIR WHERE COUNTER=?", {counter});
    ASSERT_TRUE(moved.hasRows() && kept.hasRows());
    // The first 16 result columns are compared; ADET and FISCOUNTER follow at 16 and 17.
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(SameLineValue(moved.value(0, i), kept.value(0, i)))
            << moved.columns[i].toStdString();
    EXPECT_EQ(moved.value(0, 16).toDouble(), 1);
    // One unit went to bill 2, and two stay on bill 1's line.
    EXPECT_EQ(moved.value(0, 17).toInt(), 2);
    EXPECT_EQ(kept.value(0, 16).toDouble(), 2);

    // Moved back, it joins the line it came from again.
    EXPECT_EQ(move(received, 1, LineMoveKey::All, &error), counter);
    EXPECT_EQ(quantities(1), QList<double>{3});
    EXPECT_TRUE(quantities(2).isEmpty());
}

POS_DB_TEST_SUITE(LineMoveDbTest);

} // namespace
} // namespace pos::test
