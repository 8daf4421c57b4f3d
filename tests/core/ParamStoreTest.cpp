/*
 * Exercises the parameter store on each database the parameterised suite runs against. It covers
 * reads that create a missing setting with its default, and the settings cache that later reads
 * are answered from. It also covers writes that keep one CONFIG row per key, sections prefixed
 * with a computer's name, and the settings a program start creates. The last tests cover the
 * business date kept in PTARIH and in three ini files. The tests read CONFIG and PTARIH directly
 * through sql(), which shows what the store wrote behind its cache.
 */
#include "core/ParamStore.h"
#include "core/AuditLog.h"
#include "core/IniFile.h"
#include "core/IniStore.h"
#include "core/LocalDates.h"
#include "core/ParamCache.h"
#include "core/SqlServices.h"
#include "platform/Clock.h"
#include "platform/FixedClock.h"
#include "tests/support/TestProgram.h"

namespace pos::test {
namespace {

class ParamStoreTest : public DbTest {
protected:
    // Counts only this program's CONFIG rows for a section and key. A test can then tell a created
    // or duplicated row apart from a cached answer. The PROGNAME filter keeps another program's
    // row with the same names out of the count.
    int configRows(const QString& section, const QString& key) {
        return sql("SELECT COUNT(*) FROM CONFIG WHERE PROGNAME='LUMA' AND SECTIONSTR=? AND "
                   "KEYNAME=?",
                   {section, key})
            .value()
            .toInt();
    }
};

TEST_P(ParamStoreTest, AFirstReadCreatesTheSettingAndLaterReadsComeFromTheCache) {
    EXPECT_EQ(ReadParam("Adisyon", "Kişi Sayısı Sor", "1"), "1");
    EXPECT_EQ(configRows("Adisyon", "Kişi Sayısı Sor"), 1);
    // The UPDATE goes around the store, so the next read still returns the cached "1". The
    // database value "0" shows only after ClearParamCache.
    sql("UPDATE CONFIG SET VALUESTR='0' WHERE SECTIONSTR='Adisyon' AND KEYNAME='Kişi Sayısı Sor'");
    EXPECT_EQ(ReadParam("Adisyon", "Kişi Sayısı Sor", "1"), "1");
    ClearParamCache();
    EXPECT_EQ(ReadParam("Adisyon", "Kişi Sayısı Sor", "1"), "0");
    // With the cache off every read asks the database.
    ParamCache::instance().setEnabled(false);
    // With caching off, the direct change to "2" is seen at once. The count that follows shows
    // that uncached reads never add a second row.
    sql("UPDATE CONFIG SET VALUESTR='2' WHERE SECTIONSTR='Adisyon' AND KEYNAME='Kişi Sayısı Sor'");
    EXPECT_EQ(ReadParam("Adisyon", "Kişi Sayısı Sor", "1"), "2");
    EXPECT_EQ(configRows("Adisyon", "Kişi Sayısı Sor"), 1);
}

TEST_P(ParamStoreTest, WritesKeepOneRowAndDropTheCachedValue) {
    // Apostrophes in names and values are bound, not pasted.
    const QString key = "Müşteri's \"notu\"; --";
    // The key holds quotes, an apostrophe and a comment marker, and the default holds an
    // apostrophe. Both come back unchanged. The count below shows that the two writes updated one
    // row.
    EXPECT_EQ(ReadParam("Genel", key, "a'b"), "a'b");
    WriteParam("Genel", key, "yeni'değer");
    WriteParam("Genel", key, "son");
    EXPECT_EQ(configRows("Genel", key), 1);
    EXPECT_EQ(ReadParam("Genel", key, "x"), "son");
    // Another program's key of the same name is a different setting.
    WriteParamOf("Genel", key, "diger", "OTHER");
    EXPECT_EQ(ReadParam("Genel", key, "x"), "son");
    // This returns the cached "son" because the cache is keyed by section and key only. Once the
    // cache is cleared, the other program's own row "diger" is read from the database.
    EXPECT_EQ(ReadParamOf("Genel", key, "x", "OTHER"), "son"); // the cache has no program key
    ClearParamCache();
    EXPECT_EQ(ReadParamOf("Genel", key, "x", "OTHER"), "diger");
}

TEST_P(ParamStoreTest, StationSettingsCarryTheComputerName) {
    EXPECT_EQ(ReadStationParam("Printer", "Fiş Yazıcısı", "LPT1"), "LPT1");
    EXPECT_EQ(configRows("TESTPC-Printer", "Fiş Yazıcısı"), 1);
    WriteStationParam("Printer", "Fiş Yazıcısı", "10.0.0.5:9100");
    EXPECT_EQ(ReadParam("TESTPC-Printer", "Fiş Yazıcısı", ""), "10.0.0.5:9100");
    EXPECT_EQ(configRows("Printer", "Fiş Yazıcısı"), 0);
    // A station named by the caller: this one's setting, and another's of its own.
    EXPECT_EQ(ReadParam(StationSection("TESTPC", "Printer"), "Fiş Yazıcısı", ""), "10.0.0.5:9100");
    // StationSection builds the same prefixed section for any computer. KASA2's first read stores
    // KASA2's own row with the default passed here.
    EXPECT_EQ(ReadParam(StationSection("KASA2", "Printer"), "Fiş Yazıcısı", "LPT2"), "LPT2");
    EXPECT_EQ(configRows("KASA2-Printer", "Fiş Yazıcısı"), 1);
}

TEST_P(ParamStoreTest, StartCreatesItsSettingsWithTheirDefaults) {
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } expected[] = {
        {"Sistem", "Parametreleri Hafızada Tut", "1"},
        {"DataSet", "Listelerde Std Kayit Sayisi", "1000"},
        {"Sistem", "MDI Sistem Std Olarak Aktif", "1"},
        {"Yetkilendirme", "Güvenlik Sistemi Devrede", "0"},
        {"Sistem", "UZUNSQL logu icin alt limit (3 sn.)", "3"},
        {"TL", "TL Kodu", "TL"},
        {"TESTPC-Printer",
         "Listeden Çıktı Türü (0:EkranI 1:EkranII 2:Excel 3:Dosya 5:XML 9:Yazici)", "0"},
    };
    // Each expected setting is looked up by section and key alone. The failure message names the
    // key that differs.
    for (const auto& e : expected) {
        EXPECT_EQ(sql("SELECT VALUESTR FROM CONFIG WHERE SECTIONSTR=? AND KEYNAME=?",
                      {QString::fromUtf8(e.section), QString::fromUtf8(e.key)})
                      .value()
                      .toString(),
                  QString::fromUtf8(e.value))
            << e.key;
    }
    // The home currency exists, and "TL Kodu" is TL after every start.
    EXPECT_EQ(CountRows("DOVIZ", "WHERE KODU='TL'"), 1);
    // The home currency code is overwritten directly, and then the program restarts.
    // HomeCurrencyCode is still TL, so start sets this value rather than keeping the stored one.
    sql("UPDATE CONFIG SET VALUESTR='YTL' WHERE SECTIONSTR='TL' AND KEYNAME='TL Kodu'");
    program().stop();
    program().start();
    EXPECT_EQ(program().module().HomeCurrencyCode, "TL");
}

TEST_P(ParamStoreTest, AnEmptyBusinessDateTableStartsAtTodayWithOneAuditRow) {
    // The fixed clock makes today 14 March 2026. With PTARIH and the log emptied, ProgramDate
    // falls back to today, stores it, and logs exactly one SETPROGDATE row for table PTARIH with
    // record number 0.
    Clock::install(std::make_unique<FixedClock>(QDateTime(QDate(2026, 3, 14), QTime(10, 0))));
    sql("DELETE FROM PTARIH");
    sql("DELETE FROM [LOG]");
    EXPECT_EQ(ProgramDate(), QDate(2026, 3, 14));
    EXPECT_EQ(SqlDialect::toDate(sql("SELECT TARIH FROM PTARIH").value()), QDate(2026, 3, 14));
    const StatementResult log =
        sql("SELECT [TABLE],KAYITNO,DEGISIKLIK FROM [LOG] WHERE ISLEM='SETPROGDATE'");
    ASSERT_EQ(log.rows.size(), 1);
    EXPECT_EQ(log.value(0, 0).toString(), "PTARIH");
    EXPECT_EQ(log.value(0, 1).toString(), "0");
    // The date stays when the day changes: it belongs to the night report.
    Clock::install(std::make_unique<FixedClock>(QDateTime(QDate(2026, 3, 15), QTime(1, 0))));
    EXPECT_EQ(ProgramDate(), QDate(2026, 3, 14));
    EXPECT_EQ(sql("SELECT COUNT(*) FROM [LOG] WHERE ISLEM='SETPROGDATE'").value().toInt(), 1);
}

// SetProgramDate leaves one PTARIH row and writes the date to three ini files. Date.Ini gets a
// date serial, Hotel.ini gets dd.MM.yyyy text, and Database.Ini gets the same text as Date.Ini.
TEST_P(ParamStoreTest, SetProgramDateWritesTheTableAndTheFiles) {
    const QDate date(2026, 12, 31);
    ASSERT_TRUE(SetProgramDate(date));
    EXPECT_EQ(ProgramDate(), date);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM PTARIH").value().toInt(), 1);
    IniFile dateIni(program().path("Date.Ini"));
    ASSERT_TRUE(dateIni.load());
    EXPECT_EQ(SerialToDate(dateIni.value("Otel", "Program Tarihi").toDouble()), date);
    IniFile hotel(program().path("Hotel.ini"));
    ASSERT_TRUE(hotel.load());
    EXPECT_EQ(hotel.value("Otel", "Program Tarihi"), "31.12.2026");
    IniFile database(program().path("Database.Ini"));
    ASSERT_TRUE(database.load());
    EXPECT_EQ(database.value("Otel", "Program Tarihi"), dateIni.value("Otel", "Program Tarihi"));
}

TEST_P(ParamStoreTest, TheSystemDateWhenTheDateDoesNotFollowTheNightReport) {
    IniFile database(program().path("Database.Ini"));
    ASSERT_TRUE(database.load());
    database.setValue("Otel", "Program Tarihi Gece Raporu Alınca Değişsin", "0");
    ASSERT_TRUE(database.save(true));
    program().module().LoadConnectionSettings();
    Clock::install(std::make_unique<FixedClock>(QDateTime(QDate(2027, 1, 2), QTime(9, 0))));
    sql("DELETE FROM PTARIH");
    EXPECT_EQ(ProgramDate(), QDate(2027, 1, 2));
    EXPECT_EQ(sql("SELECT COUNT(*) FROM PTARIH").value().toInt(), 0);
}

POS_DB_TEST_SUITE(ParamStoreTest);

} // namespace
} // namespace pos::test
