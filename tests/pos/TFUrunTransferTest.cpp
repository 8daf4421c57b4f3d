// "Masadan Masaya Ürün Transfer" through its keys, rows and "&Aktar".
#include "pos/TFUrunTransfer.h"

#include "tests/pos/TableTestSupport.h"
#include "tests/support/DemoTerminal.h"
#include "tests/support/Screenshots.h"
#include "tests/support/WindowDriving.h"
#include "tests/support/WindowFit.h"

#include <QComboBox>
#include <QListWidget>

namespace pos::test {
namespace {

// TableTest fixture with no additions.
class TFUrunTransferTest : public TableTest {};

TEST_P(TFUrunTransferTest, OneUnitAndAWholeLineMoveOnlyWhenConfirmed) {
    product(1, 10);
    product(2, 10);
    const int from = bill("5");
    const int to = bill("6");
    // Product 1 is 3 units and sent. Product 2 is 0.5 units and unsent.
    sql("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,SIP,YAZ,H) VALUES "
        "(?,1,3,10,1,1,0),(?,2,0.5,10,0,0,0)",
        {from, from});
    ASSERT_TRUE(fdm->OpenBill("5", 0));
    TFUrunTransfer window(*fdm);
    window.resize(1024, 768);
    EXPECT_EQ(widget<QComboBox>(&window, "CbMasadan")->currentText(), "5");
    EXPECT_EQ(widget<QComboBox>(&window, "CbMasaya")->currentText(), "6");
    auto* source = widget<QListWidget>(&window, "LstMasadan");
    auto* target = widget<QListWidget>(&window, "LstMasaya");
    ASSERT_EQ(source->count(), 2);
    touchRowAt(source, 0); // a touch moves one unit
    // Row 1 is moved whole, fraction included.
    source->setCurrentRow(1);
    tap(&window, "BtnTumuSag");
    // Product 1 keeps its row with 2 units. The half unit of product 2 left entirely, so its row
    // is gone.
    EXPECT_EQ(source->count(), 1);
    ASSERT_EQ(target->count(), 2);
    EXPECT_TRUE(target->item(0)->text().startsWith("1 x Ürün 1"));
    EXPECT_TRUE(target->item(1)->text().startsWith("0,500 x Ürün 2"));
    SaveScreenshot(&window, "product-transfer");
    // Moving rows in the lists writes nothing to the target bill before "&Aktar".
    EXPECT_EQ(count("ADSSATIR", "FISCOUNTER=?", {to}), 0);

    Responder().expectMessage(
        MessageKind::Big, "5 Nolu Masadan 6  Masaya Transfer İşlemini Onaylıyor musunuz  ?", true);
    tap(&window, "BtnAktar");
    EXPECT_EQ(result(&window), QDialog::Accepted);
    // 3 units less the one moved leaves 2 on the source bill.
    EXPECT_EQ(sql("SELECT SUM(ADET) FROM ADSSATIR WHERE FISCOUNTER=?", {from}).value().toDouble(),
              2);
    EXPECT_EQ(count("ADSSATIR", "FISCOUNTER=? AND STOKID=1 AND ADET=1 AND SIP=1", {to}), 1);
    // The half unit keeps its fraction and its unsent flag on the target bill.
    EXPECT_EQ(count("ADSSATIR", "FISCOUNTER=? AND STOKID=2 AND ADET=0.5 AND SIP=0", {to}), 1);
}

POS_DB_TEST_SUITE(TFUrunTransferTest);

// On the demo restaurant at the terminals' screen sizes: nothing outside the window or under
// another control, and every caption fits.
class TFUrunTransferDemoTest : public DemoTerminal {};

TEST_F(TFUrunTransferDemoTest, FitsEveryTerminalScreen) {
    ASSERT_TRUE(fdm->OpenBill(QString(), billWithLines(3)));
    TFUrunTransfer dialog(*fdm);
    ExpectFitsTerminalScreens(&dialog, "TFUrunTransfer");
}

} // namespace
} // namespace pos::test
