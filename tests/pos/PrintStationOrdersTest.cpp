/*
 * Tests that each order line prints exactly once when the terminal, a second terminal, a restarted
 * terminal and the print station all send the same bill. Each case points every place at a
 * PrinterListener or at a dead address, builds a bill with billWith and sends it. The checks then
 * compare what each listener received and how many connections it saw with the bill's unsent lines
 * and print records. The second test runs a send step by step (ReadOrderRouting, ClaimOrders,
 * SendPlaceOrders, RecordOrders) so that another sender can run between the claim and the print.
 * The last test logs in to the main window with a waiter card and taps its order button.
 */
#include "auth/CardIdentity.h"
#include "core/ParamStore.h"
#include "core/SqlDialect.h"
#include "pos/PrintStation.h"
#include "pos/TFMain.h"
#include "tests/pos/TFMainLogin.h"
#include "tests/pos/orders/OrderTestSupport.h"
#include "tests/support/RunTask.h"
#include "tests/support/WindowDriving.h"

#include <QTimer>

namespace pos::test {
namespace {

// Order sending shared with the print station and the terminal's window.
class PrintStationOrdersTest : public OrderTest {};

// Each case sends once with place 3 down, which leaves the meat's place-3 slip and the drink
// unsent. Place 3 then comes back and a different sender sends. That sender must print both lines
// at place 3 and must not connect to the kitchen again.
TEST_P(PrintStationOrdersTest, AFailedPlaceIsPrintedByWhoeverSendsNextAndNowhereElse) {
    // The meat goes to places 1 and 3, the drink to 3; place 3 is down at the first send.
    WriteParam("Siparis", "SIPYAZICI Alanini Kullan", "1");
    WriteParam("RIZIZO", "Siparis Tara ve Yazdir", "1");
    enum class Next { OtherTerminal, PrintStation, Restarted };
    const struct {
        const char* name;
        Next next;
        const char* table;
    } cases[] = {{"another terminal", Next::OtherTerminal, "21"},
                 {"the print station", Next::PrintStation, "22"},
                 {"this terminal after a restart", Next::Restarted, "23"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // New listeners for each case, so received() and connections() count only this case's
        // traffic.
        PrinterListener kitchen, bar;
        setPlacePrinter(1, kitchen.address());
        // A dead printer makes place 3's slip fail on the first send.
        setPlacePrinter(3, dead());
        PosState::current().CurrentTable = c.table;
        const int bill = billWith({{1, 1}, {2, 1}});
        const SendOutcome first = Finish(SendOrders(*fdm));
        EXPECT_EQ(first.unsent.size(), 2);
        EXPECT_EQ(printedTimes(kitchen.received(), "Izgara Köfte"), 1);
        EXPECT_EQ(printRecords(bill), 1) << "the meat reached place 1; the claims of 3 are gone";

        setPlacePrinter(3, bar.address());
        if (c.next == Next::OtherTerminal) {
            auto other = connection("terminal2");
            TFDM second(other.get());
            ASSERT_TRUE(second.OpenBill(QString(), bill));
            EXPECT_TRUE(Finish(SendOrders(second, other.get())).allSent());
        } else if (c.next == Next::PrintStation) {
            fdm->CloseBillView();
            auto other = connection("station");
            pos::PrintStation station;
            station.connection = other.get();
            EXPECT_EQ(Finish(station.ScanAndPrint()).orderBills, 1);
        } else {
            restart();
            ASSERT_TRUE(fdm->OpenBill(QString(), bill));
            EXPECT_TRUE(Finish(SendOrders(*fdm)).allSent());
        }
        const QByteArray atBar = bar.received();
        EXPECT_EQ(printedTimes(atBar, "Izgara Köfte"), 1);
        EXPECT_EQ(printedTimes(atBar, "Ayran"), 1);
        EXPECT_EQ(kitchen.connections(), 1) << "the kitchen already had the meat";
        EXPECT_EQ(unsentLines(bill), 0);
        EXPECT_EQ(printRecords(bill), 0) << "nothing is kept of sent lines";
        fdm->CloseBillView();
    }
}

// The first sender stops right after ClaimOrders, before any slip prints. The second sender must
// print only the dessert added later, report the two claimed lines as elsewhere, and leave them
// unsent. The first sender then prints and records them.
TEST_P(PrintStationOrdersTest, ASecondSenderSkipsTheLinesTheFirstClaimedAndEachLinePrintsOnce) {
    WriteParam("RIZIZO", "Siparis Tara ve Yazdir", "1");
    const struct {
        const char* name;
        bool station;
        const char* table;
    } cases[] = {{"another terminal", false, "41"}, {"the print station", true, "42"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // fresh[0..2] serve places 1..3, so each listener shows what one place received.
        PrinterListener fresh[3];
        for (int place = 1; place <= 3; ++place)
            setPlacePrinter(place, fresh[place - 1].address());
        PosState::current().CurrentTable = c.table;
        const int bill = billWith({{1, 1}, {2, 1}});
        fdm->CloseBillView();
        // The first sender takes its lines; before it prints, a dessert is added and the
        // second sender sends on its own connection.
        const OrderBill mine = orderBill(bill);
        const OrderRouting routing = ReadOrderRouting(mine);
        const OrderClaim claim = ClaimOrders(mine, routing);
        ASSERT_TRUE(claim.ok) << claim.error.toStdString();
        ASSERT_EQ(claim.lines.size(), 2);
        // Product 4 is inserted with SIP 0 after the claim, so the first sender never claimed it.
        // It is the Sütlaç that the second sender prints at place 2 (fresh[1]).
        sql("INSERT INTO ADSSATIR (FISCOUNTER, STOKID, ADET, BIRIMFIYAT, SIP) VALUES (?, 4, 1, 10, "
            "0)",
            {bill});
        auto other = connection("sender2");
        if (c.station) {
            pos::PrintStation station;
            station.connection = other.get();
            EXPECT_EQ(Finish(station.ScanAndPrint()).orderBills, 1);
        } else {
            TFDM second(other.get());
            ASSERT_TRUE(second.OpenBill(QString(), bill));
            const SendOutcome theirs = Finish(SendOrders(second, other.get()));
            // The two lines claimed by the first sender count as elsewhere, and only the dessert
            // counts as marked.
            EXPECT_EQ(theirs.elsewhere.size(), 2);
            EXPECT_EQ(theirs.marked.size(), 1);
            EXPECT_TRUE(theirs.unsentText().contains("başka bir terminalden"));
        }
        EXPECT_EQ(printedTimes(fresh[1].received(), "Sütlaç"), 1);
        EXPECT_EQ(fresh[0].connections() + fresh[2].connections(), 0) << "claimed by the first";
        EXPECT_EQ(unsentLines(bill), 2) << "left to the first sender";

        // The first sender finishes now: one SendPlaceOrders per planned slip of its claim, then
        // RecordOrders marks the lines. Each place ends up with exactly one connection in total.
        QList<SlipOutcome> printed;
        for (const PlannedSlip& slip : claim.slips)
            printed << Finish(SendPlaceOrders(mine, routing, claim, slip));
        ASSERT_TRUE(RecordOrders(mine, routing, claim, printed).allSent());
        EXPECT_EQ(printedTimes(fresh[0].received(), "Izgara Köfte"), 1);
        EXPECT_EQ(printedTimes(fresh[2].received(), "Ayran"), 1);
        for (const PrinterListener& printer : fresh)
            EXPECT_EQ(printer.connections(), 1);
        EXPECT_EQ(unsentLines(bill), 0);
        EXPECT_EQ(printRecords(bill), 0);
    }
}

// Sets up department 05, table 12 and waiter AHMET with card secret 1111, logs in, and checks that
// the window's print station timer runs. It then taps AraHesap and expects the order lines on the
// printers, the bill closed and the table page shown.
TEST_P(PrintStationOrdersTest, TheWindowsOrderButtonSendsAndTheStationTimerRuns) {
    sql("UPDATE DEPART SET TUR='B', YI=1, ISLEMTURU=1");
    sql("UPDATE STOK SET GGRUP='Y1'");
    sql("INSERT INTO MASALAR (DEPART, MASANO, KISIS, STATU) VALUES ('05', '12', 4, 0)");
    sql("INSERT INTO GARSON (GKODU, GADI, DEPKODU, GYETKI, GGRUPID) VALUES ('AHMET', 'AHMET', "
        "'', NULL, 1)");
    ASSERT_TRUE(
        SetWaiterSecret(sql("SELECT ID FROM GARSON WHERE GKODU='AHMET'").value().toInt(), "1111"));
    WriteParam("TESTPC", "POS un Otomatik Acilan Departman Kodu", "05");
    WriteParam("Siparis", "Siparis Cıktıları Verilsin", "1");
    WriteParam("Sipariş", "Gönderince Garsona Mesaj Ver", "0");
    WriteParamOf("DEZEDODAV", "05 Nolu Departmanda Adisyon ve Siparis Yazdir", "1", "LUMA");
    TFMain window(*fdm);
    OpenMainWindowWithCard(window, "1111");
    // With these parameters the window's own print station runs on this terminal, every 5000.
    ASSERT_TRUE(window.printStation()->timer().isActive()) << "this terminal is the station";
    EXPECT_EQ(window.printStation()->timer().interval(), 5000);
    const int bill = billWith({{1, 1}, {2, 1}});
    window.ShowWorkPage();
    tap(&window, "AraHesap");
    // After the tap the bill view is closed and the window has gone back to the table page.
    EXPECT_FALSE(fdm->hasBill());
    EXPECT_EQ(window.MR->currentIndex(), TFMain::MasaPage);
    EXPECT_TRUE(printers[0].received().contains(EncodeForPrinter("Izgara Köfte")));
    EXPECT_TRUE(printers[2].received().contains(EncodeForPrinter("Ayran")));
    // sent(bill, n) lists 1 for each of products 1 and 2, so both lines were marked sent.
    EXPECT_EQ(sent(bill, 1), QList<int>{1});
    EXPECT_EQ(sent(bill, 2), QList<int>{1});
}

POS_DB_TEST_SUITE(PrintStationOrdersTest);

} // namespace
} // namespace pos::test
