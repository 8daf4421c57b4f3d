// A bill is paid once, for what is stored, whatever a second terminal does meanwhile.
#include "settlement/BillClosing.h"

#include "core/ParamStore.h"
#include "core/UnitOfWork.h"
#include "pos/bill/PosState.h"
#include "tests/settlement/SettlementTestSupport.h"
#include "tests/support/RunTask.h"
#include "tests/support/TerminalRace.h"

namespace pos::test {
namespace {

class ClosingBetweenTerminalsTest : public PaymentTest {
protected:
    void AfterStart() override {
        PaymentTest::AfterStart();
        other_.setTarget(program().target());
        ASSERT_TRUE(other_.open());
        terminalB = std::make_unique<TFDM>(&other_);
    }
    void BeforeStop() override {
        terminalB.reset();
        PaymentTest::BeforeStop();
    }
    // Closing numbers drawn and kept (a drawn number given back leaves none).
    int closingNumbersDrawn() {
        return sql("SELECT COALESCE(MAX(SIRANO),1)-1 FROM SAYACLAR WHERE TABLENAME LIKE "
                   "'ADISYONFISNO%'")
            .value()
            .toInt();
    }
    // The bill's payer: the guest of room 101, or staff account 70.
    void payer(bool account) {
        if (account)
            sql("UPDATE ADISYON SET TUR='PERSONEL',MUSTERIID=70,MKNO=0 WHERE FISCOUNTER=?", {id});
        else
            sql("UPDATE ADISYON SET TUR='SATIS',MUSTERIID=0,MKNO=?,FKISINO='1',MODANO='101' "
                "WHERE FISCOUNTER=?",
                {guestFolio, id});
    }
    // The amounts terminal A took on its payment screen.
    void take(double cash, double card, double credit) {
        ASSERT_TRUE(fdm->OpenBill(QString(), id));
        fdm->tAdisyon.edit();
        fdm->tAdisyon.setValue("ONAKIT", cash);
        fdm->tAdisyon.setValue("OKK", card);
        fdm->tAdisyon.setValue("OACIK", credit);
    }

