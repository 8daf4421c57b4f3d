/*
 * Tests order sending: SendOrders and the commands built on it group a bill's lines by place,
 * print one slip per place to its printer, and mark a line sent (SIP=1) only once its slips have
 * arrived. Lines a failed printer did not get stay unsent for the next send, and equal lines are
 * merged once everything is sent. A return is copied to ADSIADE only when it is sent. Before
 * printing, senders claim line and place pairs in ADSYAZIM, so that senders on other connections
 * do not print the same pair; a claim is taken over only after a time-out. Printers are
 * PrinterListener sockets whose received bytes and connection counts are checked. In these tests
 * product 1 is Izgara Köfte, 2 is Ayran, 3 is Çoban, 4 is Sütlaç and 5 is Pasta.
 */
#include "pos/orders/OrderSending.h"
#include "auth/CardIdentity.h"
#include "core/ParamStore.h"
#include "core/SqlDialect.h"
#include "core/SqlServices.h"
#include "platform/RawPrint.h"
#include "pos/bill/PosState.h"
#include "pos/bill/TFDM.h"
#include "printing/OutputChannel.h"
#include "tests/pos/orders/OrderTestSupport.h"
#include "tests/support/PrinterListener.h"
#include "tests/support/RunTask.h"
#include "tests/support/WindowDriving.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <latch>
#include <thread>

