#include "core/StatementLogger.h"
#include "core/CoreSettings.h"
#include "core/IniFile.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/SqlServices.h"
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

TEST_P(StatementLoggerTest, SlowStatementsAreLogged) {
    sdm().SlowSqlLogOn = true;
    sdm().SlowSqlSeconds = -1; // every statement counts as slow
    RunSqlW("UPDATE DOVIZ SET ADI='z' WHERE KODU='TL'");
    sdm().SlowSqlLogOn = false;
    const StatementResult slow =
        sql("SELECT [TABLE],DEGISIKLIK,ICERIK1 FROM [LOG] WHERE ISLEM='SQLTEST'");
    ASSERT_EQ(slow.rows.size(), 1);
    EXPECT_EQ(slow.value(0, 0).toString(), "UZUNZAMAN");
    EXPECT_TRUE(slow.value(0, 1).toString().startsWith("Sure (sn): "));
}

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
    EXPECT_TRUE(StatementTraceOn());
}

POS_DB_TEST_SUITE(StatementLoggerTest);

} // namespace
} // namespace pos::test
