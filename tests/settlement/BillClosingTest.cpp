/*
 * Exercises bill closing through the PaymentTest fixture. pay() puts cash, card and folio amounts
 * on the open bill, and close() or Finish(CloseBill(...)) runs the close. The test then reads back
 * ADISYON header fields, FOLYOISL folio rows, CARIISL account rows and the bytes the test printer
 * received. Refusals are checked by queuing the expected message on Responder before the close and
 * asserting afterwards that the bill is still open. Tests with several cases reuse one bill, so
 * each case first deletes postings and resets the header to an open state.
 */
#include "settlement/BillClosing.h"

#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/SqlDialect.h"
#include "platform/RawPrint.h"
#include "pos/bill/PosState.h"
#include "tests/settlement/SettlementTestSupport.h"
#include "tests/support/RunTask.h"

namespace pos::test {
namespace {

class BillClosingTest : public PaymentTest {};

TEST_P(BillClosingTest, EachPaymentKindPostsItsShareOfEveryRevenueGroupToItsFolio) {
    // Folio credit goes to the guest folio, and cash plus card go to the cash folio. payments()
    // maps the cash code or card type to a negative amount.
    const struct {
        double cash, card, credit;
        std::map<QString, double> payments;
    } cases[] = {
        {60, 0, 40, {{"092", -60}}},
        {60, 40, 0, {{"092", -60}, {"K1", -40}}},
        {0, 0, 100, {}},
        {0, 100, 0, {{"K1", -100}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("cash %1 card %2 folio %3")
                         .arg(c.cash)
                         .arg(c.card)
                         .arg(c.credit)
                         .toStdString());
        sql("DELETE FROM FOLYOISL");
        // This resets the header to open table 12 with no closing number and no card type, so each
        // case is a first close.
        sql("UPDATE ADISYON SET MASANO='12',FISNO=NULL,KKTURU=NULL WHERE FISCOUNTER=?", {id});
        pay(c.cash, c.card, c.credit);
        ASSERT_TRUE(close());
        // Each folio gets its share of every revenue group, here 80 % group 01 and 20 % group 02.
        // For example, cash 60 and folio 40 give 32 of group 01 on the guest folio and 12 of group
        // 02 on the cash folio.
        EXPECT_NEAR(folioSum(guestFolio), c.credit, 0.001);
        EXPECT_NEAR(folioSum(guestFolio, "GELIRGRUBU='01'"), 0.8 * c.credit, 0.001);
        EXPECT_NEAR(folioSum(cashFolio), c.cash + c.card, 0.001);
        EXPECT_NEAR(folioSum(cashFolio, "GELIRGRUBU='02'"), 0.2 * (c.cash + c.card), 0.001);
        EXPECT_EQ(payments(), c.payments);
        EXPECT_EQ(sql("SELECT COUNT(*) FROM FOLYOISL WHERE ADISYON=? AND ENO<>?",
                      {id, header("FISNO").toString()})
                      .value()
                      .toInt(),
                  0)
            << "every row carries the closing number";
    }
    // A closed bill's table becomes Z plus its number, and the closing cashier is stored.
    EXPECT_EQ(header("MASANO").toString(), "Z12");
    EXPECT_EQ(header("KASIYER").toString(), "K1");
    EXPECT_FALSE(header("KSAATI").isNull());
    // Both bill lines are marked printed.
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? AND YAZ=1", {id}).value(), 2);
    EXPECT_TRUE(printer.received().contains(EncodeForPrinter(QStringLiteral("Ürün 1"))));
}

TEST_P(BillClosingTest, TheBillPrintedAtPaymentShowsTheGuestsTableAndHowItWasPaid) {
    // The shipped templates print it, without any setting.
    const struct {
        // shown and notShown pin the payment lines each kind prints. Only cash shows change. A
        // card amount shows its type. Room, guest and signature appear only with a folio amount.
        const char* name;
        double cash, tendered, card, credit;
        QStringList shown, notShown;
    } cases[] = {
        {"cash with change",
         100,
         150,
         0,
         0,
         {"Nakit       :       100,00", "Verilen     :       150,00", "Para Üstü   :        50,00"},
         {"Kredi Kartı", "Oda No", "İmza"}},
        {"card with its type",
         0,
         0,
         100,
         0,
         {"Kredi Kartı :       100,00  VISA"},
         {"Nakit       :", "Verilen", "İmza"}},
        {"room and guest to sign",
         40,
         0,
         0,
         60,
         {"Nakit       :        40,00", "Oda No      : 101", "Misafir     : ŞAHİN ELİF",
          "Odaya       :        60,00", "İmza        : ........."},
         {"Verilen", "Kredi Kartı"}},
    };
    // This counts the closes so far; received() is asked for that many connections, one per
    // printed bill.
    int connections = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM FOLYOISL");
        sql("UPDATE ADISYON SET MASANO='12',FISNO=NULL,KKTURU=NULL,MUSTERIADI='ŞAHİN ELİF' "
            "WHERE FISCOUNTER=?",
            {id});
        pay(c.cash, c.card, c.credit);
        fdm->tAdisyon.setValue("VPARA", c.tendered);
        ASSERT_TRUE(close());
        ++connections;
        const QByteArray all = printer.received(5000, connections);
        // This close's bill: from its last reset on.
        const QByteArray bytes = all.mid(all.lastIndexOf("\x1b@"));
        // The printout names the open table 12, never the closed name Z12.
        EXPECT_TRUE(bytes.contains(EncodeForPrinter("Masa   : 12 "))) << "the guest's table";
        EXPECT_FALSE(bytes.contains(EncodeForPrinter("Z12")));
        for (const QString& text : c.shown)
            EXPECT_TRUE(bytes.contains(EncodeForPrinter(text))) << text.toStdString();
        for (const QString& text : c.notShown)
            EXPECT_FALSE(bytes.contains(EncodeForPrinter(text))) << text.toStdString();
    }
}

TEST_P(BillClosingTest, PaymentsMustMeetTheNetTotalToAThousandth) {
    // Differences under 0.001 pass, as 0.0004 does here, and 33.33 + 33.33 + 33.34 sums to 100. A
    // difference of 0.004 or a missing payment fails.
    EXPECT_TRUE(PaymentMatchesTotal(100.0004, 100, 0, 0));
    EXPECT_TRUE(PaymentMatchesTotal(100, 33.33, 33.33, 33.34));
    EXPECT_FALSE(PaymentMatchesTotal(100.004, 100, 0, 0));
    EXPECT_FALSE(PaymentMatchesTotal(100, 0, 0, 0));

    // A price of 100.004 gives a net that a payment of 100 misses by 0.004, so the close is
    // refused.
    sql("UPDATE STOK SET SFIYAT1=100.004 WHERE STOKID=1");
    id = billInstead(id, {{1, 1}});
    pay(100, 0, 0);
    Responder().expectMessage(MessageKind::Big, "Ödeme Tutarı Adisyon Net Tutara Eşit Olmalıdır");
    EXPECT_FALSE(close());
    expectOpen();
}

TEST_P(BillClosingTest, ACardAmountWithoutACardTypeLeavesTheBillOpen) {
    pay(60, 40, 0);
    Responder().expectMessage(MessageKind::Big, "Kredi Kartı Türü Seçilmedi");
    // The close is given an empty card type while a card amount of 40 is set.
    EXPECT_FALSE(close(QString()));
    expectOpen();

    // Without a card type window the close does not guess one.
    pay(60, 40, 0);
    Responder().expectMessage(MessageKind::Big, "Kredi Kartı Türü Seçilmedi");
    EXPECT_FALSE(Finish(CloseBill(*fdm)));
    expectOpen();

    pay(60, 40, 0);
    // With a card type given, the close goes through and stores it in KKTURU.
    ASSERT_TRUE(close("K2"));
    EXPECT_EQ(header("KKTURU").toString(), "K2");
    EXPECT_EQ(payments(), (std::map<QString, double>{{"092", -60}, {"K2", -40}}));
}

TEST_P(BillClosingTest, AReCloseKeepsItsNumberAndReplacesEveryPostingOfTheFirstClose) {
    pay(60, 0, 40);
    ASSERT_TRUE(close());
    const QVariant number = header("FISNO");

    // The second close is all folio. The cash folio rows of the first close are gone, and the
    // guest folio holds 100, not 40 + 100.
    pay(0, 0, 100);
    ASSERT_TRUE(close());
    EXPECT_EQ(header("FISNO"), number);
    EXPECT_EQ(header("MASANO").toString(), "Z12");
    EXPECT_NEAR(folioSum(guestFolio), 100, 0.001);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM FOLYOISL WHERE FOLYONO=?", {cashFolio}).value(), 0);

    // Once the hotel has invoiced a row of the bill, the bill cannot be closed again.
    sql("UPDATE FOLYOISL SET FATID=7 WHERE ADISYON=? AND GELIRGRUBU='01'", {id});
    pay(100, 0, 0);
    Responder().expectMessage(MessageKind::Big, "Faturalanmış");
    EXPECT_FALSE(close());
    // The refused close leaves the second close's postings as they were.
    EXPECT_NEAR(folioSum(guestFolio), 100, 0.001);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM FOLYOISL WHERE FOLYONO=?", {cashFolio}).value(), 0);
}

TEST_P(BillClosingTest, ASaleWithoutARoomIsACashSaleAndOnlyAFolioAmountNeedsARoom) {
    // The cash sale needs no right of "Peşin Al": its right stays with that button.
    sql("INSERT INTO GARSONGRUPYETKI (GGRUPID,ISLEMADI,YETKIVAR) VALUES (?,'PESIN SATIS YAP',0)",
        {LoginContext::current().WaiterGroupId});
    // This second stay is set to checked out below and serves as the -1 folio case.
    const int away = stay({"102", 1, 5000});
    sql("UPDATE RES SET DURUM='O' WHERE KNO=?", {away});
    const struct {
        const char* name;
        const char* kind; // TUR: "" after a payer lookup that failed
        int folio;        // MKNO: 0 no room, -1 the checked-out stay, -2 the cash folio
        double cash, card, credit;
        const char* keptCardType; // KKTURU an earlier try left
        const char* refusal;      // empty: closed
        std::map<QString, double> payments;
    } cases[] = {
        {"cash, no room", "SATIS", 0, 100, 0, 0, "", "", {{"092", -100}}},
        {"card, no room", "SATIS", 0, 0, 100, 0, "K2", "", {{"K2", -100}}},
        {"split after a failed lookup", "", 0, 60, 40, 0, "K1", "", {{"092", -60}, {"K1", -40}}},
        {"cash after a card try", "SATIS", 0, 100, 0, 0, "K2", "", {{"092", -100}}},
        {"folio, no room", "SATIS", 0, 60, 0, 40, "", "Oda Seçilmedi", {}},
        {"folio after a failed lookup", "", 0, 0, 0, 100, "", "Oda Seçilmedi", {}},
        {"a room checked out", "SATIS", -1, 100, 0, 0, "", "CheckOut Olmuş", {}},
        {"folio on the cash folio", "SATIS", -2, 0, 0, 100, "", "Oda Seçilmedi", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM FOLYOISL");
        sql("UPDATE ADISYON SET MASANO='12',FISNO=NULL,TUR=?,MKNO=?,MUSTERIID=0,MODANO='T9999',"
            "KKTURU=? WHERE FISCOUNTER=?",
            {c.kind,
             c.folio == -1   ? away
             : c.folio == -2 ? cashFolio
                             : c.folio,
             c.keptCardType, id});
        ASSERT_TRUE(fdm->OpenBill(QString(), id));
        fdm->tAdisyon.edit();
        fdm->tAdisyon.setValue("ONAKIT", c.cash);
        fdm->tAdisyon.setValue("OKK", c.card);
        fdm->tAdisyon.setValue("OACIK", c.credit);
        if (QString(c.refusal).isEmpty()) {
            ASSERT_TRUE(close());
            const StatementResult closed =
                sql("SELECT MASANO,MKNO,MODANO,TUR,COALESCE(KKTURU,'') FROM ADISYON WHERE "
                    "FISCOUNTER=?",
                    {id});
            // A sale without a room is moved onto the cash folio and typed SATIS, even when TUR
            // was empty.
            EXPECT_EQ(closed.value(0, 0).toString(), "Z12");
            EXPECT_EQ(int(closed.value(0, 1).toDouble()), cashFolio) << "the cash folio pays";
            EXPECT_EQ(closed.value(0, 2).toString(), "T9999");
            EXPECT_EQ(closed.value(0, 3).toString(), "SATIS");
            // A KKTURU left by an earlier try survives only with a card amount, so "cash after a
            // card try" ends with none.
            EXPECT_EQ(closed.value(0, 4).toString(), c.card != 0 ? c.keptCardType : "")
                << "no card type on a bill without a card amount";
            EXPECT_NEAR(folioSum(cashFolio), 100, 0.001);
        } else {
            Responder().expectMessage(MessageKind::Big, c.refusal);
            EXPECT_FALSE(close());
            expectOpen();
        }
        EXPECT_EQ(payments(), c.payments);
        // No case, closed or refused, posts anything to the guest folio or to the checked-out
        // stay.
        EXPECT_NEAR(folioSum(guestFolio) + folioSum(away), 0, 0.001);
    }
    // A site that takes no bill on the cash folio needs a room for every sale.
    WriteParam("Folyo", "Pesin Folyoya Adisyon Kesilebilir", "0");
    // With that setting off, cash with no room is now refused.
    sql("UPDATE ADISYON SET MASANO='12',FISNO=NULL,TUR='SATIS',MKNO=0 WHERE FISCOUNTER=?", {id});
    ASSERT_TRUE(fdm->OpenBill(QString(), id));
    fdm->tAdisyon.edit();
    fdm->tAdisyon.setValue("ONAKIT", 100);
    fdm->tAdisyon.setValue("OACIK", 0);
    Responder().expectMessage(MessageKind::Big, "Peşin Hesaba Adisyon Kesilemez");
    EXPECT_FALSE(close());
    expectOpen();
}

TEST_P(BillClosingTest, ABillOfZeroIsClosedAndPrintedWithoutPostings) {
    sql("UPDATE STOK SET SFIYAT1=0 WHERE STOKID=2");
    // Three of a zero-priced item give a net of 0. The close needs no payment and writes no folio
    // rows, yet the bill still prints.
    id = billInstead(id, {{2, 3}});
    pay(0, 0, 0);
    ASSERT_TRUE(close());
    EXPECT_EQ(header("MASANO").toString(), "Z12");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM FOLYOISL").value(), 0);
    EXPECT_TRUE(printer.received().contains(EncodeForPrinter(QStringLiteral("Ürün 2"))));
}

TEST_P(BillClosingTest, AFailureAmidThePostingsLeavesNoRowAndTheBillOpen) {
    // The guest folio rows and the close are written before the missing cash desk is met.
    sql("DELETE FROM DEPART WHERE KODU='092'");
    pay(60, 0, 40);
    Responder().expectMessage(MessageKind::Big, "Nakit Kasası Tanımlı Değil !");
    EXPECT_FALSE(close());
    expectOpen();
    EXPECT_NEAR(fdm->tAdisyon.value("ONAKIT").toDouble(), 60, 0.001) << "the amounts stay";

    // The closing number drawn inside the failed close was given back.
    sql("INSERT INTO DEPART (KODU,ADI) VALUES ('092','POS KASA')");
    pay(60, 0, 40);
    ASSERT_TRUE(close());
    EXPECT_EQ(header("FISNO").toInt(), 1);
}

TEST_P(BillClosingTest, LinesWithoutRevenueGroupAreRefusedForCashAndAskedForTheRoom) {
    // Item 3 has no revenue group. Items 1 and 3 total 17, of which item 1 is 10.
    id = billInstead(id, {{1, 1}, {3, 1}});
    pay(17, 0, 0);
    // A cash close is refused outright, and the message names the ungrouped product.
    Responder().expectMessage(MessageKind::Big, "Ürün 3");
    EXPECT_FALSE(close());
    expectOpen();

    // The room charge: OK posts the grouped lines alone.
    pay(0, 0, 17);
    // For a folio amount the user is asked instead, and yes posts only item 1's 10.
    Responder().expectMessage(MessageKind::Confirm, "1 Adet Satır Folyoya İşlenemeyecek", true);
    ASSERT_TRUE(close());
    EXPECT_NEAR(folioSum(guestFolio), 10, 0.001);
}

TEST_P(BillClosingTest, NoToTheRoomQuestionLeavesTheBillOpenWithNothingPosted) {
    id = billInstead(id, {{1, 1}, {3, 1}});
    pay(0, 0, 17);
    // Answering no gives a second refusal, and no close happens.
    Responder().expectMessage(MessageKind::Confirm, "1 Adet Satır Folyoya İşlenemeyecek", false);
    Responder().expectMessage(MessageKind::Big, "Gelir Grubu Tanımlı Olmayan Ürünler Var");
    EXPECT_FALSE(close());
    expectOpen();
}

TEST_P(BillClosingTest, APrintThatFailsAfterTheCloseIsToldAndLeavesTheLinesUnprinted) {
    // Points the department printer at a port with nothing listening, so the print after the close
    // fails.
    WriteParam("Yazici Ayarlari", "05 Nolu Departman Adisyon Yazıcısı",
               QStringLiteral("127.0.0.1:%1").arg(PrinterListener::closedPort()));
    pay(100, 0, 0);
    // First comes the print error naming the host, then the notice that the bill closed but was
    // not printed.
    Responder().expectMessage(MessageKind::Error, "127.0.0.1");
    Responder().expectMessage(MessageKind::Big, "Adisyon Kapatıldı Fakat Yazdırılamadı");
    // close() still reports success, because the print failure does not undo the close.
    ASSERT_TRUE(close());
    EXPECT_EQ(header("MASANO").toString(), "Z12") << "the close itself stands";
    EXPECT_NEAR(folioSum(cashFolio), 100, 0.001);
    // No line is marked printed after the failed print.
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? AND COALESCE(YAZ,0)=1", {id})
                  .value()
                  .toInt(),
              0);
}

TEST_P(BillClosingTest, AForeignFolioCurrencyWithoutTheDaysRateIsNotBookedAtOne) {
    // Folio postings are to be booked in USD, which needs that day's rate.
    WriteParam("Adisyon", "Folyoya Islenecek Doviz Kodu", "USD");
    pay(60, 0, 40);
    Responder().expectMessage(MessageKind::Big, "USD) İçin Günün Kuru Girilmemiş");
    EXPECT_FALSE(close());
    expectOpen();

    // The day's rates are 30, 30, 30 and 40. The booked 60 / 40 = 1.5 shows the fourth rate is the
    // one used.
    sql("INSERT INTO DOVIZISL (TARIH,KODU,KUR1,KUR2,KUR3,KUR4) VALUES (?,'USD',30,30,30,40)",
        {SqlDialect::bindDate(ProgramDate())});
    pay(60, 0, 40);
    ASSERT_TRUE(close());
    EXPECT_NEAR(sql("SELECT SUM(DOVIZTUTAR) FROM FOLYOISL WHERE FOLYONO=? AND "
                    "GELIRGRUBU IS NOT NULL",
                    {cashFolio})
                    .value()
                    .toDouble(),
                60.0 / 40, 0.001);
}

TEST_P(BillClosingTest, StaffBillsPostPayableLinesToTheAccountAndTheRestToTheStaffFolio) {
    // Item 2 is made non-payable, so its share goes to the staff folio instead of the account.
    sql("UPDATE STOK SET ODENMEZ=1 WHERE STOKID=2");
    account(70, "P-70", "PERSONEL", "Kemal Aydın", 1000);
    sql("UPDATE ADISYON SET TUR='PERSONEL',MUSTERIID=70,MKNO=0 WHERE FISCOUNTER=?", {id});
    // Closing again must replace the account row, not add a second one.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round ? "closed again" : "first close");
        ASSERT_TRUE(fdm->OpenBill(QString(), id));
        fdm->tAdisyon.edit();
        fdm->tAdisyon.setValue("OACIK", 100);
        ASSERT_TRUE(Finish(CloseBill(*fdm)));
        // Of 100, group 01's 80 becomes debt on account 70, and item 2's 20 goes to the staff
        // folio. The row also carries CARIID2 -3, the ADISYON type, the closing number and the
        // cashier.
        const StatementResult rows =
            sql("SELECT GGRUBU,BORC,CARIID2,ISLTUR,EVRAKNO,KYAPAN FROM CARIISL WHERE "
                "ADISYONID=? AND CARIID=70",
                {id});
        ASSERT_EQ(rows.rows.size(), 1);
        EXPECT_EQ(rows.value(0, 0).toString(), "01");
        EXPECT_NEAR(rows.value(0, 1).toDouble(), 80, 0.001);
        EXPECT_EQ(rows.value(0, 2).toInt(), -3);
        EXPECT_EQ(rows.value(0, 3).toString(), "ADISYON");
        EXPECT_EQ(rows.value(0, 4).toString(), header("FISNO").toString());
        EXPECT_EQ(rows.value(0, 5).toString(), "K1");
        EXPECT_NEAR(folioSum(staffFolio, "CARIID=70"), 20, 0.001);
        // PBAKIYE holds the 80 charged to the account.
        EXPECT_NEAR(header("PBAKIYE").toDouble(), 80, 0.001);
    }

