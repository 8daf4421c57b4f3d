/*
 * Tests the bill data module TFDM against each database backend that POS_DB_TEST_SUITE runs it on.
 * Covered: how a bill gets its number from the department code and a counter, the totals from line
 * and bill discounts and the service charge, currency and department prices, the rules that refuse
 * lines, closing a bill, the merge of equal lines, and revenue and VAT shares. Several tests open
 * a second TZelvoriDB connection and a second TFDM on the same target to act as another terminal
 * working on the same bill. Settings go through WriteParam and the shared PosState and
 * LoginContext objects, and these stay set for the rest of the test. Messages the module must show
 * are declared on Responder() before the call that shows them.
 */
#include "pos/bill/TFDM.h"
#include "core/Counters.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/SqlServices.h"
#include "core/TFSDM.h"
#include "pos/bill/PosState.h"
#include "tests/support/BillTest.h"

namespace pos::test {
namespace {

class TFDMTest : public BillTest {
protected:
    // Adds a STOK row whose code is the id and whose name is "Ürün <id>", in group 'YY' with
    // service 2. The kind goes to POSTURU, the currency to SDOVIZ and the VAT rate to SATISKDV; an
    // empty currency means the price is not rated.
    void product(int id, double price, const QString& currency = {}, const QString& kind = "1",
                 double vat = 8) {
        sql("INSERT INTO STOK (STOKID,KODU,ADI,TURU,SFIYAT1,SDOVIZ,GGRUP,SERVIS,POSTURU,SATISKDV) "
            "VALUES (?,?,?,'Mamul',?,?,'YY',2,?,?)",
            {id, QString::number(id), QString("Ürün %1").arg(id), price, currency, kind, vat});
    }
    // Reads a field of the bill header on screen as a double; a null or non-numeric field reads as
    // 0.
    double header(const char* field) { return fdm->tAdisyon.value(field).toDouble(); }
};

// The expected values follow department number × 1,000,000 + counter: "05" with 123 gives
// 5,000,123, and "BAR" is taken as 1. "2146" with 999,999 gives 2,146,999,999, which still fits a
// 32-bit int (limit 2,147,483,647). "2147" would pass that limit, and a counter of 1,000,000 has
// seven digits; both give 0 and an error text.
TEST(TFDMBillIdentityTest, BillNumbersCombineTheDepartmentAndTheCounterAndNeverOverflow) {
    QString error;
    EXPECT_EQ(TFDM::BillIdentity("05", 123, &error), 5000123);
    EXPECT_EQ(TFDM::BillIdentity("BAR", 123, &error), 1000123);
    EXPECT_EQ(TFDM::BillIdentity("2146", 999999, &error), 2146999999);
    EXPECT_EQ(TFDM::BillIdentity("2147", 1, &error), 0);
    EXPECT_TRUE(error.contains("2147"));
    EXPECT_EQ(TFDM::BillIdentity("05", 1000000, &error), 0);
    EXPECT_TRUE(error.contains("999.999"));
}

TEST_P(TFDMTest, ANewBillTakesItsNumberFromTheDepartmentAndTheCounter) {
    // The stored counter value 123 is the one the new bill takes, so the id below is 5,000,123.
    sql("INSERT INTO SAYACLAR (TABLENAME,SIRANO) VALUES ('ADISYON',123)");
    ASSERT_TRUE(fdm->NewBill());
    ASSERT_TRUE(fdm->SaveBill());
    const StatementResult row =
        sql("SELECT FISCOUNTER,DEPKODU,MASANO,TUR,FKISINO,MODANO,KASIYER,YETKILIKODU,GARSONKODU,"
            "SUBEID,FISLI,DIRTY FROM ADISYON");
    ASSERT_EQ(row.rows.size(), 1);
    // The values are compared by position against the SELECT list above, so both must keep the
    // same order.
    const QVariantList expected{5000123, "05", "12", "SATIS", "1", "T9999",
                                "K1",    "K1", "G1", 1,       1,   0};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(row.value(0, i).toString(), expected[i].toString())
            << row.columns[i].toStdString();

    // A department whose numbers cannot be kept gets no bill at all.
    LoginContext::current().DepartmentCode = "3000";
    // Department 3000 cannot make an id below the int limit, so NewBill must show this message and
    // store nothing. CloseBillView comes first so that no bill is on screen.
    Responder().expectMessage(MessageKind::Big, "3000");
    fdm->CloseBillView();
    EXPECT_FALSE(fdm->NewBill());
    EXPECT_EQ(CountRows("ADISYON", ""), 1);
}

TEST_P(TFDMTest, TotalsFollowLineDiscountsBillDiscountAndServiceCharge) {
    product(1, 10);
    product(2, 5);
    // Lines: product 1 ×2 at 10 and product 2 ×1 at 5, so the subtotal is 25.
    billWith({{1, 2}, {2, 1}});
    ASSERT_TRUE(fdm->tAdsSatir.locate("STOKID", 2));
    // A line rate of 0.10 takes 0.5 off the 5 line, while the header rates below are percentages.
    fdm->tAdsSatir.setValue("INDORAN", 0.10);
    ASSERT_TRUE(fdm->tAdsSatir.post());
    fdm->tAdisyon.setValue("INDORAN", 10);
    fdm->tAdisyon.setValue("SERVISORAN", 10);
    const struct {
        const char* field;
        double value;
    } expected[] = {{"STOPLAM", 25.0},
                    {"INDTOPLAM", 0.5},
                    {"INDTUTAR", 2.45},
                    {"SERVISTUTAR", 2.205},
                    {"TOPLAM", 24.255}};
    for (const auto& e : expected)
        EXPECT_NEAR(header(e.field), e.value, 0.001) << e.field;
    ASSERT_TRUE(fdm->SaveBill());
    EXPECT_NEAR(sql("SELECT TOPLAM FROM ADISYON").value().toDouble(), 24.255, 0.001);
    // An advance payment belongs to the bill on screen.
    ASSERT_TRUE(fdm->TAdsOnOdeme.append());
    fdm->TAdsOnOdeme.setValue("ONAKIT", 10);
    ASSERT_TRUE(fdm->TAdsOnOdeme.post()) << fdm->TAdsOnOdeme.lastError().toStdString();
    EXPECT_EQ(sql("SELECT FISCOUNTER FROM ADSONODEME").value().toInt(), fdm->billId());
}

TEST_P(TFDMTest, ADiscountAmountBecomesARateAndTheRateHasALimit) {
    product(1, 100);
    billWith({{1, 1}});
    // Entering an amount sets the rate: 5 off a 100 bill is 5%, which leaves 95. A service amount
    // of 9.5 on that 95 is then 10%.
    fdm->tAdisyon.setValue("INDTUTAR", 5);
    EXPECT_NEAR(header("INDORAN"), 5, 1e-9);
    EXPECT_NEAR(header("INDTUTAR"), 5, 1e-9);
    EXPECT_NEAR(header("TOPLAM"), 95, 1e-9);
    fdm->tAdisyon.setValue("SERVISTUTAR", 9.5);
    EXPECT_NEAR(header("SERVISORAN"), 10, 1e-9);
    // With a 20% limit, setting 35% is refused, and the rate and the amount are held at the limit
    // (20% of 100 = 20).
    WriteParam("Adisyon", "Max Indirim Orani", "20");
    Responder().expectMessage(MessageKind::Big, "Maximum İndirim Oranı Aşıldı!..");
    EXPECT_FALSE(fdm->tAdisyon.setValue("INDORAN", 35));
    EXPECT_NEAR(header("INDORAN"), 20, 1e-9);
    EXPECT_NEAR(header("INDTUTAR"), 20, 1e-9);
}

TEST_P(TFDMTest, PricesFollowCurrencyRatesAndDepartmentPrices) {
    product(1, 2, "USD");
    product(2, 4);
    billWith({});
    // No rate row: the rate counts 1.
    fdm->LoadBillRates();
    ASSERT_TRUE(fdm->NewLine(1));
    EXPECT_NEAR(fdm->tAdsSatir.value("BIRIMFIYAT").toDouble(), 2, 1e-9);
    fdm->tAdsSatir.cancel();
    // Only KUR4 is filled for today, so the price 2 USD × 30 = 60 shows the rate taken from that
    // column. The line also copies GGRUP and SERVIS from the product.
    sql("INSERT INTO DOVIZISL (TARIH,KODU,KUR4) VALUES (" + db().dialect().currentDate() +
        ",'USD',30)");
    fdm->LoadBillRates();
    ASSERT_TRUE(fdm->NewLine(1));
    EXPECT_NEAR(fdm->tAdsSatir.value("BIRIMFIYAT").toDouble(), 60, 1e-9);
    EXPECT_EQ(fdm->tAdsSatir.value("GGRUP").toString(), "YY");
    EXPECT_EQ(fdm->tAdsSatir.value("SERVIS").toInt(), 2);
    fdm->tAdsSatir.cancel();

    PosState::current().DepartmentPricesOn = true;
    // The department 05 price of 7 replaces the list price of 4. The row for department 06 belongs
    // to another department and does not count.
    sql("INSERT INTO UFIYAT (DEPART,STOKID,FIYAT) VALUES ('05',2,7),('06',1,0)");
    ASSERT_TRUE(fdm->NewLine(2));
    EXPECT_NEAR(fdm->tAdsSatir.value("BIRIMFIYAT").toDouble(), 7, 1e-9);
    fdm->tAdsSatir.cancel();
    // A department price of 0 falls back to the list price of 4.
    sql("UPDATE UFIYAT SET FIYAT=0 WHERE STOKID=2");
    ASSERT_TRUE(fdm->NewLine(2));
    EXPECT_NEAR(fdm->tAdsSatir.value("BIRIMFIYAT").toDouble(), 4, 1e-9);
    fdm->tAdsSatir.cancel();

    // Happy hour prices come from the discounts' entry point and are never re-rated.
    WriteParam("Urun", "05 Nolu Departmanda Happy Hour Uygula", "1");
    // HappyHourPrice returns a static hook, so it outlives this test. Here it halves the price (4
    // → 2) and reports that it applied, which must set HHOUR on the line and HappyHourActive.
    TFDM::HappyHourPrice() = [](int, double listPrice, bool* applied) {
        *applied = true;
        return listPrice / 2;
    };
    ASSERT_TRUE(fdm->NewLine(2));
    EXPECT_NEAR(fdm->tAdsSatir.value("BIRIMFIYAT").toDouble(), 2, 1e-9);
    EXPECT_EQ(fdm->tAdsSatir.value("HHOUR").toInt(), 1);
    EXPECT_TRUE(PosState::current().HappyHourActive);
    TFDM::HappyHourPrice() = nullptr;
    // Sets a hook that returns the list price unchanged, so later tests are not given happy hour
    // prices.
    TFDM::HappyHourPrice() = [](int, double p, bool* applied) {
        *applied = false;
        return p;
    };
}

TEST_P(TFDMTest, LineRulesRefuseWhatMustNotBeAccepted) {
    product(1, 10);
    product(2, 5000);
    billWith({{1, 1}});
    Responder().expectMessage(MessageKind::Big, "Bu Ürün Kodu Bulunmamaktadır");
    // Product 99 does not exist. Product 2 at 5000 is above the unit price limit of 1000 in the
    // message. Both lines are refused and the view keeps its one line.
    EXPECT_FALSE(fdm->NewLine(99));
    Responder().expectMessage(MessageKind::Big, "Birim Fiyat Maximum Tutarı Aştı : 1000");
    EXPECT_FALSE(fdm->NewLine(2));
    EXPECT_EQ(fdm->tAdsSatir.recordCount(), 1);

    // A cancellation of what was sent, without a note, gets one.
    sql("UPDATE ADSSATIR SET SIP=1");
    ASSERT_TRUE(fdm->OpenBill("12", 0));
    ASSERT_TRUE(fdm->NewLine(1));
    fdm->tAdsSatir.setValue("ADET", -1);
    ASSERT_TRUE(fdm->tAdsSatir.post());
    ASSERT_TRUE(fdm->SaveBill());
    EXPECT_EQ(SqlLookup("SELECT ACIKLAMA FROM ADSSATIR WHERE ADET<0"), "I P T A L");

    // Printed lines stay as they are.
    sql("UPDATE ADSSATIR SET YAZ=1");
    fdm->OpenBill("12", 0);
    Responder().expectMessage(MessageKind::Big, "Yazılmış Adisyonda Satır Değiştirilemez.");
    EXPECT_FALSE(fdm->tAdsSatir.setValue("ADET", 5));
    PosState::current().ComplimentaryInProgress = true;
    EXPECT_TRUE(fdm->tAdsSatir.setValue("ADET", 5));
}

TEST_P(TFDMTest, ClosingABillOnceAndNeverAgain) {
    product(1, 10);
    // After the close the table number is stored as "Z" plus the ten characters, which is eleven.
    PosState::current().CurrentTable = "1234567890"; // ten characters, as long as table numbers go
    const int id = billWith({{1, 1}});
    PosState::current().CashierCode = "K2";
    ASSERT_TRUE(fdm->FinalizeBill());
    const StatementResult closed = sql("SELECT MASANO,FISNO,KASIYER,YETKILIKODU FROM ADISYON");
    EXPECT_EQ(closed.value(0, 0).toString(), "Z1234567890");
    // FISNO 1 is drawn from the department's counter ADISYONFISNO05, and the cashier at the close
    // (K2) replaces the earlier one.
    EXPECT_EQ(closed.value(0, 1).toInt(), 1);
    EXPECT_EQ(closed.value(0, 2).toString(), "K2");
    // Closed: no second receipt number, no changes, and the table no longer finds it.
    EXPECT_FALSE(fdm->FinalizeBill());
    // The counter still reads 2, so the refused second close drew no number.
    EXPECT_EQ(SqlLookup("SELECT SIRANO FROM SAYACLAR WHERE TABLENAME='ADISYONFISNO05'"), "2");
    Responder().expectMessage(MessageKind::Big, "Kapanmış Çekte Değişiklik Yapılamaz.");
    EXPECT_FALSE(fdm->NewLine(1));
    EXPECT_FALSE(fdm->hasBill());
    // The table no longer finds the closed bill because its MASANO changed. Opening it by id still
    // works.
    EXPECT_FALSE(fdm->OpenBill("1234567890", 0));
    EXPECT_TRUE(fdm->OpenBill(QString(), id));
}

TEST_P(TFDMTest, ACounterThatCannotDrawANumberStopsTheNewBillAndTheClose) {
    product(1, 10);
    const int id = billWith({{1, 1}});
    // No stand-in number (a date serial) that another terminal could draw as well.
    sql("ALTER TABLE SAYACLAR RENAME TO SAYACLAR_YOK");
    const QString told = "Sıradaki Fis No Okunamıyor";
    Responder().expectMessage(MessageKind::Error, told);
    EXPECT_EQ(NextCounter("DENEME"), 0);

    Responder().expectMessage(MessageKind::Error, told);
    EXPECT_FALSE(fdm->FinalizeBill());
    const StatementResult stored =
        sql("SELECT MASANO, FISNO FROM ADISYON WHERE FISCOUNTER=?", {id});
    // After the failed close, table and FISNO are unchanged both in the database and in the header
    // on screen.
    EXPECT_EQ(stored.value(0, 0).toString(), "12");
    EXPECT_TRUE(stored.value(0, 1).isNull() || stored.value(0, 1).toInt() == 0);
    EXPECT_EQ(fdm->tAdisyon.value("MASANO").toString(), "12");

    Responder().expectMessage(MessageKind::Error, told);
    EXPECT_FALSE(fdm->NewBill());
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ADISYON").value().toInt(), 1);
    // No pending expectations means each expected message was shown.
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty())
        << Responder().pendingExpectations().join(" | ").toStdString();
}

TEST_P(TFDMTest, ALineKeepsAWaiterCodeAsLongAsTheWaiterTable) {
    product(1, 10);
    // The code has fifteen characters, and the line must store it whole.
    LoginContext::current().WaiterCode = "DOZAZ01-LONGEST"; // GARSON.GKODU takes fifteen
    billWith({{1, 2}});
    EXPECT_EQ(sql("SELECT GARSONKODU FROM ADSSATIR").value().toString(), "DOZAZ01-LONGEST");
}

TEST_P(TFDMTest, EqualLinesMergeIntoOneAndPersonsStayApartUnlessAsked) {
    product(1, 10);
    product(2, 3);
    // Product 1 goes in as 1, 2 and 1; product 2 once for person 2 and then again for person 1.
    // The two notes become two lines with STOKID −1.
    const int id = billWith({{1, 1}, {1, 2}, {1, 1}, {2, 1}});
    ASSERT_TRUE(fdm->tAdsSatir.locate("STOKID", 2));
    fdm->tAdsSatir.setValue("H", 2);
    ASSERT_TRUE(fdm->tAdsSatir.post());
    ASSERT_TRUE(fdm->NewLine(2));
    fdm->tAdsSatir.setValue("H", 1);
    ASSERT_TRUE(fdm->tAdsSatir.post());
    PosState::current().PrintAndLeaveMode = true;
    fdm->AddNoteLine("Acılı");
    fdm->AddNoteLine("Acısız");
    PosState::current().PrintAndLeaveMode = false;
    EXPECT_EQ(CountRows("ADSSATIR", "WHERE STOKID=-1"), 2);

    // The order command merges right after it sent the lines.
    sql("UPDATE ADSSATIR SET SIP=1 WHERE FISCOUNTER=?", {id});
    ASSERT_TRUE(fdm->MergeEqualLines());
    const StatementResult lines =
        sql("SELECT STOKID,H,ADET,TUTAR,YAZ,SIP,ACIKLAMA FROM ADSSATIR WHERE FISCOUNTER=? ORDER BY "
            "STOKID,H",
            {id});
    // Expected rows: one note line ("Acısız"), product 1 merged to 1 + 2 + 1 = 4 (4 × 10 = 40),
    // and product 2 still split by person because the merge keeps persons apart by default.
    ASSERT_EQ(lines.rows.size(), 4);
    EXPECT_EQ(lines.value(0, 0).toInt(), -1);
    EXPECT_EQ(lines.value(0, 6).toString(), "Acısız");
    EXPECT_EQ(lines.value(1, 0).toInt(), 1);
    EXPECT_NEAR(lines.value(1, 2).toDouble(), 4, 1e-9);
    EXPECT_NEAR(lines.value(1, 3).toDouble(), 40, 1e-9);
    EXPECT_EQ(lines.value(1, 4).toInt(), 0) << "sent, not printed: the merge does not print";
    EXPECT_EQ(lines.value(1, 5).toInt(), 1);
    EXPECT_EQ(lines.value(2, 1).toInt(), 1); // product 2, person 1
    EXPECT_EQ(lines.value(3, 1).toInt(), 2); // product 2, person 2
    // The view shows the merged lines without the note line.
    EXPECT_EQ(fdm->tAdsSatir.recordCount(), 3);

    // With merging across persons switched on, the two product 2 lines become one with quantity 2.
    WriteParam("Adisyon", "Ayni Urunu Farkli Kiside de Birlestir", "1");
    ASSERT_TRUE(fdm->MergeEqualLines());
    EXPECT_EQ(CountRows("ADSSATIR", "WHERE STOKID=2"), 1);
    EXPECT_NEAR(SqlLookupFloat("SELECT ADET FROM ADSSATIR WHERE STOKID=2"), 2, 1e-9);
}

TEST_P(TFDMTest, ALineNotSentYetIsNeverMergedIntoASentOne) {
    product(1, 10);
    const int id = billWith({{1, 2}, {1, 1}});
    // The two product 1 lines are marked sent, and the merge below joins them into 2 + 1 = 3.
    sql("UPDATE ADSSATIR SET SIP=1 WHERE FISCOUNTER=?", {id});
    // Another terminal adds the same product; it is not sent yet when this one merges.
    TZelvoriDB other("terminal2");
    other.setTarget(program().target());
    ASSERT_TRUE(other.open());
    TFDM second(&other);
    ASSERT_TRUE(second.OpenBill(QString(), id));
    ASSERT_TRUE(second.NewLine(1));
    second.tAdsSatir.setValue("ADET", 4);
    ASSERT_TRUE(second.tAdsSatir.post());
    ASSERT_TRUE(second.SaveBill());

    ASSERT_TRUE(fdm->MergeEqualLines());
    const StatementResult lines =
        sql("SELECT ADET,SIP,YAZ FROM ADSSATIR WHERE FISCOUNTER=? ORDER BY SIP,ADET", {id});
    ASSERT_EQ(lines.rows.size(), 2);
    EXPECT_NEAR(lines.value(0, 0).toDouble(), 4, 1e-9) << "the new line keeps its own row";
    EXPECT_EQ(lines.value(0, 1).toInt(), 0) << "still to be sent";
    EXPECT_EQ(lines.value(0, 2).toInt(), 0) << "still free to change";
    EXPECT_NEAR(lines.value(1, 0).toDouble(), 3, 1e-9);
    EXPECT_EQ(lines.value(1, 1).toInt(), 1);
}

TEST_P(TFDMTest, ANewBillOnATableAnotherTerminalOpenedMeanwhileJoinsThatBill) {
    product(1, 10);
    product(2, 4);
    TZelvoriDB other("terminal2");
    other.setTarget(program().target());
    ASSERT_TRUE(other.open());
    TFDM second(&other);
    // Both terminals find table 12 free and start a bill with a line.
    for (TFDM* terminal : {fdm.get(), &second}) {
        EXPECT_FALSE(terminal->OpenBill("12", 0));
        ASSERT_TRUE(terminal->NewBill());
        ASSERT_TRUE(terminal->NewLine(terminal == fdm.get() ? 1 : 2));
        ASSERT_TRUE(terminal->tAdsSatir.post());
    }
    const int first = fdm->billId();
    ASSERT_NE(second.billId(), first);
    ASSERT_TRUE(fdm->SaveBill());
    std::vector<int> joined;
    QObject::connect(&second, &TFDM::billJoined, [&joined](int id) { joined.push_back(id); });
    // The second save finds the open bill stored first on table 12. It moves its line there and
    // emits billJoined with that bill's id.
    ASSERT_TRUE(second.SaveBill());

    EXPECT_EQ(CountRows("ADISYON", "WHERE MASANO='12'"), 1) << "one open bill on the table";
    EXPECT_EQ(CountRows("ADSSATIR", "WHERE FISCOUNTER=?", {first}), 2);
    EXPECT_EQ(joined, std::vector<int>{first}) << "the second terminal is told";
    EXPECT_EQ(second.billId(), first) << "and works on the bill stored first";
    EXPECT_EQ(second.tAdsSatir.recordCount(), 2);
    ASSERT_TRUE(second.NewLine(2));
    ASSERT_TRUE(second.tAdsSatir.post());
    ASSERT_TRUE(second.SaveBill());
    EXPECT_EQ(CountRows("ADSSATIR", "WHERE FISCOUNTER=?", {first}), 3);

    // A split bill of the table is a table of its own.
    PosState::current().CurrentTable = "12/1";
    fdm->CloseBillView();
    ASSERT_TRUE(fdm->NewBill());
    ASSERT_TRUE(fdm->SaveBill());
    EXPECT_EQ(CountRows("ADISYON", "WHERE MASANO LIKE '12%'"), 2);
}

TEST_P(TFDMTest, ASaveThatFailsLeavesTheOldBillAndKeepsTheChanges) {
    product(1, 10);
    const int id = billWith({{1, 1}});
    fdm->tAdisyon.setValue("ADISYONNO", "Yeni ad");
    ASSERT_TRUE(fdm->NewLine(1));
    // Another terminal deletes the line meanwhile... and our changed line cannot be found.
    ASSERT_TRUE(fdm->tAdsSatir.locate("ADET", 1));
    fdm->tAdsSatir.first();
    fdm->tAdsSatir.setValue("ADET", 3);
    ASSERT_TRUE(fdm->tAdsSatir.post());
    sql("DELETE FROM ADSSATIR WHERE FISCOUNTER=?", {id});
    EXPECT_FALSE(fdm->SaveBill());
    // After the failed save, the header is as it was before (ADISYONNO still null) and the
    // database keeps no lines. The changes on screen and the pending line updates remain for a
    // later try.
    EXPECT_EQ(SqlLookup("SELECT COALESCE(ADISYONNO,'-') FROM ADISYON"), "-");
    EXPECT_EQ(CountRows("ADSSATIR", ""), 0);
    EXPECT_EQ(fdm->tAdisyon.value("ADISYONNO").toString(), "Yeni ad");
    EXPECT_GT(fdm->tAdsSatir.pendingUpdates(), 0);
}

TEST_P(TFDMTest, TwoTerminalsAddingLinesToOneBillLoseNone) {
    product(1, 10);
    product(2, 4);
    const int id = billWith({{1, 1}});
    // The second terminal: its own connection and data module on the same database.
    TZelvoriDB other("terminal2");
    other.setTarget(program().target());
    ASSERT_TRUE(other.open());
    TFDM second(&other);
    ASSERT_TRUE(second.OpenBill(QString(), id));
    // Five rounds in which both terminals add a line and save; the second terminal saves first.
    for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(fdm->NewLine(1));
        ASSERT_TRUE(fdm->tAdsSatir.post());
        ASSERT_TRUE(second.NewLine(2));
        ASSERT_TRUE(second.tAdsSatir.post());
        fdm->RecomputeBillTotals();
        second.RecomputeBillTotals();
        ASSERT_TRUE(second.SaveBill());
        ASSERT_TRUE(fdm->SaveBill());
    }
    // 1 starting line + 5 × 2 = 11 lines. The subtotal is 6 × 10 + 5 × 4 = 80, whoever opens the
    // bill.
    EXPECT_EQ(CountRows("ADSSATIR", "WHERE FISCOUNTER=?", {id}), 11);
    // Whoever opens the bill now sees every line in its totals.
    ASSERT_TRUE(fdm->OpenBill(QString(), id));
    fdm->RecomputeBillTotals();
    EXPECT_NEAR(header("STOPLAM"), 6 * 10 + 5 * 4, 1e-9);
}

