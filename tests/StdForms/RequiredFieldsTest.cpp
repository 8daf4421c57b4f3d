/*
 * Tests the required-field list kept in FORMLAR.ZORUNLUALAN. The list is parsed, matched on whole
 * names and joined with a trailing comma. Before saving, the first empty required field of the
 * current record yields a message. Choosing and storing the list require authority level 5.
 */
#include "StdForms/RequiredFields.h"
#include "StdForms/ScreenConfig.h"
#include "core/LoginContext.h"
#include "tests/StdForms/StdFormsTestSupport.h"

namespace pos::test {
namespace {

TEST(RequiredFieldsNamesTest, WholeFieldNamesOnly) {
    // Names are matched whole, with spaces trimmed and case ignored. So KODU does not match
    // EKKODU, ADI does not match ADISYON, and an empty name is never required.
    const struct {
        const char* stored;
        const char* field;
        bool required;
    } cases[] = {
        {"KODU,ADI,", "KODU", true},
        {"KODU,ADI,", "ADI", true},
        {"KODU,", "EKKODU", false},
        {"EKKODU,", "KODU", false},
        {"KODU,ADI,", "ADISYON", false},
        {" kodu , ADI", "KODU", true},
        {"", "KODU", false},
        {",,", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsRequiredField(QString::fromLatin1(c.stored), QString::fromLatin1(c.field)),
                  c.required)
            << c.stored << " / " << c.field;
    // Parsing trims each name and drops empty entries. Joining ends each name with a comma.
    EXPECT_EQ(ParseRequiredFields(" KODU, ADI,,"), (QStringList{"KODU", "ADI"}));
    EXPECT_EQ(JoinRequiredFields({"KODU", "ADI"}), "KODU,ADI,");
}

class RequiredFieldsTest : public StdFormsTest {};

TEST_P(RequiredFieldsTest, TheFirstEmptyRequiredFieldStopsTheSave) {
    auto set = openDeneme();
    ASSERT_TRUE(set->append());
    set->setValue("KODU", "A1");
    set->setValue("ADI", "");
    // YOKALAN gives no message. ADI holds an empty string and is the first empty required field,
    // so FIYAT is never reached. The callback supplies the label "Adı".
    const QString message =
        MissingRequiredFieldMessage(*set, "YOKALAN,KODU,ADI,FIYAT,", [](const QString& field) {
            return field == "ADI" ? QStringLiteral("Adı") : QString();
        });
    EXPECT_EQ(message, "Adı Alanı Doldurulması Zorunludur. Lütfen Kaydetmeden Önce Bu Alanı "
                       "Doldurunuz");
    set->setValue("ADI", "Birinci");
    EXPECT_EQ(MissingRequiredFieldMessage(*set, "KODU,ADI,EKKODU,"),
              "EKKODU Alanı Doldurulması Zorunludur. Lütfen Kaydetmeden Önce Bu Alanı "
              "Doldurunuz")
        << "no label: the field's name";
    EXPECT_TRUE(MissingRequiredFieldMessage(*set, "KODU,ADI,").isEmpty());
    EXPECT_EQ(count("STDDENEME"), 0) << "the check posts nothing";
}

TEST_P(RequiredFieldsTest, ChoosingNeedsLevelFiveAndStoresTheTickedFields) {
    ScreenDesign design;
    design.name = "FDeneme";
    design.caption = "Deneme";
    // Loading the configuration first makes the FORMLAR row for FDeneme that the choice is stored
    // in.
    ASSERT_TRUE(LoadScreenConfig(design));
    const QStringList fields{"KODU", "EKKODU", "ADI"};

    // Level 4 is below 5, so choosing and storing are both refused with an error and ZORUNLUALAN
    // stays NULL.
    LoginContext::current().Level = 4;
    Responder().expectMessage(MessageKind::Error,
                              "Yetki Seviyesi 5 ten küçük olduğu için yapılamaz.");
    EXPECT_FALSE(ChooseRequiredFields("FDeneme", fields, "KODU,"));
    Responder().expectMessage(MessageKind::Error, "Yetki Seviyesi 5");
    EXPECT_FALSE(StoreRequiredFields("FDeneme", "ADI,"));
    EXPECT_TRUE(sql("SELECT ZORUNLUALAN FROM FORMLAR WHERE FORMADI='FDeneme'").value().isNull());

    LoginContext::current().Level = 5;
    // The ticked fields are joined as "KODU,ADI," and returned, and the same text is stored.
    Responder().expectPick(QStringList{"KODU", "ADI"});
    EXPECT_EQ(ChooseRequiredFields("FDeneme", fields, "KODU,"), "KODU,ADI,");
    EXPECT_EQ(sql("SELECT ZORUNLUALAN FROM FORMLAR WHERE FORMADI='FDeneme'").value().toString(),
              "KODU,ADI,");
    // A cancelled pick returns nothing and stores nothing.
    Responder().expectPick(std::nullopt);
    EXPECT_FALSE(ChooseRequiredFields("FDeneme", fields, "KODU,ADI,"));
    EXPECT_EQ(sql("SELECT ZORUNLUALAN FROM FORMLAR WHERE FORMADI='FDeneme'").value().toString(),
              "KODU,ADI,")
        << "cancelled: unchanged";
    // A name with a quote is stored as typed, not pasted into the statement.
    EXPECT_TRUE(StoreRequiredFields("FDeneme", "A'B,"));
    EXPECT_EQ(sql("SELECT ZORUNLUALAN FROM FORMLAR WHERE FORMADI='FDeneme'").value().toString(),
              "A'B,");
}

POS_DB_TEST_SUITE(RequiredFieldsTest);

} // namespace
} // namespace pos::test
