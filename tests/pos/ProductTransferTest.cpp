// The product transfer's working set: moves are shown at once but written only by apply, in one
// unit; "Vazgeç" drops them.
#include "pos/ProductTransfer.h"
#include "core/TZelvoriDB.h"
#include "tests/pos/TableTestSupport.h"

namespace pos::test {
namespace {

// from and to hold the ids returned by bill("5") and bill("6"), used as FISCOUNTER in ADSSATIR.
class ProductTransferTest : public TableTest {
protected:
    void AfterStart() override {
        TableTest::AfterStart();
        product(1, 10);
        product(2, 5);
        from = bill("5");
        to = bill("6");
    }
    // Every line is written at unit price 10. sent defaults to 1, and 0 makes the line unsent.
    void lineOf(int bill, int product, double quantity, int sent = 1) {
        sql("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,SIP,YAZ,H) VALUES "
            "(?,?,?,10,?,1,0)",
            {bill, product, quantity, sent});
    }
    // Renders the rows on disk as product x quantity / sent, sorted by product and quantity, to
    // compare with what the working set shows.
    QString stored(int bill) {
        QStringList text;
        for (const QVariantList& row :
             sql("SELECT STOKID,ADET,SIP FROM ADSSATIR WHERE FISCOUNTER=? ORDER BY STOKID,ADET",
                 {bill})
                 .rows)
            text << QString("%1x%2/%3")
                        .arg(row.value(0).toInt())
                        .arg(row.value(1).toDouble())
                        .arg(row.value(2).toInt());
        return text.join(' ');
    }
    // Renders the working set's lines as product x quantity.
    static QString shown(const QList<ProductTransfer::Line>& lines) {
        QStringList text;
        for (const ProductTransfer::Line& l : lines)
            text << QString("%1x%2").arg(l.product).arg(l.quantity);
        return text.join(' ');
    }
    int from = 0;
    int to = 0;
};

TEST_P(ProductTransferTest, MovesAreWrittenOnlyWhenApplied) {
    lineOf(from, 1, 3);
    lineOf(from, 2, 1, 0);
    lineOf(to, 1, 1);
    ProductTransfer transfer(db(), from, to);
    QString error;
    ASSERT_TRUE(transfer.load(&error)) << error.toStdString();
    EXPECT_EQ(transfer.lines(ProductTransfer::From).first().name, "Ürün 1");
    // One unit of product 1 leaves 2 of the 3 on the source. The unsent product-2 line, at index
    // 1, then moves whole.
    ASSERT_TRUE(transfer.move(ProductTransfer::From, 0, LineMoveKey::OneUnit));
    ASSERT_TRUE(transfer.move(ProductTransfer::From, 1, LineMoveKey::All));
    // The unsent line moved back and forth is one pending line of the target.
    ASSERT_TRUE(transfer.move(ProductTransfer::To, 1, LineMoveKey::OneUnit));
    ASSERT_TRUE(transfer.move(ProductTransfer::From, 1, LineMoveKey::OneUnit));
    // The moved unit joined the target's existing product-1 line, giving 1x2 on screen.
    EXPECT_EQ(shown(transfer.lines(ProductTransfer::From)), "1x2");
    EXPECT_EQ(shown(transfer.lines(ProductTransfer::To)), "1x2 2x1");
    // Nothing reaches storage before apply.
    EXPECT_EQ(stored(from), "1x3/1 2x1/0");
    EXPECT_EQ(stored(to), "1x1/1");

    ASSERT_TRUE(transfer.apply(&error)) << error.toStdString();
    EXPECT_EQ(stored(from), "1x2/1");
    // Apply writes a single product-1 row of 2 and keeps product 2 unsent. The target's TOPLAM
    // becomes 3 units × 10 = 30.
    EXPECT_EQ(stored(to), "1x2/1 2x1/0");
    EXPECT_DOUBLE_EQ(sql("SELECT TOPLAM FROM ADISYON WHERE FISCOUNTER=?", {to}).value().toDouble(),
                     30);
    // After apply the working set matches storage.
    EXPECT_FALSE(transfer.hasChanges());
}

TEST_P(ProductTransferTest, VazgecDropsEveryPendingMove) {
    lineOf(from, 1, 2);
    ProductTransfer transfer(db(), from, to);
    QString error;
    ASSERT_TRUE(transfer.load(&error));
    ASSERT_TRUE(transfer.move(ProductTransfer::From, 0, LineMoveKey::All));
    EXPECT_TRUE(transfer.lines(ProductTransfer::From).isEmpty());
    // discard restores the lines as loaded, so the later apply has nothing to write.
    transfer.discard();
    EXPECT_EQ(shown(transfer.lines(ProductTransfer::From)), "1x2");
    EXPECT_TRUE(transfer.lines(ProductTransfer::To).isEmpty());
    EXPECT_EQ(stored(from), "1x2/1");
    ASSERT_TRUE(transfer.apply(&error));
    EXPECT_EQ(stored(to), "");
}

TEST_P(ProductTransferTest, ABillClosedMeanwhileRefusesTheWholeTransfer) {
    lineOf(from, 1, 2);
    lineOf(from, 2, 2);
    ProductTransfer transfer(db(), from, to);
    QString error;
    ASSERT_TRUE(transfer.load(&error));
    ASSERT_TRUE(transfer.move(ProductTransfer::From, 0, LineMoveKey::All));
    // Index 0 again, because the first move emptied that slot and product 2 moved up.
    ASSERT_TRUE(transfer.move(ProductTransfer::From, 0, LineMoveKey::All));
    // A table number starting with Z marks the target bill as closed after the transfer was
    // loaded.
    sql("UPDATE ADISYON SET MASANO='Z6' WHERE FISCOUNTER=?", {to});
    EXPECT_FALSE(transfer.apply(&error));
    EXPECT_EQ(error, "Kapanmış Çekte Değişiklik Yapılamaz.");
    // The refusal leaves both bills as stored; no part of the transfer is written.
    EXPECT_EQ(stored(from), "1x2/1 2x2/1");
    EXPECT_EQ(stored(to), "");
}

POS_DB_TEST_SUITE(ProductTransferTest);

} // namespace
} // namespace pos::test
