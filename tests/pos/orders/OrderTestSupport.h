/*
 * Fixture for the order-sending tests, built on BillTest. AfterStart seeds two departments, two
 * stock groups and five products, each with its own print place, place list, course and display.
 * It then points the group printer of department 05's places 1 to 3 at the three listeners in
 * `printers`. The helpers build the OrderBill a terminal would send and read back the bill's SIP
 * marks and print records. `restart` rebuilds the in-process state over the same database and then
 * reapplies the terminal flags, since the reset clears them.
 */
#pragma once

#include "core/ParamStore.h"
#include "core/SqlServices.h"
#include "core/TZelvoriDB.h"
#include "platform/RawPrint.h"
#include "pos/bill/PosState.h"
#include "pos/orders/OrderSending.h"
#include "printing/OutputChannel.h"
#include "tests/support/BillTest.h"
#include "tests/support/PrinterListener.h"

#include <memory>

namespace pos::test {

// Three kitchen printers of department 05: places 1, 2 and 3; place 4 has none.
class OrderTest : public BillTest {
protected:
    void AfterStart() override {
        BillTest::AfterStart();
        StandardOutputKind() = 0;
        terminalState();
        sql("INSERT INTO DEPART (KODU, ADI) VALUES ('05', 'Deniz Restoran'), ('06', 'Teras')");
        sql("INSERT INTO STOKGRUP (KODU, ADI, TURU) VALUES ('YEMEK', 'YEMEKLER', 'URUN'), "
            "('ICECEK', 'İÇECEKLER', 'URUN')");
        // Each row fills one STOK row: `place` goes to HYERI, `places` to SIPYAZICI, `course` to
        // SERVIS and `display` to EK2. The place list is comma-wrapped, so product 1 has place 1
        // and the list ",1,3," names places 1 and 3. Product 3 sits only at place 4, which gets no
        // printer.
        const struct {
            int id;
            const char* name;
            const char* group;
            int place;
            const char* places;
            int course;
            const char* display;
        } products[] = {{1, "Izgara Köfte", "YEMEK", 1, ",1,3,", 2, ""},
                        {2, "Ayran", "ICECEK", 3, ",3,", 1, ""},
                        {3, "Çoban Salata", "YEMEK", 4, ",4,", 1, ""},
                        {4, "Sütlaç", "YEMEK", 2, ",2,", 3, ""},
                        {5, "Pasta", "YEMEK", 1, ",1,", 3, "EKRAN"}};
        for (const auto& p : products)
            sql("INSERT INTO STOK (STOKID, KODU, ADI, GRUP, TURU, SFIYAT1, POSTURU, SATISKDV, "
                "HYERI, SIPYAZICI, SERVIS, EK2) VALUES (?, ?, ?, ?, 'MAMUL', 10, '1', 8, ?, ?, "
                "?, ?)",
                {p.id, QString::number(p.id), QString::fromUtf8(p.name), p.group, p.place, p.places,
                 p.course, p.display});
        // Place n uses printers[n - 1], so places 1 to 3 map to indexes 0 to 2. No parameter is
        // written for place 4.
        for (int place = 1; place <= 3; ++place)
            setPlacePrinter(place, printers[place - 1].address());
    }
    void terminalState() {
        PosState& state = PosState::current();
        state.OrderSlipsOn = true;
        state.NotifyWaiterOnSend = false;
    }
    // This terminal starts again: only the database is kept.
    void restart() {
        // The bill view is released first, so it does not outlive the program stop and the process
        // reset that follow.
        fdm.reset();
        program().stop();
        ResetProcessState();
        program().start();
        BillTest::startTerminal();
        terminalState();
    }
    // A connection of another terminal or print station.
    std::unique_ptr<TZelvoriDB> connection(const QString& role) {
        // The connection reaches the same database as the running program. A failed open only
        // marks the test failed, and the object is still returned.
        auto other = std::make_unique<TZelvoriDB>(role);
        other->setTarget(program().target());
        EXPECT_TRUE(other->open());
        return other;
    }
    // The bill as this terminal sends it.
    OrderBill orderBill(int id) {
        OrderBill bill;
        bill.id = id;
        bill.department = "05";
        // The table number comes from the bill's ADISYON row, so the OrderBill matches what the
        // database holds.
        bill.table = sql("SELECT MASANO FROM ADISYON WHERE FISCOUNTER=?", {id}).value().toString();
        bill.notify = false;
        return bill;
    }
    // How often a product name was printed.
    static int printedTimes(const QByteArray& bytes, const char* name) {
        // The name is encoded as the printer receives it, so Turkish letters match. A UTF-8 search
        // would miss them. Every occurrence is counted, so a name printed on two slips gives 2.
        return int(bytes.count(EncodeForPrinter(QString::fromUtf8(name))));
    }
    int unsentLines(int bill) {
        // COALESCE counts lines whose SIP is NULL as unsent, together with those marked 0.
        return sql("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? AND COALESCE(SIP,0)=0", {bill})
            .value()
            .toInt();
    }
    int printRecords(int bill) {
        return sql("SELECT COUNT(*) FROM ADSYAZIM WHERE FISCOUNTER=?", {bill}).value().toInt();
    }
    void setPlacePrinter(int place, const QString& address) {
        // The key is built per place: place 2 gives "05 Nolu Departman 2.GrupYazicisi".
        WriteParam("Yazici Ayarlari",
                   QStringLiteral("05 Nolu Departman %1.GrupYazicisi").arg(place), address);
    }
    // One address where no printer listens, the same for the whole test.
    QString dead() {
        // The address is computed on first use and cached, so every call within one test names the
        // same closed port.
        if (dead_.isEmpty())
            dead_ = QStringLiteral("127.0.0.1:%1").arg(PrinterListener::closedPort());
        return dead_;
    }
    QString dead_;
    // SIP of the bill's lines of a product.
    QList<int> sent(int bill, int product) {
        QList<int> marks;
        // Rows are ordered by COUNTER, so the marks list follows the order in which the lines were
        // added.
        for (const auto& row :
             sql("SELECT COALESCE(SIP,0) FROM ADSSATIR WHERE FISCOUNTER=? AND STOKID=? ORDER BY "
                 "COUNTER",
                 {bill, product})
                 .rows)
            marks << row.value(0).toInt();
        return marks;
    }

    // One listener per printed place, at index place - 1.
    PrinterListener printers[3];
};

} // namespace pos::test
