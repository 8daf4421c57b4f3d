/*
 * Checks the translation layer against a live setup database. It covers how texts become
 * dictionary keys, how Translate registers a text once in LANGSENT with one LANGSENTD row per
 * language and returns the stored translation, and how Turkish or an empty language leaves the
 * tables alone. Further tests cover the message and status helpers, the editor's confirmation box,
 * translating a form's captions and item lists, the language copies of report files, and
 * harvesting texts and copying a translation across forms. The fixture installs the message
 * translation after the database starts and clears both hooks before it stops. Tests read the
 * tables directly through setupSql.
 */
#include "ui/Translation.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/ProgramFolder.h"
#include "tests/support/TestProgram.h"
#include "ui/MachineTranslator.h"
#include "ui/TranslationEditor.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

namespace pos::test {
namespace {

// The key of this text: the Turkish letters are folded to ASCII and everything is upper-cased, so
// "ı" becomes "I".
const QString kUserCodeText = QStringLiteral("Kullanıcı Kodunu Giriniz");
const QString kUserCodeKey = QStringLiteral("KULLANICI KODUNU GIRINIZ");

TEST(TranslationKeyTest, FoldsTurkishLettersAndUpperCasesAscii) {
    const struct {
        const char* text;
        const char* key;
    } cases[] = {
        {"Kullanıcı Kodunu Giriniz", "KULLANICI KODUNU GIRINIZ"},
        {"İşlem çağrı öğün ÜŞÇĞÖ", "ISLEM CAGRI OGUN USCGO"},
        {"abc-xyz 123 (ÄÉ)", "ABC-XYZ 123 (ÄÉ)"}, // only ASCII letters change case
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DictionaryKey(QString::fromUtf8(c.text)), QString::fromUtf8(c.key)) << c.text;
    // Keys are capped: 300 'a' give a key of 255 characters.
    EXPECT_EQ(DictionaryKey(QString(300, QLatin1Char('a'))).size(), 255);
}

class TranslationTest : public DbTest {
protected:
    // Resets the translator singleton so a previous test's state cannot answer here, then hooks
    // message translation in for this test.
    void AfterStart() override {
        MachineTranslator::instance().reset();
        InstallMessageTranslation();
    }
    // Clears both hooks set up in AfterStart, so they do not outlive this test's database.
    void BeforeStop() override {
        MessageTranslator() = nullptr;
        MessageTranslationOn() = nullptr;
    }
    TZelvoriDB& setup() { return sdm().DBSetup; }
    // A failed statement becomes a non-fatal test failure carrying the SQL and the error. The
    // result is still returned, so callers can read rows or go on.
    StatementResult setupSql(const QString& text, const QVariantList& params = {}) {
        StatementResult r = setup().exec(text, params);
        EXPECT_TRUE(r.ok) << text.toStdString() << " : " << r.error.toStdString();
        return r;
    }
    // The table name is concatenated into the SQL; it is only called with fixed names.
    int count(const QString& table) {
        return setupSql("SELECT COUNT(*) FROM " + table).value().toInt();
    }
    // Sets the global login's language and level, which Translate and the confirmation box read.
    // The level defaults to 0.
    void useLanguage(const QString& language, int level = 0) {
        LoginContext::current().Language = language;
        LoginContext::current().Level = level;
    }
};

// The first English call on an unknown text returns it as written. It creates one LANGSENT entry
// holding the folded key, plus one LANGSENTD row for "en" with an empty translation and CTYPE 0.
TEST_P(TranslationTest, RegistersAForeignTextOnceAndUsesItsTranslation) {
    useLanguage(QStringLiteral("en"));
    EXPECT_EQ(Translate(kUserCodeText), kUserCodeText);
    const StatementResult entries =
        setupSql(QStringLiteral("SELECT LANGSENTID,FORMNAME,COMPNAME,LANGSENT FROM LANGSENT"));
    ASSERT_EQ(entries.rows.size(), 1);
    EXPECT_EQ(entries.value(0, 3).toString(), kUserCodeKey);
    EXPECT_FALSE(entries.value(0, 1).isNull()); // '' keeps the unique key working
    EXPECT_EQ(entries.value(0, 1).toString(), QString());
    // The generated entry id links the LANGSENTD row checked below.
    const int id = entries.value(0, 0).toInt();
    EXPECT_GT(id, 0);
    const StatementResult rows =
        setupSql(QStringLiteral("SELECT LANGSENTID,LANGCODE,TRANSLATION,CTYPE FROM LANGSENTD"));
    ASSERT_EQ(rows.rows.size(), 1);
    EXPECT_EQ(rows.value(0, 0).toInt(), id);
    EXPECT_EQ(rows.value(0, 1).toString(), QStringLiteral("en"));
    EXPECT_EQ(rows.value(0, 2).toString(), QString());
    EXPECT_EQ(rows.value(0, 3).toInt(), 0);

    // The second call finds the same entry, whatever the case of the dotted and dotless i.
    EXPECT_EQ(Translate(QStringLiteral("KULLANİCİ kodunu GİRİNİZ")),
              QStringLiteral("KULLANİCİ kodunu GİRİNİZ"));
    // Still one entry and one row: "KULLANİCİ kodunu GİRİNİZ" folds to the same key as
    // kUserCodeText.
    EXPECT_EQ(count(QStringLiteral("LANGSENT")), 1);
    EXPECT_EQ(count(QStringLiteral("LANGSENTD")), 1);

    // Filling in the stored translation is enough for the next call to return it.
    setupSql(QStringLiteral("UPDATE LANGSENTD SET TRANSLATION=? WHERE LANGSENTID=?"),
             {QStringLiteral("Enter your user code"), id});
    EXPECT_EQ(Translate(kUserCodeText), QStringLiteral("Enter your user code"));
    // Another language gets its own row, the entry stays one.
    useLanguage(QStringLiteral("de"));
    // German has an empty row only, so the text comes back unchanged.
    EXPECT_EQ(Translate(kUserCodeText), kUserCodeText);
    EXPECT_EQ(count(QStringLiteral("LANGSENT")), 1);
    EXPECT_EQ(count(QStringLiteral("LANGSENTD")), 2);
    // The same text on a named form and component is an entry of its own.
    useLanguage(QStringLiteral("en"));
    // With a form and a component given, the same text is keyed apart from the form-less entry, so
    // the count goes from 1 to 2.
    Translate(kUserCodeText, QStringLiteral("FLOGIN"), QStringLiteral("LblKod"));
    EXPECT_EQ(count(QStringLiteral("LANGSENT")), 2);
}

// No status text seen since start may mention CREATE. LANGCODE must then hold eight rows.
TEST_P(TranslationTest, TheSetupDatabaseIsCheckedAtStartWithoutFailures) {
    for (const QString& status : Responder().statusTexts())
        EXPECT_FALSE(status.contains(QStringLiteral("CREATE"))) << status.toStdString();
    EXPECT_EQ(count(QStringLiteral("LANGCODE")), 8);
}

// For "tr", "TR" and an empty language, translation is off. The setup database is closed first,
// which shows that neither Translate nor ShowStatus reopens it.
TEST_P(TranslationTest, TurkishTouchesNoTable) {
    const qsizetype statusBefore = Responder().statusTexts().size();
    for (const QString& language : {QStringLiteral("tr"), QStringLiteral("TR"), QString()}) {
        useLanguage(language);
        setup().close();
        EXPECT_FALSE(TranslationOn());
        EXPECT_EQ(Translate(kUserCodeText), kUserCodeText);
        ShowStatus(QStringLiteral("Hazır"));
        EXPECT_FALSE(setup().isOpen()) << language.toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("LANGSENT")), 0);
    EXPECT_EQ(count(QStringLiteral("LANGSENTD")), 0);
    // The three "Hazır" statuses, one per language, appear unchanged and in order right after
    // those present before the loop.
    EXPECT_EQ(Responder().statusTexts().mid(statusBefore, 3),
              QStringList(3, QStringLiteral("Hazır")));
}

// Creates an entry with no form or component, keyed by the folded text, and stores its English
// translation.
TEST_P(TranslationTest, MessageHelpersShowTheTranslationAndBlankTheFirstStatusPanel) {
    useLanguage(QStringLiteral("en"));
    const int id = DictionaryEntry({}, {}, DictionaryKey(QStringLiteral("Kayıt Silinsin mi ?")));
    ASSERT_GT(id, 0);
    ASSERT_TRUE(StoreTranslation(id, QStringLiteral("en"), QStringLiteral("Delete the record?")));
    // The expectation is queued before the call. Confirm shows the translated text and returns the
    // scripted answer, true.
    Responder().expectMessage(MessageKind::Confirm, QStringLiteral("Delete the record?"), true);
    EXPECT_TRUE(Confirm(QStringLiteral("Kayıt Silinsin mi ?")));
    Responder().expectMessage(MessageKind::Error, QStringLiteral("Bağlantı Yok"));
    ShowError(QStringLiteral("Bağlantı Yok")); // no translation yet: shown as written
    const qsizetype statusBefore = Responder().statusTexts().size();
    // Panel 0 is shown blank, whatever text it is given, while panel 1 keeps its text.
    ShowStatus(QStringLiteral("Kayıt Bekleniyor"), 0);
    ShowStatus(QStringLiteral("Masa 12"), 1);
    EXPECT_EQ(Responder().statusTexts().mid(statusBefore),
              (QStringList{QString(), QStringLiteral("Masa 12")}));
    // Every queued expectation was consumed; a message that was never shown would remain pending.
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

// This parameter turns the confirmation box on; the login level then decides whether the box
// appears.
TEST_P(TranslationTest, TheConfirmationBoxLetsAnEditorCorrectTheTranslation) {
    WriteParam(QStringLiteral("LANG"), QStringLiteral("Textlerin Tercumesini Onaylat"),
               QStringLiteral("1"));
    useLanguage(QStringLiteral("en"), 3); // not allowed to edit translations: no box
    EXPECT_EQ(Translate(kUserCodeText), kUserCodeText);
    // At level 7 the prompt names the language, and the answer is stored in LANGSENTD as well as
    // returned.
    useLanguage(QStringLiteral("en"), 7);
    Responder().expectText(QStringLiteral("Please Enter en Translation :"),
                           QStringLiteral("User code"));
    EXPECT_EQ(Translate(kUserCodeText), QStringLiteral("User code"));
    EXPECT_EQ(setupSql(QStringLiteral("SELECT TRANSLATION FROM LANGSENTD")).value().toString(),
              QStringLiteral("User code"));
    // A nullopt answer stands for cancel; the translation stored before is returned and kept.
    Responder().expectText(QString(), std::nullopt); // cancelled: the stored one stays
    EXPECT_EQ(Translate(kUserCodeText), QStringLiteral("User code"));
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

// A form with a title, a label, a group of radio buttons, a combo and a label that must stay
// untouched.
TEST_P(TranslationTest, TranslateFormSetsCaptionsAndItems) {
    QWidget form;
    form.setObjectName(QStringLiteral("FKasa"));
    form.setWindowTitle(QStringLiteral("Kasa"));
    auto* label = new QLabel(QStringLiteral("Tutar"), &form);
    label->setObjectName(QStringLiteral("LblTutar"));
    auto* group = new QGroupBox(QStringLiteral("Ödeme"), &form);
    group->setObjectName(QStringLiteral("RGOdeme"));
    for (const char* text : {"Nakit", "Kredi Kartı"})
        new QRadioButton(QString::fromUtf8(text), group);
    auto* combo = new QComboBox(&form);
    combo->setObjectName(QStringLiteral("CBDoviz"));
    combo->addItems({QStringLiteral("TL"), QStringLiteral("Dolar")});
    auto* untouched = new QLabel(QStringLiteral("Not"), &form);
    untouched->setObjectName(QStringLiteral("LblNot"));

    // Rows are keyed by the upper-cased form name and the component name. CTYPE 0 sets a caption;
    // CTYPE 1 sets items from a comma list. LblYok has no widget and is ignored. FSTDDEV holds
    // shared texts.
    const struct {
        const char* form;
        const char* component;
        const char* translation;
        int ctype;
    } rows[] = {
        {"FKASA", "FKasa", "Cash desk", 0},      {"FKASA", "LblTutar", "Amount", 0},
        {"FKASA", "RGOdeme", "Payment", 0},      {"FKASA", "RGOdeme", "A,B,C", 1},
        {"FKASA", "CBDoviz", "Lira", 1},         {"FKASA", "LblYok", "Missing", 0},
        {"FSTDDEV", "LblNot", "Shared note", 0}, {"FKASA", "LblNot", "", 0},
    };
    // Every entry is registered with the text "x": TranslateForm matches rows by form and
    // component, not by key text.
    for (const auto& row : rows) {
        const int id = DictionaryEntry(QString::fromUtf8(row.form),
                                       QString::fromUtf8(row.component), QStringLiteral("x"));
        ASSERT_TRUE(StoreTranslation(id, QStringLiteral("en"), QString::fromUtf8(row.translation),
                                     row.ctype));
    }
    TranslateForm(&form, QStringLiteral("en"));
    // The row whose component is the form's own name sets the window title.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Cash desk"));
    EXPECT_EQ(label->text(), QStringLiteral("Amount"));
    EXPECT_EQ(group->title(), QStringLiteral("Payment"));
    // "A,B,C" splits into three items, but the group has two buttons, so only A and B land.
    EXPECT_EQ(ComponentItems(group), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // The single item "Lira" replaces only the first combo entry; "Dolar" stays.
    EXPECT_EQ(ComponentItems(combo),
              (QStringList{QStringLiteral("Lira"), QStringLiteral("Dolar")}));
    EXPECT_EQ(untouched->text(), QStringLiteral("Not")); // empty translation, shared text ignored
    TranslateForm(&form, QStringLiteral("en"), true);    // a generic list form takes shared texts
    EXPECT_EQ(untouched->text(), QStringLiteral("Shared note"));
    // Turkish leaves the form as it is.
    label->setText(QStringLiteral("Tutar"));
    // The database is closed to show that Turkish neither opens it nor changes the form.
    setup().close();
    TranslateForm(&form, QStringLiteral("tr"));
    EXPECT_EQ(label->text(), QStringLiteral("Tutar"));
    EXPECT_FALSE(setup().isOpen());
    // The in-progress flag is cleared once TranslateForm returns.
    EXPECT_FALSE(IsTranslatingForm());
}

// Turkish gets the base folder. Other languages get a file in FR3_<language>. When that copy is
// absent it is made from the English copy if one exists, else from the base. A file missing
// everywhere gives the base path and no file.
TEST_P(TranslationTest, LocalizedFileCopiesTheReportIntoTheLanguageFolder) {
    // Parent folders are created first, since FR3_en does not exist yet.
    auto write = [&](const QString& relative, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(program().path(relative)).absolutePath());
        QFile file(program().path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // An absent file reads as the marker "<missing>", so a missing file is a comparable value.
    auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    };
    write(QStringLiteral("FR3/Satis.fr3"), "turkish");
    write(QStringLiteral("FR3/Stok.fr3"), "turkish stock");
    write(QStringLiteral("FR3_en/Satis.fr3"), "english");

    const struct {
        const char* language;
        const char* file;
        const char* folder; // where the result lies
        const char* bytes;
    } cases[] = {
        {"tr", "Satis.fr3", "FR3", "turkish"},         {"en", "Satis.fr3", "FR3_en", "english"},
        {"en", "Stok.fr3", "FR3_en", "turkish stock"}, // English comes from the base
        {"de", "Satis.fr3", "FR3_de", "english"},      // others prefer the English copy
        {"de", "Stok.fr3", "FR3_de", "turkish stock"}, {"de", "Yok.fr3", "FR3", "<missing>"},
    };
    for (const auto& c : cases) {
        useLanguage(QString::fromUtf8(c.language));
        const QString path = LocalizedFile(QString::fromUtf8(c.file), QStringLiteral("FR3"));
        // cleanPath on both sides removes separator differences between the returned path and the
        // expected one.
        EXPECT_EQ(QDir::cleanPath(path),
                  QDir::cleanPath(program().path(QString::fromUtf8(c.folder) + '/' + c.file)))
            << c.language << ' ' << c.file;
        EXPECT_EQ(read(path), QByteArray(c.bytes)) << c.language << ' ' << c.file;
    }
    // A copy already in the language folder is kept as it is.
    write(QStringLiteral("FR3_de/Satis.fr3"), "deutsch");
    useLanguage(QStringLiteral("de"));
    // The German copy written above is returned as it stands; it is not replaced from the English
    // copy.
    EXPECT_EQ(read(LocalizedFile(QStringLiteral("Satis.fr3"), QStringLiteral("FR3"))),
              QByteArray("deutsch"));
}

// Builds a form with a hidden label, a label with Tag 7 and an unnamed label beside the named
// ones. The expected rows show that these three are not harvested.
TEST_P(TranslationTest, HarvestRegistersTheFormTextsAndReusesKnownTranslations) {
    QWidget form;
    form.setObjectName(QStringLiteral("FMasa"));
    form.setWindowTitle(QStringLiteral("Masa"));
    auto* label = new QLabel(QStringLiteral("Kişi Sayısı"), &form);
    label->setObjectName(QStringLiteral("LblKisi"));
    auto* hidden = new QLabel(QStringLiteral("Gizli"), &form);
    hidden->setObjectName(QStringLiteral("LblGizli"));
    hidden->hide();
    auto* tagged = new QLabel(QStringLiteral("Sabit"), &form);
    tagged->setObjectName(QStringLiteral("LblSabit"));
    tagged->setProperty("Tag", 7);
    auto* unnamed = new QLabel(QStringLiteral("Adsız"), &form);
    Q_UNUSED(unnamed);
    auto* group = new QGroupBox(QStringLiteral("Tür"), &form);
    group->setObjectName(QStringLiteral("RGTur"));
    for (const char* text : {"Salon", "Bahçe", "Teras"})
        new QRadioButton(QString::fromUtf8(text), group);

    // "Kişi Sayısı" is already translated on another form.
    const int other = DictionaryEntry(QStringLiteral("FREZ"), QStringLiteral("LblKisi2"),
                                      QStringLiteral("Kişi Sayısı"));
    ASSERT_TRUE(StoreTranslation(other, QStringLiteral("en"), QStringLiteral("Guests")));

    const HarvestResult result = HarvestFormTexts(&form, QStringLiteral("en"));
    // Three components, namely the form itself, LblKisi and RGTur, each get a new entry. The group
    // adds a CTYPE 1 row whose starting value is its button texts joined with commas, making 4
    // translations.
    EXPECT_EQ(result.components, 3);
    EXPECT_EQ(result.registered, 3);
    EXPECT_EQ(result.translations, 4); // three CTYPE 0 rows and the items of the group
    const StatementResult rows = setupSql(QStringLiteral(
        "SELECT COMPNAME,LANGSENT.LANGSENT,TRANSLATION,CTYPE FROM LANGSENTD INNER JOIN LANGSENT ON "
        "LANGSENT.LANGSENTID=LANGSENTD.LANGSENTID WHERE FORMNAME='FMASA' ORDER BY COMPNAME,CTYPE"));
    QStringList seen;
    for (const QVariantList& row : rows.rows)
        seen << QStringLiteral("%1|%2|%3|%4")
                    .arg(row[0].toString(), row[1].toString(), row[2].toString(),
                         row[3].toString());
    // FORMNAME is matched as 'FMASA' while COMPNAME keeps "FMasa". Only LblKisi gets "Guests",
    // taken over from the FREZ entry with the same text.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("FMasa|Masa||0"),
                                 QStringLiteral("LblKisi|Kişi Sayısı|Guests|0"),
                                 QStringLiteral("RGTur|Tür||0"),
                                 QStringLiteral("RGTur|Tür|Salon,Bahçe,Teras|1")}));
    // A second harvest adds nothing.
    const HarvestResult again = HarvestFormTexts(&form, QStringLiteral("en"));
    EXPECT_EQ(again.registered, 0);
    // Four entries: the three of FMasa plus the FREZ one made above. The second harvest registered
    // none.
    EXPECT_EQ(count(QStringLiteral("LANGSENT")), 4);

    // "TR" is refused with an info message and an empty language with an error. Each harvests no
    // component.
    Responder().expectMessage(MessageKind::Info, QStringLiteral("Türkçe olduğu için çevrilmez."));
    EXPECT_EQ(HarvestFormTexts(&form, QStringLiteral("TR")).components, 0);
    Responder().expectMessage(MessageKind::Error, QStringLiteral("Lütfen Önce Bir Dil Seçiniz."));
    EXPECT_EQ(HarvestFormTexts(&form, QString()).components, 0);
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

// Two forms share the text "Kaydet" and a third has another text. All three get empty English
// rows, and a also gets German.
TEST_P(TranslationTest, CopyingATranslationReachesEveryFormWithTheText) {
    useLanguage(QStringLiteral("en"), 7);
    const QString text = QStringLiteral("Kaydet");
    const int a = DictionaryEntry(QStringLiteral("FA"), QStringLiteral("BtnKaydet"), text);
    const int b = DictionaryEntry(QStringLiteral("FB"), QStringLiteral("BtnKaydet"), text);
    const int c = DictionaryEntry(QStringLiteral("FC"), QStringLiteral("BtnSil"), "Sil");
    for (const int id : {a, b, c})
        ASSERT_TRUE(StoreTranslation(id, QStringLiteral("en"), QString()));
    ASSERT_TRUE(StoreTranslation(a, QStringLiteral("de"), QStringLiteral("Speichern")));
    auto translationOf = [&](int id, const char* language) {
        return setupSql(QStringLiteral("SELECT TRANSLATION FROM LANGSENTD WHERE LANGSENTID=? AND "
                                       "LANGCODE=?"),
                        {id, QString::fromLatin1(language)})
            .value()
            .toString();
    };

    Responder().expectMessage(MessageKind::Error,
                              QStringLiteral("Çevirisi yapılmamış. Önce çevirisini giriniz."));
    // A translation of one blank is refused with the error message before any question is asked.
    EXPECT_FALSE(CopyTranslationToAllForms(text, QStringLiteral(" "), QStringLiteral("en")));
    // The yes/no question is declined, so the call returns false and a keeps its empty
    // translation.
    Responder().expectMessage(MessageKind::YesNo,
                              QStringLiteral("Tüm Formlarda Kaydet  Çevrilecektir. Onaylayınız"),
                              false);
    EXPECT_FALSE(CopyTranslationToAllForms(text, QStringLiteral("Save"), QStringLiteral("en")));
    EXPECT_EQ(translationOf(a, "en"), QString());
    Responder().expectMessage(MessageKind::YesNo, QStringLiteral("Tüm Formlarda Kaydet"), true);
    // Once accepted, every entry with the same text gets "Save" in English. The entry with another
    // text and a's German row are left alone.
    EXPECT_TRUE(CopyTranslationToAllForms(text, QStringLiteral("Save"), QStringLiteral("en")));
    EXPECT_EQ(translationOf(a, "en"), QStringLiteral("Save"));
    EXPECT_EQ(translationOf(b, "en"), QStringLiteral("Save"));
    EXPECT_EQ(translationOf(c, "en"), QString());
    EXPECT_EQ(translationOf(a, "de"), QStringLiteral("Speichern"));
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

// Instantiates the parameterized TranslationTest cases above.
POS_DB_TEST_SUITE(TranslationTest);

} // namespace
} // namespace pos::test
