/*
 * Checks the logging switches on the shared data module and the text each log receives. The SQL
 * audit writes executed statements to LOG with bound values inlined and secrets masked. The day
 * file under Actions lists executed statements while its switch is on. The slow log records
 * statements over a threshold, including those of the setup connection. The trace file gets
 * statements only while its switch is on at a high enough user level. StatementWithValues, which
 * builds the shown text, is tested alone at the end.
 */
#include "core/StatementLogger.h"
#include "core/CoreSettings.h"
#include "core/IniFile.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/SqlServices.h"
#include "core/StatementText.h"
#include "tests/support/TestProgram.h"

#include <QFile>

namespace pos::test {
namespace {

class StatementLoggerTest : public DbTest {
protected:
    int logRows(const QString& operation) {
        return sql("SELECT COUNT(*) FROM [LOG] WHERE ISLEM=?", {operation}).value().toInt();
    }
};

// The audited UPDATE is stored with the user code and TABLE set to EXECUTE, with its single quotes
// shown as double quotes. The CATALOG_NAME SELECT and the UPDATE run after the switch is off leave
// no row, so exactly one exists.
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
    // The program date fixes the file name: 17 May 2026 gives Actions/SQL17.05.2026. Only the
    // UPDATE is listed, since the SELECT is opened rather than executed and the DELETE runs after
    // the switch is off.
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
    // The bound LIRA appears inlined in single quotes, and a blank follows the statement before
    // the closing double quote.
    EXPECT_TRUE(line.endsWith("\"UPDATE DOVIZ SET ADI='LIRA' WHERE KODU='TL' \""))
        << line.toStdString();
}

TEST_P(StatementLoggerTest, SlowStatementsAreLogged) {
    sdm().SlowSqlLogOn = true;
    sdm().SlowSqlSeconds = -1; // every statement counts as slow
    RunSqlW("UPDATE DOVIZ SET ADI='z' WHERE KODU='TL'");
    sdm().SlowSqlLogOn = false;
    // Slow entries use ISLEM 'SQLTEST' and TABLE 'UZUNZAMAN', with the duration in DEGISIKLIK.
    const StatementResult slow =
        sql("SELECT [TABLE],DEGISIKLIK,ICERIK1 FROM [LOG] WHERE ISLEM='SQLTEST'");
    ASSERT_EQ(slow.rows.size(), 1);
    EXPECT_EQ(slow.value(0, 0).toString(), "UZUNZAMAN");
    EXPECT_TRUE(slow.value(0, 1).toString().startsWith("Sure (sn): "));
}

// The file is removed first so an earlier run cannot satisfy the checks. Switched off at level 7
// nothing is traced, switched on at level 5 still nothing, and at level 6 the statement is traced.
// The file opens with a comment marker and ends with the last traced statement.
TEST_P(StatementLoggerTest, ThePowerUsersTraceGoesToItsFileOnlyWhileSwitchedOn) {
    QFile::remove(StatementTraceFile());
    const auto traced = [] {
        QFile file(StatementTraceFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    const struct {
        bool on;
        int level;
        const char* statement;
        bool traced;
    } cases[] = {{false, 7, "SELECT 1 FROM DOVIZ", false},
                 {true, 5, "SELECT 2 FROM DOVIZ", false},
                 {true, 6, "SELECT 3 FROM DOVIZ", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        sdm().SqlTraceOn = c.on;
        LoginContext::current().Level = c.level;
        RunSqlW(c.statement);
        EXPECT_EQ(traced().contains(c.statement), c.traced);
    }
    sdm().SqlTraceOn = false;
    EXPECT_TRUE(traced().startsWith("/* "));
    EXPECT_TRUE(traced().endsWith("SELECT 3 FROM DOVIZ\n"));
    // The status bar never shows a statement.
    for (const QString& status : Responder().statusTexts())
        EXPECT_FALSE(status.contains("DOVIZ")) << status.toStdString();
    // The switch is a setting, read at start.
    WriteParam("Sistem", "SQL İzleme Dosyası Aktif", "1");
    // WriteParam stores the Sistem setting, and StatementTraceOn then reports the trace as on.
    EXPECT_TRUE(StatementTraceOn());
}

// The audit shows what was written: the bound values in place, a password or card number never.
TEST_P(StatementLoggerTest, TheSqlAuditShowsTheValuesWithSecretsMasked) {
    // The GSIFRE value becomes *** while the other bound values, including the non-ASCII LİRA, are
    // shown as written.
    sdm().SqlAuditOn = true;
    RunSqlW("UPDATE DOVIZ SET ADI=? WHERE KODU=?", {"LİRA", "TL"});
    RunSqlW("UPDATE GARSON SET GSIFRE=?, GADI=? WHERE GKODU=?", {"gizli-hash", "Ali", "G9"});
    sdm().SqlAuditOn = false;
    const StatementResult rows = sql("SELECT ICERIK1 FROM [LOG] WHERE ISLEM='SQL' ORDER BY LOGID");
    ASSERT_EQ(rows.rows.size(), 2);
    EXPECT_EQ(rows.value(0, 0).toString(), "UPDATE DOVIZ SET ADI=\"LİRA\" WHERE KODU=\"TL\"");
    EXPECT_EQ(rows.value(1, 0).toString(),
              "UPDATE GARSON SET GSIFRE=\"***\", GADI=\"Ali\" WHERE GKODU=\"G9\"");
}

// The setup database has no LOG: its slow statements are written to the main one.
TEST_P(StatementLoggerTest, SlowStatementsOfTheSetupConnectionAreKeptInTheMainLog) {
    // The setup connection binds 7, and the main LOG shows it inlined in the logged text.
    sdm().SlowSqlLogOn = true;
    sdm().SlowSqlSeconds = -1;
    ASSERT_TRUE(sdm().DBSetup.exec("SELECT ? AS X", {7}).ok);
    sdm().SlowSqlLogOn = false;
    const StatementResult slow = sql("SELECT ICERIK1 FROM [LOG] WHERE ISLEM='SQLTEST'");
    ASSERT_EQ(slow.rows.size(), 1);
    EXPECT_EQ(slow.value(0, 0).toString(), "SELECT 7 AS X");
}

POS_DB_TEST_SUITE(StatementLoggerTest);

// Each ? outside quotes takes the next value in order: numbers bare, strings single-quoted with
// embedded quotes doubled, a null as NULL. The quoted '?' is left alone. Values bound to SIFRESI,
// GSIFRE (even after an alias) or KARTNO become ***, as does one compared by LIKE against MKARTNO.
// In the INSERT with COALESCE the ADI value is masked too, while in the plain two-column INSERT
// the same name is shown.
TEST(StatementTextTest, ValuesStandInTheStatementAndSecretsAreMasked) {
    const struct {
        const char* sql;
        QVariantList values;
        const char* shown;
    } cases[] = {
        {"SELECT 1", {}, "SELECT 1"},
        {"UPDATE T SET A=?, B = ? WHERE C LIKE ?",
         {1, "x'y", "ab%"},
         "UPDATE T SET A=1, B = 'x''y' WHERE C LIKE 'ab%'"},
        {"SELECT '?' FROM T WHERE A=?", {QVariant()}, "SELECT '?' FROM T WHERE A=NULL"},
        {"UPDATE [USER] SET SIFRESI=? WHERE KODU=?",
         {"h", "ALI"},
         "UPDATE [USER] SET SIFRESI='***' WHERE KODU='ALI'"},
        {"INSERT INTO CARI (CARIID,KARTNO,ADI) VALUES (?,?,COALESCE(?,''))",
         {5, "4111", "Ayşe"},
         "INSERT INTO CARI (CARIID,KARTNO,ADI) VALUES (5,'***',COALESCE('***',''))"},
        {"INSERT INTO CARI (CARIID,ADI) VALUES (?,?)",
         {5, "Ayşe"},
         "INSERT INTO CARI (CARIID,ADI) VALUES (5,'Ayşe')"},
        {"SELECT 1 FROM GARSON WHERE T.GSIFRE = ? AND GARSONKODU=?",
         {"h", "G1"},
         "SELECT 1 FROM GARSON WHERE T.GSIFRE = '***' AND GARSONKODU='G1'"},
        {"SELECT COUNT(*) FROM CIN WHERE ? LIKE '%' || MKARTNO",
         {"4111"},
         "SELECT COUNT(*) FROM CIN WHERE '***' LIKE '%' || MKARTNO"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StatementWithValues(c.sql, c.values), c.shown) << c.sql;
}

} // namespace
} // namespace pos::test
