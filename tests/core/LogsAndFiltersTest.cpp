/*
 * Runs statements through RunSqlW with the audit, file-log and slow-statement switches on sdm()
 * turned on and off. The tests read back the [LOG] rows, the dated Actions file or the trace sink
 * to see which statements were recorded. The branch filters build conditions whose values go into
 * a parameter list, and PickBranches uses the test Responder's scripted choice. EnsureView and
 * EnsureTrigger record a marker through the parameter store; a repeat call finds the marker and
 * leaves the object as it is.
 */
#include "core/BranchFilters.h"
#include "core/IniFile.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/SchemaSteps.h"
#include "core/SqlServices.h"
#include "tests/support/TestProgram.h"

namespace pos::test {
namespace {

class LogsAndFiltersTest : public DbTest {
protected:
    // The operation is bound as a parameter rather than pasted into the SQL.
    int logRows(const QString& operation) {
        return sql("SELECT COUNT(*) FROM [LOG] WHERE ISLEM=?", {operation}).value().toInt();
    }
};

// Only the first UPDATE is recorded: the SELECT run while auditing is on and the UPDATE run after
// it is off leave no row. The row stores the user code, "EXECUTE" as the table, and the statement
// with its single quotes turned into double quotes.
TEST_P(LogsAndFiltersTest, TheSqlAuditRecordsStatementsExceptThoseAboutTheLog) {
    db().eUserCode = "ADMIN";
    sdm().SqlAuditOn = true;
    RunSqlW("UPDATE DOVIZ SET ADI='x' WHERE KODU='TL'");
    RunSqlW("SELECT 1 AS CATALOG_NAME FROM DOVIZ");
    sdm().SqlAuditOn = false;
    RunSqlW("UPDATE DOVIZ SET ADI='y' WHERE KODU='TL'");
    const StatementResult rows =
        sql("SELECT [USER],[TABLE],DEGISIKLIK,ICERIK1 FROM [LOG] WHERE ISLEM='SQL'");
    ASSERT_EQ(rows.rows.size(), 1);
    EXPECT_EQ(rows.value(0, 0).toString(), "ADMIN");
    EXPECT_EQ(rows.value(0, 1).toString(), "EXECUTE");
    EXPECT_EQ(rows.value(0, 3).toString(), "UPDATE DOVIZ SET ADI=\"x\" WHERE KODU=\"TL\"");
}

TEST_P(LogsAndFiltersTest, TheStatementFileKeepsExecutedStatementsOfTheDay) {
    // The program date names the file, as Actions/SQL followed by dd.MM.yyyy.
    SetProgramDate(QDate(2026, 5, 17));
    sdm().SqlFileLogOn = true;
    RunSqlW("UPDATE DOVIZ SET ADI=? WHERE KODU='TL'", {"LIRA"});
    // The SELECT is not written, and the DELETE runs after logging is off, so exactly one line
    // remains. That line holds the statement text with its placeholder, not the bound value.
    RunSqlW("SELECT KODU FROM DOVIZ");
    sdm().SqlFileLogOn = false;
    RunSqlW("DELETE FROM DOVIZ WHERE KODU='XX'");
    IniFile file(program().path("Actions/SQL17.05.2026"));
    ASSERT_TRUE(file.load());
    const QStringList keys = file.keys("Liste");
    ASSERT_EQ(keys.size(), 1);
    const QString line = file.value("Liste", keys.first());
    EXPECT_TRUE(line.startsWith("Program : ")); // INI values lose their leading blank
    EXPECT_TRUE(line.endsWith("\"UPDATE DOVIZ SET ADI=? WHERE KODU='TL' \""));
}

TEST_P(LogsAndFiltersTest, SlowStatementsAreLoggedAndPowerUsersSeeTheTrace) {
    sdm().SlowSqlLogOn = true;
    // −1 makes every duration exceed the threshold.
    sdm().SlowSqlSeconds = -1; // every statement counts as slow
    RunSqlW("UPDATE DOVIZ SET ADI='z' WHERE KODU='TL'");
    sdm().SlowSqlLogOn = false;
    const StatementResult slow =
        sql("SELECT [TABLE],DEGISIKLIK,ICERIK1 FROM [LOG] WHERE ISLEM='SQLTEST'");
    ASSERT_EQ(slow.rows.size(), 1);
    EXPECT_EQ(slow.value(0, 0).toString(), "UZUNZAMAN");
    EXPECT_TRUE(slow.value(0, 1).toString().startsWith("Sure (sn): "));

    QStringList trace;
    // Trace lines go to the sink only at login level 6; level 5 gives none. The line starts with a
    // comment opener and ends with the statement.
    sdm().traceSink = [&trace](const QString& line) { trace << line; };
    LoginContext::current().Level = 5;
    RunSqlW("SELECT 1 FROM DOVIZ");
    EXPECT_TRUE(trace.isEmpty());
    LoginContext::current().Level = 6;
    RunSqlW("SELECT 2 FROM DOVIZ");
    ASSERT_EQ(trace.size(), 1);
    EXPECT_TRUE(trace.first().startsWith("/* "));
    EXPECT_TRUE(trace.first().endsWith("SELECT 2 FROM DOVIZ"));
}

TEST_P(LogsAndFiltersTest, BranchFiltersSelectTheRightRows) {
    // U1 and U2 have branch lists; U3 has a NULL list and U4 an empty one.
    sql("INSERT INTO SUBELER (SUBEKODU,SUBEADI) VALUES ('A','Bir'),('B','Iki'),('C','Uc')");
    sql("INSERT INTO [USER] (KODU,SKODU,SUBEID) VALUES ('U1',',A,',1),('U2',',B,C,',2),"
        "('U3',NULL,3),('U4','',3)");
    QVariantList params;
    // The condition text comes back, and its values are appended to params; an empty list gives "
    // 1=1 " and nothing to bind.
    const QString byBranch = BranchCodeFilter(",A,C,", params);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM [USER] WHERE " + byBranch, params).value().toInt(), 3);
    QVariantList none;
    EXPECT_EQ(BranchCodeFilter("", none), " 1=1 ");
    params.clear();
    // U2 matches B. The counts imply that U3 and U4, with NULL and empty lists, match any list: 1
    // + 2 = 3 here, and the hostile list below matches only those 2.
    const QString like = LikeListFilter(",B,", "SKODU", params);
    EXPECT_EQ(sql("SELECT KODU FROM [USER] WHERE " + like + " ORDER BY KODU", params).rows.size(),
              3);
    params.clear();
    // A code list that tries to break out of the condition is only a value.
    const QString hostile = LikeListFilter(",A') OR (1=1,", "SKODU", params);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM [USER] WHERE " + hostile, params).value().toInt(), 2);

    // The picked items are "code name" lines, and their codes come back as a list with a comma at
    // each end. A cancelled pick (nullopt) returns the given list unchanged.
    Responder().expectPick(QStringList{"A Bir", "C Uc"});
    EXPECT_EQ(PickBranches(",B,"), ",A,C,");
    Responder().expectPick(std::nullopt);
    EXPECT_EQ(PickBranches(",B,"), ",B,");
    // A user with a branch list of his own sees only those branches.
    LoginContext::current().BranchCodes = ",B,";
    Responder().expectPick(QStringList{"B Iki"});
    EXPECT_EQ(PickBranches(""), ",B,");
}

TEST_P(LogsAndFiltersTest, ViewsAndTriggersAreMadeOnceBehindTheirMarkers) {
    // The view is created, and its marker under "Guncelleme" is set to "1".
    EnsureView("1", "VW_DOVIZ", "SELECT KODU FROM DOVIZ WHERE KODU<>'X'", false);
    EXPECT_EQ(ReadParam("Guncelleme", "VW_DOVIZ 1 Olusturuldu", "0"), "1");
    EXPECT_GE(sql("SELECT COUNT(*) FROM VW_DOVIZ").value().toInt(), 1);
    // A second call with the marker set leaves the view as it is.
    EnsureView("1", "VW_DOVIZ", "SELECT ADI FROM DOVIZ", false);
    // Still selects KODU, which shows the view was not replaced.
    EXPECT_TRUE(sql("SELECT KODU FROM VW_DOVIZ").ok);

    // The first body is a plain UPDATE, and the second assigns NEW as a function body. Postgres
    // uses BEFORE INSERT so that it can set NEW, and other databases update the row AFTER INSERT.
    // Either way, TCMBKODU must equal KODU on the inserted row.
    EnsureTrigger("1", "UPPER", "DOVIZ", "UPDATE DOVIZ SET TCMBKODU=NEW.KODU WHERE KODU=NEW.KODU;",
                  "BEGIN NEW.TCMBKODU := NEW.KODU; RETURN NEW; END;",
                  db().dialect().isPostgres() ? "BEFORE INSERT" : "AFTER INSERT");
    EXPECT_EQ(ReadParam("Guncelleme", "DOVIZ_UPPER 1 Trigger Olusturuldu", "0"), "1");
    sql("INSERT INTO DOVIZ (KODU,ADI) VALUES ('CHF','FRANK')");
    EXPECT_EQ(SqlLookup("SELECT TCMBKODU FROM DOVIZ WHERE KODU='CHF'"), "CHF");
}

POS_DB_TEST_SUITE(LogsAndFiltersTest);

} // namespace
} // namespace pos::test
