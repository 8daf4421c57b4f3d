/*
 * Exercises the checks that turn typed payment text into amounts: the money handed over
 * (`TenderedRefusal`), each payment kind's amount (`PaymentAmountRefusal`) and the quick keys that
 * add to the tendered money (`AddTendered`). Each check returns an empty string when it accepts,
 * or the refusal text the cashier sees. The helper `net` sets the bill's TOPLAM first, because
 * every limit is measured against it.
 */
#include "settlement/PaymentAmounts.h"

#include "pos/bill/TFDM.h"
#include "tests/support/BillTest.h"

namespace pos::test {
namespace {

class PaymentAmountsTest : public BillTest {
protected:
    // The bill on screen with this net.
    void net(double total) {
        // Creates and posts a bill only on the first call, so later calls just change the net of
        // the same bill.
        if (!fdm->hasBill()) {
            ASSERT_TRUE(fdm->NewBill());
            ASSERT_TRUE(fdm->tAdisyon.post());
        }
        fdm->tAdisyon.edit();
        ASSERT_TRUE(fdm->tAdisyon.setValue("TOPLAM", total));
    }
};

TEST_P(PaymentAmountsTest, TypedMoneyIsANumberWithinTheBill) {
    net(100);
    const struct {
        const char* text;
        const char* tendered; // refusal of the money handed over; empty: taken
        const char* cash;     // refusal of the cash amount
        double value;
    } cases[] = {
        {"", "", "", 0},
        {"50", "", "", 50},
        {"100", "", "", 100},
        {"150", "", "Adisyon Toplamı Geçilemez\rNakit En Fazla 100 Olabilir.", 150},
        {"1000", "", "Adisyon Toplamı Geçilemez\rNakit En Fazla 100 Olabilir.", 1000},
        {"1000,01", "Verilen Para En Fazla 1.000 Olabilir.",
         "Adisyon Toplamı Geçilemez\rNakit En Fazla 100 Olabilir.", 0},
        {"abc", "Verilen Para Sayı Olmalıdır: abc", "Nakit Sayı Olmalıdır: abc", 0},
        {"-5", "Verilen Para Eksi Olamaz.", "Nakit Eksi Olamaz.", 0},
        {"12,345", "Verilen Para En Fazla 2 Ondalık Hane Alabilir.",
         "Nakit En Fazla 2 Ondalık Hane Alabilir.", 0},
    };
    for (const auto& c : cases) {
        double tendered = -1;
        EXPECT_EQ(TenderedRefusal(*fdm, c.text, &tendered), QString(c.tendered)) << c.text;
        // The out value starts at -1 and must stay -1 whenever a refusal is returned; otherwise it
        // holds the parsed number. "1000,01" is over the tendered limit of 1000 (ten times 100, at
        // least a thousand), and over the net of 100 for cash.
        EXPECT_DOUBLE_EQ(tendered, *c.tendered ? -1 : c.value) << c.text;
        double cash = -1;
        EXPECT_EQ(PaymentAmountRefusal(*fdm, PaymentKind::Cash, c.text, &cash), QString(c.cash))
            << c.text;
        EXPECT_DOUBLE_EQ(cash, *c.cash ? -1 : c.value) << c.text << " (untouched when refused)";
    }
    // The net in cents as the field shows it is the net.
    net(24.255);
    double card = 0;
    // 24.255 shows as "24,26" in cents, so that typed figure counts as the full net and not as
    // more than it.
    EXPECT_EQ(PaymentAmountRefusal(*fdm, PaymentKind::Card, "24,26", &card), "");
    // A bigger bill takes ten times its net; a refund takes amounts of its sign.
    net(500);
    // At a net of 500 the tendered limit is ten times the net, 5000, so 5001 is refused.
    EXPECT_EQ(TenderedRefusal(*fdm, "5000", &card), "");
    EXPECT_EQ(TenderedRefusal(*fdm, "5001", &card), "Verilen Para En Fazla 5.000 Olabilir.");
    net(-40);
    // With a net of -40 the folio amount must carry the same negative sign.
    EXPECT_EQ(PaymentAmountRefusal(*fdm, PaymentKind::Folio, "-40", &card), "");
    EXPECT_DOUBLE_EQ(card, -40);
    EXPECT_EQ(PaymentAmountRefusal(*fdm, PaymentKind::Folio, "40", &card),
              "Folyo Tutarı Eksi Olmalıdır.");
}

TEST_P(PaymentAmountsTest, TheQuickKeysStopAtTheTenderedLimit) {
    net(100);
    // Five presses of 200 reach exactly the 1000 limit, so each one is accepted.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(AddTendered(*fdm, 200), "");
    // The refused press leaves VPARA at 1000 and does not cut it down to the limit.
    EXPECT_EQ(AddTendered(*fdm, 10), "Verilen Para En Fazla 1.000 Olabilir.");
    EXPECT_DOUBLE_EQ(fdm->tAdisyon.value("VPARA").toDouble(), 1000);
    // Adding 0 is accepted and clears VPARA back to 0.
    EXPECT_EQ(AddTendered(*fdm, 0), "");
    EXPECT_DOUBLE_EQ(fdm->tAdisyon.value("VPARA").toDouble(), 0);
}

POS_DB_TEST_SUITE(PaymentAmountsTest);

} // namespace
} // namespace pos::test
