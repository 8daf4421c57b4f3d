/*
 * Tests the currency payment window on a paid bill. Each tab converts the bill at the day's rate.
 * Saving keeps the chosen tab's cash amount, currency and rate, or the rate and amount the cashier
 * typed. A zero rate is refused and cancel leaves the stored bill unchanged. A currency without a
 * day's rate is accepted only once a rate is typed.
 */
#include "settlement/TFDovizOdeme.h"

#include "settlement/CurrencyPayment.h"
#include "tests/settlement/PaymentTestSupport.h"
#include "tests/support/Screenshots.h"
#include "tests/support/WindowDriving.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>

namespace pos::test {
namespace {

class TFDovizOdemeTest : public PaymentFixture {};

TEST_P(TFDovizOdemeTest, CurrencyWindowSavesTheChosenTabsAmountOrWhatWasTyped) {
    rate("USD", 32, 0);
    rate("EURO", 40, 0);
    const int id = paidBill(1234.5, 12000, 345);
    Responder().expectModal("pos::TFDovizOdeme", [](QObject* window) {
        EXPECT_EQ(qobject_cast<QWidget*>(window)->windowTitle(), "Dövizli Ödeme");
        auto* tabs = widget<QTabBar>(window, "TabDoviz");
        // Eight tabs, and a bill with no currency yet opens on TL.
        EXPECT_EQ(tabs->count(), 8);
        EXPECT_EQ(tabs->tabText(tabs->currentIndex()), "TL");
        EXPECT_EQ(textOf(window, "LToplam"), "12.345,00");
        tabs->setCurrentIndex(2);
        EXPECT_EQ(tabs->tabText(2), "USD");
        // USD at 32: 12,345.00 / 32 gives 385.78 in total, 12,000 / 32 the 375.00 in cash and 345
        // / 32 the 10.78 on card.
        EXPECT_EQ(textOf(window, "LToplam"), "385,78");
        EXPECT_EQ(textOf(window, "LNakit"), "375,00");
        EXPECT_EQ(textOf(window, "LKK"), "10,78");
        // The editable amount starts at the cash figure (375), not the total, and that is the
        // amount a save keeps.
        EXPECT_EQ(widget<QLineEdit>(window, "EDovizToplam")->text(), "375");
        EXPECT_EQ(widget<QComboBox>(window, "CDTuru")->currentText(), "USD");
        EXPECT_EQ(widget<QLineEdit>(window, "EDovizKuru")->text(), "32");
        SaveScreenshot(qobject_cast<QWidget*>(window), "payment-currency");
        tap(window, "BtnOdemeAl");
        return result(window);
    });
    ASSERT_TRUE(TFDovizOdeme::run(*fdm));
    EXPECT_NEAR(stored("DOVIZTOPLAM", id).toDouble(), 375, 1e-9);
    EXPECT_EQ(stored("DTURU", id).toString(), "USD");
    EXPECT_NEAR(stored("DOVIZKURU", id).toDouble(), 32, 1e-9);

    // Typed values; a zero rate is refused; "&Vazgeç" leaves the bill as it was.
    Responder().expectMessage(MessageKind::Big, "Döviz Kuru Sıfırdan Büyük Olmalıdır.");
    Responder().expectModal("pos::TFDovizOdeme", [](QObject* window) {
        auto* tabs = widget<QTabBar>(window, "TabDoviz");
        EXPECT_EQ(tabs->tabText(tabs->currentIndex()), "USD") << "the bill's currency first";
        tabs->setCurrentIndex(1);
        auto* rate = widget<QLineEdit>(window, "EDovizKuru");
        // touch sends the pad's keys to the rate field, so the zero rate typed next triggers the
        // refusal message expected above.
        touch(rate);
        tapKeys(window, {"Sil", "0"});
        tap(window, "BtnOdemeAl");
        // The refusal keeps the window open (result 0), so the cashier can retype.
        EXPECT_EQ(result(window), 0);
        tapKeys(window, {"Sil", "4", "1", ",", "5"});
        touch(widget<QLineEdit>(window, "EDovizToplam"));
        tapKeys(window, {"Sil", "3", "0", "0"});
        // Cancelling drops both typed values, so the checks below still find USD from the first
        // save.
        tap(window, "BtnVazgec");
        return result(window);
    });
    EXPECT_FALSE(TFDovizOdeme::run(*fdm));
    EXPECT_EQ(fdm->tAdisyon.value("DTURU").toString(), "USD");
    EXPECT_EQ(stored("DTURU", id).toString(), "USD");

    // The same typing, now saved: EURO at the typed rate of 41.5 with the typed amount of 300.
    Responder().expectModal("pos::TFDovizOdeme", [](QObject* window) {
        widget<QTabBar>(window, "TabDoviz")->setCurrentIndex(1);
        touch(widget<QLineEdit>(window, "EDovizKuru"));
        tapKeys(window, {"Sil", "4", "1", ",", "5"});
        touch(widget<QLineEdit>(window, "EDovizToplam"));
        tapKeys(window, {"Sil", "3", "0", "0"});
        tap(window, "BtnOdemeAl");
        return result(window);
    });
    ASSERT_TRUE(TFDovizOdeme::run(*fdm));
    EXPECT_NEAR(stored("DOVIZTOPLAM", id).toDouble(), 300, 1e-9);
    EXPECT_EQ(stored("DTURU", id).toString(), "EURO");
    EXPECT_NEAR(stored("DOVIZKURU", id).toDouble(), 41.5, 1e-9);
}

TEST_P(TFDovizOdemeTest, ACurrencyWithoutTheDaysRateIsTakenOnlyAtARateTheCashierTypes) {
    const int id = paidBill(10, 100, 0);
    Responder().expectMessage(MessageKind::Big, "GBP İçin Günün Kuru Girilmemiş");
    Responder().expectModal("pos::TFDovizOdeme", [](QObject* window) {
        auto* tabs = widget<QTabBar>(window, "TabDoviz");
        // The tabs follow PaymentCurrencyTabs(), so the GBP index is taken from it rather than
        // hard-coded.
        tabs->setCurrentIndex(int(PaymentCurrencyTabs().indexOf("GBP")));
        // No amount at a rate of 1.
        EXPECT_TRUE(textOf(window, "LToplam").isEmpty());
        EXPECT_TRUE(widget<QLineEdit>(window, "EDovizKuru")->text().isEmpty());
        // With no rate the save is refused and the window stays open.
        tap(window, "BtnOdemeAl");
        EXPECT_EQ(result(window), 0);
        touch(widget<QLineEdit>(window, "EDovizKuru"));
        tapKeys(window, {"4", "0"});
        tap(window, "BtnOdemeAl");
        return result(window);
    });
    ASSERT_TRUE(TFDovizOdeme::run(*fdm));
    EXPECT_EQ(stored("DTURU", id).toString(), "GBP");
    EXPECT_NEAR(stored("DOVIZKURU", id).toDouble(), 40, 1e-9);
    // The expected amount is 100 / 40 = 2.5 at the typed rate.
    EXPECT_NEAR(stored("DOVIZTOPLAM", id).toDouble(), 100.0 / 40, 1e-9);
}

POS_DB_TEST_SUITE(TFDovizOdemeTest);

} // namespace
} // namespace pos::test
