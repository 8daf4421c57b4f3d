// Two terminals working on the same tables at the same time: no number handed out twice, no
// second open bill on one table, no line lost to a removal.
#include "core/TZelvoriDB.h"
#include "core/UnitOfWork.h"
#include "pos/TableActions.h"
#include "tests/pos/TableTestSupport.h"
#include "tests/support/TerminalRace.h"

#include <set>

namespace pos::test {
namespace {

// Adds a second connection and a TFDM on it, standing in for another terminal on the same
// database.
class TableActionsBetweenTerminalsTest : public TableTest {
protected:
    void AfterStart() override {
        TableTest::AfterStart();
        product(1, 10);
        // The target is set before opening, so both connections reach this test's database.
        other_.setTarget(program().target());
        ASSERT_TRUE(other_.open());
        terminalB = std::make_unique<TFDM>(&other_);
    }
    void BeforeStop() override {
        // Terminal B's TFDM, which was built on other_, is dropped before the base fixture stops.
        terminalB.reset();
        TableTest::BeforeStop();
    }
    // Bills whose MASANO starts with Z are left out, leaving the tables of the bills still in
    // play.
    std::set<QString> openBillTables() {
        std::set<QString> tables;
        for (const QVariantList& row :
             sql("SELECT MASANO FROM ADISYON WHERE MASANO NOT LIKE 'Z%'").rows)
            tables.insert(row.value(0).toString());
        return tables;
    }

    TZelvoriDB other_{QStringLiteral("terminal-b")};
    std::unique_ptr<TFDM> terminalB;
};

TEST_P(TableActionsBetweenTerminalsTest, CashBillsAskedForMeanwhileGetTwoNumbers) {
    // One after the other on two terminals: the first one's bill is stored with its number.
    ASSERT_TRUE(OpenCashBill(*fdm));
    ASSERT_TRUE(OpenCashBill(*terminalB));
    // Cash bill numbers count down from P9999, so the second terminal gets P9998.
    EXPECT_EQ(fdm->tAdisyon.value("MASANO").toString(), "P9999");
    EXPECT_EQ(terminalB->tAdisyon.value("MASANO").toString(), "P9998");
    EXPECT_EQ(openBillTables(), (std::set<QString>{"P9999", "P9998"}));
    fdm->CloseBillView();
    terminalB->CloseBillView();
    sql("DELETE FROM ADISYON");

    // Terminal B is storing its cash bill when this one asks for a number.
    ASSERT_TRUE(terminalB->NewBill());
    // Holds B's transaction open, so B's stored cash bill and its number stay uncommitted while
    // the race runs.
    auto storingB = std::make_unique<UnitOfWork>(other_);
    ASSERT_TRUE(storingB->started());
    QString error;
    ASSERT_TRUE(StoreCashBill(*terminalB, &error)) << error.toStdString();
    QString number;
    TerminalRace race(program().target());
    // The race terminal asks for its own cash number while B's transaction is still open.
    race.start({[&](TFDM& terminal, TZelvoriDB&) {
        if (StartCashBill(terminal, &error))
            number = terminal.tAdisyon.value("MASANO").toString();
    }});
    // Waiting for the lock is only asserted on PostgreSQL.
    if (GetParam() == Backend::PostgreSQL) {
        EXPECT_TRUE(SomeTerminalWaitsForALock(db())) << "this terminal never waited for B";
    }
    // Committing releases B. The waiting terminal must then see P9999 taken and take P9998.
    ASSERT_TRUE(storingB->commit());
    race.wait();
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(terminalB->tAdisyon.value("MASANO").toString(), "P9999");
    EXPECT_EQ(number, "P9998");
    EXPECT_EQ(openBillTables(), (std::set<QString>{"P9999", "P9998"}));
}

TEST_P(TableActionsBetweenTerminalsTest, TwoTerminalsOpeningOneFreeTableAtOnceGetOneBill) {
    table("5");
    table("6");
    // Once on this terminal: the new bill and its line read their settings into the cache.
    PosState::current().CurrentTable = "6";
    ASSERT_TRUE(fdm->NewBill());
    ASSERT_TRUE(fdm->NewLine(1) && fdm->tAdsSatir.post());
    ASSERT_TRUE(fdm->SaveBill());

    PosState::current().CurrentTable = "5";
    std::vector<int> started(2), saved(2);
    std::vector<QString> errors(2);
    // Each body captures its index by value, so each terminal writes only to its own slot.
    const auto open = [&](size_t i) {
        return [&, i](TFDM& terminal, TZelvoriDB&) {
            if (!terminal.NewBill() || !terminal.NewLine(1) || !terminal.tAdsSatir.post())
                return;
            started[i] = terminal.billId();
            if (terminal.SaveBill(&errors[i]))
                saved[i] = terminal.billId();
        };
    };
    TerminalRace(program().target()).run({open(0), open(1)});

    // Both terminals start a bill in memory, but both save into the one stored bill.
    EXPECT_NE(started[0], started[1]) << "each terminal started its own bill";
    EXPECT_TRUE(errors[0].isEmpty() && errors[1].isEmpty())
        << errors[0].toStdString() << errors[1].toStdString();
    const StatementResult bills = sql("SELECT FISCOUNTER FROM ADISYON WHERE MASANO='5'");
    ASSERT_EQ(bills.rows.size(), 1) << "one open bill on the table";
    const int bill = bills.value().toInt();
    EXPECT_EQ(saved, (std::vector<int>{bill, bill})) << "both terminals work on it";
    // The bill on table 5 has one line from each terminal. The third line belongs to table 6's
    // bill.
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=?", {bill}).value(), 2);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ADSSATIR").value(), 3) << "no line without its bill";
}

