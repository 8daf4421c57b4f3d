/*
 * Exercises the program's SQL helper functions and the shared dataset sdm().q. The cases check
 * which statements RunSqlW opens and which it executes, and how binding and QuotedSql keep hostile
 * text inert. They also check what lookups, counts and sums return on missing rows, and where each
 * service reports a failure, as the error switches in CONFIG direct. The test responder records
 * messages and status texts, and expectMessage declares a message before the call that should
 * raise it.
 */
#include "core/SqlServices.h"
#include "core/AuditLog.h"
#include "core/IniFile.h"
#include "core/ProgramFolder.h"
#include "tests/support/TestProgram.h"

namespace pos::test {
namespace {

class SqlServicesTest : public DbTest {};

// Only a SELECT that begins within the first three characters is opened into sdm().q. Two leading
// blanks still open it, three push it past and it is executed, as is an INSERT ... SELECT. The
// final lookup proves that INSERT ran, copying USD's name to a new GBP row.
TEST_P(SqlServicesTest, SelectAtTheFirstThreeCharactersIsOpenedAnythingElseExecuted) {
    sql("INSERT INTO DOVIZ (KODU,ADI) VALUES ('USD','DOLAR')");
    struct Case {
        QString sql;
        bool opened;
    };
    const Case cases[] = {
        {"SELECT KODU FROM DOVIZ", true},
        {"  SELECT KODU FROM DOVIZ", true},
        // Three blanks: executed, so the shared dataset stays closed (and nothing changes).
        {"   SELECT KODU FROM DOVIZ", false},
        {"INSERT INTO DOVIZ (KODU,ADI) SELECT 'GBP', ADI FROM DOVIZ WHERE KODU='USD'", false},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(RunSqlW(c.sql)) << c.sql.toStdString();
        EXPECT_EQ(sdm().q.isActive(), c.opened) << c.sql.toStdString();
        if (c.opened) {
            // An opened query must also have fetched the USD row.
            EXPECT_GE(sdm().q.recordCount(), 1);
        }
    }
    EXPECT_EQ(SqlLookup("SELECT ADI FROM DOVIZ WHERE KODU=?", {"GBP"}), "DOLAR");
}

// Bound as a parameter, the hostile value is stored verbatim and the GBP row survives. QuotedSql
// doubles embedded single quotes and wraps the text, so the same value can also be matched as an
// inline literal.
TEST_P(SqlServicesTest, ValuesWithQuotesAndCommentsAreStoredAsTextAndChangeNoOtherRow) {
    sql("INSERT INTO DOVIZ (KODU,ADI) VALUES ('USD','DOLAR')");
    sql("INSERT INTO DOVIZ (KODU,ADI) VALUES ('GBP','STERLIN')");
    const QString hostile = "x'; DELETE FROM DOVIZ; --";
    ASSERT_TRUE(RunSqlW("UPDATE DOVIZ SET ADI=? WHERE KODU=?", {hostile, "USD"}));
    EXPECT_EQ(SqlLookup("SELECT ADI FROM DOVIZ WHERE KODU=?", {"USD"}), hostile);
    EXPECT_EQ(SqlLookup("SELECT ADI FROM DOVIZ WHERE KODU=?", {"GBP"}), "STERLIN");
    EXPECT_EQ(CountRows("DOVIZ", "WHERE ADI=?", {hostile}), 1);
    // A literal that must stand in text is escaped.
    EXPECT_EQ(QuotedSql("O'Neil"), "'O''Neil'");
    EXPECT_TRUE(QueryHasRows("SELECT KODU FROM DOVIZ WHERE ADI=" + QuotedSql(hostile)));
}

// With SUBEID 1, 2, 3: a lookup with no match yields an empty string or 0, and CountRows skips the
// NULL name. SumDifference with an empty fourth argument gives 2+3 = 5 for codes other than 01,
// and naming SUBEID there as well gives 0.
TEST_P(SqlServicesTest, LookupsCountsAndSums) {
    sql("INSERT INTO SUBELER (SUBEKODU,SUBEADI) VALUES ('01','Merkez'),('02','Sahil'),('03',NULL)");
    EXPECT_EQ(SqlLookup("SELECT SUBEADI FROM SUBELER WHERE SUBEKODU=?", {"02"}), "Sahil");
    EXPECT_EQ(SqlLookup("SELECT SUBEADI FROM SUBELER WHERE SUBEKODU=?", {"99"}), "");
    EXPECT_DOUBLE_EQ(SqlLookupFloat("SELECT SUM(SUBEID) FROM SUBELER"), 6.0);
    EXPECT_DOUBLE_EQ(SqlLookupFloat("SELECT SUBEID FROM SUBELER WHERE SUBEKODU='99'"), 0.0);
    EXPECT_EQ(CountRows("SUBELER", "WHERE SUBEADI IS NOT NULL"), 2);
    EXPECT_DOUBLE_EQ(SumDifference("SUBELER", "SUBEID", "WHERE SUBEKODU<>?", "", {"01"}), 5.0);
    EXPECT_DOUBLE_EQ(SumDifference("SUBELER", "SUBEID", "", "SUBEID"), 0.0);
    EXPECT_TRUE(QueryHasRows2("SELECT 1 FROM SUBELER WHERE SUBEKODU=?", {"03"}));
    EXPECT_FALSE(QueryHasRows3("SELECT 1 FROM SUBELER WHERE SUBEKODU=?", {"04"}));
    bool hasRows = false;
    // OpenQuery hands back a separate dataset held by the caller and reports through hasRows
    // whether it found any.
    auto own = OpenQuery("SELECT SUBEKODU FROM SUBELER ORDER BY SUBEKODU", {}, nullptr, &hasRows);
    ASSERT_TRUE(own);
    EXPECT_TRUE(hasRows);
    EXPECT_EQ(own->recordCount(), 3);
    // Names that are not identifiers never reach the SQL text.
    Responder().expectMessage(MessageKind::Info, "Kayıt sayısı hesaplanamadı");
    // A table name containing a semicolon is refused before any SQL is built: CountRows raises the
    // info message and returns 0, and the next count of 3 shows SUBELER still exists.
    EXPECT_EQ(CountRows("SUBELER; DROP TABLE SUBELER", ""), 0);
    EXPECT_EQ(CountRows("SUBELER", ""), 3);
}

TEST_P(SqlServicesTest, FailuresAreReportedTheWayEachServiceSays) {
    // RunSql: status bar only.
    EXPECT_FALSE(RunSql("UPDATE NOSUCHTABLE SET A=1"));
    EXPECT_FALSE(Responder().statusTexts().isEmpty());
    // QueryExists: status bar only.
    EXPECT_FALSE(QueryExists("SELECT * FROM NOSUCHTABLE"));
    // RunSqlW: the error box and the error file, with the statement.
    Responder().expectMessage(MessageKind::Error, "NOSUCHTABLE");
    EXPECT_FALSE(RunSqlW("DELETE FROM NOSUCHTABLE"));
    IniFile log(program().path("Errors/ErrorLog.Txt"));
    ASSERT_TRUE(log.load());
    // One section holding one key shows the RunSql and QueryExists failures were not written to
    // the file.
    ASSERT_EQ(log.sections().size(), 1);
    const QStringList keys = log.keys(log.sections().first());
    ASSERT_EQ(keys.size(), 1);
    EXPECT_TRUE(
        log.value(log.sections().first(), keys.first()).contains("DELETE FROM NOSUCHTABLE"));
    // The shared dataset of a service that failed is closed, not left with old rows.
    EXPECT_FALSE(sdm().q.isActive());
}

// With the show switch at 0 and the save switch at 1, HandleError raises no error box yet writes
// its text to the log.
TEST_P(SqlServicesTest, ErrorMessagesFollowTheirSwitches) {
    sql("INSERT INTO CONFIG (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) VALUES "
        "('LUMA','Error Handling','Error Mesajlarini Goster','0'),"
        "('LUMA','Error Handling','Error Mesajlarini Kaydet','1')");
    HandleError("sessiz hata");
    EXPECT_TRUE(Responder().messages(MessageKind::Error).isEmpty());
    IniFile log(program().path("Errors/ErrorLog.Txt"));
    ASSERT_TRUE(log.load());
    // QList::value returns an empty default when out of range, so a missing entry fails the
    // comparison instead of crashing.
    EXPECT_EQ(log.value(log.sections().value(0), log.keys(log.sections().value(0)).value(0)),
              "sessiz hata");
}

POS_DB_TEST_SUITE(SqlServicesTest);

} // namespace
} // namespace pos::test
