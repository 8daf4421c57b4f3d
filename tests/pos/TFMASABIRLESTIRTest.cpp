// "Masa Birleştir" through its lists and button.
#include "pos/TFMASABIRLESTIR.h"

#include "tests/pos/TableTestSupport.h"
#include "tests/support/DemoTerminal.h"
#include "tests/support/Screenshots.h"
#include "tests/support/WindowDriving.h"
#include "tests/support/WindowFit.h"

#include <QListWidget>

namespace pos::test {
namespace {

class TFMASABIRLESTIRTest : public TableTest {};

TEST_P(TFMASABIRLESTIRTest, TheFirstTablesLinesJoinTheSecondTable) {
    product(1, 10);
    table("5");
    table("6");
    const int first = bill("5");
    const int second = bill("6");
    // Table 5's bill gets two lines and table 6's bill gets one. The third argument is 1 for two
    // of them and 0 for one, and that one is the single SIP=0 line counted after the merge.
    line(first, 1, 1);
    line(first, 1, 0);
    line(second, 1, 1);
    ASSERT_TRUE(fdm->OpenBill("5", 0));
    TFMASABIRLESTIR window(*fdm);
    window.resize(1024, 768);
    auto* into = widget<QListWidget>(&window, "LstSonMasa");
    // The dialog opens with the open bill's table 5 chosen as the first table.
    EXPECT_EQ(widget<QListWidget>(&window, "LstIlkMasa")->currentItem()->text(), "5");

    // Choosing table 5 as the target too is refused, and the dialog stays open.
    touchRow(into, "5");
    Responder().expectMessage(MessageKind::Big, "Lütfen Farklı Masalar Seçiniz.");
    tap(&window, "BtnOnayla");
    EXPECT_NE(result(&window), QDialog::Accepted);

    touchRow(into, "6");
    SaveScreenshot(&window, "table-merge");
    // After confirming, table 5's bill is gone and its lines sit on table 6's bill: three lines,
    // the unsent one still unsent, and a total of 30.
    Responder().expectMessage(MessageKind::Big,
                              "5 Nolu Masa 6 Nolu Masa İle Birleştirilecek ; Onaylıyor musunuz ?",
                              true);
    tap(&window, "BtnOnayla");
    EXPECT_EQ(result(&window), QDialog::Accepted);
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    EXPECT_EQ(count("ADISYON", "FISCOUNTER=?", {first}), 0);
    EXPECT_EQ(count("ADSSATIR", "FISCOUNTER=?", {second}), 3);
    EXPECT_EQ(count("ADSSATIR", "FISCOUNTER=? AND SIP=0", {second}), 1);
    EXPECT_DOUBLE_EQ(
        sql("SELECT TOPLAM FROM ADISYON WHERE FISCOUNTER=?", {second}).value().toDouble(), 30);
}

POS_DB_TEST_SUITE(TFMASABIRLESTIRTest);

// On the demo restaurant at the terminals' screen sizes: nothing outside the window or under
// another control, and every caption fits.
class TFMASABIRLESTIRDemoTest : public DemoTerminal {};

TEST_F(TFMASABIRLESTIRDemoTest, FitsEveryTerminalScreen) {
    ASSERT_TRUE(fdm->OpenBill(QString(), billWithLines(2)));
    TFMASABIRLESTIR dialog(*fdm);
    ExpectFitsTerminalScreens(&dialog, "TFMASABIRLESTIR");
}

} // namespace
} // namespace pos::test