    // Over the folio ceiling (limit 50, 10 % above): refused before anything is written.
    sql("UPDATE CARI SET KLIMITI=50 WHERE CARIID=70");
    sql("UPDATE ADISYON SET MASANO='12' WHERE FISCOUNTER=?", {id});
    sql("DELETE FROM CARIISL");
    sql("DELETE FROM FOLYOISL");
    ASSERT_TRUE(fdm->OpenBill(QString(), id));
    // The 80 to be charged exceeds 50 plus 10 %, which is 55.
    Responder().expectMessage(MessageKind::Big, "Folyo Üst Sınırı Geçildi : 80.00>55.00");
    EXPECT_FALSE(Finish(CloseBill(*fdm)));
    // Nothing of the refused close was written.
    EXPECT_EQ(rowsOfClose(), 0);
}

TEST_P(BillClosingTest, PaperNumbersAndTheInvoiceFollowTheSettings) {
    // A mandatory paper number, then one already used by another bill.
    WriteParam("Adisyon", "Evrak No Zorunlu", "1");
    WriteParam("Adisyon", "Ayni EvrakNoyu Uyar", "1");
    // Another bill on table 13 takes the paper number A-7 before the test switches back to table
    // 12.
    PosState::current().CurrentTable = "13";
    const int other = bill({{2, 1}});
    PosState::current().CurrentTable = "12";
    sql("UPDATE ADISYON SET ADISYONNO='A-7' WHERE FISCOUNTER=?", {other});
    pay(100, 0, 0);
    Responder().expectMessage(MessageKind::Big, "Adisyon No Zorunlu ; Lütfen Giriniz...");
    EXPECT_FALSE(close());
    // Entering the number already used gets the duplicate refusal.
    fdm->tAdisyon.setValue("ADISYONNO", "A-7");
    Responder().expectMessage(MessageKind::Big, "Ayni Adisyon No Daha Önce Kullanılmış");
    EXPECT_FALSE(close());
    expectOpen();

    // A cash sale of a known guest (MID) in table service gets its invoice.
    PosState::current().TableServiceMode = true;
    pay(100, 0, 0);
    fdm->tAdisyon.setValue("ADISYONNO", "A-8");
    fdm->tAdisyon.setValue("MID", 5);
    int invoices = 0;
    BillCloseOptions options;
    // The invoice printer is injected through BillCloseOptions, and the counter shows it runs
    // once.
    options.printInvoice = [&invoices](TFDM&) {
        ++invoices;
        return ReadyTask(true);
    };
    // The close announces the invoice before printing it.
    Responder().expectMessage(MessageKind::Big, "Fatura Yazdırılacaktır");
    ASSERT_TRUE(Finish(CloseBill(*fdm, options)));
    EXPECT_EQ(invoices, 1);
    // The paper number entered stays on the closed bill.
    EXPECT_EQ(header("ADISYONNO").toString(), "A-8");
}

POS_DB_TEST_SUITE(BillClosingTest);

} // namespace
} // namespace pos::test
