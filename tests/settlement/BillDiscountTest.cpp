/*
 * Checks on one bill of 10 × product 1 that ApplyDiscount refuses an empty INDSEBEP reason only
 * when the Adisyon setting is "1" and INDORAN is nonzero. It then checks that SetDiscountField
 * rejects a non-number and reads a comma decimal.
 */
#include "settlement/BillDiscount.h"

#include "core/ParamStore.h"
#include "tests/settlement/SettlementTestSupport.h"

namespace pos::test {
namespace {

class BillDiscountTest : public HotelBillTest {};

TEST_P(BillDiscountTest, DiscountNeedsAReasonOnlyWhenTheSettingAsksAndThereIsADiscount) {
    bill({{1, 10}});
    struct Case {
        const char* setting;
        double rate;
        const char* reason;
        bool refused;
    };
    const Case cases[] = {
        {"0", 10, "", false},
        {"1", 10, "", true},
        {"1", 10, "MÜDÜR", false},
        {"1", 0, "", false}, // taking the discount away
    };
    for (const Case& c : cases) {
        WriteParam("Adisyon", "Ind Varsa Aciklama Zorunlu", c.setting);
        ASSERT_TRUE(SetDiscountField(*fdm, "INDORAN", QString::number(c.rate)));
        fdm->tAdisyon.setValue("INDSEBEP", QString::fromUtf8(c.reason));
        QString error;
        EXPECT_EQ(!ApplyDiscount(*fdm, &error), c.refused) << c.setting << " " << c.rate;
        EXPECT_EQ(error, c.refused ? "İndirim Açıklaması Giriniz !" : "");
    }
    EXPECT_FALSE(SetDiscountField(*fdm, "INDORAN", "on"));
    // The last case left INDORAN at 0, so 12.5 % service on the net of 100 gives the 112.5 total
    // below. The "12,5" input shows that a comma is read as the decimal point.
    EXPECT_TRUE(SetDiscountField(*fdm, "SERVISORAN", "12,5"));
    EXPECT_NEAR(fdm->tAdisyon.value("SERVISORAN").toDouble(), 12.5, 1e-9);
    EXPECT_NEAR(fdm->tAdisyon.value("TOPLAM").toDouble(), 112.5, 1e-9);
}

POS_DB_TEST_SUITE(BillDiscountTest);

} // namespace
} // namespace pos::test