namespace pos::test {
namespace {

class OrderSendingTest : public OrderTest {};

TEST_P(OrderSendingTest, EachPlaceGetsItsOwnLinesAndAPlaceWithoutPrinterIsMarkedSent) {
    // Köfte goes to place 1 (printers[0]), Ayran to place 3 (printers[2]) and Çoban to place 4,
    // which has no printer.
    const int bill = billWith({{1, 2}, {2, 1}, {3, 1}});
    const SendOutcome out = Finish(SendOrders(*fdm));
    ASSERT_TRUE(out.allSent()) << out.unsentText().toStdString();
    const QByteArray kitchen = printers[0].received();
    const QByteArray bar = printers[2].received();
    EXPECT_TRUE(kitchen.contains(EncodeForPrinter("Izgara Köfte")));
    EXPECT_FALSE(kitchen.contains(EncodeForPrinter("Ayran")));
    EXPECT_TRUE(bar.contains(EncodeForPrinter("Ayran")));
    EXPECT_FALSE(bar.contains(EncodeForPrinter("Köfte")));
    EXPECT_FALSE(kitchen.contains(EncodeForPrinter("Çoban")) ||
                 bar.contains(EncodeForPrinter("Çoban")));
    // Place 2 has no lines, so its printer is never connected to and no slip is made for it.
    EXPECT_EQ(printers[1].connections(), 0) << "place 2 has no lines";
    ASSERT_EQ(out.slips.size(), 2);
    EXPECT_EQ(out.slips[0].place, 1);
    EXPECT_EQ(out.slips[1].place, 3);
    // Every line is sent, the one of place 4 (no printer) too.
    EXPECT_EQ(
        sql("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? AND SIP=1", {bill}).value().toInt(),
        3);
    // A second send finds nothing new.
    EXPECT_TRUE(Finish(SendOrders(*fdm)).slips.isEmpty());
    EXPECT_EQ(printers[0].connections(), 1);
}

TEST_P(OrderSendingTest, TheSlipShowsTheWholeNoteThePiecesToMakeAndTheWaitersName) {
    sql("INSERT INTO GARSON (GKODU, GADI) VALUES ('G1', 'Ayşe Yılmaz')");
    // Three lines of product 1 with 2, 1 and 0.5 pieces; the note is put on the 1-piece line only.
    const int bill = billWith({{1, 2}, {1, 1}, {1, 0.5}});
    const QString note =
        QStringLiteral("AZ PİŞMİŞ OLSUN, SOĞANSIZ, YANINDA BOL YEŞİLLİK VE İKİ DİLİM LİMON");
    sql("UPDATE ADSSATIR SET ACIKLAMA=? WHERE COUNTER=(SELECT MIN(COUNTER) FROM ADSSATIR WHERE "
        "FISCOUNTER=? AND ADET=1)",
        {note, bill});
    ASSERT_TRUE(fdm->OpenBill(QString(), bill));
    ASSERT_TRUE(Finish(SendOrders(*fdm)).allSent());
    const QByteArray slip = printers[0].received();
    // The note on the slip's width below its product, every word of it.
    const QString indent(9, u' ');
    for (const QString& piece :
         {QStringLiteral("AZ PİŞMİŞ OLSUN, SOĞANSIZ,"),
          QStringLiteral("YANINDA BOL YEŞİLLİK VE İKİ DİLİM"), QStringLiteral("LİMON")})
        EXPECT_TRUE(slip.contains(EncodeForPrinter("\r\n" + indent + piece)))
            << piece.toStdString();
    EXPECT_EQ(slip.count(EncodeForPrinter(indent + "AZ PİŞMİŞ")), 1) << "only under its line";
    // 2 + 1 + 0,5 pieces, not 3 lines; the waiter by name.
    EXPECT_TRUE(slip.contains(EncodeForPrinter(" Adet : 3,50 ")));
    EXPECT_TRUE(slip.contains(EncodeForPrinter("\r\n " + QString(40, u'=') + "=\r\n")))
        << "the rule as wide as the slip";
    EXPECT_TRUE(slip.contains(EncodeForPrinter("Garson : Ayşe Yılmaz")));
}

TEST_P(OrderSendingTest, AFailedPrinterKeepsItsLinesUnsentAndTheRetrySendsExactlyThose) {
    setPlacePrinter(3, dead());
    // Two Ayran went out before; one more and a cancellation of one are new.
    const int bill = billWith({{1, 1}, {2, 2}});
    // The two Ayran are marked as sent earlier; the +1 and −1 Ayran lines added next are new.
    sql("UPDATE ADSSATIR SET SIP=1 WHERE STOKID=2");
    ASSERT_TRUE(fdm->OpenBill(QString(), bill));
    addLine(2, 1);
    addLine(2, -1);
    ASSERT_TRUE(fdm->SaveBill());
    const SendOutcome first = Finish(SendOrders(*fdm));
    EXPECT_TRUE(first.ok);
    EXPECT_FALSE(first.allSent());
    // Both new Ayran lines were on place 3's slip, so both stay unsent while the kitchen's Köfte
    // is marked sent. The send as a whole still reports ok.
    EXPECT_EQ(first.unsent.size(), 2);
    EXPECT_TRUE(first.unsentText().contains(dead()));
    EXPECT_TRUE(first.unsentText().contains("Ayran"));
    EXPECT_EQ(sent(bill, 1), QList<int>{1});
    // Unsent lines are not merged, so the Ayran lines stay 1, 0, 0, and the −1 is not copied to
    // ADSIADE yet.
    EXPECT_EQ(sent(bill, 2), QList<int>({1, 0, 0})) << "not merged while unsent";
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ADSIADE").value().toInt(), 0)
        << "the return is copied when it is sent";

    // With place 3 reachable, the retry sends only the unsent lines. The kitchen is not connected
    // again.
    setPlacePrinter(3, printers[2].address());
    const SendOutcome retry = Finish(SendOrders(*fdm));
    ASSERT_TRUE(retry.allSent());
    EXPECT_TRUE(printers[2].received().contains(EncodeForPrinter("Ayran")));
    EXPECT_EQ(printers[0].connections(), 1) << "the kitchen's slip is not printed twice";
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ADSIADE WHERE ADET<0").value().toInt(), 1);
    // Once all is sent the equal lines are merged: 2 + 1 - 1 Ayran.
    EXPECT_EQ(sql("SELECT SUM(ADET) FROM ADSSATIR WHERE FISCOUNTER=? AND STOKID=2", {bill})
                  .value()
                  .toDouble(),
              2);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? AND COALESCE(SIP,0)=0", {bill})
                  .value()
                  .toInt(),
              0);
    // A further send must not copy the return a second time.
    Finish(SendOrders(*fdm));
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ADSIADE").value().toInt(), 1) << "copied once";
}

TEST_P(OrderSendingTest, AProductListedForTwoPlacesIsRetriedOnlyWhereItFailed) {
    // With this setting a product can go to several places; here the meat goes to places 1 and 3.
    WriteParam("Siparis", "SIPYAZICI Alanini Kullan", "1");
    setPlacePrinter(3, dead());
    const int bill = billWith({{1, 1}, {2, 1}});
    const SendOutcome first = Finish(SendOrders(*fdm));
    EXPECT_TRUE(printers[0].received().contains(EncodeForPrinter("Izgara Köfte")));
    // Place 3's slip had both the meat and the drink, so both lines stay unsent even though place
    // 1 printed the meat.
    EXPECT_EQ(first.unsent.size(), 2) << "both lines were on the failed slip of place 3";
    setPlacePrinter(3, printers[2].address());
    ASSERT_TRUE(Finish(SendOrders(*fdm)).allSent());
    const QByteArray bar = printers[2].received();
    // Place 3 gets both, by course: the drink (course 1) before the meat (course 2).
    ASSERT_TRUE(bar.contains(EncodeForPrinter("Izgara Köfte")) &&
                bar.contains(EncodeForPrinter("Ayran")));
    // Within place 3's slip, the drink (course 1) comes before the meat (course 2).
    EXPECT_LT(bar.indexOf(EncodeForPrinter("Ayran")),
              bar.indexOf(EncodeForPrinter("Izgara Köfte")));
    EXPECT_EQ(printers[0].connections(), 1) << "place 1 already had the meat";
    EXPECT_EQ(sent(bill, 1), QList<int>{1});
}

TEST_P(OrderSendingTest, RoutingSettingsDecideWhichPrinterGetsWhat) {
    const struct {
        const char* name;
        const char* key;
        std::array<bool, 3> printed; // places 1..3 receive a slip
        bool meatAtThree;
    } cases[] = {
        {"every printer all lines", "Siparisler Tum Yazıcılarda Ciksin", {true, true, true}, true},
        {"all on place 1",
         "05 Nolu Dept Tum Siparisler 1. Yazicidan Ciksin",
         {true, false, false},
         false},
    };
    // Each case gets fresh listeners and a table name made of the first five characters of its
    // name, so each case starts a new bill. The setting is switched off again and the view closed
    // at the end of the case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrinterListener fresh[3];
        for (int place = 1; place <= 3; ++place)
            setPlacePrinter(place, fresh[place - 1].address());
        WriteParam("Siparis", c.key, "1");
        PosState::current().CurrentTable = QString::fromLatin1(c.name).left(5);
        billWith({{1, 1}, {2, 1}});
        ASSERT_TRUE(Finish(SendOrders(*fdm)).allSent());
        for (int place = 0; place < 3; ++place) {
            if (c.printed[place]) {
                const QByteArray bytes = fresh[place].received();
                // A place marked in printed must receive the Ayran line; the others must not be
                // connected to at all.
                EXPECT_TRUE(bytes.contains(EncodeForPrinter("Ayran"))) << place + 1;
            } else {
                EXPECT_EQ(fresh[place].connections(), 0) << place + 1;
            }
        }
        WriteParam("Siparis", c.key, "0");
        fdm->CloseBillView();
    }
}

