/*
 * Checks the SQL dialect on each engine the parameterized suite runs: how toDateTime reads stored
 * date texts, how legacy statements are rewritten by translateLegacy and then run, how trFold's
 * engine-side Turkish fold compares with TurkishFold, and how dates are bound and read back under
 * a fixed client time zone. The fixture seeds three SUBELER rows before every case.
 */
#include "core/SqlDialect.h"
#include "core/SqlServices.h"
#include "core/TurkishFold.h"
#include "tests/support/TestProgram.h"

#include <ctime>

namespace pos::test {
namespace {

class SqlDialectTest : public DbTest {
protected:
    // The cases assume SUBEID is assigned 1, 2, 3 in insert order, since SUBEID=2 must find '02'.
    // The NULL name of '03' gives ISNULL something to replace, and İ and ı exercise the fold.
    void AfterStart() override {
        sql("INSERT INTO SUBELER (SUBEKODU,SUBEADI) VALUES ('01','İSTANBUL'),('02','Işıklar'),"
            "('03',NULL)");
    }
    // EXPECT_TRUE does not stop the test, so the text is returned even when translation fails. The
    // caller's exec then runs and reports as well, naming both the legacy text and what it became.
    QString legacy(const QString& text) {
        bool ok = false;
        QString error;
        const QString out = db().dialect().translateLegacy(text, &ok, &error);
        EXPECT_TRUE(ok) << text.toStdString() << " : " << error.toStdString();
        return out;
    }
};

// A space or a T may separate date and time, and fractional seconds are dropped: the .250 case
// equals 09:30:15 exactly. A bare date reads as the start of that day. 30 February, hour 25, a
// non-digit month, dashes in the time or a word each give a null QDateTime.
TEST(SqlDialectValues, StoredDateTextsReadAsTheyWereWrittenAndNonsenseAsNothing) {
    const struct {
        const char* text;
        QDateTime expected;
    } cases[] = {
        {"2026-03-04 09:30:15", QDateTime(QDate(2026, 3, 4), QTime(9, 30, 15))},
        {"2026-03-04T09:30:15.250", QDateTime(QDate(2026, 3, 4), QTime(9, 30, 15))},
        {"2026-03-04", QDate(2026, 3, 4).startOfDay()},
        {"2026-02-30 10:00:00", {}},
        {"2026-03-04 25:00:00", {}},
        {"2026-0x-04 10:00:00", {}},
        {"2026-03-04 10-00-00", {}},
        {"yesterday", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SqlDialect::toDateTime(QString::fromLatin1(c.text)), c.expected) << c.text;
}

// Each case is translated, run and its first cell compared as text. The cases cover bracketed
// names, TOP, ISNULL, + as string joining, CHARINDEX's 1-based position ('ST' starts at 2 in
// 'İSTANBUL'), GETDATE and the reserved names LOG and USER.
TEST_P(SqlDialectTest, TheLegacySubsetRunsOnEveryEngine) {
    const struct {
        const char* sql;
        const char* expected; // first column of the first row
    } cases[] = {
        {"SELECT [SUBEKODU] FROM [SUBELER] WHERE [SUBEID]=2", "02"},
        {"SELECT TOP 1 SUBEKODU FROM SUBELER ORDER BY SUBEKODU DESC", "03"},
        {"SELECT ISNULL(SUBEADI,'yok') FROM SUBELER WHERE SUBEKODU='03'", "yok"},
        {"SELECT SUBEKODU+' '+SUBEADI FROM SUBELER WHERE SUBEKODU='01'", "01 İSTANBUL"},
        {"SELECT CHARINDEX('ST', SUBEADI) FROM SUBELER WHERE SUBEKODU='01'", "2"},
        {"SELECT COUNT(*) FROM SUBELER WHERE GETDATE() IS NOT NULL", "3"},
        {"SELECT COUNT(*) FROM [LOG] WHERE [USER]='x'", "0"},
    };
    for (const auto& c : cases) {
        const QString text = legacy(QString::fromUtf8(c.sql));
        const StatementResult r = db().exec(text);
        ASSERT_TRUE(r.ok) << c.sql << " -> " << text.toStdString() << " : "
                          << r.error.toStdString();
        EXPECT_EQ(r.value().toString(), QString::fromUtf8(c.expected)) << c.sql;
    }
    // ok starts true, so the check below proves translateLegacy cleared it for CONVERT with a
    // style number.
    bool ok = true;
    QString error;
    db().dialect().translateLegacy("SELECT CONVERT(varchar, TARIH, 104) FROM PTARIH", &ok, &error);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(error.contains("CONVERT"));
}

// Folding both sides of LIKE lets 'istanbul' match 'İSTANBUL' and 'IŞIK%' match 'Işıklar'.
TEST_P(SqlDialectTest, TurkishLettersMatchInTypedSearchesAndAsciiCaseIsFoldedEverywhere) {
    const QString fold = db().dialect().trFold("SUBEADI") + " LIKE " + db().dialect().trFold("?");
    EXPECT_EQ(sql("SELECT SUBEKODU FROM SUBELER WHERE " + fold, {"%istanbul%"}).value().toString(),
              "01");
    EXPECT_EQ(sql("SELECT SUBEKODU FROM SUBELER WHERE " + fold, {"IŞIK%"}).value().toString(),
              "02");
    EXPECT_EQ(TurkishFold("IŞIKLAR İzmir"), "işiklar izmir");
    EXPECT_EQ(TurkishFold("IŞIKLAR İzmir"), TurkishFold("ışıklar izmir"));
    // The engine's fold is the program's, letter for letter.
    const QString letters = QStringLiteral("ÇĞİIıÖŞÜ çğiıöşü ABCXYZ abc 50% €É_");
    EXPECT_EQ(sql("SELECT " + db().dialect().trFold("?"), {letters}).value().toString(),
              TurkishFold(letters));
    // Plain comparisons fold ASCII letters only, the same on both engines.
    EXPECT_EQ(CountRows("SUBELER", "WHERE SUBEKODU='01' AND SUBEADI='istanbul'"), 0);
    // This row is pure ASCII, so an equality that differs only in case finds it. The İ is what
    // kept 'istanbul' from equalling 'İSTANBUL'.
    sql("INSERT INTO SUBELER (SUBEKODU,SUBEADI) VALUES ('04','Mamul')");
    EXPECT_EQ(CountRows("SUBELER", "WHERE SUBEADI='MAMUL'"), 1);
}

// 00:30 is chosen because a shift of even one hour backwards would move it to the previous day.
// tzset makes the C library reread TZ, and the connection is reopened after the change.
TEST_P(SqlDialectTest, DatesKeepTheirDayWhateverTheTimeZones) {
    // The client in Istanbul, the server wherever it is: a bound date comes back as that date.
    const QByteArray oldTz = qgetenv("TZ");
    qputenv("TZ", "Europe/Istanbul");
    tzset();
    db().close();
    ASSERT_TRUE(db().open());
    const QDate day(2026, 12, 13);
    const QDateTime late(QDate(2026, 12, 13), QTime(0, 30, 0));
    sql("INSERT INTO ERISIM (USERID,TARIH,SAAT) VALUES (1,?,?)", {day, late});
    // Emptying PTARIH first lets the single-value read and the count of 1 see only this row.
    sql("DELETE FROM PTARIH");
    sql("INSERT INTO PTARIH (TARIH) VALUES (?)", {SqlDialect::bindDate(day)});
    const StatementResult r = sql("SELECT TARIH,SAAT FROM ERISIM WHERE USERID=1");
    EXPECT_EQ(SqlDialect::toDateTime(r.value(0, 0)).date(), day);
    EXPECT_EQ(SqlDialect::toDateTime(r.value(0, 1)), late);
    EXPECT_EQ(SqlDialect::toDate(sql("SELECT TARIH FROM PTARIH").value()), day);
    EXPECT_EQ(CountRows("PTARIH", "WHERE TARIH=?", {day}), 1);
    // Restores or unsets TZ, so later tests keep the caller's zone.
    if (oldTz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldTz);
    tzset();
}

POS_DB_TEST_SUITE(SqlDialectTest);

} // namespace
} // namespace pos::test
