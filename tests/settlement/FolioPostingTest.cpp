/*
 * Checks PostToGuestFolio, which writes one FOLYOISL row per revenue group of a room-sale bill to
 * the guest's folio, scaled by the folio share passed in. The fixture stays a guest in room 101
 * and builds a bill with a line discount, a header discount and a service charge. post runs each
 * posting inside its own UnitOfWork and commits it only when the posting succeeds. The tests cover
 * the posted columns, replacement of earlier rows, refusal over invoiced rows, which bills
 * qualify, rollback by the caller, and routing of rows to another folio.
 */
#include "settlement/FolioPosting.h"

#include "core/ParamStore.h"
#include "core/TFSDM.h"
#include "core/UnitOfWork.h"
#include "tests/settlement/SettlementTestSupport.h"

namespace pos::test {
namespace {

class FolioPostingTest : public HotelBillTest {
protected:
    void AfterStart() override {
        HotelBillTest::AfterStart();
        folio = stay({"101", 2});
        // 2 × 10.00 food with a 10 % line discount, 1 × 5.00 drink, 1 × 7.00 without a group.
        id = bill({{1, 2}, {2, 1}, {3, 1}});
        // The food line carries a 10 % line discount, so its net is 20 − 2 = 18. The header adds a
        // 10 % bill discount and 10 % service on top.
        sql("UPDATE ADSSATIR SET INDORAN=0.1 WHERE STOKID=1");
        sql("UPDATE ADISYON SET TUR='SATIS',MKNO=?,FKISINO='2',INDORAN=10,SERVISORAN=10,"
            "FISNO=17,ADISYONNO='A-9',FUNVANI='ACME LTD',KSAATI=? WHERE FISCOUNTER=?",
            {folio, SqlDialect::bindDateTime(QDateTime(ProgramDate(), QTime(21, 5, 7))), id});
    }
    FolioPostingResult post(double share) {
        UnitOfWork work(db());
        const FolioPostingResult r = PostToGuestFolio(db(), {id, share});
        // Only a successful posting is committed; a refused one is never committed here.
        if (r.ok) {
            EXPECT_TRUE(work.commit());
        }
        return r;
    }
    StatementResult rows(const QString& columns) {
        return sql("SELECT " + columns + " FROM FOLYOISL WHERE ADISYON=? ORDER BY GELIRGRUBU",
                   {id});
    }
    int folio = 0;
    int id = 0;
};

TEST_P(FolioPostingTest, TheFolioShareOfEachRevenueGroupIsPostedToTheGuestFolio) {
    // Product 3 has no revenue group, so it is listed by name, counted, and left out of the
    // posting. Only two rows go in.
    EXPECT_EQ(ProductsWithoutRevenueGroup(db(), id), QStringList({"Ürün 3"}));
    EXPECT_EQ(LinesWithoutRevenueGroup(db(), id), 1);
    EXPECT_EQ(RevenueGroupQuestion(1),
              "1 Adet Satır Folyoya İşlenemeyecek ; Urune Ait Gelir Grup Kodu Yok");

    const FolioPostingResult r = post(0.4);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.rowsPosted, 2);
    const StatementResult posted =
        rows("GELIRGRUBU,FOLYONO,ILKKNO,DEPT,BORC,DOVIZTUTAR,INDTUTAR,IADE,KISINO,SAAT,YIYECEK,"
             "ICECEK,YETKILI,ENO,NOTE,TARIH,DOVIZKODU");
    ASSERT_EQ(posted.rows.size(), 2);
    // (100-10)/100 × (10+100)/100 × net of the group × 0.4
    const double food = 0.9 * 1.1 * 18 * 0.4;
    // Food is 0.9 × 1.1 × 18 × 0.4 = 7.128 and drink is 0.9 × 1.1 × 5 × 0.4 = 1.98.
    const double drink = 0.9 * 1.1 * 5 * 0.4;
    const struct {
        const char* group;
        double debit, discount;
    } expected[] = {{"01", food, 0.8}, {"02", drink, 0}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].group);
        const QVariantList& row = posted.rows[i];
        EXPECT_EQ(row[0].toString(), expected[i].group);
        EXPECT_EQ(row[1].toInt(), folio);
        EXPECT_EQ(row[2].toInt(), folio);
        EXPECT_EQ(row[3].toString(), "05");
        EXPECT_NEAR(row[4].toDouble(), expected[i].debit, 0.001);
        EXPECT_NEAR(row[5].toDouble(), expected[i].debit, 0.001);
        EXPECT_NEAR(row[6].toDouble(), expected[i].discount, 0.001);
        EXPECT_EQ(row[7].toString(), "");
        // KISINO, SAAT, ENO and NOTE come from the header's FKISINO, KSAATI, FISNO and FUNVANI set
        // in the fixture.
        EXPECT_EQ(row[8].toString(), "2");
        EXPECT_EQ(row[9].toString(), "21:05:07");
        EXPECT_EQ(row[10].toDouble(), 0);
        EXPECT_EQ(row[11].toDouble(), 0);
        EXPECT_EQ(row[12].toString(), "RESTORAN A");
        EXPECT_EQ(row[13].toString(), "17");
        EXPECT_EQ(row[14].toString(), "ACME LTD");
        EXPECT_EQ(SqlDialect::toDate(row[15]), ProgramDate());
        EXPECT_EQ(row[16].toString(), sdm().MainCurrencyName);
    }

    // The paper number instead of the closing number; a foreign folio currency; a return.
    WriteParam("Adisyon", "Folyoya FISNO yerine AdisyonNo Yaz", "1");
    WriteParam("Adisyon", "Folyoya Islenecek Doviz Kodu", "EUR");
    sql("INSERT INTO DOVIZISL (TARIH,KODU,KUR1,KUR2,KUR3,KUR4) VALUES (?,'EUR',1,1,1,2)",
        {SqlDialect::bindDate(ProgramDate())});
    sql("UPDATE ADSSATIR SET ADET=-1 WHERE STOKID=2");
    ASSERT_TRUE(post(1).ok);
    const StatementResult again = rows("ENO,DOVIZKODU,BORC,DOVIZTUTAR,IADE");
    ASSERT_EQ(again.rows.size(), 2) << "the earlier rows were replaced";
    EXPECT_EQ(again.value(0, 0).toString(), "A-9");
    EXPECT_EQ(again.value(0, 1).toString(), "EUR");
    // The EUR rate row has 1 in its first three columns and 2 in KUR4, so the halved DOVIZTUTAR
    // shows that the fourth rate is the one used.
    EXPECT_NEAR(again.value(0, 3).toDouble(), again.value(0, 2).toDouble() / 2, 0.001);
    // Rows are ordered by group, so row 1 is the drink, whose quantity was made −1 and which is
    // marked as a return.
    EXPECT_EQ(again.value(1, 4).toString(), "E");
}

