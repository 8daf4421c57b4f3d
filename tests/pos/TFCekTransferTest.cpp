// "Masa Listesi" of the bill transfer: the wizard's pages, the occupied-table choice, the merge.
#include "pos/TFCekTransfer.h"

#include "tests/pos/TableTestSupport.h"
#include "tests/support/DemoTerminal.h"
#include "tests/support/Screenshots.h"
#include "tests/support/WindowDriving.h"
#include "tests/support/WindowFit.h"

#include <QListWidget>

namespace pos::test {
namespace {

class TFCekTransferTest : public TableTest {};

TEST_P(TFCekTransferTest, TheWizardMergesIntoTheBusyTablesBill) {
    product(1, 10);
    for (const char* t : {"5", "7"})
        table(t);
    waiter("G1", "Ali", {});
    // Table 7's bill is made first and stays empty; table 5's bill gets one line of 2 × 10.00,
    // sent and printed.
    const int seven = bill("7");
    const int five = bill("5");
    sql("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,SIP,YAZ,H) VALUES "
        "(?,1,2,10,1,1,0)",
        {five});
    ASSERT_TRUE(fdm->OpenBill("5", 0));
    TFCekTransfer window(*fdm);
    window.resize(1024, 768);
    // The wizard starts on page 0 with "Onayla" hidden and table 5's bill chosen in "LstCek".
    EXPECT_EQ(window.page(), 0);
    EXPECT_FALSE(widget<QPushButton>(&window, "BtnOnayla")->isVisibleTo(&window));
    EXPECT_TRUE(widget<QListWidget>(&window, "LstCek")->currentItem()->text().startsWith("5 "));
    tap(&window, "BtnSonraki");
    // After "Sonraki", touching table 7 in "LstMasa" moves straight on to page 2. The next
    // "Sonraki" reaches page 3, which lists the bill's single line.
    touchRow(widget<QListWidget>(&window, "LstMasa"), "7");
    EXPECT_EQ(window.page(), 2);
    tap(&window, "BtnSonraki");
    EXPECT_EQ(window.page(), 3);
    EXPECT_EQ(widget<QListWidget>(&window, "LstSatirlar")->count(), 1);
    SaveScreenshot(&window, "bill-transfer");

    // Table 7 already has a bill, so "Onayla" opens TFCekBirles, where "Birleştir" chooses the
    // merge; a confirmation follows.
    Responder().expectModal("pos::TFCekBirles", [](QObject* choice) {
        tap(choice, "BtnBirlestir");
        return result(choice);
    });
    Responder().expectMessage(MessageKind::Big,
                              "Yapılacak Değişiklikleri Onaylayınız\r7 Nolu Masayla Birles", true);
    tap(&window, "BtnOnayla");
    EXPECT_EQ(result(&window), QDialog::Accepted);
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    // The merge leaves table 7's bill open and deletes table 5's bill. Its line is stored on table
    // 7's bill unprinted (YAZ=0), with its quantity of 2.
    EXPECT_EQ(window.outcome().openBill, seven);
    EXPECT_EQ(count("ADISYON", "FISCOUNTER=?", {five}), 0);
    EXPECT_EQ(count("ADSSATIR", "FISCOUNTER=? AND YAZ=0 AND ADET=2", {seven}), 1);
}

POS_DB_TEST_SUITE(TFCekTransferTest);

// On the demo restaurant at the terminals' screen sizes: nothing outside the window or under
// another control, and every caption fits.
class TFCekTransferDemoTest : public DemoTerminal {};

TEST_F(TFCekTransferDemoTest, FitsEveryTerminalScreen) {
    ASSERT_TRUE(fdm->OpenBill(QString(), billWithLines(2)));
    TFCekTransfer dialog(*fdm);
    // Three calls of next() bring the dialog to page 3, where the test above taps "Onayla".
    dialog.next();
    dialog.next();
    dialog.next();
    ExpectFitsTerminalScreens(&dialog, "TFCekTransfer");
}

} // namespace
} // namespace pos::test
