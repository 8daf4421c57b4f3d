// "Masa Listesi": persons from the pad, a waiter and a busy table from the lists.
#include "pos/TFMasaGK.h"

#include "tests/pos/TableTestSupport.h"
#include "tests/support/DemoTerminal.h"
#include "tests/support/Screenshots.h"
#include "tests/support/WindowDriving.h"
#include "tests/support/WindowFit.h"

#include <QLineEdit>
#include <QListWidget>

namespace pos::test {
namespace {

class TFMasaGKTest : public TableTest {};

TEST_P(TFMasaGKTest, PersonsWaiterAndABusyTableChosenByTouch) {
    for (const char* t : {"5", "7"})
        table(t);
    waiter("G1", "Ali", {});
    waiter("G2", "Veli", {});
    bill("7");
    const int id = bill("5", 2);
    ASSERT_TRUE(fdm->OpenBill("5", 0));
    TFMasaGK window(*fdm);
    window.resize(1024, 768);
    EXPECT_EQ(textOf(&window, "EMasaNo"), "5");
    EXPECT_EQ(textOf(&window, "EGarsonKodu"), "G1");
    tap(&window, "BtnOnayla"); // nothing typed: the old persons, waiter and table stand
    EXPECT_EQ(result(&window), QDialog::Accepted);
    EXPECT_TRUE(window.changeText().isEmpty());

    widget<QLineEdit>(&window, "EGarsonKodu")->clear();
    widget<QLineEdit>(&window, "EMasaNo")->clear();
    Responder().expectMessage(MessageKind::Big, "Garson,Masa ve Kişi Belirlemediniz ...");
    tap(&window, "BtnOnayla");
    EXPECT_TRUE(window.changeText().isEmpty());

    tapTab(&window, "PcSecim", 2);
    tap(&window, "BtnKisi4");
    touchRow(widget<QListWidget>(&window, "LstGarsonlar"), "Veli  (G2)");
    touchRow(widget<QListWidget>(&window, "LstMasalar"), "7");
    EXPECT_EQ(textOf(&window, "EKisi"), "4");
    EXPECT_EQ(textOf(&window, "EGarsonAdi"), "Veli");
    SaveScreenshot(&window, "table-waiter-persons");
    Responder().expectMessage(MessageKind::Big, "Seçilen Masa Dolu Buna Rağmen Onaylıyor musunuz?",
                              true);
    tap(&window, "BtnOnayla");
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    EXPECT_EQ(window.changeText(), "Kişi:4/Grs:Veli/Masa:7/1");
    const StatementResult r =
        sql("SELECT MASANO,KISI,GARSONKODU FROM ADISYON WHERE FISCOUNTER=?", {id});
    EXPECT_EQ(r.value(0, 0).toString(), "7/1");
    EXPECT_EQ(r.value(0, 1).toInt(), 4);
    EXPECT_EQ(r.value(0, 2).toString(), "G2");
}

POS_DB_TEST_SUITE(TFMasaGKTest);

// On the demo restaurant at the terminals' screen sizes: nothing outside the window or under
// another control, and every caption fits.
class TFMasaGKDemoTest : public DemoTerminal {};

TEST_F(TFMasaGKDemoTest, FitsEveryTerminalScreen) {
    ASSERT_TRUE(fdm->OpenBill(QString(), billWithLines(1)));
    TFMasaGK dialog(*fdm);
    ExpectFitsTerminalScreens(&dialog, "TFMasaGK");
}

} // namespace
} // namespace pos::test