TEST_P(TFDMTest, RevenueSharesAndTheVatSplit) {
    product(1, 10, {}, "1", 8);
    product(2, 20, {}, "2", 18);
    // Kind 1 brings 3 × 10 = 30 and kind 2 brings 20, out of 50. Each share is that part of the
    // total after the 10% discount and the 10% service charge.
    billWith({{1, 3}, {2, 1}});
    fdm->tAdisyon.setValue("INDORAN", 10);
    fdm->tAdisyon.setValue("SERVISORAN", 10);
    ASSERT_TRUE(fdm->SaveBill());
    fdm->ComputeRevenueShares();
    const double total = header("TOPLAM");
    EXPECT_NEAR(header("YTOPLAM"), total * 30 / 50, 1e-9);
    EXPECT_NEAR(header("ITOPLAM"), total * 20 / 50, 1e-9);
    EXPECT_NEAR(header("DTOPLAM"), 0, 1e-9);
    const QList<VatShare> vat = fdm->VatSplit().value_or(QList<VatShare>{});
    ASSERT_EQ(vat.size(), 2);
    EXPECT_NEAR(vat[0].rate, 8, 1e-9);
    // The VAT in a gross amount g at rate r is g × r / (100 + r), scaled by 0.9 for the discount
    // and 1.1 for the service charge. For the 8% lines: 1.1 × 0.9 × 240 / 108 = 2.2.
    EXPECT_NEAR(vat[0].amount, 1.1 * 0.9 * (8 * 30) / 108, 1e-9);
    EXPECT_NEAR(vat[1].amount, 1.1 * 0.9 * (18 * 20) / 118, 1e-9);
}

POS_DB_TEST_SUITE(TFDMTest);

} // namespace
} // namespace pos::test