TEST_P(OrderSendingTest, KitchenDisplayProductsAreMarkedForTheDisplayAndNotPrinted) {
    PosState::current().KitchenDisplayMode = true;
    // Merging is switched off here because, as the code comment says, the merge would mark every
    // line.
    PosState::current().MergeEqualLinesOn = false; // the merge would mark every line
    const int bill = billWith({{1, 1}, {5, 1}});
    ASSERT_TRUE(Finish(SendOrders(*fdm)).allSent());
    const QByteArray kitchen = printers[0].received();
    EXPECT_TRUE(kitchen.contains(EncodeForPrinter("Izgara Köfte")));
    EXPECT_FALSE(kitchen.contains(EncodeForPrinter("Pasta")));
    const StatementResult marks =
        sql("SELECT STOKID, COALESCE(SIP,0), COALESCE(GONDERILDI,0) FROM ADSSATIR WHERE "
            "FISCOUNTER=? ORDER BY STOKID",
            {bill});
    ASSERT_EQ(marks.rows.size(), 2);
    EXPECT_EQ(marks.value(0, 1).toInt(), 1);
    EXPECT_EQ(marks.value(0, 2).toInt(), 0);
    EXPECT_EQ(marks.value(1, 1).toInt(), 0) << "display product";
    EXPECT_EQ(marks.value(1, 2).toInt(), 1);
}

