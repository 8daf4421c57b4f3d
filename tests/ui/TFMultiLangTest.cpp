/*
 * Tests the TFMultiLang form base through a small form, TFDeneme, with two labels. Double-clicking
 * a label either relabels it or, for a foreign-language user, stores a translation. Relabels go
 * per form into FORMLAR.ETIKETLER as "Component=Caption;" entries, and translations go into
 * LANGSENT and LANGSENTD. MayEditTranslations decides who may do either, and the Ctrl+Alt+L
 * shortcut opens the replaceable translationEditor hook, after which the form is translated again.
 * Both hooks are global and are restored at the end of the tests that change them.
 */
#include "ui/TFMultiLang.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "tests/support/TestProgram.h"
#include "tests/support/WindowDriving.h"
#include "ui/Translation.h"

#include <QLabel>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>

namespace pos::test {
namespace {

class TFDeneme : public TFMultiLang {
public:
    // The object name FDeneme is stored upper-cased as FDENEME; each label's caption is its name
    // without "Lbl", giving "Adi" and "Soyadi".
    TFDeneme() {
        setObjectName(QStringLiteral("FDeneme"));
        setWindowTitle(QStringLiteral("Deneme"));
        auto* layout = new QVBoxLayout(this);
        for (const char* name : {"LblAdi", "LblSoyadi"}) {
            auto* label = new QLabel(QString::fromLatin1(name).mid(3), this);
            label->setObjectName(QString::fromLatin1(name));
            layout->addWidget(label);
        }
    }
};

TEST(TFMultiLangLabelsTest, ReplacesTheEntryOfOneComponent) {
    const struct {
        const char* labels;
        const char* component;
        const char* caption;
        const char* result;
    } cases[] = {
        {"", "LblAdi", "Ad", "LblAdi=Ad;"},
        {"LblAdi=Ad;", "LblSoyadi", "Soyad", "LblAdi=Ad;LblSoyadi=Soyad;"},
        {"LblAdi=Ad;LblSoyadi=Soyad;", "lbladi", "İsim", "LblSoyadi=Soyad;lbladi=İsim;"},
        {"LblAdi=Ad;", "LblNot", "a;b", "LblAdi=Ad;LblNot=a,b;"},
    };
    for (const auto& c : cases) {
        const QString result =
            ReplaceLabelEntry(QString::fromUtf8(c.labels), QString::fromUtf8(c.component),
                              QString::fromUtf8(c.caption));
        EXPECT_EQ(result, QString::fromUtf8(c.result)) << c.labels;
        // Reading the entry back gives the caption with ';' already turned into ','.
        EXPECT_EQ(LabelEntry(result, QString::fromUtf8(c.component)),
                  QString::fromUtf8(c.caption).replace(';', ','));
    }
}

class TFMultiLangTest : public DbTest {
protected:
    // Empty when the form has no stored labels.
    QString storedLabels() {
        return sql(QStringLiteral("SELECT ETIKETLER FROM FORMLAR WHERE FORMADI='FDENEME'"))
            .value()
            .toString();
    }
};

TEST_P(TFMultiLangTest, DoubleClickRelabelsForEverybodyInTurkish) {
    LoginContext::current().Level = 7;
    {
        TFDeneme form;
        form.show();
        Responder().expectText(QStringLiteral("Yeni Etiket"), QStringLiteral("Müşteri Adı"));
        doubleClick(&form, "LblAdi");
        EXPECT_EQ(textOf(&form, "LblAdi"), QStringLiteral("Müşteri Adı"));
        Responder().expectText(QStringLiteral("Yeni Etiket"), QStringLiteral("Soyadı"));
        EXPECT_TRUE(RelabelByDoubleClick(&form, widget<QLabel>(&form, "LblSoyadi")));
        Responder().expectText(QStringLiteral("Yeni Etiket"), QStringLiteral("Adı"));
        // Relabelling LblAdi again replaces its earlier entry and moves it to the end.
        EXPECT_TRUE(RelabelByDoubleClick(&form, widget<QLabel>(&form, "LblAdi")));
    }
    EXPECT_EQ(storedLabels(), QStringLiteral("LblSoyadi=Soyadı;LblAdi=Adı;"));
    TFDeneme again; // a new window shows the stored captions
    again.show();
    EXPECT_EQ(textOf(&again, "LblAdi"), QStringLiteral("Adı"));
    EXPECT_EQ(textOf(&again, "LblSoyadi"), QStringLiteral("Soyadı"));
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

TEST_P(TFMultiLangTest, RelabellingNeedsTheTranslationEditorsRight) {
    // Level 6 is below the default rule, which allows level 7 and up.
    LoginContext::current().Level = 6;
    TFDeneme form;
    form.show();
    Responder().expectMessage(MessageKind::Info,
                              QStringLiteral("Bu İşlemi Yapmak İçin Yetkiniz Yok !"));
    doubleClick(&form, "LblAdi");
    EXPECT_EQ(textOf(&form, "LblAdi"), QStringLiteral("Adi"));
    EXPECT_EQ(storedLabels(), QString());
    // The rights module's own check replaces the level test.
    MayEditTranslations() = [] { return true; };
    Responder().expectText(QStringLiteral("Yeni Etiket"), QStringLiteral("Ad"));
    EXPECT_TRUE(RelabelByDoubleClick(&form, widget<QLabel>(&form, "LblAdi")));
    MayEditTranslations() = [] { return LoginContext::current().Level >= 7; };
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

TEST_P(TFMultiLangTest, InAForeignLanguageTheDoubleClickStoresATranslation) {
    LoginContext::current().Level = 7;
    LoginContext::current().Language = QStringLiteral("en");
    {
        TFDeneme form;
        form.show();
        // A foreign-language user is asked for a translation of the Turkish caption instead of a
        // new label.
        Responder().expectText(QStringLiteral("en Translation / Adi"), QStringLiteral("Name"));
        doubleClick(&form, "LblAdi");
        EXPECT_EQ(textOf(&form, "LblAdi"), QStringLiteral("Name"));
    }
    // One dictionary row joined with its translation: form, component, Turkish text, language and
    // translation.
    const StatementResult rows = sdm().DBSetup.exec(QStringLiteral(
        "SELECT FORMNAME,COMPNAME,LANGSENT.LANGSENT,LANGCODE,TRANSLATION FROM LANGSENT INNER JOIN "
        "LANGSENTD ON LANGSENT.LANGSENTID=LANGSENTD.LANGSENTID"));
    ASSERT_EQ(rows.rows.size(), 1);
    EXPECT_EQ(rows.rows[0], (QVariantList{"FDENEME", "LblAdi", "Adi", "en", "Name"}));
    EXPECT_EQ(storedLabels(), QString()); // not a relabel
    TFDeneme again;                       // shown translated
    again.show();
    EXPECT_EQ(textOf(&again, "LblAdi"), QStringLiteral("Name"));
    EXPECT_EQ(textOf(&again, "LblSoyadi"), QStringLiteral("Soyadi"));

    // With the switch off a foreign-language user relabels instead.
    WriteParam(QStringLiteral("Language"), QStringLiteral("Etikete DblClick Ile Translation Gir"),
               QStringLiteral("0"));
    Responder().expectText(QStringLiteral("Yeni Etiket"), QStringLiteral("Family"));
    EXPECT_TRUE(RelabelByDoubleClick(&again, widget<QLabel>(&again, "LblSoyadi")));
    EXPECT_EQ(storedLabels(), QStringLiteral("LblSoyadi=Family;"));
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

TEST_P(TFMultiLangTest, TheShortcutOpensTheEditorOnTheFormAndTranslatesAgain) {
    LoginContext::current().Language = QStringLiteral("en");
    QString seenFilter;
    QVariantList seenValues;
    // Stands in for the editor: it records the filter and its bound values, then stores a
    // translation of the window caption.
    TFMultiLang::translationEditor() = [&](QWidget*, const QString& filter,
                                           const QVariantList& values) {
        seenFilter = filter;
        seenValues = values;
        // The editor stores a translation of the window's caption.
        const int id = DictionaryEntry(QStringLiteral("FDENEME"), QStringLiteral("FDeneme"),
                                       QStringLiteral("Deneme"));
        StoreTranslation(id, QStringLiteral("en"), QStringLiteral("Trial"));
    };
    TFDeneme form;
    form.show();
    const QShortcut* shortcut = widget<QShortcut>(&form, QStringLiteral("TranslationShortcut"));
    ASSERT_NE(shortcut, nullptr);
    EXPECT_EQ(shortcut->key(), QKeySequence(QStringLiteral("Ctrl+Alt+L")));

    // Below level 7 the editor is not called and the rights message is shown.
    LoginContext::current().Level = 5;
    Responder().expectMessage(MessageKind::Info,
                              QStringLiteral("Bu İşlemi Yapmak İçin Yetkiniz Yok !"));
    EXPECT_FALSE(form.openTranslationEditor());
    EXPECT_TRUE(seenFilter.isEmpty());

    LoginContext::current().Level = 7;
    // After the editor returns, the form is translated again, so its title becomes the new
    // translation.
    EXPECT_TRUE(form.openTranslationEditor());
    EXPECT_EQ(seenFilter, QStringLiteral("LANGSENTID IN (SELECT LANGSENTID FROM LANGSENT WHERE "
                                         "(FORMNAME=?)) AND LANGCODE=?"));
    EXPECT_EQ(seenValues, (QVariantList{"FDENEME", "en"}));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Trial"));
    // Resets the global hook so later tests do not call into this test's lambda.
    TFMultiLang::translationEditor() = nullptr;
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

POS_DB_TEST_SUITE(TFMultiLangTest);

} // namespace
} // namespace pos::test
