/*
 * Checks how ApplyDiscountDefinitions matches INDTANIM rows to a payer and writes the compound
 * rate and the matched ids to each bill line. The fixture inserts definitions through define and
 * builds a guest payer context. apply opens the bill, applies the definitions, recomputes totals
 * and saves, so each check reads what was stored in ADSSATIR and the header. Further tests cover
 * hand-chosen definitions, the list offered for a department, and a worked bill posted to the
 * guest folio.
 */
#include "settlement/DiscountDefinitions.h"

#include "core/ParamStore.h"
#include "core/SqlDialect.h"
#include "pos/bill/PosState.h"
#include "tests/settlement/SettlementTestSupport.h"

#include <map>

namespace pos::test {
namespace {

// Definitions over the hotel bill terminal: food (product 1) is revenue group "01", the drink
// (product 2) "02"; the bill is opened at 12:00 of the program date in department "05".
class DiscountDefinitionsTest : public PaymentTest {
protected:
    // Field order follows the aggregate initialisers in the cases: id, rate in percent, priority,
    // group list, department list, agency list, time window, date offsets, exact and minimum
    // visits, the hand-choosable flag (POSIND) and guest groups.
    struct Definition {
        int id;
        double rate;
        int priority = 0;
        QString groups = "01";
        QString departments = {};
        QString agencies = {};
        QTime from = {}, to = {};
        int dayFrom = 0, dayTo = 0; // days from the program date; 0 and 0: unbounded
        int visits = 0, minVisits = 0;
        int manual = 0;
        QString guestGroups = {};
    };
    void define(const Definition& d) {
        // Times of day are bound on one fixed date, so two definitions differ only in their clock
        // part.
        const QDate base(1899, 12, 30);
        const auto time = [&](QTime t) {
            return t.isValid() ? SqlDialect::bindDateTime(QDateTime(base, t)) : QVariant();
        };
        const auto day = [&](int offset, bool bounded) {
            return bounded ? SqlDialect::bindDateTime(
                                 QDateTime(ProgramDate().addDays(offset), QTime(0, 0)))
                           : QVariant();
        };
        // Either offset being nonzero binds both dates. {-1, 0} runs from the day before the
        // program date to the program date itself, while 0 and 0 leave BASTARIH and SONTARIH NULL;
        // a zero visit count or minimum is stored as NULL.
        const bool dated = d.dayFrom != 0 || d.dayTo != 0;
        sql("INSERT INTO INDTANIM (INDID,INDADI,INDORAN,ONCELIGI,URUNGRUBU,DEPART,ACENTA,SAAT1,"
            "SAAT2,BASTARIH,SONTARIH,GELISS,MINGELISS,POSIND,MISGRUBU) VALUES "
            "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
            {d.id, QString("İndirim %1").arg(d.id), d.rate, d.priority, d.groups, d.departments,
             d.agencies, time(d.from), time(d.to), day(d.dayFrom, dated), day(d.dayTo, dated),
             d.visits ? QVariant(d.visits) : QVariant(),
             d.minVisits ? QVariant(d.minVisits) : QVariant(), d.manual, d.guestGroups});
    }
    // This is the payer every case starts from: bill kind SATIS on the guest's folio, agency TUI,
    // guest group GOLD, 3 visits, opened on the program date in department 05. Cases change the
    // visits, the opening time or the agency.
    PayerDiscountContext guest(QTime opened = QTime(12, 0)) {
        PayerDiscountContext c;
        c.billKind = "SATIS";
        c.folio = guestFolio;
        c.agency = "TUI";
        c.source = "ZZZZZZZZZZ";
        c.guestGroup = "GOLD";
        c.reservationGroup = "ZZZZZZZZZZ";
        c.visits = 3;
        c.billDate = ProgramDate();
        c.opened = QDateTime(ProgramDate(), opened);
        c.department = "05";
        return c;
    }
    // INDORAN and INDID of the stored line of a product.
    std::pair<double, QString> stored(int product) {
        const auto r = sql("SELECT INDORAN,INDID FROM ADSSATIR WHERE FISCOUNTER=? AND STOKID=?",
                           {id, product});
        return {r.value(0, 0).toDouble(), r.value(0, 1).toString()};
    }
    void expectStored(int product, double rate, const QString& ids) {
        const auto [storedRate, storedIds] = stored(product);
        EXPECT_NEAR(storedRate, rate, 1e-9) << "product " << product;
        EXPECT_EQ(storedIds, ids) << "product " << product;
    }
    // Reopens the bill each time so the definitions are applied to the stored lines. It then
    // recomputes and saves so INDTOPLAM and the line columns can be read back with SQL.
    void apply(const PayerDiscountContext& payer) {
        QString error;
        ASSERT_TRUE(fdm->OpenBill(QString(), id));
        ASSERT_TRUE(ApplyDiscountDefinitions(*fdm, payer, &error)) << error.toStdString();
        fdm->RecomputeBillTotals();
        ASSERT_TRUE(fdm->SaveBill(&error)) << error.toStdString();
    }
};

TEST_P(DiscountDefinitionsTest, DefinitionsCompoundAndMeetOnlyTheirPayer) {
    // Each case gives the expected food rate and ids and the expected drink rate. Compounding
    // multiplies the remaining shares: 10 % and 20 % leave 0.9 × 0.8 = 0.72, a 28 % rate, and a
    // priority 50 % on top leaves 0.72 × 0.5, giving 64 %.
    const struct {
        const char* name;
        std::vector<Definition> definitions;
        QTime opened;
        int visits;
        bool happyHourFood;
        double food;
        const char* foodIds;
        double drink;
    } cases[] = {
        {"10 % and 20 % compound to 28 %", {{1, 10}, {2, 20}}, {12, 0}, 3, false, 0.28, "#2#1#", 0},
        {"a 50 % priority definition on top gives 64 %",
         {{1, 10}, {2, 20}, {3, 50, 1}},
         {12, 0},
         3,
         false,
         0.64,
         "3#2#1#",
         0},
        {"the lowest priority wins, the others are not counted",
         {{3, 50, 2}, {4, 30, 1}},
         {12, 0},
         3,
         false,
         0.30,
         "4#",
         0},
        {"happy-hour lines keep no discount", {{1, 10}}, {12, 0}, 3, true, 0, "", 0},
        {"both revenue groups", {{1, 10, 0, "02,01"}}, {12, 0}, 3, false, 0.10, "#1#", 0.10},
        {"a group code is a whole code", {{1, 10, 0, "1,010"}}, {12, 0}, 3, false, 0, "", 0},
        {"another department", {{1, 10, 0, "01", "06"}}, {12, 0}, 3, false, 0, "", 0},
        {"department in a list", {{1, 10, 0, "01", "06,05"}}, {12, 0}, 3, false, 0.10, "#1#", 0},
        {"department code 5 is not 05", {{1, 10, 0, "01", "5,055"}}, {12, 0}, 3, false, 0, "", 0},
        {"agency of the guest", {{1, 10, 0, "01", "", "TUI"}}, {12, 0}, 3, false, 0.10, "#1#", 0},
        {"another agency", {{1, 10, 0, "01", "", "TUIX"}}, {12, 0}, 3, false, 0, "", 0},
        {"19:00:00 is inside 17:00-19:00",
         {{1, 10, 0, "01", "", "", {17, 0}, {19, 0}}},
         {19, 0},
         3,
         false,
         0.10,
         "#1#",
         0},
        {"19:00:01 is not",
         {{1, 10, 0, "01", "", "", {17, 0}, {19, 0}}},
         {19, 0, 1},
         3,
         false,
         0,
         "",
         0},
        {"within the dates",
         {{1, 10, 0, "01", "", "", {}, {}, -1, 0}},
         {12, 0},
         3,
         false,
         0.10,
         "#1#",
         0},
        {"before the first date",
         {{1, 10, 0, "01", "", "", {}, {}, 1, 5}},
         {12, 0},
         3,
         false,
         0,
         "",
         0},
        {"exact visit count",
         {{1, 10, 0, "01", "", "", {}, {}, 0, 0, 3}},
         {12, 0},
         3,
         false,
         0.10,
         "#1#",
         0},
        {"another visit count",
         {{1, 10, 0, "01", "", "", {}, {}, 0, 0, 2}},
         {12, 0},
         3,
         false,
         0,
         "",
         0},
        {"from the third visit",
         {{1, 10, 0, "01", "", "", {}, {}, 0, 0, 0, 3}},
         {12, 0},
         3,
         false,
         0.10,
         "#1#",
         0},
        {"not before the third visit",
         {{1, 10, 0, "01", "", "", {}, {}, 0, 0, 0, 3}},
         {12, 0},
         2,
         false,
         0,
         "",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM INDTANIM");
        for (const Definition& d : c.definitions)
            define(d);
        // The bill carries over between cases, so the food line is reset to 0.5 and '9#' each
        // time. This shows that applying overwrites earlier values, and the happy-hour case
        // expects them cleared to 0 and empty, not kept.
        sql("UPDATE ADSSATIR SET HHOUR=?,INDORAN=0.5,INDID='9#' WHERE FISCOUNTER=? AND STOKID=1",
            {c.happyHourFood ? 1 : 0, id});
        PayerDiscountContext payer = guest(c.opened);
        payer.visits = c.visits;
        apply(payer);
        const auto [foodRate, foodIds] = stored(1);
        EXPECT_NEAR(foodRate, c.food, 1e-9);
        EXPECT_EQ(foodIds, c.foodIds);
        EXPECT_NEAR(stored(2).first, c.drink, 1e-9);
        // Food nets 80 and drink 20 on this bill, so the header's discount total is each net times
        // its stored rate.
        EXPECT_NEAR(header("INDTOPLAM").toDouble(), 80 * c.food + 20 * c.drink, 1e-9);
    }
}

TEST_P(DiscountDefinitionsTest, AGuestWithoutAgencyMeetsOnlyDefinitionsWithoutOne) {
    define({1, 10, 0, "01", "", "TUI"});
    define({2, 20, 0, "01"});
    PayerDiscountContext payer = guest();
    // With an agency that no definition names, definition 1 (TUI only) fails and definition 2,
    // which names no agency, applies alone.
    payer.agency = "ZZZZZZZZZZ";
    apply(payer);
    expectStored(1, 0.2, "#2#");
}

TEST_P(DiscountDefinitionsTest, AHandChosenDefinitionAppliesOnlyWhenTheOthersGiveNothing) {
    define({7, 15, 0, "02", "05", "", {}, {}, 0, 0, 0, 0, 1, "PLATIN"}); // not this guest's
    // SECINDID chooses definition 7 by hand. It is applied to the drink (group 02) even though its
    // guest group PLATIN does not match the GOLD guest, giving 20 × 0.15 = 3 of discount.
    sql("UPDATE ADISYON SET SECINDID=7 WHERE FISCOUNTER=?", {id});
    apply(guest());
    expectStored(2, 0.15, "7#");
    expectStored(1, 0.0, "");
    EXPECT_NEAR(header("INDTOPLAM").toDouble(), 3, 1e-9);

    // Once an automatic definition matches, the hand choice is dropped with a message. SECINDID is
    // cleared to 0 and only the automatic rate remains.
    define({1, 50, 1, "01"});
    Responder().expectMessage(MessageKind::Big,
                              "Manual İndirim Uygulanmaz Rezervasyondan Gelen Kullanılacak");
    apply(guest());
    expectStored(2, 0.0, "");
    expectStored(1, 0.5, "1#");
    EXPECT_EQ(sql("SELECT SECINDID FROM ADISYON WHERE FISCOUNTER=?", {id}).value().toInt(), 0);
}

TEST_P(DiscountDefinitionsTest, OnlyHandChoosableDefinitionsOfTheDepartmentAreOffered) {
    // Definition 1 is hand-choosable for departments 01 and 03, 2 is not hand-choosable, and 3 is
    // hand-choosable but names no department. Only 1 is ever offered, so an empty department list
    // does not qualify and "0" does not match "01".
    define({1, 10, 0, "01", "01,03", "", {}, {}, 0, 0, 0, 0, 1});
    define({2, 10, 0, "01", "01", "", {}, {}, 0, 0, 0, 0, 0});
    define({3, 10, 0, "01", "", "", {}, {}, 0, 0, 0, 0, 1});
    const auto ids = [&](const QString& department) {
        QList<int> list;
        for (const DiscountDefinition& d : ManualDiscountDefinitions(db(), department))
            list << d.id;
        return list;
    };
    EXPECT_EQ(ids("01"), QList<int>{1});
    EXPECT_EQ(ids("03"), QList<int>{1});
    EXPECT_EQ(ids("02"), QList<int>{});
    EXPECT_EQ(ids("0"), QList<int>{});
}

// 8 × 10.00 food and 4 × 5.00 drink for the guest of room 101 (agency TUI, GOLD): food gets
// 10 % and 20 % (28 %), the drink 50 % as a priority definition. Food 80.00 − 22.40 = 57.60,
// drink 20.00 − 10.00 = 10.00; the bill 67.60, all on the guest's folio.
TEST_P(DiscountDefinitionsTest, AWorkedBillPostsTheDiscountedRevenueShares) {
    // With this setting on, the header read right after FindPayer already carries the definitions'
    // discounts, with no separate ApplyDiscountDefinitions call.
    WriteParam("Adisyon", "Bitemoo Bsotlmzzani Kullan", "1");
    define({1, 10, 0, "01", "", "TUI"});
    define({2, 20, 0, "01", "05"});
    // Definition 3 has priority 1 and guest group GOLD, so the drink gets it alone: it is stored
    // as 0.5 with ids "3#".
    define({3, 50, 1, "02", "", "", {}, {}, 0, 0, 0, 0, 0, "GOLD"});
    define({4, 90, 0, "01", "", "ETS"}); // another agency
    ASSERT_TRUE(fdm->OpenBill(QString(), id));
    ASSERT_TRUE(FindPayer(*fdm, {"101", "", ""}).ok);
    EXPECT_NEAR(header("STOPLAM").toDouble(), 100, 1e-9);
    EXPECT_NEAR(header("INDTOPLAM").toDouble(), 32.40, 1e-9);
    EXPECT_NEAR(header("TOPLAM").toDouble(), 67.60, 1e-9);
    QString error;
    ASSERT_TRUE(fdm->SaveBill(&error)) << error.toStdString();
    expectStored(1, 0.28, "#2#1#");
    expectStored(2, 0.5, "3#");

    // Paying everything as folio credit posts the whole discounted total to the guest's folio on
    // close.
    pay(0, 0, 67.60);
    ASSERT_TRUE(close());
    EXPECT_NEAR(folioSum(guestFolio, "GELIRGRUBU='01'"), 57.60, 0.001);
    EXPECT_NEAR(folioSum(guestFolio, "GELIRGRUBU='02'"), 10.00, 0.001);
    EXPECT_NEAR(folioSum(guestFolio), 67.60, 0.001);
}

POS_DB_TEST_SUITE(DiscountDefinitionsTest);

} // namespace
} // namespace pos::test