TEST_P(OrderSendingTest, TheOrderCommandRemovesZeroLinesAndClosesTheBill) {
    // Lines with 0 pieces and a note line with 0 pieces. The command must remove the product lines
    // with 0 pieces, keep the note and take the bill off the screen.
    const int bill = billWith({{1, 1}, {2, 0}, {4, 0}});
    sql("INSERT INTO ADSSATIR (FISCOUNTER, STOKID, ACIKLAMA, ADET, SIP) VALUES (?, -1, 'not', 0, "
        "1)",
        {bill});
    ASSERT_TRUE(fdm->OpenBill(QString(), bill));
    EXPECT_EQ(Finish(SendOrderCommand(*fdm)), OrderCommandResult::Done);
    EXPECT_FALSE(fdm->hasBill());
    EXPECT_EQ(
        sql("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? AND ADET=0 AND STOKID<>-1", {bill})
            .value()
            .toInt(),
        0);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? AND STOKID=-1", {bill})
                  .value()
                  .toInt(),
              1)
        << "a note line stays";

    // An empty bill is refused when so set.
    WriteParam("Adisyon", "Bos Adisyon Kaydetme", "1");
    PosState::current().CurrentTable = "30";
    ASSERT_TRUE(fdm->NewBill());
    ASSERT_TRUE(fdm->SaveBill());
    Responder().expectMessage(MessageKind::Error, "Kaydedilecek Satır Yok");
    EXPECT_EQ(Finish(SendOrderCommand(*fdm)), OrderCommandResult::Refused);
    EXPECT_TRUE(fdm->hasBill());
}

TEST_P(OrderSendingTest, TheOrderCommandKeepsTheBillOnScreenWhileLinesAreUnsent) {
    setPlacePrinter(1, dead());
    const int bill = billWith({{1, 1}, {2, 1}});
    // One question names the printer and the line; declined, the bill stays on screen.
    Responder().expectMessage(MessageKind::Confirm, dead() + " Adlı Yazıcıya ulaşmadı", false);
    EXPECT_EQ(Finish(SendOrderCommand(*fdm)), OrderCommandResult::Unsent);
    EXPECT_TRUE(Responder().messages(MessageKind::Confirm).last().contains("Izgara Köfte"));
    EXPECT_TRUE(fdm->hasBill());
    // Only the Köfte of place 1 stays unsent; the Ayran of place 3 went out.
    EXPECT_EQ(sent(bill, 1), QList<int>{0});
    EXPECT_EQ(sent(bill, 2), QList<int>{1});
    // The close's send asks to try again; the waiter declines and nothing is printed.
    Responder().expectMessage(MessageKind::Confirm, "Tekrar denensin mi?", false);
    // Declining the close's question to try again gives false. Once the printer is reachable, the
    // same call prints and gives true.
    EXPECT_FALSE(Finish(SendOrdersBeforeClosing(*fdm)));
    setPlacePrinter(1, printers[0].address());
    EXPECT_TRUE(Finish(SendOrdersBeforeClosing(*fdm)));
    EXPECT_TRUE(printers[0].received().contains(EncodeForPrinter("Izgara Köfte")));
}

