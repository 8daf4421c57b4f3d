/*
 * ReadIni returns its default when a key is missing and writes that default into the named INI
 * file. Later reads are cached, so a change made on disk is not seen. ReadDbIni reads Database.Ini
 * afresh on every call and leaves it unreadable to group and others. ReadTnmIni uses the Tnm
 * folder and stores a key under "XXX" when the section is empty. WriteActionFile adds lines under
 * "Liste" in a file in Actions, and repeated writes are kept side by side.
 */
#include "core/IniStore.h"
#include "core/IniFile.h"
#include "tests/support/TestProgram.h"

#include <QFile>

namespace pos::test {
namespace {

class IniStoreTest : public DbTest {};

TEST_P(IniStoreTest, IniSettingsWriteTheirDefaultsAndDatabaseIniIsNeverCached) {
    EXPECT_EQ(ReadIni("Kasa", "Ekran", "Genişlik", "1024"), "1024");
    IniFile kasa(program().path("Kasa.Ini"));
    ASSERT_TRUE(kasa.load());
    EXPECT_EQ(kasa.value("Ekran", "Genişlik"), "1024");
    kasa.setValue("Ekran", "Genişlik", "800");
    ASSERT_TRUE(kasa.save());
    EXPECT_EQ(ReadIni("Kasa", "Ekran", "Genişlik", "1024"), "1024"); // cached
    EXPECT_EQ(ReadDbIni("Otel", "Deneme", "a"), "a");
    IniFile database(program().path("Database.Ini"));
    ASSERT_TRUE(database.load());
    database.setValue("Otel", "Deneme", "b");
    ASSERT_TRUE(database.save());
    // Seen at once, unlike the Kasa value above.
    EXPECT_EQ(ReadDbIni("Otel", "Deneme", "a"), "b");
    EXPECT_EQ(QFile::permissions(program().path("Database.Ini")) &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              0);
    // With an empty section, the key is stored under "XXX" in Tnm/Garson.Tnm.
    EXPECT_EQ(ReadTnmIni("Garson", "", "Kolon", "5"), "5");
    IniFile tnm(program().path("Tnm/Garson.Tnm"));
    ASSERT_TRUE(tnm.load());
    EXPECT_EQ(tnm.value("XXX", "Kolon"), "5");
}

TEST_P(IniStoreTest, ActionFilesCollectDatedLines) {
    // "TARIH/ACT" becomes the file Actions/TARIH.ACT.
    WriteActionFile("TARIH/ACT", "ADMIN KODLU KULLANICI");
    WriteActionFile("TARIH/ACT", "ikinci satır");
    IniFile action(program().path("Actions/TARIH.ACT"));
    ASSERT_TRUE(action.load());
    QStringList values;
    // The keys are generated, so only the values are compared.
    for (const QString& key : action.keys("Liste"))
        values << action.value("Liste", key);
    EXPECT_TRUE(values.contains("ADMIN KODLU KULLANICI"));
    EXPECT_TRUE(values.contains("ikinci satır"));
}

POS_DB_TEST_SUITE(IniStoreTest);

} // namespace
} // namespace pos::test
