/*
 * Tests the interim payment window on a 100.00 bill. The first ticket button takes its caption
 * from a parameter and fills in what the cash leaves. Bad ticket amounts are refused with a
 * message and nothing is written. A save writes one ADSONODEME row, a later opening edits that row
 * and cancel keeps it. A bill on table 'Z12' is refused. A demo-terminal test checks that the
 * window fits every terminal screen.
 */
#include "settlement/TFOnOdeme.h"

#include "core/ParamStore.h"
#include "core/TDDSet.h"
#include "tests/settlement/SettlementTestSupport.h"
#include "tests/support/DemoTerminal.h"
#include "tests/support/Screenshots.h"
#include "tests/support/WindowDriving.h"
#include "tests/support/WindowFit.h"

#include <QLineEdit>
#include <QPushButton>

namespace pos::test {
namespace {

class TFOnOdemeTest : public HotelBillTest {};

TEST_P(TFOnOdemeTest, InterimPaymentWindowPostsTheBillsOneRow) {
    // Only the first ticket button's caption comes from this parameter; the other two show
    // 'Ticket' and 'Multinet'.
    WriteParam("Gorunum", "Ticket 1 Tusun Adi", "Edenred");
    const int id = bill({{1, 10}});
    // Counts this bill's interim payment rows, to show that nothing is written before a save.
    const auto rows = [&] {
        return sql("SELECT COUNT(*) FROM ADSONODEME WHERE FISCOUNTER=?", {id}).value().toInt();
    };
    // Expected for the '0,5' entry below: 60 cash + 40 ticket + 0.50 exceeds the 100.00 bill.
    Responder().expectMessage(MessageKind::Big,
                              "Ara Ödeme Toplamı Adisyon Toplamından Büyük Olamaz!");
    Responder().expectModal("pos::TFOnOdeme", [&](QObject* window) {
        EXPECT_EQ(qobject_cast<QWidget*>(window)->windowTitle(), "Ara Ödeme");
        EXPECT_EQ(widget<QPushButton>(window, "BtnTicket")->text(), "Edenred");
        EXPECT_EQ(widget<QPushButton>(window, "BtnTicket2")->text(), "Ticket");
        EXPECT_EQ(widget<QPushButton>(window, "BtnTicket3")->text(), "Multinet");
        tapKeys(window, {"6", "0"}); // the cash field first
        // 100.00 − 60 cash leaves the 40 placed on the ticket.
        tap(window, "BtnTicket");    // the rest on the first ticket
        EXPECT_EQ(widget<QLineEdit>(window, "ETicket")->text(), "40");
        // Each amount is a number, never below 0 and never above the bill.
        const struct {
            const char* typed;
            const char* refusal;
        } refused[] = {{"-5", "Ticket Eksi Olamaz."},
                       {"abc", "Ticket Sayı Olmalıdır: abc"},
                       {"100000", "Ticket En Fazla 100 Olabilir."}};
        // Each refusal keeps the window open, with result 0.
        for (const auto& c : refused) {
            type(window, "ETicket2", c.typed);
            Responder().expectMessage(MessageKind::Big, c.refusal);
            tap(window, "BtnKaydet");
            EXPECT_EQ(result(window), 0) << c.typed;
        }
        // 0,5 parses as a number, but it raises the sum to 100.50, so the overflow message refuses
        // it.
        type(window, "ETicket2", "0,5");
        tap(window, "BtnKaydet");
        EXPECT_EQ(result(window), 0);
        EXPECT_EQ(rows(), 0) << "nothing written on a refusal";
        // An empty second ticket field is accepted and saved as 0, as the row read below shows.
        type(window, "ETicket2", QString());
        SaveScreenshot(qobject_cast<QWidget*>(window), "payment-interim");
        tap(window, "BtnKaydet");
        return result(window);
    });
    ASSERT_TRUE(TFOnOdeme::run(*fdm));
    StatementResult row =
        sql("SELECT ONAKIT,OKK,OTICKET,OTICKET2 FROM ADSONODEME WHERE FISCOUNTER=?", {id});
    // Columns follow the SELECT order: cash, card, ticket, second ticket.
    EXPECT_NEAR(row.value(0, 0).toDouble(), 60, 1e-9);
    EXPECT_NEAR(row.value(0, 1).toDouble(), 0, 1e-9);
    EXPECT_NEAR(row.value(0, 2).toDouble(), 40, 1e-9);
    EXPECT_NEAR(row.value(0, 3).toDouble(), 0, 1e-9);

    // The existing row is edited, and "Vazgeç" keeps it as it was.
    Responder().expectModal("pos::TFOnOdeme", [](QObject* window) {
        EXPECT_EQ(widget<QLineEdit>(window, "ENakit")->text(), "60");
        EXPECT_EQ(widget<QLineEdit>(window, "ETicket")->text(), "40");
        // Changing the cash to 50 updates the existing row, so rows() still counts 1.
        type(window, "ENakit", "50");
        tap(window, "BtnKaydet");
        return result(window);
    });
    ASSERT_TRUE(TFOnOdeme::run(*fdm));
    Responder().expectModal("pos::TFOnOdeme", [](QObject* window) {
        type(window, "ENakit", "5");
        tap(window, "BtnVazgec");
        return result(window);
    });
    EXPECT_FALSE(TFOnOdeme::run(*fdm));
    EXPECT_EQ(rows(), 1);
    EXPECT_NEAR(sql("SELECT ONAKIT FROM ADSONODEME WHERE FISCOUNTER=?", {id}).value().toDouble(),
                50, 1e-9);
    // After the cancelled edit, TAdsOnOdeme is back in browse.
    EXPECT_EQ(fdm->TAdsOnOdeme.state(), TDDSet::State::Browse);

    // Only the working copy is changed: a table number of 'Z12' makes the window refuse the bill
    // as closed.
    fdm->tAdisyon.setValue("MASANO", "Z12");
    Responder().expectMessage(MessageKind::Big, "Kapanmış Çekte Değişiklik Yapılamaz.");
    EXPECT_FALSE(TFOnOdeme::run(*fdm));
}

POS_DB_TEST_SUITE(TFOnOdemeTest);

// On the demo restaurant's open bill, at the terminals' screen sizes: nothing lies outside the
// window or under another control, and every caption fits.
class TFOnOdemeDemoTest : public DemoTerminal {};

TEST_F(TFOnOdemeDemoTest, FitsEveryTerminalScreen) {
    billWithLines(12);
    TFOnOdeme window(*fdm);
    ExpectFitsTerminalScreens(&window, "TFOnOdeme");
}

} // namespace
} // namespace pos::test