TEST_P(TableActionsBetweenTerminalsTest, RemovingAnUnsentBillWaitsForTheTerminalSavingIt) {
    table("5");
    PosState::current().CurrentTable = "5";
    ASSERT_TRUE(fdm->NewBill());
    ASSERT_TRUE(fdm->SaveBill());
    const int id = fdm->billId();
    fdm->CloseBillView();

    // Terminal B is saving a line and sending it while this terminal's cancel removes the bill.
    ASSERT_TRUE(terminalB->OpenBill(QString(), id));
    // Terminal B adds a line to the stored bill. It then saves the line and marks it sent (SIP=1)
    // inside a transaction that stays open.
    ASSERT_TRUE(terminalB->NewLine(1) && terminalB->tAdsSatir.post());
    auto sending = std::make_unique<UnitOfWork>(other_);
    ASSERT_TRUE(sending->started());
    ASSERT_TRUE(terminalB->SaveBill());
    ASSERT_TRUE(other_.exec("UPDATE ADSSATIR SET SIP=1 WHERE FISCOUNTER=?", {id}).ok);

    // Starts as true, so the check after the race shows that the removal ran and answered false.
    bool removed = true;
    TerminalRace race(program().target());
    race.start({[&](TFDM&, TZelvoriDB& connection) {
        removed = RemoveUnsentBill(connection, id, UnsentBillRemoval::UnsentLines);
    }});
    if (GetParam() == Backend::PostgreSQL) {
        EXPECT_TRUE(SomeTerminalWaitsForALock(db())) << "the removal never waited for terminal B";
    }
    ASSERT_TRUE(sending->commit());
    race.wait();

    // Once B commits, the removal sees the sent line and leaves the bill in place.
    EXPECT_FALSE(removed) << "a bill with a sent line stays";
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ADISYON WHERE FISCOUNTER=?", {id}).value(), 1);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? AND SIP=1", {id}).value(), 1);
}

POS_DB_TEST_SUITE(TableActionsBetweenTerminalsTest);

} // namespace
} // namespace pos::test
