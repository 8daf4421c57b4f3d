// "Masa Transfer" through its lists and button.
#include "pos/TFMASATRANSFER.h"

#include "tests/pos/TableTestSupport.h"
#include "tests/support/DemoTerminal.h"
#include "tests/support/Screenshots.h"
#include "tests/support/WindowDriving.h"
#include "tests/support/WindowFit.h"

#include <QListWidget>

namespace pos::test {
namespace {

class TFMASATRANSFERTest : public TableTest {};

// A bill chosen on the left moves to a table chosen on the right only once its confirmation is
// answered yes.
TEST_P(TFMASATRANSFERTest, TheChosenBillGoesToTheChosenFreeTable) {
    sql("INSERT INTO DEPART (KODU,ADI) VALUES ('01','RESTORAN')");
    for (const char* t : {"5", "6", "7", "8"})
        table(t);
    // Tables 5 and 7 get bills; 6 and 8 stay free.
    const int id = bill("5");
    bill("7");
    ASSERT_TRUE(fdm->OpenBill("5", 0));
    TFMASATRANSFER window(*fdm);
    window.resize(1024, 768);
    auto* bills = widget<QListWidget>(&window, "LstIlkMasa");
    auto* tables = widget<QListWidget>(&window, "LstSonMasa");
    // "LstIlkMasa" lists both bills with table 5's bill chosen, and "LstSonMasa" lists only the
    // free tables, 6 and 8.
    ASSERT_EQ(bills->count(), 2);
    EXPECT_EQ(bills->currentItem()->text(), "5");
    QStringList free;
    for (int i = 0; i < tables->count(); ++i)
        free << tables->item(i)->text();
    EXPECT_EQ(free, (QStringList{"6", "8"}));
    touchRow(tables, "8");
    SaveScreenshot(&window, "table-transfer");

    // Answering no leaves the dialog open and the bill on table 5.
    Responder().expectMessage(
        MessageKind::Big, "5 Nolu Masa 8 Nolu Masaya Transfer Edilecektir ; Onaylıyor musunuz ?",
        false);
    tap(&window, "BtnOnayla");
    EXPECT_NE(result(&window), QDialog::Accepted);
    EXPECT_EQ(sql("SELECT MASANO FROM ADISYON WHERE FISCOUNTER=?", {id}).value().toString(), "5");

    // Answering yes moves the bill to table 8, and tableState then reports 1 for table 8.
    Responder().expectMessage(MessageKind::Big, "Transfer Edilecektir", true);
    tap(&window, "BtnOnayla");
    EXPECT_EQ(result(&window), QDialog::Accepted);
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    EXPECT_EQ(sql("SELECT MASANO FROM ADISYON WHERE FISCOUNTER=?", {id}).value().toString(), "8");
    EXPECT_EQ(tableState("8"), 1);
}

POS_DB_TEST_SUITE(TFMASATRANSFERTest);

// On the demo restaurant at the terminals' screen sizes: nothing outside the window or under
// another control, and every caption fits.
class TFMASATRANSFERDemoTest : public DemoTerminal {};

TEST_F(TFMASATRANSFERDemoTest, FitsEveryTerminalScreen) {
    ASSERT_TRUE(fdm->OpenBill(QString(), billWithLines(2)));
    TFMASATRANSFER dialog(*fdm);
    ExpectFitsTerminalScreens(&dialog, "TFMASATRANSFER");
}

} // namespace
} // namespace pos::test
