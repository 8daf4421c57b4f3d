/*
 * Checks that PaymentCurrencyRate reads the day's rate from the column named by the "Odeme Doviz
 * Kuru" setting. It also checks that a bill's amounts are divided by a rate to give their currency
 * shares.
 */
#include "settlement/CurrencyPayment.h"

#include "core/ParamStore.h"
#include "tests/settlement/PaymentTestSupport.h"

namespace pos::test {
namespace {

class CurrencyPaymentTest : public PaymentFixture {};

TEST_P(CurrencyPaymentTest, CurrencyRatesComeFromTheConfiguredColumnAndDivideTheBillsAmounts) {
    rate("USD", 32, 40);
    EXPECT_DOUBLE_EQ(PaymentCurrencyRate("USD").value_or(0), 32);
    EXPECT_FALSE(PaymentCurrencyRate("GBP").has_value()) << "no rate of the day";
    EXPECT_DOUBLE_EQ(PaymentCurrencyRate("TL").value_or(0), 1) << "the home currency";
    WriteParam("Adisyon", "Odeme Doviz Kuru", "KUR2");
    EXPECT_DOUBLE_EQ(PaymentCurrencyRate("USD").value_or(0), 40);

    // The bill has a total of 100, cash 60, card 40 and OACIK 20, so at rate 40 they become 2.5,
    // 1.5, 1.0 and 0.5. The USD payment takes the cash share.
    paidBill(10, 60, 40);
    fdm->tAdisyon.setValue("OACIK", 20);
    const CurrencyAmounts a = CurrencyAmountsOf(fdm->tAdisyon, 40);
    EXPECT_NEAR(a.total, 2.5, 1e-9);
    EXPECT_NEAR(a.cash, 1.5, 1e-9);
    EXPECT_NEAR(a.card, 1.0, 1e-9);
    EXPECT_NEAR(a.folio, 0.5, 1e-9);
    const CurrencyPayment p = CurrencyPaymentOf(fdm->tAdisyon, "USD", 40);
    EXPECT_NEAR(p.amount, 1.5, 1e-9);
    QString error;
    EXPECT_FALSE(SaveCurrencyPayment(*fdm, {"USD", 1.5, 0}, &error));
    EXPECT_EQ(error, "Döviz Kuru Sıfırdan Büyük Olmalıdır.");
}

POS_DB_TEST_SUITE(CurrencyPaymentTest);

} // namespace
} // namespace pos::test