TEST_P(OrderSendingTest, ALineAnotherTerminalAddsWhileSlipsPrintStaysNew) {
    const int bill = billWith({{1, 1}});
    TZelvoriDB other("terminal2");
    other.setTarget(program().target());
    ASSERT_TRUE(other.open());
    TFDM second(&other);
    ASSERT_TRUE(second.OpenBill(QString(), bill));
    // While the first terminal waits for its printer, the second adds a drink.
    bool added = false;
    // The timer runs the second terminal's add, post and save from the event loop during the first
    // send. That line was not in what the first send printed.
    QTimer::singleShot(
        0, [&] { added = second.NewLine(2) && second.tAdsSatir.post() && second.SaveBill(); });
    const SendOutcome out = Finish(SendOrders(*fdm));
    ASSERT_TRUE(added);
    EXPECT_TRUE(out.allSent());
    EXPECT_EQ(sent(bill, 1), QList<int>{1});
    // A line the first send never printed stays unsent, even though the first send marked lines
    // after printing.
    EXPECT_EQ(sent(bill, 2), QList<int>{0}) << "never printed, so not sent";
    // The second terminal's own send prints it, on its own connection.
    ASSERT_TRUE(second.OpenBill(QString(), bill));
    // The second terminal sends on its own connection and prints the Ayran; the kitchen is not
    // connected again.
    const SendOutcome theirs = Finish(SendOrders(second, &other));
    ASSERT_TRUE(theirs.allSent());
    EXPECT_TRUE(printers[2].received().contains(EncodeForPrinter("Ayran")));
    EXPECT_EQ(sent(bill, 2), QList<int>{1});
    EXPECT_EQ(printers[0].connections(), 1);
}

TEST_P(OrderSendingTest, ALineChangedBeforeItIsSentIsPrintedAgainEverywhere) {
    WriteParam("Siparis", "SIPYAZICI Alanini Kullan", "1");
    // Each case prints the meat at place 1 while place 3 fails, so the line stays unsent. Then,
    // unless column is empty, it changes the line, restores place 3 and sends again. Place 3 must
    // print the meat once. Place 1 must reprint it only if the line changed, with the reprint
    // showing the change (a quantity of 3 shows as "3,0").
    const struct {
        const char* name;
        const char* column; // empty: the line stays as it was printed at place 1
        QVariant value;
        const char* reprintShows; // what the second slip of place 1 shows
    } cases[] = {{"unchanged", "", {}, nullptr},
                 {"quantity", "ADET", 3, "3,0 Izgara Köfte"},
                 {"note", "ACIKLAMA", QString::fromUtf8("az pişmiş"), "az pişmiş"},
                 {"person", "H", 2, "Izgara Köfte"}};
    int table = 30;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrinterListener kitchen, bar;
        setPlacePrinter(1, kitchen.address());
        setPlacePrinter(3, dead());
        PosState::current().CurrentTable = QString::number(++table);
        const int bill = billWith({{1, 1}});
        Finish(SendOrders(*fdm));
        const QByteArray first = kitchen.received();
        if (*c.column) {
            ASSERT_TRUE(fdm->tAdsSatir.locate("STOKID", 1));
            ASSERT_TRUE(fdm->tAdsSatir.edit());
            ASSERT_TRUE(fdm->tAdsSatir.setValue(c.column, c.value));
            ASSERT_TRUE(fdm->tAdsSatir.post());
            ASSERT_TRUE(fdm->SaveBill());
        }
        setPlacePrinter(3, bar.address());
        ASSERT_TRUE(Finish(SendOrders(*fdm)).allSent());
        EXPECT_EQ(printedTimes(bar.received(), "Izgara Köfte"), 1);
        if (c.reprintShows) {
            // The bytes after the first slip are the reprint, and the kitchen must have had
            // exactly two connections.
            const QByteArray reprint = kitchen.received(5000, 2).mid(first.size());
            EXPECT_EQ(kitchen.connections(), 2) << "printed again at place 1";
            EXPECT_EQ(printedTimes(reprint, c.reprintShows), 1);
        } else {
            EXPECT_EQ(kitchen.connections(), 1);
        }
        // Every case ends with no unsent lines on the bill.
        EXPECT_EQ(unsentLines(bill), 0);
        fdm->CloseBillView();
    }
}

