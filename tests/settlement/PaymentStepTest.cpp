/*
 * Tests the payment step of a bill through the fixture's data module fdm and its open bill
 * fdm->tAdisyon. The tests cover which start result CheckPaymentStart gives for a bill, two mode
 * flags and two settings. They also cover what PrepareBillForPayment saves, how the payment screen
 * defaults reset the payment columns, and how the payer keys are read back. Each test edits the
 * working copy and then checks the saved ADISYON row through stored.
 */
#include "settlement/PaymentStep.h"

#include "core/ParamStore.h"
#include "settlement/PaymentAmounts.h"
#include "tests/settlement/SettlementTestSupport.h"

namespace pos::test {
namespace {

class PaymentStepTest : public PaymentTest {
protected:
    // Reads the column as saved in the database, not the working copy, so a check through it
    // passes only once something has written the row. The column name is pasted into the SQL text,
    // so only literal column names are passed.
    QVariant stored(const char* column) {
        return sql(QStringLiteral("SELECT %1 FROM ADISYON WHERE FISCOUNTER=?")
                       .arg(QString::fromLatin1(column)),
                   {id})
            .value();
    }
};

TEST_P(PaymentStepTest, TheCloseCommandChecksTheBillOnScreenInOrder) {
    // Each row sets one bill state and two settings. Neighbouring rows differ in one value, so the
    // expected result shows which check decides. For example, "unprinted at the table" turns to
    // Ready once KSAATI is set. A "Z" table gives Closed with the closed-refusal setting at "1"
    // and Ready with it at "0".
    const struct {
        const char* name;
        bool bill;
        bool tableService, printAndLeave;
        const char* warnUnprinted; // "Adisyon yazdirmadan kapatilirsa uyar"
        bool printed;              // KSAATI set
        const char* table;
        const char* closedRefused; // "Kapanmis Cekte Odeme Tekrar Alinamaz"
        PaymentStart expected;
    } cases[] = {
        {"no bill", false, true, false, "1", false, "12", "1", PaymentStart::NoBill},
        {"an open bill", true, true, false, "0", false, "12", "1", PaymentStart::Ready},
        {"unprinted at the table", true, true, false, "1", false, "12", "1",
         PaymentStart::PrintFirst},
        {"printed at the table", true, true, false, "1", true, "12", "1", PaymentStart::Ready},
        {"bill at the table is printed as it goes", true, true, true, "1", false, "12", "1",
         PaymentStart::Ready},
        {"counter sale", true, false, false, "1", false, "12", "1", PaymentStart::Ready},
        {"closed", true, true, false, "1", true, "Z12", "1", PaymentStart::Closed},
        {"closed, paid again", true, true, false, "1", true, "Z12", "0", PaymentStart::Ready},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The bill id is opened again each round, so every case edits the same bill from the start
        // rather than the previous case's edits.
        ASSERT_TRUE(fdm->OpenBill(QString(), id));
        fdm->tAdisyon.edit();
        fdm->tAdisyon.setValue(
            "KSAATI", c.printed ? QVariant(QDateTime(ProgramDate(), QTime(13, 0))) : QVariant());
        fdm->tAdisyon.setValue("MASANO", c.table);
        // With no bill on screen, NoBill is expected even though the unprinted warning is on.
        if (!c.bill)
            fdm->CloseBillView();
        PosState::current().TableServiceMode = c.tableService;
        PosState::current().PrintAndLeaveMode = c.printAndLeave;
        WriteParam("Adisyon", "Adisyon yazdirmadan kapatilirsa uyar", c.warnUnprinted);
        WriteParam("Odeme Al", "Kapanmis Cekte Odeme Tekrar Alinamaz", c.closedRefused);
        EXPECT_EQ(CheckPaymentStart(*fdm), c.expected);
    }
}

TEST_P(PaymentStepTest, BeforeThePaymentScreenHappyHourEndsAndTheRecomputedBillIsSaved) {
    PosState::current().HappyHourForced = true;
    fdm->tAdisyon.edit();
    fdm->tAdisyon.setValue("KISI", 5);
    fdm->tAdisyon.setValue("INDORAN", 10);
    QString error;
    // PrepareBillForPayment works on the unsaved edits. The checks below read the stored row, so
    // they also show it saved the bill: 5 guests kept and TOPLAM at 90 once INDORAN 10 is applied.
    ASSERT_TRUE(PrepareBillForPayment(*fdm, &error)) << error.toStdString();
    EXPECT_FALSE(PosState::current().HappyHourForced);
    EXPECT_EQ(stored("KISI").toInt(), 5);
    EXPECT_NEAR(stored("TOPLAM").toDouble(), 90, 0.001);
}

TEST_P(PaymentStepTest, ThePaymentScreenStartsWithTheWholeNetOnTheFolioAndNoCardType) {
    fdm->tAdisyon.edit();
    // The four payments add to 100 (30 + 20 + 5 + 45). The defaults are expected to put that whole
    // net on the folio and nothing on cash, card or ticket.
    for (const auto& [column, value] :
         {std::pair{"ONAKIT", 30.0}, {"OKK", 20.0}, {"OTICKET", 5.0}, {"OACIK", 45.0}})
        fdm->tAdisyon.setValue(column, value);
    fdm->tAdisyon.setValue("KKTURU", "K1");
    ASSERT_TRUE(fdm->SaveBill());
    // Confirms K1 was stored, so the empty card type read at the end comes from SetPaymentDefaults
    // and the save after it.
    ASSERT_EQ(stored("KKTURU").toString(), "K1");
    const PaymentDefaults defaults = PaymentScreenDefaults(*fdm);
    EXPECT_NEAR(defaults.folio, 100, 0.001);
    EXPECT_EQ(defaults.cash + defaults.card + defaults.ticket, 0);

    SetPaymentDefaults(*fdm, defaults);
    ASSERT_TRUE(fdm->SaveBill());
    EXPECT_NEAR(stored("OACIK").toDouble(), 100, 0.001);
    for (const char* column : {"ONAKIT", "OKK", "OTICKET"})
        EXPECT_EQ(stored(column).toDouble(), 0) << column;
    EXPECT_EQ(stored("KKTURU").toString(), "") << "the card type is chosen again";
}

TEST_P(PaymentStepTest, ThePayerTheBillNamesIsLookedUpAgainByRoomAndCard) {
    account(70, "P-70", "PERSONEL", "Kemal Aydın");
    const struct {
        const char* name;
        bool guest;
        int account;
        const char* room;
        const char* card;
    } cases[] = {
        {"a guest", true, 0, "101", ""},
        {"an account", false, 70, "", "P-70"},
        {"nobody yet", false, 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // MKNO and MUSTERIID are changed in the database and the bill is then opened again, so
        // BillPayerKeysOf reads the row as stored. A guest folio gives room "101" and no card,
        // account 70 gives its card "P-70", and neither gives two empty keys.
        sql("UPDATE ADISYON SET MKNO=?,MUSTERIID=? WHERE FISCOUNTER=?",
            {c.guest ? guestFolio : 0, c.account, id});
        ASSERT_TRUE(fdm->OpenBill(QString(), id));
        const BillPayerKeys keys = BillPayerKeysOf(*fdm);
        EXPECT_EQ(keys.room, c.room);
        EXPECT_EQ(keys.card, c.card);
    }
}

POS_DB_TEST_SUITE(PaymentStepTest);

} // namespace
} // namespace pos::test
