/*
 * Checks the table map readers and helpers against a database that each test seeds through the
 * fixture's table() and bill() calls, for every database POS_DB_TEST_SUITE registers. Most tests
 * read department "01" through mapOf and then check icons, captions, flags and positions. Others
 * cover state resets, split bills, salons, automatic placement, statement counts, cash bill
 * numbering, ownership refusals and caption parsing. Settings are written with WriteParam between
 * reads, so each read reflects only the settings written before it.
 */
#include "pos/TableMap.h"
#include "core/ParamStore.h"
#include "core/TFSDM.h"
#include "pos/PosSettings.h"
#include "tests/pos/TableTestSupport.h"

#include <map>

namespace pos::test {
namespace {

class TableMapTest : public TableTest {
protected:
    // Keys ReadTableMap's result by table number, so lookups do not depend on the order of the
    // returned entries; a repeated number would keep only its last entry. An empty salon means no
    // filter: an unfiltered read gives all five entries in the salon test.
    std::map<QString, TableMapEntry> mapOf(const QString& salon = {}) {
        std::map<QString, TableMapEntry> byTable;
        for (const TableMapEntry& e : ReadTableMap("01", salon))
            byTable[e.table] = e;
        return byTable;
    }
};

TEST_P(TableMapTest, StatesCaptionsAndIconsFollowTheBillsAndTheNotes) {
    table("1");                         // free
    table("2", 4, 4, "2 Kişi -> Ayşe"); // reserved, no bill
    table("3", 4, 5);                   // closed for use
    table("4", 6, 4, "3 Kişi -> Can");  // reserved, but a bill is open
    table("5", 4, 2);                   // printed bill
    table("6", 2, 1);                   // stale occupied mark, no bill
    table("7", 4, 6);                   // state 6 with a bill
    table("8", 4, 0, {}, {}, "02");     // another department
    bill("Z1", 2, "G1", 50);            // closed bill of table 1
    bill("4", 3, "G1", 1234.5, "01", "MASA4");
    bill("5", 2, "G2", 80, "01", {}, "K1", QTime(19, 0));
    bill("7", 1, "G1", 10);
    bill("P9999", 1, "0", 12, "01", {}, "K1", QTime(21, 35)); // cash bill: no table
    bill("9", 5, "G1", 1, "02");                              // other department's bill

    // Eight entries are expected: the seven department "01" tables plus P9999, which exists only
    // as a bill. Table 8 and bill 9 belong to department "02" and are left out, and closed bill Z1
    // leaves table 1 free.
    std::map<QString, TableMapEntry> map = mapOf();
    // The elapsed times fit a clock of 21:45: bill 5, opened at 19:00, shows 02:45; P9999, opened
    // at 21:35, shows 00:10; bills given no time show 01:15. Amounts use a dot for thousands and a
    // comma for decimals (1234.5 gives "1.234,50 TL"), and an empty bill name leaves two spaces
    // before the waiter.
    const struct {
        const char* table;
        int icon;
        const char* caption;
    } expected[] = {
        {"1", 0, "1:(4)"},
        {"2", 4, "2: ( 2 Kişi -> Ayşe )"},
        {"3", 5, "3:(4)"},
        {"4", 1, "4:(3 MASA4 G1) Sure:01:15 1.234,50 TL"},
        {"5", 2, "5:(2  G2) Sure:02:45 80,00 TL"},
        {"6", 0, "6:(2)"},
        {"7", 6, "7:(1  G1) Sure:01:15 10,00 TL"},
        {"P9999", 1, "P9999:(1  0) Sure:00:10 12,00 TL"},
    };
    EXPECT_EQ(map.size(), std::size(expected));
    for (const auto& e : expected) {
        ASSERT_TRUE(map.count(e.table)) << e.table;
        EXPECT_EQ(map[e.table].icon, e.icon) << e.table;
        EXPECT_EQ(map[e.table].caption, QString(e.caption)) << e.table;
    }
    // P9999 has no table row, so it is not defined, yet it still gets icon 1 like an open bill.
    EXPECT_FALSE(map["P9999"].defined);
    EXPECT_TRUE(map["4"].hasBill);
    // The resets: free without a bill, occupied with one; reservations, closed and printed
    // tables keep their state.
    const std::map<QString, int> states{{"1", 0}, {"2", 4}, {"3", 5}, {"4", 4},
                                        {"5", 2}, {"6", 0}, {"7", 6}};
    // These states are read after mapOf, so reading the map has already written the resets: table
    // 6 drops from 1 to 0 with no bill, while table 4 keeps its reservation state 4 even though it
    // has a bill.
    for (const auto& [number, state] : states)
        EXPECT_EQ(tableState(number), state) << number.toStdString();
    // A refresh writes only the tables whose state changes.
    EXPECT_EQ(ResetTableStates("01"), 0);
    sql("UPDATE MASALAR SET STATU=0 WHERE MASANO='4'");
    sql("UPDATE MASALAR SET STATU=1 WHERE MASANO='1'");
    // Table 4 is made free with an open bill and table 1 occupied without one, so exactly these
    // two rows change and the count is 2. The following call finds nothing left to write.
    EXPECT_EQ(ResetTableStates("01"), 2);
    EXPECT_EQ(tableState("4"), 1);
    EXPECT_EQ(tableState("1"), 0);
    EXPECT_EQ(ResetTableStates("01"), 0);

    // Without the bill name under the picture, and only the defined tables.
    WriteParam("Gorunum", "Adisyon Nosu Resmin Altında Gorunsun", "0");
    WriteParam("Gorunum", "Sadece Masa Listesindekiler Gorunsun", "1");
    // With the bill name hidden, the caption shrinks to table, guests and waiter, with no time or
    // amount. The defined-only setting drops P9999, and a reservation caption is unaffected.
    map = mapOf();
    EXPECT_EQ(map.count("P9999"), 0u);
    EXPECT_EQ(map["4"].caption, "4:(3 G1)");
    EXPECT_EQ(map["4"].icon, 1);
    EXPECT_EQ(map["2"].caption, "2: ( 2 Kişi -> Ayşe )");
}

// "1_" would match "10" and "12" as a SQL LIKE pattern, and "1" is a prefix of both, so these
// numbers catch any loose match of a table against its neighbours.
TEST_P(TableMapTest, SplitBillsMarkTheirTableAndNoTableMatchesAnotherByItsFirstCharacters) {
    for (const char* number : {"1", "10", "12", "1_"})
        table(number);
    bill("12/1", 2);
    bill("12/2", 3);
    bill("10", 2);
    std::map<QString, TableMapEntry> map = mapOf();
    // Table 12 has only the splits 12/1 and 12/2. It gets icon 1 and hasSplitBills, but hasBill
    // stays false and its caption keeps the free form. The splits also appear as entries of their
    // own.
    EXPECT_EQ(map["12"].icon, 1);
    EXPECT_TRUE(map["12"].hasSplitBills);
    EXPECT_FALSE(map["12"].hasBill);
    EXPECT_EQ(map["12"].caption, "12:(4)");
    EXPECT_EQ(map["1"].icon, 0);
    EXPECT_EQ(map["1_"].icon, 0);
    EXPECT_EQ(map["10"].icon, 1);
    EXPECT_TRUE(map.count("12/1") && map.count("12/2"));

    // TableBills returns a table's own bill and its "number/n" splits only, so "1" and "1_" get
    // nothing even though other bills start with "1".
    const struct {
        const char* table;
        bool splits;
        QStringList bills;
    } cases[] = {
        {"12", true, {"12/1", "12/2"}}, {"1", false, {}}, {"1_", false, {}}, {"10", false, {"10"}}};
    for (const auto& c : cases) {
        EXPECT_EQ(TableHasSplitBills("01", c.table), c.splits) << c.table;
        QStringList found;
        for (const TableBill& b : TableBills("01", c.table))
            found << b.table;
        EXPECT_EQ(found, c.bills) << c.table;
    }
    // The table's own bill comes before its splits.
    bill("12", 1);
    EXPECT_EQ(TableBills("01", "12").front().table, "12");
    // Without a table: every open bill of the department.
    bill("Z7", 1);
    bill("7", 1, "G1", 0, "02");
    QStringList all;
    // Closed bill Z7 and department "02"'s bill 7 are left out. Bill 12, added above, sorts before
    // its splits.
    for (const TableBill& b : TableBills("01", {}))
        all << b.table;
    EXPECT_EQ(all, QStringList({"10", "12", "12/1", "12/2"}));
}

TEST_P(TableMapTest, SalonsFilterTheMapAndUndefinedBillsStayVisible) {
    table("1", 4, 0, {}, "TERAS");
    table("2", 4, 0, {}, "SALON");
    table("3", 4, 0, {}, "BAHÇE");
    table("4");
    bill("2", 2);
    bill("P9999", 1);
    // SalonsOf gives the distinct salons in sorted order and skips table 4, which has no salon.
    // Department "02" has no tables, so its list is empty.
    EXPECT_EQ(SalonsOf("01"), QStringList({"BAHÇE", "SALON", "TERAS"}));
    EXPECT_TRUE(SalonsOf("02").isEmpty());
    std::map<QString, TableMapEntry> teras = mapOf("TERAS");
    // A salon filter keeps that salon's tables plus bills that have no table row. Table 2's bill
    // stays with table 2 under SALON.
    EXPECT_EQ(teras.size(), 2u); // table 1 and the cash bill, not table 2's bill
    EXPECT_TRUE(teras.count("1") && teras.count("P9999"));
    EXPECT_EQ(mapOf("SALON")["2"].icon, 1);
    EXPECT_EQ(mapOf().size(), 5u);
}

TEST_P(TableMapTest, AutomaticPlacesAreStoredOnceAndPlacedTablesKeepTheirs) {
    WriteParam("Menu", "Masaları X Y Pos Gore Yerlestir", "1");
    const TableGrid grid = TableMapGrid(LargeTableIcons());
    table("A", 4, 0, {}, {}, "01", grid.margin + 10, grid.margin);
    table("B");
    table("C");
    bill("P9999", 1);
    std::map<QString, TableMapEntry> map = mapOf();
    EXPECT_EQ(map["A"].position, QPoint(grid.margin + 10, grid.margin));
    // The first cell overlaps A: B and C take the next free ones.
    EXPECT_EQ(map["B"].position, QPoint(grid.margin + grid.cellWidth * 2, grid.margin));
    EXPECT_EQ(map["C"].position, QPoint(grid.margin + grid.cellWidth * 3, grid.margin));
    for (const char* t : {"A", "B", "C", "P9999"})
        EXPECT_TRUE(map[t].placed) << t;
    // The automatic place of C is written back to MASALAR, and a second read returns the same
    // point, so it is assigned only once.
    const StatementResult stored = sql("SELECT XPOS,YPOS FROM MASALAR WHERE MASANO='C'");
    EXPECT_EQ(QPoint(stored.value(0, 0).toInt(), stored.value(0, 1).toInt()), map["C"].position);
    EXPECT_EQ(mapOf()["C"].position, map["C"].position);

    // A stored point replaces an automatic place. For the undefined table Q, the Big message must
    // be expected before the call, which then returns false.
    EXPECT_TRUE(StoreTablePosition("01", "B", QPoint(500, 300)));
    EXPECT_EQ(mapOf()["B"].position, QPoint(500, 300));
    Responder().expectMessage(MessageKind::Big, "Tanımlı Değil");
    EXPECT_FALSE(StoreTablePosition("01", "Q", QPoint(1, 1)));

    // Without the setting nothing is placed: the view flows the icons.
    WriteParam("Menu", "Masaları X Y Pos Gore Yerlestir", "0");
    // With the setting off, no entry is placed, including tables that already have stored
    // coordinates.
    for (const auto& [number, e] : mapOf())
        EXPECT_FALSE(e.placed) << number.toStdString();
}

// The statement count of one read is compared between 1 table and 60 tables with bills and splits,
// under both settings. Equal counts of at most 3 mean the read issues no per-table statements.
TEST_P(TableMapTest, ARebuildRunsTheSameStatementsWhateverTheNumberOfTables) {
    for (const char* setting : {"0", "1"}) {
        WriteParam("Menu", "Masaları X Y Pos Gore Yerlestir", setting);
        WriteParam("Gorunum", "Sadece Masa Listesindekiler Gorunsun", setting);
        sql("DELETE FROM MASALAR");
        sql("DELETE FROM ADISYON");
        table("1");
        bill("1", 2);
        auto statementsOfARebuild = [this] {
            mapOf(); // settings read and new places stored once
            const quint64 before = db().statementsRun();
            const size_t entries = ReadTableMap("01", {}).size();
            EXPECT_GT(entries, 0u);
            return int(db().statementsRun() - before);
        };
        const int few = statementsOfARebuild();
        // Every third table gets a bill and every tenth a split, so table 30 has both "30" and
        // "30/1".
        for (int i = 2; i <= 60; ++i) {
            table(QString::number(i));
            if (i % 3 == 0)
                bill(QString::number(i), 2);
            if (i % 10 == 0)
                bill(QString::number(i) + "/1", 1);
        }
        const int many = statementsOfARebuild();
        EXPECT_EQ(few, many) << "setting " << setting;
        EXPECT_LE(many, 3) << "setting " << setting;
    }
}

TEST_P(TableMapTest, CashBillNumbersCountDownAndComeBackWhenClosed) {
    // Bills (number, department) open before the next number is asked.
    const struct {
        const char* name;
        QStringList open;
        const char* next;
    } cases[] = {
        {"first", {}, "P9999"},
        {"second while the first is open", {"P9999"}, "P9998"},
        {"both closed", {"ZP9999", "ZP9998"}, "P9999"},
        {"highest free number", {"P9999", "P9997"}, "P9998"},
        {"split cash bill keeps its number", {"P9999", "P9998/1"}, "P9997"},
        {"package numbers of other lengths", {"P12", "P99999", "PX999"}, "P9999"},
    };
    for (const auto& c : cases) {
        sql("DELETE FROM ADISYON");
        for (int i = 0; i < c.open.size(); ++i)
            bill(c.open[i], 1, "0", 0, i % 2 ? "02" : "01"); // departments alternate
        QString error;
        EXPECT_EQ(NextCashBillNumber(&error), c.next) << c.name;
        EXPECT_TRUE(error.isEmpty()) << c.name;
    }

    // Past P9900 the numbers go on counting down instead of repeating.
    sql("DELETE FROM ADISYON");
    // Inserts bills from..to for department "01" with MASANO built as prefix plus the counter. The
    // zero-padding prefixes make the fills cover P0001 through P9999.
    auto fill = [this](int from, int to, const QString& prefix) {
        sql(QString("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO) WITH RECURSIVE N(I) AS "
                    "(SELECT %1 UNION ALL SELECT I+1 FROM N WHERE I<%2) SELECT I,'01','%3'||"
                    "CAST(I AS varchar(10)) FROM N")
                .arg(from)
                .arg(to)
                .arg(prefix));
    };
    fill(9899, 9999, "P");
    EXPECT_EQ(NextCashBillNumber(), "P9898");

    // Every number taken: none, and why.
    fill(1000, 9898, "P");
    fill(100, 999, "P0");
    fill(10, 99, "P00");
    fill(1, 9, "P000");
    QString error;
    // With every number taken, the result is empty and the error text mentions P9999.
    EXPECT_EQ(NextCashBillNumber(&error), QString());
    EXPECT_TRUE(error.contains("P9999")) << error.toStdString();
}

TEST_P(TableMapTest, AnotherWaitersTableIsRefusedBelowTheChiefLevels) {
    table("5");
    // The bill of table 5 belongs to waiter G2 and carries code K2, which is quoted in the refusal
    // text.
    bill("5", 2, "G2", 10, "01", {}, "K2");
    EXPECT_EQ(TableOwnershipRefusal("01", "5"), QString()); // setting off
    WriteParam("Adisyon", "Garson Sadece Kendi Masasina Mudahele Edebilir", "1");
    // LoginContext::current() is shared state. Each case overwrites the waiter and level, and the
    // test ends with G1 and an empty level.
    LoginContext& login = LoginContext::current();
    const struct {
        const char* waiter;
        const char* level;
        bool refused;
    } cases[] = {{"G1", "", true},
                 {"G1", "SEF", false},
                 {"G1", "7", false},
                 {"G1", "10", true},
                 {"G2", "", false}};
    for (const auto& c : cases) {
        login.WaiterCode = c.waiter;
        login.WaiterLevel = c.level;
        const QString refusal = TableOwnershipRefusal("01", "5");
        EXPECT_EQ(refusal, c.refused ? QString("Bu Masaya Mudahele Yetkiniz Yok.\rYetkili Kodu: K2")
                                     : QString())
            << c.waiter << " " << c.level;
    }
    login.WaiterCode = "G1";
    login.WaiterLevel.clear();
    EXPECT_EQ(TableOwnershipRefusal("01", "50"), QString()); // no bill: nobody's table
}

// TableOfCaption returns the text before the first colon, or the whole text when there is none.
// ElapsedText gives hours:minutes with seconds dropped (59 s gives 00:00) and hours past 24 kept
// (26:05). A negative span or a null start gives 00:00.
TEST(TableMapCaptionsTest, CaptionsGiveTheTableAndTheElapsedTime) {
    EXPECT_EQ(TableOfCaption("12/1:(2 G1) Sure:00:10 5,00 TL"), "12/1");
    EXPECT_EQ(TableOfCaption("7"), "7");
    const QDateTime opened(QDate(2026, 12, 12), QTime(20, 0));
    EXPECT_EQ(ElapsedText(opened, opened.addSecs(59)), "00:00");
    EXPECT_EQ(ElapsedText(opened, opened.addSecs(26 * 3600 + 5 * 60)), "26:05");
    EXPECT_EQ(ElapsedText(opened, opened.addSecs(-600)), "00:00");
    EXPECT_EQ(ElapsedText(QDateTime(), opened), "00:00");
}

POS_DB_TEST_SUITE(TableMapTest);

} // namespace
} // namespace pos::test
