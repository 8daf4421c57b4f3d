/*
 * Tests the discount menu on a bill of ten food items (100.00). A 10% discount and 5% service give
 * 90.00 and then 94.50. A required reason blocks applying until one is typed, and the result
 * reaches the working copy but the stored row only on SaveBill. The second test opens the menu
 * from the line buttons' discount key with a 20% cap: a typed 25 is cut to 20, and cancelling
 * still leaves that rate and total on the bill.
 */
#include "settlement/TFIndMenu.h"

#include "core/ParamStore.h"
#include "core/TDDSet.h"
#include "pos/LineButtons.h"
#include "pos/OrderEntry.h"
#include "tests/settlement/PaymentTestSupport.h"
#include "tests/support/Screenshots.h"
#include "tests/support/WindowDriving.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace pos::test {
namespace {

class TFIndMenuTest : public PaymentFixture {};

TEST_P(TFIndMenuTest, DiscountMenuEditsTheBillAndAppliesWithItsReason) {
    // With this parameter at '1', applying without a reason is refused, hence the message expected
    // next.
    WriteParam("Adisyon", "Ind Varsa Aciklama Zorunlu", "1");
    const int id = bill({{1, 10}});
    Responder().expectMessage(MessageKind::Big, "İndirim Açıklaması Giriniz !");
    Responder().expectModal("pos::TFIndMenu", [](QObject* window) {
        EXPECT_EQ(qobject_cast<QWidget*>(window)->windowTitle(), "İndirim Menüsü");
        EXPECT_EQ(textOf(window, "LSatirToplam"), "100,00");
        tap(window, "RbInd10");
        EXPECT_EQ(widget<QComboBox>(window, "CIndOran")->currentText(), "10");
        EXPECT_EQ(widget<QLineEdit>(window, "EIndTutar")->text(), "10");
        EXPECT_EQ(textOf(window, "LNetToplam"), "90,00");
        choose(window, "CServisOran", "5");
        // Service is charged on the discounted net: 5% of 90.00 is 4.50, so the net becomes 94.50.
        EXPECT_EQ(widget<QLineEdit>(window, "EServisTutar")->text(), "4,5");
        EXPECT_EQ(textOf(window, "LNetToplam"), "94,50");
        tap(window, "BtnUygula");
        EXPECT_EQ(result(window), 0) << "no reason yet";
        tapKeys(window, {"D", "O", "S", "T"});
        EXPECT_EQ(widget<QLineEdit>(window, "EIndSebep")->text(), "DOST");
        SaveScreenshot(qobject_cast<QWidget*>(window), "payment-discount");
        tap(window, "BtnUygula");
        return result(window);
    });
    ASSERT_TRUE(TFIndMenu::run(*fdm));
    EXPECT_EQ(fdm->tAdisyon.state(), TDDSet::State::Browse) << "posted to the working copy";
    EXPECT_NEAR(stored("INDORAN", id).toDouble(), 0, 1e-9) << "saved with the bill, not before";
    QString error;
    // Only the save writes the discount rate, service rate, total and reason to the stored row.
    ASSERT_TRUE(fdm->SaveBill(&error)) << error.toStdString();
    EXPECT_NEAR(stored("INDORAN", id).toDouble(), 10, 1e-9);
    EXPECT_NEAR(stored("SERVISORAN", id).toDouble(), 5, 1e-9);
    EXPECT_NEAR(stored("TOPLAM", id).toDouble(), 94.5, 1e-9);
    EXPECT_EQ(stored("INDSEBEP", id).toString(), "DOST");
}

TEST_P(TFIndMenuTest, DiscountKeyOpensTheMenuWhoseCancelKeepsTheTypedEdits) {
    // Caps the rate at 20, so the message below appears once the typed rate passes it.
    WriteParam("Adisyon", "Max Indirim Orani", "20");
    bill({{1, 10}});
    OrderEntry entry(*fdm);
    LineButtons buttons(*fdm, entry);
    ASSERT_TRUE(widget<QPushButton>(&buttons, "BtnIndirim")->isEnabled());
    Responder().expectMessage(MessageKind::Big, "Maximum İndirim Oranı Aşıldı!..");
    Responder().expectModal("pos::TFIndMenu", [](QObject* window) {
        auto* rate = widget<QLineEdit>(window, "CIndOranEdit");
        touch(rate);
        tapKeys(window, {"Sil", "2"});
        // A 2% discount on 100.00 leaves 98.00.
        EXPECT_EQ(textOf(window, "LNetToplam"), "98,00");
        tapKeys(window, {"5"}); // 25: above the limit, cut to it
        EXPECT_EQ(rate->text(), "20");
        EXPECT_EQ(textOf(window, "LNetToplam"), "80,00");
        tap(window, "BtnVazgec");
        return result(window);
    });
    // The key opens the menu, and its cancel keeps the typed 20%, so 20% of 100.00 leaves 80.00 on
    // the working copy.
    tap(&buttons, "BtnIndirim");
    EXPECT_NEAR(fdm->tAdisyon.value("INDORAN").toDouble(), 20, 1e-9);
    EXPECT_NEAR(fdm->tAdisyon.value("TOPLAM").toDouble(), 80, 1e-9);
}

POS_DB_TEST_SUITE(TFIndMenuTest);

} // namespace
} // namespace pos::test
