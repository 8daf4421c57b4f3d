// The options windows reach the table operations through their buttons.
#include "pos/TFOpsiyonlar.h"

#include "core/ParamStore.h"
#include "pos/TFOpsiyon2.h"
#include "tests/pos/TableTestSupport.h"
#include "tests/support/DemoTerminal.h"
#include "tests/support/Screenshots.h"
#include "tests/support/WindowDriving.h"
#include "tests/support/WindowFit.h"

#include <QListWidget>
#include <QPushButton>

namespace pos::test {
namespace {

// TableTest fixture with no additions.
class TFOpsiyonlarTest : public TableTest {};

TEST_P(TFOpsiyonlarTest, ThePersonsChangeFromTheFirstWindow) {
    product(1, 10);
    table("5");
    waiter("G1", "Ali", {});
    const int id = bill("5", 2);
    line(id, 1, 1);
    // Every line of the bill is marked as already printed.
    sql("UPDATE ADSSATIR SET YAZ=1");
    ASSERT_TRUE(fdm->OpenBill("5", 0));
    WriteParam("Aksiyon", "Adisyonda MasaKisiGarson Değiştirince Çıktı Ver", "0");
    TFOpsiyonlar window(*fdm);
    window.resize(1024, 768);
    EXPECT_EQ(window.windowTitle(), "İşlem Seçiniz");
    EXPECT_TRUE(widget<QPushButton>(&window, "BtnMasaGK")->isEnabled());
    EXPECT_TRUE(widget<QPushButton>(&window, "BtnCekBol")->isEnabled());
    SaveScreenshot(&window, "options-first");

    // The nested TFMasaGK dialog is answered by typing 5 persons and confirming.
    Responder().expectModal("pos::TFMasaGK", [](QObject* gk) {
        type(gk, "EKisi", "5");
        tap(gk, "BtnOnayla");
        return result(gk);
    });
    // The message then shows the change text that TFMasaGK produced for the new persons.
    Responder().expectMessage(MessageKind::Big, "Kişi:5");
    tap(&window, "BtnMasaGK");
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    // After a change of persons the bill stays open in the options window.
    EXPECT_EQ(window.outcome(), BillOptionOutcome::Stay);
    EXPECT_EQ(sql("SELECT KISI FROM ADISYON WHERE FISCOUNTER=?", {id}).value().toInt(), 5);
}

TEST_P(TFOpsiyonlarTest, TheTableTransferFromTheSecondWindow) {
    table("5");
    table("6");
    const int id = bill("5");
    ASSERT_TRUE(fdm->OpenBill("5", 0));
    TFOpsiyon2 window(*fdm);
    window.resize(1024, 768);
    EXPECT_EQ(window.kind(), OptionsWindow::Second);
    SaveScreenshot(&window, "options-second");
    // The transfer dialog is answered by choosing table 6 from LstSonMasa and confirming. The
    // message after it is answered yes.
    Responder().expectModal("pos::TFMASATRANSFER", [](QObject* transfer) {
        touchRow(widget<QListWidget>(transfer, "LstSonMasa"), "6");
        tap(transfer, "BtnOnayla");
        return result(transfer);
    });
    Responder().expectMessage(MessageKind::Big, "Transfer Edilecektir", true);
    tap(&window, "BtnMasaTransfer");
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    // After a transfer the options window closes, and the terminal holds no bill, since the bill
    // now stands on table 6.
    EXPECT_EQ(window.outcome(), BillOptionOutcome::Close);
    EXPECT_EQ(sql("SELECT MASANO FROM ADISYON WHERE FISCOUNTER=?", {id}).value().toString(), "6");
    EXPECT_FALSE(fdm->hasBill());
}

POS_DB_TEST_SUITE(TFOpsiyonlarTest);

// On the demo restaurant at the terminals' screen sizes: nothing outside the window or under
// another control, and every caption fits.
class TFOpsiyonlarDemoTest : public DemoTerminal {};

// Each of the two options windows is laid out for every terminal screen in turn.
TEST_F(TFOpsiyonlarDemoTest, BothWindowsFitEveryTerminalScreen) {
    ASSERT_TRUE(fdm->OpenBill(QString(), billWithLines(2)));
    TFOpsiyonlar first(*fdm);
    ExpectFitsTerminalScreens(&first, "TFOpsiyonlar");
    TFOpsiyon2 second(*fdm);
    ExpectFitsTerminalScreens(&second, "TFOpsiyon2");
}

} // namespace
} // namespace pos::test
