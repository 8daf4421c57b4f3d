/*
 * Checks the bill's limits. First the pure refusal functions for quantity, unit price and persons,
 * with their default and configured maxima. Then the same rules as the bill's datasets apply them,
 * and finally the rule that a negative line never cancels more of a product than was sent. Lines
 * are entered through NewLine, setValue and post. sendAll() saves, marks every line SIP=1 in SQL
 * and reopens the bill, so the datasets see the sent state.
 */
#include "pos/bill/BillLimits.h"
#include "core/ParamStore.h"
#include "core/SqlServices.h"
#include "pos/bill/BillSettings.h"
#include "tests/support/BillTest.h"

namespace pos::test {
namespace {

class BillLimitsTest : public BillTest {
protected:
    // A sellable product (Mamul, group YY) whose code and name derive from the id.
    void product(int id, double price) {
        sql("INSERT INTO STOK (STOKID,KODU,ADI,TURU,SFIYAT1,GGRUP) VALUES (?,?,?,'Mamul',?,'YY')",
            {id, QString::number(id), QString("Ürün %1").arg(id), price});
    }
    // A line of the bill on screen; false when a rule refused it (the line then gone).
    bool line(int productId, double quantity) {
        TDDSet& lines = fdm->tAdsSatir;
        if (!fdm->NewLine(productId))
            return false;
        if (lines.setValue("ADET", quantity) && lines.post())
            return true;
        // Cancelling a refused line leaves tAdsSatir without a half-edited row, so the next
        // NewLine starts clean.
        lines.cancel();
        return false;
    }
    void sendAll() {
        ASSERT_TRUE(fdm->SaveBill());
        // The bill is saved first so its lines exist as rows to update. It is reopened so
        // tAdsSatir reloads them with SIP set.
        sql("UPDATE ADSSATIR SET SIP=1 WHERE FISCOUNTER=?", {fdm->billId()});
        ASSERT_TRUE(fdm->OpenBill(QString(), fdm->billId()));
    }
    std::vector<double> storedQuantities(int productId) {
        std::vector<double> list;
        const StatementResult r =
            sql("SELECT ADET FROM ADSSATIR WHERE FISCOUNTER=? AND STOKID=? ORDER BY ADET DESC",
                {fdm->billId(), productId});
        for (const auto& row : r.rows)
            list.push_back(row.value(0).toDouble());
        return list;
    }
};

TEST_P(BillLimitsTest, QuantitiesPricesAndPersonsKeepTheirLimits) {
    const struct {
        double quantity;
        const char* refusal;
    } quantities[] = {
        {1, ""},
        {0.5, ""},
        {0.125, ""},
        {-5, ""},
        {999, ""},
        {0, "Adet Sıfır Olamaz."},
        {0.001, "Adet En Az 0,01 Olabilir."},
        {1.2345, "Adet En Fazla 3 Ondalık Hane Alabilir."},
        {1000, "Adet En Fazla 999 Olabilir."},
        {999999999, "Adet En Fazla 999 Olabilir."},
        {-1000, "Adet En Fazla 999 Olabilir."},
    };
    // Negatives within the limit pass as cancellations, and three decimals pass (0.125) while four
    // do not. The limit is on magnitude, so -1000 is refused like 1000.
    for (const auto& c : quantities)
        EXPECT_EQ(QuantityRefusal(c.quantity), QString(c.refusal)) << c.quantity;
    // The second argument lets a decrease reach zero, which is otherwise refused.
    EXPECT_EQ(QuantityRefusal(0, true), "") << "a line decreased to nothing";

    const struct {
        double price;
        bool negativeAllowed;
        const char* refusal;
    } prices[] = {
        {12.5, false, ""},
        {1000, false, ""},
        {0, false, ""},
        {1000.01, false, "Birim Fiyat Maximum Tutarı Aştı : 1000"},
        {-5, false, "Birim Fiyat Eksi Olamaz."},
        {-5, true, ""},
        {-1001, true, "Birim Fiyat Maximum Tutarı Aştı : 1000"},
        {30.123456789, false, ""},
    };
    // 1000 itself passes, so the maximum is inclusive. A negative price needs the flag and is
    // still bounded by magnitude (-1001). Prices have no decimal limit.
    for (const auto& c : prices)
        EXPECT_EQ(UnitPriceRefusal(c.price, c.negativeAllowed), QString(c.refusal)) << c.price;

    const struct {
        const char* text;
        const char* refusal;
        int persons;
    } persons[] = {
        {"2", "", 2},
        {" 99 ", "", 99},
        {"-5", "Kişi Sayısı Eksi Olamaz.", 0},
        {"0", "Kişi Sayısı Sıfır Olamaz.", 0},
        {"100", "Kişi Sayısı En Fazla 99 Olabilir.", 0},
        {"2,5", "Kişi Sayısı Tam Sayı Olmalıdır.", 0},
        {"abc", "Kişi Sayısı Sayı Olmalıdır: abc", 0},
    };
    // Surrounding spaces are trimmed (" 99 "), and the output stays 0 on every refusal.
    for (const auto& c : persons) {
        int value = 0;
        EXPECT_EQ(PersonsTextRefusal(c.text, &value), QString(c.refusal)) << c.text;
        EXPECT_EQ(value, c.persons) << c.text;
    }

    // The limits are settings of the bill.
    WriteParam("Adisyon", "Max Adet", "5000");
    WriteParam("Adisyon", "Max Kisi Sayisi", "200");
    SetMaximumUnitPrice(10000);
    EXPECT_EQ(QuantityRefusal(1000), "");
    // The configured maximum is printed with a thousands dot: 5.000.
    EXPECT_EQ(QuantityRefusal(5001), "Adet En Fazla 5.000 Olabilir.");
    EXPECT_EQ(PersonsRefusal(150), "");
    EXPECT_EQ(UnitPriceRefusal(5000, false), "");
    EXPECT_EQ(UnitPriceRefusal(10001, false), "Birim Fiyat Maximum Tutarı Aştı : 10000");
    // A setting that is not a number falls back to the default 999.
    WriteParam("Adisyon", "Max Adet", "çok");
    EXPECT_EQ(QuantityRefusal(1000), "Adet En Fazla 999 Olabilir.") << "no number: the default";
}

TEST_P(BillLimitsTest, TheBillRulesRefuseQuantitiesAndPersonsOutsideTheLimits) {
    product(1, 10);
    ASSERT_TRUE(fdm->NewBill());
    Responder().expectMessage(MessageKind::Big, "Kişi Sayısı Eksi Olamaz.");
    // The dataset refuses the value itself and shows the message; the bill then takes a valid 4.
    EXPECT_FALSE(fdm->tAdisyon.setValue("KISI", -5));
    EXPECT_TRUE(fdm->tAdisyon.setValue("KISI", 4));
    ASSERT_TRUE(fdm->tAdisyon.post());
    Responder().expectMessage(MessageKind::Big, "Adet En Fazla 999 Olabilir.");
    EXPECT_FALSE(line(1, 999999999));
    Responder().expectMessage(MessageKind::Big, "Adet En Az 0,01 Olabilir.");
    EXPECT_FALSE(line(1, 0.001));
    EXPECT_TRUE(line(1, 2));
    ASSERT_TRUE(fdm->SaveBill());
    // Both refused lines left no rows; only the 2 is stored.
    EXPECT_EQ(storedQuantities(1), std::vector<double>{2});
    EXPECT_EQ(sql("SELECT KISI FROM ADISYON").value().toInt(), 4);
}

TEST_P(BillLimitsTest, ACancellationNeverPassesWhatWasSentOfTheProduct) {
    product(1, 25); // Su
    product(2, 60);
    ASSERT_TRUE(fdm->NewBill());
    ASSERT_TRUE(fdm->tAdisyon.post());
    EXPECT_TRUE(line(1, 2));
    EXPECT_TRUE(line(2, 1));
    // Nothing sent yet: an unsent line is taken back by decreasing it, not cancelled.
    EXPECT_FALSE(line(1, -1));
    // The refusal is read from tAdsSatir's last error, since line() only returns false.
    EXPECT_TRUE(fdm->tAdsSatir.lastError().startsWith("İptal Edilecek Adet Yok"));
    sendAll();
    // After sending, 2 of product 1 are sent; this new 3 is unsent, so it adds nothing to cancel.
    EXPECT_TRUE(line(1, 3)) << "a new, unsent line adds nothing that can be cancelled";

    // -5 exceeds the 2 sent, and the message states the cancellable 2.
    EXPECT_FALSE(line(1, -5));
    EXPECT_TRUE(fdm->tAdsSatir.lastError().startsWith(
        "İptal Adedi Siparişi Verilen Adetten Fazla Olamaz.\rİptal Edilebilecek Adet: 2"));
    ASSERT_TRUE(fdm->SaveBill());
    EXPECT_EQ(storedQuantities(1), (std::vector<double>{3, 2})) << "the refused line left no row";

    // Cancellations add up, sent or not; another product's sent lines do not count.
    EXPECT_TRUE(line(1, -1));
    // After -1, only 1 of the sent 2 remains, so -1.5 is refused, -1 takes it to 0, and the next
    // -1 is refused.
    EXPECT_FALSE(line(1, -1.5));
    EXPECT_TRUE(line(1, -1));
    EXPECT_FALSE(line(1, -1));
    // Sent now, the line of three may be cancelled too, and then nothing more.
    sendAll();
    // Now 3+2 are sent and 2 cancelled, leaving 3, which -3 uses up.
    EXPECT_TRUE(line(1, -3));
    EXPECT_FALSE(line(1, -1)) << "sent cancellations count too";
    ASSERT_TRUE(fdm->SaveBill());
    EXPECT_EQ(storedQuantities(1), (std::vector<double>{3, 2, -1, -1, -3}));
    // Every cancellation line is marked with the same note, so MIN over them reads it.
    EXPECT_EQ(SqlLookup("SELECT MIN(ACIKLAMA) FROM ADSSATIR WHERE ADET<0"), "I P T A L");

    // A waste record is no sale to cancel; another product's sent line still is.
    sql("UPDATE ADSSATIR SET ZAYII=1,BIRIMFIYAT=0 WHERE FISCOUNTER=? AND STOKID=1 AND ADET=2",
        {fdm->billId()});
    // This leaves 3 sold, 2 as waste at price 0 and two cancellations of 1, so 3-1-1 = 1 is
    // cancellable.
    sql("DELETE FROM ADSSATIR WHERE FISCOUNTER=? AND STOKID=1 AND ADET=-3", {fdm->billId()});
    sendAll();
    EXPECT_NEAR(CancellableQuantity(fdm->tAdsSatir, 1, -1), 1, 1e-9) << "3 - 1 - 1, not the 2";
    EXPECT_FALSE(line(1, -2));
    // Product 2's sent line of 1 is untouched by product 1's cancellations.
    EXPECT_TRUE(line(2, -1));
}

POS_DB_TEST_SUITE(BillLimitsTest);

} // namespace
} // namespace pos::test