TEST_P(OrderSendingTest, AClaimOfASenderThatStoppedIsTakenOverOnlyAfterTheTimeOut) {
    // The default time-out is 180 seconds. Claims 60 s old (below 180) and 300 s old (below 600)
    // are kept. Claims 200 s old (above 180) and 60 s old (above 30) are taken over.
    const struct {
        const char* name;
        const char* timeOut; // empty: the default
        int age;             // seconds since the claim
        bool takenOver;
    } cases[] = {{"fresh", "", 60, false},
                 {"older than the default", "", 200, true},
                 {"within a longer time-out", "600", 300, false},
                 {"older than a shorter time-out", "30", 60, true}};
    int table = 50;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrinterListener kitchen;
        setPlacePrinter(1, kitchen.address());
        WriteParam("Siparis", "Yazdirma Kilidi Zaman Asimi Sn", *c.timeOut ? c.timeOut : "180");
        PosState::current().CurrentTable = QString::number(++table);
        const int bill = billWith({{1, 1}});
        fdm->CloseBillView();
        // A sender claims the line and stops before printing it.
        const OrderBill stopped = orderBill(bill);
        // The claim is made and not printed; backdating its ZAMAN by age seconds stands for a
        // sender that stopped that long ago.
        ASSERT_TRUE(ClaimOrders(stopped, ReadOrderRouting(stopped)).ok);
        sql("UPDATE ADSYAZIM SET ZAMAN=? WHERE FISCOUNTER=?",
            {SqlDialect::bindDateTime(QDateTime::currentDateTime().addSecs(-c.age)), bill});

        auto other = connection("terminal2");
        TFDM second(other.get());
        ASSERT_TRUE(second.OpenBill(QString(), bill));
        const SendOutcome out = Finish(SendOrders(second, other.get()));
        if (c.takenOver) {
            EXPECT_TRUE(out.allSent());
            EXPECT_EQ(printedTimes(kitchen.received(), "Izgara Köfte"), 1);
            EXPECT_EQ(unsentLines(bill), 0);
        } else {
            EXPECT_EQ(out.elsewhere.size(), 1);
            EXPECT_EQ(kitchen.connections(), 0);
            EXPECT_EQ(unsentLines(bill), 1);
        }
    }
}

TEST_P(OrderSendingTest, SendersClaimingAtOnceOnTheirOwnConnectionsNeverShareALinePlace) {
    // The meat goes to places 1 and 3, the drink to 3, the dessert to 2.
    WriteParam("Siparis", "SIPYAZICI Alanini Kullan", "1");
    // The routing is read once and shared by both threads; it must list three printers.
    const OrderRouting routing = ReadOrderRouting(orderBill(0));
    ASSERT_EQ(routing.printers.size(), 3);
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        PosState::current().CurrentTable = QString::number(60 + round);
        const int bill = billWith({{1, 1}, {2, 1}, {4, 1}});
        fdm->CloseBillView();
        // Each thread writes only its own slot of claims, and both are read after the joins.
        OrderClaim claims[2];
        std::latch start(2);
        // Each sender claims on a TZelvoriDB made inside its own thread. The latch makes both
        // claim at the same time.
        const auto claimOn = [&](int sender) {
            TZelvoriDB own(QStringLiteral("sender%1").arg(sender));
            own.setTarget(program().target());
            OrderBill bill0;
            bill0.db = &own;
            bill0.id = bill;
            bill0.department = "05";
            start.arrive_and_wait();
            claims[sender] = ClaimOrders(bill0, routing);
        };
        std::thread first(claimOn, 0), second(claimOn, 1);
        first.join();
        second.join();
        QSet<QPair<int, int>> taken; // line and place
        int pairs = 0;
        for (const OrderClaim& claim : claims) {
            ASSERT_TRUE(claim.ok) << claim.error.toStdString();
            // Each claim accounts for all three lines, as its own or as claimed elsewhere.
            EXPECT_EQ(claim.lines.size() + claim.elsewhere.size(), 3);
            for (const PlannedSlip& slip : claim.slips)
                for (int line : slip.lines) {
                    taken.insert({line, slip.place});
                    ++pairs;
                }
        }
        // The meat at places 1 and 3, the drink at 3 and the dessert at 2 make 4 pairs. Four
        // distinct pairs in the two claims together means no pair was claimed twice, and ADSYAZIM
        // holds the 4 claims with TESLIM=0.
        EXPECT_EQ(pairs, 4) << "the meat twice, the drink and the dessert once";
        EXPECT_EQ(taken.size(), 4) << "no line and place claimed by both";
        EXPECT_EQ(sql("SELECT COUNT(*) FROM ADSYAZIM WHERE FISCOUNTER=? AND TESLIM=0", {bill})
                      .value()
                      .toInt(),
                  4);
    }
}

