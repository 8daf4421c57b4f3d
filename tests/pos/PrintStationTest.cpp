/*
 * Tests PrintStation's scan, which prints new order lines of bills entered on other terminals and,
 * when parameters enable it, prints their bills too. The fixture creates departments 05 and 06,
 * two products with print routing, and table 7 in both departments. It wires the station's
 * openBillId and refreshTableMap hooks to the test's fdm and to a counter. handHeldBill writes a
 * bill straight to the tables with every line unsent, and unsent counts such lines. Tests run
 * ScanAndPrint through Finish and use QTimer::singleShot(0) to act while a scan waits on a
 * printer. They check listener traffic, SIP, DIRTY and ADSYAZIM rows.
 */
#include "pos/PrintStation.h"
#include "core/Formatting.h"
#include "core/ParamStore.h"
#include "core/SqlDialect.h"
#include "platform/RawPrint.h"
#include "pos/bill/PosState.h"
#include "pos/bill/TFDM.h"
#include "pos/orders/OrderSending.h"
#include "pos/orders/PrintClaims.h"
#include "printing/OutputChannel.h"
#include "tests/support/BillTest.h"
#include "tests/support/PrinterListener.h"
#include "tests/support/RunTask.h"

#include <QTimer>
#include <optional>

namespace pos::test {
namespace {

// The station of department 05; hand-held terminals entered bills of 05 and 06.
class PrintStationTest : public BillTest {
protected:
    void AfterStart() override {
        BillTest::AfterStart();
        StandardOutputKind() = 0;
        PosState::current().NotifyWaiterOnSend = true; // the station never asks anybody
        sql("INSERT INTO DEPART (KODU, ADI) VALUES ('05', 'Restoran'), ('06', 'Teras')");
        sql("INSERT INTO STOKGRUP (KODU, ADI, TURU) VALUES ('YEMEK', 'YEMEKLER', 'URUN')");
        // With SIPYAZICI in use, ',1,' sends the meat to the department's 1st group printer and
        // ',1,2,' sends the drink to the 1st and 2nd. The first test checks this with kitchen06
        // and bar06.
        sql("INSERT INTO STOK (STOKID, KODU, ADI, GRUP, TURU, SFIYAT1, HYERI, SIPYAZICI) VALUES "
            "(1, '1', 'Izgara Köfte', 'YEMEK', 'MAMUL', 180, 1, ',1,'), "
            "(2, '2', 'Ayran', 'YEMEK', 'MAMUL', 25, 2, ',1,2,')");
        sql("INSERT INTO MASALAR (DEPART, MASANO, STATU) VALUES ('05', '7', 0), ('06', '7', 0)");
        // Gives the station the id of the bill open on its own screen, or 0 when none is open. The
        // first test relies on this to see that bill skipped and the table map refresh held back.
        station.openBillId = [this] { return fdm->hasBill() ? fdm->billId() : 0; };
        // Only counts calls, so tests can see whether a scan asked for the table map to be
        // refreshed.
        station.refreshTableMap = [this] { ++refreshes; };
    }
    void handHeldBill(int id, const char* department, const char* table,
                      const QList<int>& products) {
        // DIRTY 0 marks the bill as not yet bill-printed. Later tests see it become 1 after a
        // successful bill print.
        sql("INSERT INTO ADISYON (FISCOUNTER, DEPKODU, MASANO, KISI, GARSONKODU, DIRTY, TOPLAM) "
            "VALUES (?, ?, ?, 2, 'G1', 0, 0)",
            {id, department, table});
        for (int product : products)
            sql("INSERT INTO ADSSATIR (FISCOUNTER, STOKID, ADET, BIRIMFIYAT, SIP) VALUES (?, ?, 1, "
                "10, 0)",
                {id, product});
    }
    // A line counts as unsent when SIP is 0 or NULL.
    int unsent(int bill) {
        return sql("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? AND COALESCE(SIP,0)=0", {bill})
            .value()
            .toInt();
    }

