#include "core/StatementLogger.h"
#include "core/IniFile.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/SqlServices.h"
#include "tests/support/TestProgram.h"

namespace pos::test {
namespace {

class StatementLoggerTest : public DbTest {
protected:
    int logRows(const QString& operation) {
        return sql("SELECT COUNT(*) FROM [LOG] WHERE ISLEM=?", {operation}).value().toInt();
    }
};

TEST_P(StatementLoggerTest, TheSqlAuditRecordsStatementsExceptThoseAboutTheLog) {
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

TEST_P(StatementLoggerTest, TheStatementFileKeepsExecutedStatementsOfTheDay) {
    SetProgramDate(QDate(2026, 5, 17));
    sdm().SqlFileLogOn = true;
    RunSqlW("UPDATE DOVIZ SET ADI=? WHERE KODU='TL'", {"LIRA"});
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

TEST_P(StatementLoggerTest, SlowStatementsAreLoggedAndPowerUsersSeeTheTrace) {
    sdm().SlowSqlLogOn = true;
    sdm().SlowSqlSeconds = -1; // every statement counts as slow
    RunSqlW("UPDATE DOVIZ SET ADI='z' WHERE KODU='TL'");
    sdm().SlowSqlLogOn = false;
    const StatementResult slow =
        sql("SELECT [TABLE],DEGISIKLIK,ICERIK1 FROM [LOG] WHERE ISLEM='SQLTEST'");
    ASSERT_EQ(slow.rows.size(), 1);
    EXPECT_EQ(slow.value(0, 0).toString(), "UZUNZAMAN");
    EXPECT_TRUE(slow.value(0, 1).toString().startsWith("Sure (sn): "));

    QStringList trace;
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

POS_DB_TEST_SUITE(StatementLoggerTest);

} // namespace
} // namespace pos::test