TEST_P(FolioPostingTest, ARepostingReplacesEveryEarlierRowButNeverAnInvoicedOne) {
    // Seeds rows of this bill on the guest's folio dated the day before and on another folio 4242,
    // plus one row of the next bill. Reposting removes both of this bill's rows, whatever their
    // date or folio, and leaves the other bill's row.
    sql("INSERT INTO FOLYOISL (FOLYONO,ADISYON,BORC,TARIH) VALUES (?,?,99,?),(4242,?,1,?)",
        {folio, id, SqlDialect::bindDate(ProgramDate().addDays(-1)), id,
         SqlDialect::bindDate(ProgramDate())});
    sql("INSERT INTO FOLYOISL (FOLYONO,ADISYON,BORC) VALUES (?,?,5)", {folio, id + 1});
    ASSERT_TRUE(post(1).ok);
    EXPECT_EQ(rows("BORC").rows.size(), 2) << "yesterday's and other folios' rows are gone";
    EXPECT_EQ(sql("SELECT COUNT(*) FROM FOLYOISL WHERE ADISYON=?", {id + 1}).value().toInt(), 1);

    // A nonzero FATID marks the food row as invoiced. The repost is then refused and deletes
    // nothing.
    sql("UPDATE FOLYOISL SET FATID=3 WHERE ADISYON=? AND GELIRGRUBU='01'", {id});
    const FolioPostingResult refused = post(1);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.error.contains("Faturalanmış")) << refused.error.toStdString();
    EXPECT_EQ(rows("BORC").rows.size(), 2) << "nothing removed";
}

TEST_P(FolioPostingTest, OnlyRoomSalesArePostedAndTheCallersUnitOfWorkDecides) {
    // Bills other than SATIS succeed with no rows, while a SATIS bill without a folio number (MKNO
    // 0) is refused.
    sql("UPDATE ADISYON SET TUR='PERSONEL' WHERE FISCOUNTER=?", {id});
    FolioPostingResult r = post(1);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.rowsPosted, 0);
    sql("UPDATE ADISYON SET TUR='SATIS',MKNO=0 WHERE FISCOUNTER=?", {id});
    EXPECT_FALSE(post(1).ok);

    sql("UPDATE ADISYON SET MKNO=? WHERE FISCOUNTER=?", {folio, id});
    ASSERT_TRUE(post(1).ok);
    {
        // The posting joins the caller's unit of work. Rolling it back undoes both the new
        // quantity and the rows posted, leaving the earlier full-share postings of 0.99 × (18 +
        // 5).
        UnitOfWork work(db());
        sql("UPDATE ADSSATIR SET ADET=5 WHERE STOKID=1");
        r = PostToGuestFolio(db(), {id, 1});
        ASSERT_TRUE(r.ok);
        work.rollback(); // a later step of the close failed
    }
    EXPECT_NEAR(sql("SELECT SUM(BORC) FROM FOLYOISL WHERE ADISYON=?", {id}).value().toDouble(),
                0.99 * 23, 0.001)
        << "the earlier postings are back, the new ones gone";
}