TEST_P(OrderSendingTest, RightAfterASendTheOtherTerminalSavesAndSendsWithoutWaitingForALock) {
    // With no busy wait, a lock still held by either connection makes the next statement fail, so
    // a leftover lock shows up as an error.
    if (GetParam() == Backend::SQLite) {
        // A lock held by either terminal now fails at once instead of being waited out.
        db().setBusyTimeout(0);
    }
    const struct {
        const char* name;
        bool firstFails;
        const char* table;
    } cases[] = {{"after a send that failed at one printer", true, "71"},
                 {"after a send that went out", false, "72"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrinterListener fresh[3];
        for (int place = 1; place <= 3; ++place)
            setPlacePrinter(place, fresh[place - 1].address());
        // In the failing case place 3 is unreachable for the first send and reachable again before
        // the second terminal's send.
        if (c.firstFails) {
            setPlacePrinter(3, dead());
        }
        PosState::current().CurrentTable = c.table;
        const int bill = billWith({{1, 1}, {2, 1}});
        EXPECT_EQ(Finish(SendOrders(*fdm)).allSent(), !c.firstFails);
        setPlacePrinter(3, fresh[2].address());

        auto other = connection("terminal2");
        other->setBusyTimeout(0);
        TFDM second(other.get());
        ASSERT_TRUE(second.OpenBill(QString(), bill));
        // The second terminal adds Sütlaç for place 2 and must save and send on its own connection
        // with no wait for a lock. The Sütlaç must be printed once, and no line may stay unsent.
        ASSERT_TRUE(second.NewLine(4));
        ASSERT_TRUE(second.tAdsSatir.post());
        QString error;
        ASSERT_TRUE(second.SaveBill(&error)) << error.toStdString();
        EXPECT_TRUE(Finish(SendOrders(second, other.get())).allSent());
        EXPECT_EQ(printedTimes(fresh[1].received(), "Sütlaç"), 1);
        EXPECT_EQ(unsentLines(bill), 0);
        // No status text may mention a locked database.
        for (const QString& status : Responder().statusTexts())
            EXPECT_FALSE(status.contains("locked")) << status.toStdString();
        fdm->CloseBillView();
    }
}

TEST_P(OrderSendingTest, TheMarchCommandGoesOncePerPlaceWithProducts) {
    const int bill = billWith({{1, 1}, {2, 1}, {3, 1}});
    // The march slip goes to places 1 and 3, which have products with printers; place 2 has none
    // and is not connected. The bill gets MARS=1 and leaves the screen.
    ASSERT_TRUE(Finish(SendMarchCommand(*fdm)));
    EXPECT_FALSE(fdm->hasBill());
    EXPECT_TRUE(printers[0].received().contains(EncodeForPrinter("M A R Ş")));
    EXPECT_TRUE(printers[2].received().contains(EncodeForPrinter("M A R Ş")));
    EXPECT_EQ(printers[1].connections(), 0);
    EXPECT_EQ(sql("SELECT MARS FROM ADISYON WHERE FISCOUNTER=?", {bill}).value().toInt(), 1);
}

TEST_P(OrderSendingTest, TheWaiterIsToldWhatEachSlipTook) {
    PosState::current().NotifyWaiterOnSend = true;
    billWith({{1, 2}, {2, 1}});
    // One message per slip, naming the place, the number of lines on the slip and the printer. The
    // kitchen's slip counts one line although its quantity is 2.
    Responder().expectMessage(
        MessageKind::Info,
        QStringLiteral("1 Nolu Gruba ait 1 Adet Ürün %1 Adlı Yazıcıya Gönderildi.")
            .arg(printers[0].address()));
    Responder().expectMessage(
        MessageKind::Info,
        QStringLiteral("3 Nolu Gruba ait 1 Adet Ürün %1 Adlı Yazıcıya Gönderildi.")
            .arg(printers[2].address()));
    EXPECT_TRUE(Finish(SendOrders(*fdm)).allSent());
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

TEST_P(OrderSendingTest, SlipsThroughTheLayoutArePicturesMarkedOnlyOnceTheyArrived) {
    // With this setting slips are printed through the layout as pictures.
    WriteParam("Siparis", "Siparis Ciktisi FR3 Aktif", "1");
    setPlacePrinter(3, dead());
    const int bill = billWith({{1, 1}, {2, 1}});
    const SendOutcome out = Finish(SendOrders(*fdm));
    // The slip as ESC/POS raster, then the department's cut (on by default for slips).
    const QByteArray kitchen = printers[0].received(5000, 2);
    EXPECT_TRUE(kitchen.contains(QByteArray("\x1d\x76\x30", 3)));
    EXPECT_TRUE(kitchen.contains(QByteArray("\x1d\x56\x42\x00", 4)));
    // The kitchen is connected to twice: once for the picture and once for the cut.
    EXPECT_EQ(printers[0].connections(), 2);
    // The kitchen's line is marked sent; the Ayran for unreachable place 3 is not, and it is the
    // single unsent line.
    EXPECT_EQ(sent(bill, 1), QList<int>{1});
    EXPECT_EQ(sent(bill, 2), QList<int>{0});
    EXPECT_EQ(out.unsent.size(), 1);
}

TEST_P(OrderSendingTest, AtTheTableTheOrderCommandPrintsTheBillWithItsTotalsNote) {
    // In this mode the order command also prints the bill on the department's bill printer, after
    // the message asking to load the bill into the printer.
    PosState::current().PrintAndLeaveMode = true;
    PrinterListener billPrinter;
    WriteParam("Yazici Ayarlari", "05 Nolu Departman Adisyon Yazıcısı", billPrinter.address());
    WriteParam("Adisyon", "Adisyon Yazdirilacaktir Onayi Al", "1");
    const int bill = billWith({{1, 1}, {2, 2}});
    Responder().expectMessage(MessageKind::Info, "Adisyonu Yazıcıya Takın");
    EXPECT_EQ(Finish(SendOrderCommand(*fdm)), OrderCommandResult::Done);
    EXPECT_FALSE(fdm->hasBill());
    EXPECT_TRUE(billPrinter.received().contains(EncodeForPrinter("A D İ S Y O N")));
    EXPECT_TRUE(printers[0].received().contains(EncodeForPrinter("Izgara Köfte")));
    // The command adds one note line (STOKID −1) starting with "Toplam:", and marks every product
    // line printed (YAZ set).
    const StatementResult note =
        sql("SELECT ACIKLAMA FROM ADSSATIR WHERE FISCOUNTER=? AND STOKID=-1", {bill});
    ASSERT_EQ(note.rows.size(), 1);
    EXPECT_TRUE(note.value().toString().startsWith("Toplam:"))
        << note.value().toString().toStdString();
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? AND STOKID<>-1 AND "
                  "COALESCE(YAZ,0)=0",
                  {bill})
                  .value()
                  .toInt(),
              0);
}

