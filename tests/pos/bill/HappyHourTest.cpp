/*
 * Tests happy-hour pricing of new bill lines. AfterStart installs CurrentHappyHourPrice as TFDM's
 * price hook after saving the previous one. It also adds product 1 at list price 10 and switches
 * happy hour on for department 05. Each case writes HHOUR rows, fixes the clock with FixedClock,
 * opens a line and reads its price and mark, then cancels the line. BeforeStop removes the fixed
 * clock and restores the saved hook.
 */
#include "pos/bill/HappyHour.h"

#include "core/ParamStore.h"
#include "core/SqlDialect.h"
#include "platform/FixedClock.h"
#include "pos/bill/PosState.h"
#include "tests/support/BillTest.h"

namespace pos::test {
namespace {

// A known Sunday and the Monday after it, for the day-digit checks.
const QDate kSunday(2026, 12, 13);
const QDate kMonday(2026, 12, 14);

class HappyHourTest : public BillTest {
protected:
    void AfterStart() override {
        BillTest::AfterStart();
        // The hook is saved before it is replaced, so BeforeStop can restore it for later tests.
        before_ = TFDM::HappyHourPrice();
        TFDM::HappyHourPrice() = CurrentHappyHourPrice; // as the program installs it
        sql("INSERT INTO STOK (STOKID,KODU,ADI,TURU,SFIYAT1,GGRUP) VALUES "
            "(1,'1','Bira','Mamul',10,'02')");
        WriteParam("Urun", "05 Nolu Departmanda Happy Hour Uygula", "1");
    }
    void BeforeStop() override {
        Clock::install(nullptr);
        TFDM::HappyHourPrice() = before_;
        BillTest::BeforeStop();
    }
    // days is a string of day digits, Monday 1 to Sunday 7; the window defaults to 17:00–19:00.
    void row(const QString& department, double fixed, double percent, const QString& days,
             QTime start = QTime(17, 0), QTime end = QTime(19, 0)) {
        const QDate base(1899, 12, 30); // times of day are kept on the base date
        sql("INSERT INTO HHOUR (STOKID,DEPART,HFIYAT,HORAN,HBASSAAT,HBITSAAT,GUNLER) VALUES "
            "(1,?,?,?,?,?,?)",
            {department, fixed, percent, SqlDialect::bindDateTime(QDateTime(base, start)),
             SqlDialect::bindDateTime(QDateTime(base, end)), days});
    }
    // The price a new line of product 1 gets at `at`, and whether it is marked HHOUR.
    std::pair<double, int> lineAt(const QDateTime& at) {
        // The fixed clock stays installed until the next call or BeforeStop.
        Clock::install(std::make_unique<FixedClock>(at));
        EXPECT_TRUE(fdm->NewLine(1));
        const std::pair<double, int> result{fdm->tAdsSatir.value("BIRIMFIYAT").toDouble(),
                                            fdm->tAdsSatir.value("HHOUR").toInt()};
        // Cancelling keeps each case from leaving a line behind.
        fdm->tAdsSatir.cancel();
        return result;
    }

    TFDM::HappyHourFunction before_;
};

TEST(HappyHourDayTest, MondayIsOneAndSundayIsSeven) {
    EXPECT_EQ(HappyHourDayDigit(kMonday), 1);
    EXPECT_EQ(HappyHourDayDigit(kSunday), 7);
}

TEST_P(HappyHourTest, PricesFollowTheRowOfTheDepartmentDayAndTimeOfDay) {
    const struct {
        const char* name;
        const char* department;
        double fixed, percent;
        const char* days;
        QDateTime at;
        bool forced;
        double price;
        int marked;
    } cases[] = {
        {"fixed price", "05", 8, 0, "1234567", {kMonday, QTime(18, 0)}, false, 8, 1},
        {"percent when no fixed price",
         "05",
         0,
         50,
         "1234567",
         {kMonday, QTime(18, 0)},
         false,
         5,
         1},
        {"neither: list price, unmarked",
         "05",
         0,
         0,
         "1234567",
         {kMonday, QTime(18, 0)},
         false,
         10,
         0},
        {"start inclusive", "05", 8, 0, "1", {kMonday, QTime(17, 0)}, false, 8, 1},
        {"end inclusive", "05", 8, 0, "1", {kMonday, QTime(19, 0, 0)}, false, 8, 1},
        {"end inclusive to its last millisecond",
         "05",
         8,
         0,
         "1",
         {kMonday, QTime(19, 0, 0, 999)},
         false,
         8,
         1},
        {"after the end", "05", 8, 0, "1", {kMonday, QTime(19, 0, 1)}, false, 10, 0},
        {"before the start", "05", 8, 0, "1", {kMonday, QTime(16, 59, 59)}, false, 10, 0},
        {"Monday is 1: not on Sunday", "05", 8, 0, "1", {kSunday, QTime(18, 0)}, false, 10, 0},
        {"Sunday is 7", "05", 8, 0, "7", {kSunday, QTime(18, 0)}, false, 8, 1},
        {"Sunday is 7: not on Monday", "05", 8, 0, "7", {kMonday, QTime(18, 0)}, false, 10, 0},
        {"another department", "06", 8, 0, "1234567", {kMonday, QTime(18, 0)}, false, 10, 0},
        {"forced: no days, out of hours", "05", 8, 0, "", {kMonday, QTime(9, 0)}, true, 8, 1},
        {"forced: still only the department's",
         "06",
         8,
         0,
         "",
         {kMonday, QTime(9, 0)},
         true,
         10,
         0},
    };
    // HHOUR is emptied each case so only its row exists; the forced flag is set before the line is
    // opened.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM HHOUR");
        row(c.department, c.fixed, c.percent, c.days);
        PosState::current().HappyHourForced = c.forced;
        const auto [price, marked] = lineAt(c.at);
        EXPECT_NEAR(price, c.price, 1e-9);
        // A fixed price wins over a percentage; 50% of 10 gives 5. With neither, the list price 10
        // stays unmarked. The end is inclusive through 19:00:00.999 and 19:00:01 is out. Forcing
        // ignores days and hours but not the department.
        EXPECT_EQ(marked, c.marked);
    }
}

TEST_P(HappyHourTest, TheDepartmentSwitchOffKeepsTheListPrice) {
    row("05", 8, 0, "1234567");
    // Setting the department switch to 0 disables the matching row.
    WriteParam("Urun", "05 Nolu Departmanda Happy Hour Uygula", "0");
    EXPECT_EQ(lineAt({kMonday, QTime(18, 0)}), std::make_pair(10.0, 0));
}

TEST_P(HappyHourTest, TheFirstRowDecidesAndTheLabelIsShown) {
    // The 10–11 row does not match at 18:00. Of the two matching rows, the first inserted (7)
    // decides over 6.
    row("05", 0, 0, "1234567", QTime(10, 0), QTime(11, 0)); // not now
    row("05", 7, 0, "1234567");
    row("05", 6, 0, "1234567");
    EXPECT_EQ(lineAt({kMonday, QTime(18, 0)}), std::make_pair(7.0, 1));
    EXPECT_TRUE(PosState::current().HappyHourActive);
    // At 20:00 no row matches, so the active flag clears again.
    lineAt({kMonday, QTime(20, 0)});
    EXPECT_FALSE(PosState::current().HappyHourActive);
}

POS_DB_TEST_SUITE(HappyHourTest);

} // namespace
} // namespace pos::test
