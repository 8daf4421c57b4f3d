// The options windows' choice and their enabling rules by the bill's state.
#include "pos/BillOptions.h"
#include "core/ParamStore.h"
#include "tests/pos/TableTestSupport.h"

namespace pos::test {
namespace {

// Each case lists the options of the first window expected to be enabled. Both lists are sorted
// before comparing, so the order of the commands and of the case list does not matter.
TEST(BillOptionsTest, TheEnablingMatrixOfTheFirstWindow) {
    struct Case {
        const char* state;
        BillOptionsState s;
        QList<BillOption> enabled;
    };
    using O = BillOption;
    const QList<Case> cases = {
        {"no bill", {false, false, true}, {O::RecallBill, O::NewBill, O::BillTransfer}},
        {"open, lines not printed", {true, false, false}, {O::PaperNumber}},
        {"open and printed",
         {true, false, true},
         {O::RecallBill, O::NewBill, O::Persons, O::BillTransfer, O::BillSplit, O::PaperNumber}},
        {"closed", {true, true, true}, {O::RecallBill, O::NewBill, O::BillTransfer}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        QList<BillOption> enabled;
        for (const BillOptionCommand& command : BillOptionCommands(OptionsWindow::First))
            if (BillOptionEnabled(OptionsWindow::First, command.option, c.s))
                enabled << command.option;
        std::sort(enabled.begin(), enabled.end());
        QList<BillOption> expected = c.enabled;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(enabled, expected);
    }
}

// Without an open bill, only Persons and PaperNumber are disabled; with an open bill whose lines
// are unprinted, every command of the second window is enabled.
TEST(BillOptionsTest, TheSecondWindowNeedsAnOpenBillOnlyForItsBillCommands) {
    for (const BillOptionCommand& command : BillOptionCommands(OptionsWindow::Second)) {
        const bool billCommand =
            command.option == BillOption::Persons || command.option == BillOption::PaperNumber;
        EXPECT_EQ(BillOptionEnabled(OptionsWindow::Second, command.option, {false, false, true}),
                  !billCommand)
            << command.caption.toStdString();
        EXPECT_TRUE(BillOptionEnabled(OptionsWindow::Second, command.option, {true, false, false}));
    }
}

// Runs against the test database through TableTest; POS_DB_TEST_SUITE below instantiates it.
class BillOptionsDbTest : public TableTest {};

TEST_P(BillOptionsDbTest, TheWindowFollowsTheModeAndTheStateTheLoadedBill) {
    struct Case {
        bool printAndLeave;
        const char* integration;
        const char* secondForced;
        OptionsWindow window;
    };
    // Print-and-leave mode keeps the first window unless the Gorunum parameter forces the second.
    // Otherwise integration mode "0" gives the first window, and "1" or "2" the second.
    for (const Case& c :
         {Case{true, "1", "0", OptionsWindow::First}, Case{false, "0", "0", OptionsWindow::First},
          Case{false, "1", "0", OptionsWindow::Second},
          Case{false, "2", "0", OptionsWindow::Second},
          Case{true, "0", "1", OptionsWindow::Second}}) {
        PosState::current().PrintAndLeaveMode = c.printAndLeave;
        PosState::current().IntegrationMode = c.integration;
        WriteParam("Gorunum", "Opsiyon2 Formu Kullan", c.secondForced);
        EXPECT_EQ(ChooseOptionsWindow(), c.window) << c.integration << c.secondForced;
    }

    product(1, 10);
    const int id = bill("5");
    // Loaded by its table number, the fresh bill is open but neither closed nor settled.
    line(id, 1, 1);
    ASSERT_TRUE(fdm->OpenBill("5", 0));
    BillOptionsState s = BillOptionsStateOf(*fdm);
    EXPECT_TRUE(s.open);
    EXPECT_FALSE(s.closed);
    EXPECT_FALSE(s.settled);
    // Marking every line printed and prefixing the table number with Z makes the bill a closed
    // one, which is then loaded by its counter with an empty table number.
    sql("UPDATE ADSSATIR SET YAZ=1");
    sql("UPDATE ADISYON SET MASANO='Z5'");
    ASSERT_TRUE(fdm->OpenBill(QString(), id));
    s = BillOptionsStateOf(*fdm);
    EXPECT_TRUE(s.closed);
    EXPECT_TRUE(s.settled);
    // Closing the view clears open but leaves settled as it was.
    fdm->CloseBillView();
    s = BillOptionsStateOf(*fdm);
    EXPECT_FALSE(s.open);
    EXPECT_TRUE(s.settled);
}

POS_DB_TEST_SUITE(BillOptionsDbTest);

} // namespace
} // namespace pos::test