TEST_P(OrderSendingTest, AtTheTableABillThatDidNotPrintStaysOnScreenUnprinted) {
    PosState::current().PrintAndLeaveMode = true;
    // A port with nothing listening makes the bill printer fail, and the error message names its
    // address.
    const QString dead = QStringLiteral("127.0.0.1:%1").arg(PrinterListener::closedPort());
    WriteParam("Yazici Ayarlari", "05 Nolu Departman Adisyon Yazıcısı", dead);
    const int bill = billWith({{1, 1}});
    Responder().expectMessage(MessageKind::Error, dead);
    // The result is PrintFailed and the bill stays on screen. The line went to the kitchen
    // (SIP=1), but YAZ stays 0 because the bill did not print.
    EXPECT_EQ(Finish(SendOrderCommand(*fdm)), OrderCommandResult::PrintFailed);
    ASSERT_TRUE(fdm->hasBill()) << "the waiter sees the bill that did not print";
    EXPECT_TRUE(printers[0].received().contains(EncodeForPrinter("Izgara Köfte")));
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? AND STOKID<>-1 AND "
                  "COALESCE(YAZ,0)=0 AND SIP=1",
                  {bill})
                  .value()
                  .toInt(),
              1)
        << "sent to the kitchen, not printed on the bill";
}

POS_DB_TEST_SUITE(OrderSendingTest);

} // namespace
} // namespace pos::test
