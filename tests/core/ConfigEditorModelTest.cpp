/*
 * Checks the settings editor model built for workstation TESTPC. Catalogued settings are grouped
 * into sections sorted by title, and each row carries its stored value, its default and where it
 * is read. This workstation's settings appear under a "station-group" section, and the
 * Database.Ini connection rows appear under their own title. The tests also cover masking of
 * passwords and hashes, and they check that keys outside the catalogue are kept in a separate
 * unknown list rather than in their sections. Each test first writes settings through the store
 * functions and then builds the model once.
 */
#include "core/ConfigEditorModel.h"
#include "core/ParamStore.h"
#include "core/PasswordHash.h"
#include "core/Passwords.h"
#include "core/SettingsCatalogue.h"
#include "tests/support/TestProgram.h"

namespace pos::test {
namespace {

class ConfigEditorModelTest : public DbTest {};

TEST_P(ConfigEditorModelTest, KnownSettingsAreGroupedBySectionWithTheirDefaults) {
    // A catalogued key with a value that differs from its default of 1000, so the row reads as
    // set.
    WriteSetting(setting::Adisyon_MaxBirimFiyat, "2500");
    // Written for TESTPC, so the model built for TESTPC must show it under TESTPC-Printer.
    WriteStationSetting(setting::StationPrinter_DOSCiktiSatirSayisi, "TESTPC", "60");
    const ConfigEditorModel model = BuildConfigEditorModel("TESTPC");
    // A non-empty error means the model could not be built; every later check assumes it was.
    ASSERT_TRUE(model.error.isEmpty()) << model.error.toStdString();

    // One group per section, in order, each by key.
    for (size_t i = 1; i < model.sections.size(); ++i)
        EXPECT_LT(model.sections[i - 1].title, model.sections[i].title);
    const ConfigEditorSection* bill = model.findSection("Adisyon");
    ASSERT_NE(bill, nullptr);
    for (const ConfigEditorRow& row : bill->rows)
        EXPECT_EQ(row.section, "Adisyon");
    // The section lists every catalogued Adisyon key, more than fifty, not only the one written.
    EXPECT_GT(bill->rows.size(), 50u);

    const std::optional<ConfigEditorRow> price = model.findRow("Adisyon", "Max Birim Fiyat");
    ASSERT_TRUE(price);
    EXPECT_TRUE(price->set);
    EXPECT_EQ(price->value, "2500");
    EXPECT_EQ(price->fallback, "1000");
    // usedBy must name at least one place where the setting is read.
    EXPECT_FALSE(price->usedBy.isEmpty());

    // Not set yet: the default only, and nothing is written by looking.
    const std::optional<ConfigEditorRow> rounding = model.findRow("Satis", "Hedef Fiyati yuvarla");
    ASSERT_TRUE(rounding);
    EXPECT_FALSE(rounding->set);
    EXPECT_EQ(rounding->fallback, "1");
    // Building the model must not write defaults into CONFIG: the Satis section is still empty
    // afterwards.
    EXPECT_EQ(sql("SELECT COUNT(*) FROM CONFIG WHERE SECTIONSTR='Satis'").value().toInt(), 0);

    // This workstation's settings under its own section.
    const std::optional<ConfigEditorRow> lines =
        model.findRow("TESTPC-Printer", "DOS Çıktı Satır Sayısı");
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->store, SettingStore::Station);
    EXPECT_EQ(lines->value, "60");
    EXPECT_TRUE(model.findSection("TESTPC-Printer"));

    // Database.Ini: the test program's connection is there, its password masked.
    const ConfigEditorSection* ini =
        model.findSection(DatabaseIniSectionTitle("SQL Server Params"));
    ASSERT_NE(ini, nullptr);
    for (const ConfigEditorRow& row : ini->rows) {
        if (row.key == "Numeric Pswd Encrypted") {
            EXPECT_TRUE(row.secret);
            // The stored password is either absent or shown as the mask, never as its text.
            EXPECT_TRUE(row.value.isEmpty() || row.value == MaskedSettingValue("x"));
        }
    }
}

TEST_P(ConfigEditorModelTest, SecretsAreMaskedAndUnknownKeysListedApart) {
    StoreSettingPassword(setting::VASO_XRaporu, "4321");
    StoreSystemPassword("2468");
    WriteParam("Adisyon", "Eski Bir Ayar", "7");
    WriteParam("Urun", "05 Nolu Departmanda Happy Hour Uygula", "1");
    WriteParam("KASA9-Garson", "Garson Sifre Sor", "1");
    // A hash under a key the catalogue does not know is masked all the same.
    WriteParam("Sistem", "Yeni İşlem", HashPassword("abc"));
    const ConfigEditorModel model = BuildConfigEditorModel("TESTPC");
    ASSERT_TRUE(model.error.isEmpty());

    // The setting password and the system password are both stored as hashes; each row shows the
    // mask of a sample value and no part of the hash text.
    for (const auto& [section, key] : std::vector<std::pair<QString, QString>>{
             {"VASO", "X Raporu"}, {"Sistem", "Sistem Şifresi"}}) {
        const std::optional<ConfigEditorRow> row = model.findRow(section, key);
        ASSERT_TRUE(row) << key.toStdString();
        EXPECT_TRUE(row->set);
        EXPECT_TRUE(row->secret);
        EXPECT_EQ(row->value, MaskedSettingValue("x"));
        EXPECT_FALSE(row->value.contains("pbkdf2"));
    }
    // The built-in code is a default, never shown.
    const std::optional<ConfigEditorRow> zCode = model.findRow("Sistem", "Z Raporu Şifresi");
    ASSERT_TRUE(zCode);
    // Marked secret even though no value was written for it.
    EXPECT_TRUE(zCode->secret);

    // A family member and another computer's setting belong to their sections.
    const ConfigEditorSection* product = model.findSection("Urun");
    ASSERT_NE(product, nullptr);
    // Only the one member that was written appears in Urun, with a fallback of 0.
    ASSERT_EQ(product->rows.size(), 1u);
    EXPECT_EQ(product->rows[0].key, "05 Nolu Departmanda Happy Hour Uygula");
    EXPECT_EQ(product->rows[0].fallback, "0");
    const std::optional<ConfigEditorRow> other = model.findRow("KASA9-Garson", "Garson Sifre Sor");
    ASSERT_TRUE(other);
    // KASA9-Garson belongs to another workstation, yet its row is still a station setting.
    EXPECT_EQ(other->store, SettingStore::Station);

    // Unknown keys apart, and only there.
    ASSERT_EQ(model.unknown.size(), 2u);
    EXPECT_EQ(model.unknown[0].section, "Adisyon");
    EXPECT_EQ(model.unknown[0].key, "Eski Bir Ayar");
    EXPECT_EQ(model.unknown[0].value, "7");
    EXPECT_EQ(model.unknown[1].key, "Yeni İşlem");
    EXPECT_TRUE(model.unknown[1].secret);
    EXPECT_EQ(model.unknown[1].value, MaskedSettingValue("x"));
    // The Adisyon section is taken to exist, as the first test shows.
    for (const ConfigEditorRow& row : model.findSection("Adisyon")->rows)
        EXPECT_NE(row.key, "Eski Bir Ayar");
}

POS_DB_TEST_SUITE(ConfigEditorModelTest);

} // namespace
} // namespace pos::test