TEST_P(FolioPostingTest, RoutingMovesTheMatchingRowsToTheTargetFolio) {
    WriteParam("Adisyon", "Folyo Routing Aktif", "1");
    const int company = stay({"900", 1});
    const QVariant from = SqlDialect::bindDate(ProgramDate().addDays(-1));
    const QVariant until = SqlDialect::bindDate(ProgramDate().addDays(1));
    const QVariant past = SqlDialect::bindDate(ProgramDate().addDays(-10));
    // A null of string type binds SQL NULL for the route columns a case leaves open.
    const QVariant null(QMetaType(QMetaType::QString));
    // Department and group lists are matched as whole comma-separated codes. An expired date range
    // or another folio's route moves nothing.
    const struct {
        const char* what;
        QVariantList route; // KNO, TKNO, KISINO, DEPT, GGRUP, BASLA, BITIR
        const char* movedGroups;
        const char* person;
    } cases[] = {
        {"all of the folio", {folio, 0, "A", null, null, null, null}, "01,02", "A"},
        {"department list with 05", {folio, 0, "", ",10,05,", null, from, until}, "01,02", "2"},
        {"department list without 05", {folio, 0, "", ",10,50,", null, null, null}, "", "2"},
        {"the drinks only", {folio, 0, "3", null, ",02,", null, null}, "02", "3"},
        {"group 0 is not group 01", {folio, 0, "", null, ",0,", null, null}, "", "2"},
        {"expired", {folio, 0, "", null, null, past, past}, "", "2"},
        {"by the stay's group folio", {0, 55, "", null, null, null, null}, "01,02", "2"},
        {"another folio's route", {folio + 1000, 0, "", null, null, null, null}, "", "2"},
    };
    sql("UPDATE CIN SET TKNO=55 WHERE KNO=?", {folio});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sql("DELETE FROM FOLYOROUTE");
        QVariantList params{company};
        params << c.route;
        sql("INSERT INTO FOLYOROUTE (HEDEFKNO,KNO,TKNO,KISINO,DEPT,GGRUP,BASLA,BITIR) VALUES "
            "(?,?,?,?,?,?,?,?)",
            params);
        const FolioPostingResult r = post(1);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_TRUE(r.routingError.isEmpty()) << r.routingError.toStdString();
        QStringList moved;
        const StatementResult all = rows("GELIRGRUBU,FOLYONO,ILKKNO,NOTE,TBILGI,KISINO");
        for (const QVariantList& row : all.rows) {
            // Rows left on the guest's folio keep the bill's person "2". Routed rows keep the
            // guest's folio in ILKKNO and take the route's KISINO when it is set, the bill's
            // otherwise.
            if (row[1].toInt() != company) {
                EXPECT_EQ(row[1].toInt(), folio);
                EXPECT_EQ(row[5].toString(), "2");
                continue;
            }
            moved << row[0].toString();
            EXPECT_EQ(row[2].toInt(), folio) << "the first folio stays known";
            EXPECT_EQ(row[3].toString(), "(Routed:101/ŞAHİN ELİF 101)ACME LTD");
            EXPECT_EQ(row[4].toString(), "Routing");
            EXPECT_EQ(row[5].toString(), c.person);
        }
        EXPECT_EQ(moved.join(','), c.movedGroups);
        EXPECT_EQ(r.rowsRouted, int(moved.size()));
    }
}

TEST_P(FolioPostingTest, AFailedRoutingLeavesThePostingStanding) {
    WriteParam("Adisyon", "Folyo Routing Aktif", "1");
    sql("DROP TABLE FOLYOROUTE");
    // With the route table dropped the routing fails. The posting still reports success, with the
    // error kept apart in routingError, so post commits its rows.
    const FolioPostingResult r = post(1);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_FALSE(r.routingError.isEmpty());
    EXPECT_EQ(rows("BORC").rows.size(), 2) << "committed after the routing failed";
}

POS_DB_TEST_SUITE(FolioPostingTest);

} // namespace
} // namespace pos::test