    TZelvoriDB other_{QStringLiteral("terminal-b")};
    std::unique_ptr<TFDM> terminalB;
};

TEST_P(ClosingBetweenTerminalsTest, ALineAddedAtAnotherTerminalDuringPaymentStopsTheClose) {
    account(70, "P-70", "PERSONEL", "Kemal Aydın", 1000);
    const struct {
        const char* name;
        bool account;
        double cash, credit;
    } cases[] = {{"cash", false, 100, 0}, {"room", false, 0, 100}, {"staff account", true, 0, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        id = billInstead(id, {{1, 8}, {2, 4}});
        payer(c.account);
        take(c.cash, 0, c.credit);
        // Terminal B adds a line and saves it while A's screen shows the old lines.
        ASSERT_TRUE(terminalB->OpenBill(QString(), id));
        ASSERT_TRUE(terminalB->NewLine(1));
        ASSERT_TRUE(terminalB->tAdsSatir.post());
        terminalB->RecomputeBillTotals();
        ASSERT_TRUE(terminalB->SaveBill());
        EXPECT_EQ(fdm->tAdsSatir.recordCount(), 2);

        Responder().expectMessage(MessageKind::Big, "Yeni Net Tutar : 110.00");
        EXPECT_FALSE(close());
        expectOpen();
        EXPECT_EQ(sql("SELECT COUNT(*) FROM FOLYOISL").value(), 0);
        EXPECT_EQ(sql("SELECT COUNT(*) FROM CARIISL").value(), 0);
        EXPECT_EQ(closingNumbersDrawn(), 0) << "the number drawn inside was given back";
        // The screen shows the bill as stored: a new payment is taken for it.
        fdm->RecomputeBillTotals();
        EXPECT_NEAR(header("TOPLAM").toDouble(), 110, 0.001);

        take(c.cash ? 110 : 0, 0, c.credit ? 110 : 0);
        ASSERT_TRUE(close());
        EXPECT_NEAR(sql("SELECT COALESCE(SUM(BORC),0) FROM FOLYOISL WHERE GELIRGRUBU IS NOT "
                        "NULL")
                            .value()
                            .toDouble() +
                        sql("SELECT COALESCE(SUM(BORC),0) FROM CARIISL").value().toDouble(),
                    110, 0.001)
            << "the revenue posted is what was paid";
        sql("DELETE FROM FOLYOISL");
        sql("DELETE FROM CARIISL");
        sql("DELETE FROM SAYACLAR WHERE TABLENAME LIKE 'ADISYONFISNO%'");
    }
}

TEST_P(ClosingBetweenTerminalsTest, TwoTerminalsClosingOneBillAtOnceCloseItOnce) {
    // Once on this thread: the close reads its settings into the cache.
    payer(false);
    take(100, 0, 0);
    ASSERT_TRUE(close());
    PosState::current().CurrentTable = "13";
    id = bill({{1, 8}, {2, 4}});
    payer(false);
    sql("UPDATE ADISYON SET ONAKIT=100,OKK=0,OACIK=0 WHERE FISCOUNTER=?", {id});
    const int before = sql("SELECT COUNT(*) FROM FOLYOISL").value().toInt();

    std::vector<ClosePostingResult> results(2);
    TerminalRace race(program().target());
    const int bill = id;
    race.run({[&](TFDM& terminal, TZelvoriDB&) { results[0] = CloseStoredBill(terminal, {}); },
              [&](TFDM& terminal, TZelvoriDB&) { results[1] = CloseStoredBill(terminal, {}); }},
             [bill](size_t, TFDM& terminal, TZelvoriDB&) { terminal.OpenBill(QString(), bill); });

    ASSERT_NE(results[0].ok, results[1].ok)
        << results[0].error.toStdString() << " / " << results[1].error.toStdString();
    const ClosePostingResult& refused = results[0].ok ? results[1] : results[0];
    EXPECT_TRUE(refused.error.contains("Kapatılmış")) << refused.error.toStdString();
    EXPECT_EQ(sql("SELECT MASANO FROM ADISYON WHERE FISCOUNTER=?", {id}).value().toString(), "Z13");
    EXPECT_EQ(closingNumbersDrawn(), 2) << "one number for each bill";
    // One set of postings: a revenue row per group and the cash payment row.
    EXPECT_EQ(sql("SELECT COUNT(*) FROM FOLYOISL").value().toInt() - before, 3);
    EXPECT_NEAR(
        sql("SELECT SUM(BORC) FROM FOLYOISL WHERE ADISYON=? AND GELIRGRUBU IS NOT NULL", {id})
            .value()
            .toDouble(),
        100, 0.001);
}

TEST_P(ClosingBetweenTerminalsTest, AnAccountChargedElsewhereMeanwhileIsCheckedAgainInTheClose) {
    // Limit 150: one bill of 100 fits, two do not.
    account(70, "P-70", "PERSONEL", "Kemal Aydın", 150);
    payer(true);
    PosState::current().CurrentTable = "13";
    const int other = bill({{1, 8}, {2, 4}});
    PosState::current().CurrentTable = "12";
    sql("UPDATE ADISYON SET TUR='PERSONEL',MUSTERIID=70,MKNO=0 WHERE FISCOUNTER=?", {other});
    // Terminal B's screen took the payment while the account was within its limit...
    ASSERT_TRUE(terminalB->OpenBill(QString(), id));
    terminalB->tAdisyon.edit();
    terminalB->tAdisyon.setValue("OACIK", 100);
    // ... then this terminal closed the account's other bill.
    ASSERT_TRUE(fdm->OpenBill(QString(), other));
    fdm->tAdisyon.edit();
    fdm->tAdisyon.setValue("OACIK", 100);
    ASSERT_TRUE(Finish(CloseBill(*fdm)));
    EXPECT_EQ(sql("SELECT COUNT(*) FROM CARIISL WHERE ADISYONID=?", {other}).value(), 2);

    const ClosePostingResult r = CloseStoredBill(*terminalB, {});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains("Bakiye : 200.00 Limit : 150.00")) << r.error.toStdString();
    EXPECT_EQ(rowsOfClose(), 0);
    EXPECT_EQ(sql("SELECT MASANO FROM ADISYON WHERE FISCOUNTER=?", {id}).value().toString(), "12");
}

TEST_P(ClosingBetweenTerminalsTest, TwoBillsChargedToOneRoomMeanwhileStayWithinItsLimit) {
    // Two closed bills paid again (no closing number is drawn then), both moved to room 102.
    WriteParam("Adisyon", "Misafir Limit Kontrolu Devrede", "1");
    const int room = stay({"102", 1, 150}); // limit 150 and 20 % more: one bill of 100 fits
    std::vector<int> bills;
    for (const char* table : {"13", "14"}) {
        PosState::current().CurrentTable = table;
        id = bill({{1, 8}, {2, 4}});
        payer(false);
        take(0, 0, 100); // to room 101, on this thread first: its settings go into the cache
        ASSERT_TRUE(close());
        bills.push_back(id);
    }
    PosState::current().CurrentTable = "12";

    const auto toTheRoom = [room](TFDM& terminal, int bill) {
        terminal.OpenBill(QString(), bill);
        TDDSet& header = terminal.tAdisyon;
        header.edit();
        header.setValue("MKNO", room);
        header.setValue("MODANO", "102");
        header.setValue("ONAKIT", 0);
        header.setValue("OACIK", 100);
    };
    // Terminal B's close of the second bill has posted to the room, not yet committed...
    toTheRoom(*terminalB, bills[1]);
    auto closingB = std::make_unique<UnitOfWork>(other_);
    ASSERT_TRUE(closingB->started());
    const ClosePostingResult b = PostBillClose(other_, *terminalB, {});
    ASSERT_TRUE(b.ok) << b.error.toStdString();
    // ... when this terminal's close of the first bill checks the room's limit.
    ClosePostingResult a;
    TerminalRace race(program().target());
    race.start({[&](TFDM& terminal, TZelvoriDB&) { a = CloseStoredBill(terminal, {}); }},
               [&](size_t, TFDM& terminal, TZelvoriDB&) { toTheRoom(terminal, bills[0]); });
    if (GetParam() == Backend::PostgreSQL) {
        EXPECT_TRUE(SomeTerminalWaitsForALock(db()))
            << "the second close never waited for the first";
    }
    ASSERT_TRUE(closingB->commit());
    race.wait();

    EXPECT_FALSE(a.ok);
    EXPECT_TRUE(a.error.contains("Harcama Limitiniz Max Sınırını Aştı")) << a.error.toStdString();
    EXPECT_NEAR(folioSum(room), 100, 0.001);
    EXPECT_EQ(closingNumbersDrawn(), 2) << "none drawn by the second closes";
}

POS_DB_TEST_SUITE(ClosingBetweenTerminalsTest);

} // namespace
} // namespace pos::test