    PrintStation station;
    int refreshes = 0;
};

TEST_P(PrintStationTest, OrdersOfOtherBillsPrintAndOnlyThePrintedLinesAreMarked) {
    PrinterListener kitchen05, kitchen06, bar06;
    WriteParam("Yazici Ayarlari", "05 Nolu Departman 1.GrupYazicisi", kitchen05.address());
    WriteParam("Yazici Ayarlari", "06 Nolu Departman 1.GrupYazicisi", kitchen06.address());
    WriteParam("Yazici Ayarlari", "06 Nolu Departman 2.GrupYazicisi", bar06.address());
    WriteParam("RIZIZO", "Siparis Tara ve Yazdir", "1");
    WriteParam("RIZIZO", "Tarama Islemini Butun Departmanlarda Yap", "1");
    WriteParam("Siparis", "SIPYAZICI Alanini Kullan", "1");
    handHeldBill(6000001, "06", "7", {1, 2});
    // The bill open on the station's own screen is left to its own order command.
    ASSERT_TRUE(fdm->NewBill());
    ASSERT_TRUE(fdm->NewLine(1));
    ASSERT_TRUE(fdm->tAdsSatir.post());
    ASSERT_TRUE(fdm->SaveBill());
    const int own = fdm->billId();

    // While the first slip prints, a waiter adds a line and the timer fires again.
    bool nestedSkipped = false;
    // Runs only when the scan below yields to the event loop while a slip prints. It adds a line
    // to the hand-held bill and starts a second scan, which must report skipped.
    QTimer::singleShot(0, [&] {
        sql("INSERT INTO ADSSATIR (FISCOUNTER, STOKID, ADET, BIRIMFIYAT, SIP) VALUES (6000001, "
            "1, 3, 10, 0)");
        nestedSkipped = Finish(station.ScanAndPrint()).skipped;
    });
    // Arms the timer. The scan is run by hand below, and afterwards the timer must be active
    // again.
    station.start(5);
    const PrintStation::ScanResult result = Finish(station.ScanAndPrint());
    EXPECT_TRUE(nestedSkipped) << "scans never overlap";
    EXPECT_TRUE(station.timer().isActive()) << "the timer runs again after the scan";
    EXPECT_EQ(result.orderBills, 1);
    // The bill's own department's printers, routed by SIPYAZICI like the terminal does.
    const QByteArray kitchen = kitchen06.received();
    EXPECT_TRUE(kitchen.contains(EncodeForPrinter("Izgara Köfte")));
    EXPECT_TRUE(kitchen.contains(EncodeForPrinter("Ayran")));
    EXPECT_TRUE(bar06.received().contains(EncodeForPrinter("Ayran")));
    EXPECT_EQ(kitchen05.connections(), 0);
    EXPECT_EQ(unsent(6000001), 1) << "the line added after the query stays new";
    EXPECT_EQ(unsent(own), 1);
    // The scanned bill's table 7 in 06 gets STATU 1, while table 7 in 05 keeps 0.
    EXPECT_EQ(sql("SELECT STATU FROM MASALAR WHERE DEPART='06' AND MASANO='7'").value().toInt(), 1);
    EXPECT_EQ(sql("SELECT STATU FROM MASALAR WHERE DEPART='05' AND MASANO='7'").value().toInt(), 0);
    EXPECT_EQ(refreshes, 0) << "a bill is open on the station";

    // The next scan prints the late line; with no bill open the map is refreshed.
    fdm->CloseBillView();
    Finish(station.ScanAndPrint());
    EXPECT_EQ(unsent(6000001), 0);
    EXPECT_EQ(unsent(own), 0);
    EXPECT_GE(refreshes, 1);
    station.stop();
    EXPECT_FALSE(station.timer().isActive());
}

// Department 06's order printer and bill printer are dead, while 05's bill printer listens. The
// scan must report both failures, still print 05's bill, and leave 06's order line unsent and its
// bill with DIRTY 0 so that a later scan retries them.
TEST_P(PrintStationTest, AFailedOrderOrBillPrintIsRetriedAndTheScanGoesOn) {
    const QString dead = QStringLiteral("127.0.0.1:%1").arg(PrinterListener::closedPort());
    PrinterListener bills05;
    WriteParam("Yazici Ayarlari", "06 Nolu Departman 1.GrupYazicisi", dead);
    WriteParam("Yazici Ayarlari", "06 Nolu Departman Adisyon Yazicisi", dead);
    WriteParam("Yazici Ayarlari", "05 Nolu Departman Adisyon Yazicisi", bills05.address());
    WriteParam("RIZIZO", "Siparis Tara ve Yazdir", "1");
    WriteParam("RIZIZO", "Adisyonlari da Tara ve Yazdir", "1");
    WriteParam("RIZIZO", "Sadece Z lenmemisleri Yazdir", "1");
    WriteParam("RIZIZO", "Tarama Islemini Butun Departmanlarda Yap", "1");
    handHeldBill(6000001, "06", "7", {1});
    handHeldBill(6000002, "05", "7", {2});
    // Each failed print is expected as one Error message that names the dead address.
    Responder().expectMessage(MessageKind::Error, dead); // the order slip
    Responder().expectMessage(MessageKind::Error, dead); // the bill of 06
    const PrintStation::ScanResult result = Finish(station.ScanAndPrint());
    EXPECT_EQ(unsent(6000001), 1) << "its slip never arrived";
    EXPECT_EQ(result.bills, 1);
    EXPECT_FALSE(result.errors.isEmpty());
    EXPECT_EQ(sql("SELECT DIRTY FROM ADISYON WHERE FISCOUNTER=6000001").value().toInt(), 0);
    EXPECT_EQ(sql("SELECT DIRTY FROM ADISYON WHERE FISCOUNTER=6000002").value().toInt(), 1);
    EXPECT_TRUE(bills05.received().contains(EncodeForPrinter("Ayran")));
}

// The station fills the bill template as the terminal's own print does: the date and the VAT
// per rate are there, no field is left undefined.
TEST_P(PrintStationTest, AStationPrintedBillHasItsDateAndVatLines) {
    PrinterListener bills05;
    WriteParam("Yazici Ayarlari", "05 Nolu Departman Adisyon Yazicisi", bills05.address());
    WriteParam("RIZIZO", "Adisyonlari da Tara ve Yazdir", "1");
    WriteParam("RIZIZO", "Sadece Z lenmemisleri Yazdir", "1");
    // Product 3 carries a SATISKDV of 10, so the bill has one VAT rate line.
    sql("INSERT INTO STOK (STOKID, KODU, ADI, GRUP, TURU, SFIYAT1, SATISKDV) VALUES "
        "(3, '3', 'Künefe', 'YEMEK', 'MAMUL', 55, 10)");
    // DIRTY 0 with the lines already sent (SIP 1) leaves only the bill print for the scan to do.
    // Two at 55 give the STOPLAM and TOPLAM of 110.
    sql("INSERT INTO ADISYON (FISCOUNTER, DEPKODU, MASANO, KISI, GARSONKODU, DIRTY, TARIH, "
        "SERVISORAN, INDORAN, STOPLAM, TOPLAM) VALUES (5000001, '05', '7', 2, 'G1', 0, ?, 0, 0, "
        "110, 110)",
        {SqlDialect::bindDate(QDate(2024, 3, 9))});
    sql("INSERT INTO ADSSATIR (FISCOUNTER, STOKID, ADET, BIRIMFIYAT, SIP) VALUES "
        "(5000001, 3, 2, 55, 1)");
    ASSERT_EQ(Finish(station.ScanAndPrint()).bills, 1);
    const QByteArray bytes = bills05.received();
    EXPECT_TRUE(bytes.contains(EncodeForPrinter("Künefe")));
    // The bound date must appear in day.month.year form.
    EXPECT_TRUE(bytes.contains(EncodeForPrinter("Tarih  : 09.03.2024"))) << bytes.toStdString();
    // 110 with 10 % VAT in it: 10.
    EXPECT_TRUE(bytes.contains(EncodeForPrinter("KDV    : %10: " + FormatMoney(10))))
        << bytes.toStdString();
    EXPECT_FALSE(bytes.contains("UNDEFINED")) << bytes.toStdString();
}

// A second station on its own connection scans while the first waits on the bill printer. It must
// print nothing and report no error. Afterwards the bill is printed once, has DIRTY 1, and leaves
// no ADSYAZIM claim row behind.
TEST_P(PrintStationTest, ABillIsPrintedOnceWhenTwoStationsScanAtOnce) {
    PrinterListener bills05;
    WriteParam("Yazici Ayarlari", "05 Nolu Departman Adisyon Yazicisi", bills05.address());
    WriteParam("RIZIZO", "Adisyonlari da Tara ve Yazdir", "1");
    WriteParam("RIZIZO", "Sadece Z lenmemisleri Yazdir", "1");
    handHeldBill(5000001, "05", "7", {1, 2});
    TZelvoriDB other("station2");
    other.setTarget(program().target());
    ASSERT_TRUE(other.open());
    PrintStation second;
    second.connection = &other;
    // The second station scans while the first waits for the bill printer.
    std::optional<PrintStation::ScanResult> during;
    // Runs inside the first scan's wait on the printer, so the first station still holds the
    // bill's claim.
    QTimer::singleShot(0, [&] { during = Finish(second.ScanAndPrint()); });
    const PrintStation::ScanResult result = Finish(station.ScanAndPrint());
    ASSERT_TRUE(during.has_value());
    EXPECT_EQ(result.bills, 1);
    EXPECT_EQ(during->bills, 0);
    EXPECT_TRUE(during->errors.isEmpty()) << during->errors.join('\n').toStdString();
    // DIRTY is now 1, so a later scan finds nothing to print.
    EXPECT_EQ(Finish(second.ScanAndPrint()).bills, 0) << "printed: nobody prints it again";
    EXPECT_EQ(bills05.received().count(EncodeForPrinter("Ayran")), 1);
    EXPECT_EQ(bills05.connections(), 1);
    EXPECT_EQ(sql("SELECT DIRTY FROM ADISYON WHERE FISCOUNTER=5000001").value().toInt(), 1);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ADSYAZIM").value().toInt(), 0);
}

// A bill claim in ADSYAZIM keeps another station away only while it is live. A claim released by a
// failed print, or one whose ZAMAN is an hour old, lets the second station print the bill. A fresh
// claim does not.
TEST_P(PrintStationTest, ABillAnotherStationHoldsIsLeftToItUntilItsPrintFailsOrItStops) {
    const QString dead = QStringLiteral("127.0.0.1:%1").arg(PrinterListener::closedPort());
    WriteParam("RIZIZO", "Adisyonlari da Tara ve Yazdir", "1");
    WriteParam("RIZIZO", "Sadece Z lenmemisleri Yazdir", "1");
    enum class First { PrintFailed, Printing, Stopped };
    const struct {
        const char* name;
        First first;
        bool printedBySecond;
    } cases[] = {{"its print failed", First::PrintFailed, true},
                 {"it is printing", First::Printing, false},
                 {"it stopped long ago", First::Stopped, true}};
    // ++id gives each case its own bill, 5000011 to 5000013, so one case's DIRTY and claim rows
    // never affect the next.
    int id = 5000010;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrinterListener bills05;
        WriteParam("Yazici Ayarlari", "05 Nolu Departman Adisyon Yazicisi", bills05.address());
        handHeldBill(++id, "05", "7", {2});
        // The failed print leaves DIRTY 0, and the second station's successful print removes the
        // bill's ADSYAZIM row.
        if (c.first == First::PrintFailed) {
            WriteParam("Yazici Ayarlari", "05 Nolu Departman Adisyon Yazicisi", dead);
            Responder().expectMessage(MessageKind::Error, dead);
            EXPECT_EQ(Finish(station.ScanAndPrint()).bills, 0);
            WriteParam("Yazici Ayarlari", "05 Nolu Departman Adisyon Yazicisi", bills05.address());
        } else {
            // Takes the claim as a printing station would, without printing, so the row stays in
            // ADSYAZIM.
            ASSERT_TRUE(ClaimBillPrint(db(), id, PrintClaimSeconds()).taken);
            if (c.first == First::Stopped)
                sql("UPDATE ADSYAZIM SET ZAMAN=? WHERE FISCOUNTER=?",
                    {SqlDialect::bindDateTime(QDateTime::currentDateTime().addSecs(-3600)), id});
        }
        TZelvoriDB other("station2");
        other.setTarget(program().target());
        PrintStation second;
        second.connection = &other;
        EXPECT_EQ(Finish(second.ScanAndPrint()).bills, c.printedBySecond ? 1 : 0);
        if (c.printedBySecond)
            EXPECT_TRUE(bills05.received().contains(EncodeForPrinter("Ayran")));
        else
            EXPECT_EQ(bills05.connections(), 0);
        EXPECT_EQ(sql("SELECT DIRTY FROM ADISYON WHERE FISCOUNTER=?", {id}).value().toInt(),
                  c.printedBySecond ? 1 : 0);
        // A claim left in place keeps its one row, and a bill the second station printed has none.
        EXPECT_EQ(sql("SELECT COUNT(*) FROM ADSYAZIM WHERE FISCOUNTER=?", {id}).value().toInt(),
                  c.printedBySecond ? 0 : 1);
    }
}

POS_DB_TEST_SUITE(PrintStationTest);

} // namespace
} // namespace pos::test
