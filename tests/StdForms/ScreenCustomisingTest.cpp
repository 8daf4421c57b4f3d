/*
 * Tests for dropping a screen's stored design and renaming its labels, run against a test
 * database. The fixture stores a design for FDeneme and adds FORMDETAY rows for it and for a
 * second screen. It also stores a system password and a user code. Each test sets the login level,
 * then queues, in the order they will be asked, the answers the Responder gives to the prompts
 * from DropScreenConfig or RenameScreenLabel. Row counts per screen in FORMLAR and FORMDETAY, and
 * whether the column layout file still exists, show what a drop removed.
 */
#include "StdForms/ScreenCustomising.h"
#include "StdForms/ColumnLayouts.h"
#include "StdForms/ScreenConfig.h"
#include "core/IniFile.h"
#include "core/LoginContext.h"
#include "core/Passwords.h"
#include "tests/support/TestProgram.h"

#include <QFile>

namespace pos::test {
namespace {

class ScreenCustomisingTest : public DbTest {
protected:
    void AfterStart() override {
        ScreenDesign design;
        design.name = "FDeneme";
        design.caption = "Deneme";
        // The tests count one FORMLAR row for FDeneme after this, so a refused drop can be told
        // from a done one.
        ASSERT_TRUE(LoadScreenConfig(design));
        sql("INSERT INTO FORMDETAY (FORMDETAYID,FORMADI,ALANADI) VALUES (1,'FDeneme','KODU')");
        // A detail row of another screen, which dropping FDeneme must leave in place.
        sql("INSERT INTO FORMDETAY (FORMDETAYID,FORMADI,ALANADI) VALUES (2,'FBaska','KODU')");
        StoreSystemPassword("2468");
        LoginContext::current().UserCode = "AYSE";
    }
    // The table name is formatted into the SQL text, while the screen name is bound as a
    // parameter.
    int rows(const char* table, const char* screen) {
        return sql(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FORMADI=?")
                       .arg(QString::fromLatin1(table)),
                   {QString::fromLatin1(screen)})
            .value()
            .toInt();
    }
    // Writes one DBG column entry into FDeneme's layout file and returns the path, so a test can
    // check afterwards whether the drop deleted the file.
    QString layoutFile() {
        IniFile ini(ColumnLayoutFile("FDeneme"));
        ini.setValue("DBG", "KODU", "0,80,0");
        EXPECT_TRUE(ini.save());
        return ini.path();
    }
};

// Below level five the password is asked first. A wrong answer gives the no-rights message and
// keeps the row. The right one leads to two confirmations, and declining the second removes the
// design and FDeneme's detail rows but keeps the layout file.
TEST_P(ScreenCustomisingTest, DroppingTheDesignNeedsTheSystemPasswordBelowLevelFive) {
    LoginContext::current().Level = 3;
    Responder().expectText("", QStringLiteral("yanlış"));
    Responder().expectMessage(MessageKind::Info, "Bu İşlemi Yapmak İçin Yetkiniz Yok !");
    EXPECT_FALSE(DropScreenConfig("FDeneme"));
    EXPECT_EQ(rows("FORMLAR", "FDeneme"), 1);

    const QString layout = layoutFile();
    Responder().expectText("", QStringLiteral("2468"));
    Responder().expectMessage(MessageKind::Confirm, "Kullanıcı Form Dizaynı Silinecektir", true);
    Responder().expectMessage(MessageKind::Confirm, "Kolon Tasarımları da Silinsin mi ?", false);
    Responder().expectMessage(MessageKind::Info, "Lütfen Formu Kapatıp Tekrar Açınız");
    EXPECT_TRUE(DropScreenConfig("FDeneme"));
    EXPECT_EQ(rows("FORMLAR", "FDeneme"), 0);
    EXPECT_EQ(rows("FORMDETAY", "FDeneme"), 0);
    EXPECT_EQ(rows("FORMDETAY", "FBaska"), 1);
    EXPECT_TRUE(QFile::exists(layout)) << "the layouts were kept";
}

// At level five no password is asked. Declining the first confirmation refuses the drop and keeps
// the row, while accepting both also deletes the layout file.
TEST_P(ScreenCustomisingTest, LevelFiveDropsTheLayoutsToo) {
    LoginContext::current().Level = 5;
    const QString layout = layoutFile();
    Responder().expectMessage(MessageKind::Confirm, "Kullanıcı Form Dizaynı", false);
    EXPECT_FALSE(DropScreenConfig("FDeneme"));
    EXPECT_EQ(rows("FORMLAR", "FDeneme"), 1);
    Responder().expectMessage(MessageKind::Confirm, "Kullanıcı Form Dizaynı", true);
    Responder().expectMessage(MessageKind::Confirm, "Kolon Tasarımları", true);
    Responder().expectMessage(MessageKind::Info, "Lütfen Formu");
    EXPECT_TRUE(DropScreenConfig("FDeneme"));
    EXPECT_FALSE(QFile::exists(layout));
}

// At level five a rename is stored in ETIKETLER as "name=text;". At level two the text prompt gets
// no answer and the rename is refused. Once ETIKETPASIF is set even level seven is refused, so the
// first stored text remains.
TEST_P(ScreenCustomisingTest, LabelRenamesHonourTheLockAndTheLevel) {
    LoginContext::current().Level = 5;
    EXPECT_TRUE(RenameScreenLabel("FDeneme", "LblAdi", "İsim"));
    EXPECT_EQ(sql("SELECT ETIKETLER FROM FORMLAR WHERE FORMADI='FDeneme'").value().toString(),
              "LblAdi=İsim;");
    LoginContext::current().Level = 2;
    Responder().expectText("", std::nullopt);
    Responder().expectMessage(MessageKind::Info, "Yetkiniz Yok");
    EXPECT_FALSE(RenameScreenLabel("FDeneme", "LblAdi", "Ad"));
    sql("UPDATE FORMLAR SET ETIKETPASIF=1 WHERE FORMADI='FDeneme'");
    LoginContext::current().Level = 7;
    Responder().expectMessage(MessageKind::Info, "Etiketleri Değiştirilemez");
    EXPECT_FALSE(RenameScreenLabel("FDeneme", "LblAdi", "Ad"));
    EXPECT_EQ(sql("SELECT ETIKETLER FROM FORMLAR WHERE FORMADI='FDeneme'").value().toString(),
              "LblAdi=İsim;");
}

POS_DB_TEST_SUITE(ScreenCustomisingTest);

} // namespace
} // namespace pos::test
