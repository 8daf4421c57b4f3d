/*
 * Tests the entry points that open print designs. Text templates go to a template editor, and
 * layout designs open in a preview window. AfterStart swaps the template editor for a recorder
 * that collects each opened path in edited. It also saves a bill with one line and stores the hash
 * of the system password that the password-guarded entries ask for. BeforeStop puts the saved
 * editor back so the next test sees the program's own choice.
 */
#include "printing/DesignEntries.h"

#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/PasswordHash.h"
#include "core/ProgramFolder.h"
#include "printing/ReportLayouts.h"
#include "printing/TemplatePrint.h"
#include "reports/layout/LayoutPrint.h"
#include "reports/layout/TFLayoutPreview.h"
#include "tests/support/BillTest.h"
#include "tests/support/WindowDriving.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>

namespace pos::test {
namespace {

class DesignEntriesTest : public BillTest {
protected:
    void AfterStart() override {
        BillTest::AfterStart();
        // Kept so BeforeStop, and the desktop-editor test, can put the program's own editor choice
        // back.
        saved = TemplateEditor();
        // Returning true lets each open report success without a real editor, so the tests only
        // check which paths were asked for.
        TemplateEditor() = [this](const QString& path) {
            edited << path;
            return true;
        };
        // Product 1 at 80 with VAT 8 gives the saved bill a line to print and preview.
        sql("INSERT INTO STOK (STOKID,KODU,ADI,TURU,SFIYAT1,POSTURU,SATISKDV) VALUES "
            "(1,'1','Çoban Salata','MAMUL',80,'1',8)");
        EXPECT_TRUE(fdm->NewBill());
        EXPECT_TRUE(fdm->NewLine(1));
        EXPECT_TRUE(fdm->tAdsSatir.post());
        fdm->RecomputeBillTotals();
        EXPECT_TRUE(fdm->SaveBill());
        // Only the hash is stored; the tests answer the prompt with the plain 4711.
        WriteParam("Sistem", "Sistem Şifresi", HashPassword("4711"));
    }
    void BeforeStop() override {
        TemplateEditor() = saved;
        BillTest::BeforeStop();
    }
    void password() {
        Responder().expectText("Please Enter System Password / Sistem Şifrenizi Giriniz.",
                               QStringLiteral("4711"));
    }
    // The preview window: its page label, and the rights level while it is shown.
    void expectPreview(QString* page, int* level) {
        // The label and the rights level are read while the window is open, then Rejected closes
        // it so the open call can return.
        Responder().expectModal("pos::TFLayoutPreview", [page, level](QObject* window) {
            *page = textOf(window, "lblSayfa");
            *level = LoginContext::current().Level;
            return int(QDialog::Rejected);
        });
    }

    std::function<bool(const QString&)> saved;
    QStringList edited;
};

TEST_P(DesignEntriesTest, TextTemplatesOpenInTheEditorInstalledWhenMissing) {
    EXPECT_TRUE(OpenBillDesign(*fdm));
    password();
    // The password queued just before answers the prompt met on this call; another is queued for
    // the template design below.
    EXPECT_TRUE(OpenOrderSlipDesign(*fdm));
    password();
    EXPECT_TRUE(OpenTemplateDesign("ADISBAS.RPF"));
    // Paths are recorded in call order, so index 0 is the bill, 1 the order slip and 2 the named
    // template.
    ASSERT_EQ(edited.size(), 3);
    EXPECT_TRUE(edited[0].endsWith("Tsr/ADISYON.RPF"));
    EXPECT_TRUE(QFileInfo::exists(edited[0])) << "the shipped bill template is there to edit";
    EXPECT_TRUE(edited[1].endsWith("Tsr/SIPARIS.RPF"));
    EXPECT_TRUE(edited[2].endsWith("Tsr/ADISBAS.RPF"));

    // A wrong system password opens nothing.
    Responder().expectText("Please Enter System Password / Sistem Şifrenizi Giriniz.",
                           QStringLiteral("1"));
    Responder().expectMessage(MessageKind::Info);
    EXPECT_FALSE(OpenTemplateDesign("ADISSON.RPF"));
    EXPECT_EQ(edited.size(), 3);
}

TEST_P(DesignEntriesTest, WithoutADesktopEditorTheBillTemplateOpensInTheProgramsOwn) {
    // Restores the program's choice of editor; the desktop editor is then made to fail so the
    // program's own TFMetinEditor window is used.
    TemplateEditor() = saved; // the program's choice of editor
    const auto desktop = DesktopEditor();
    DesktopEditor() = [](const QString&) { return false; };
    QString shown;
    Responder().expectModal("pos::TFMetinEditor", [&shown](QObject* window) {
        auto* text = widget<QPlainTextEdit>(window, "Metin");
        if (!text)
            return 0;
        shown = text->toPlainText();
        text->moveCursor(QTextCursor::End);
        text->insertPlainText(QStringLiteral("Afiyet Olsun\n"));
        // After saving, the file on disk must hold the shown text plus the appended line.
        tap(window, "BtnKaydet");
        return result(window);
    });
    EXPECT_TRUE(OpenBillDesign(*fdm));
    // Put back before any ASSERT can return early, so later tests get the real desktop editor.
    DesktopEditor() = desktop;
    EXPECT_FALSE(shown.isEmpty()) << "the shipped bill template";
    QFile file(ProgramFolder::file("Tsr/ADISYON.RPF"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), shown + "Afiyet Olsun\n");
    EXPECT_TRUE(Responder().messages(MessageKind::Error).isEmpty());
}

TEST_P(DesignEntriesTest, LayoutsArePreviewedWithTheBillAndTheLevelComesBack) {
    // With this set the bill design goes to a layout preview; the empty edited list at the end
    // shows no text editor was opened.
    WriteParam("Yazdir", "Adisyon Cıktısında FR3 Kullan", "1");
    // Installs the default layouts so there is a bill layout to preview.
    InstallDefaultLayouts(ProgramFolder::file(QString::fromLatin1(kLayoutFolder)));
    QString page;
    int level = 0;
    expectPreview(&page, &level);
    EXPECT_TRUE(OpenBillDesign(*fdm));
    EXPECT_FALSE(page.isEmpty());

    // The invoice design runs at level 7 and gives the user's own level back.
    LoginContext::current().Level = 3;
    expectPreview(&page, &level);
    EXPECT_TRUE(OpenInvoiceDesign(*fdm));
    EXPECT_EQ(level, 7);
    EXPECT_EQ(LoginContext::current().Level, 3);
    EXPECT_TRUE(edited.isEmpty());
}

POS_DB_TEST_SUITE(DesignEntriesTest);

} // namespace
} // namespace pos::test
