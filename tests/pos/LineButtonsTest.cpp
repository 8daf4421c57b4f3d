/*
 * Drives the bill's line buttons and the extra-request window (TFEk) next to a MenuPage on an open
 * bill. Each modal window and message is answered through Responder callbacks. The test checks a
 * product's compulsory note, and the quantity, package, note and delete buttons on the current
 * line. It also checks the number of linesChanged signals, the lines saved to the database, and
 * how applySettings reshapes the buttons from the Gorunum and DIL parameters.
 */
#include "pos/LineButtons.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "pos/MenuPage.h"
#include "pos/OrderEntry.h"
#include "pos/TFEk.h"
#include "pos/bill/PosState.h"
#include "tests/pos/MenuTestSupport.h"
#include "tests/support/WindowDriving.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace pos::test {
namespace {

class LineButtonsTest : public MenuTest {};

TEST_P(LineButtonsTest, TheExtraRequestWindowAndTheLineButtons) {
    openBill();
    MenuPage page(*fdm);
    LineButtons buttons(*fdm, page.orderEntry());
    int changed = 0;
    // Counted to check that each line-changing tap signals once.
    QObject::connect(&buttons, &LineButtons::linesChanged, [&] { ++changed; });
    tap(&page, "grup_20");
    // A compulsory note: the window opens at once and will not close without one.
    QString shownNote;
    // Registered before the tap that opens the window; the callback runs inside the modal window
    // and returns its result.
    Responder().expectModal("pos::TFEk", [&](QObject* window) {
        auto* dialog = qobject_cast<QDialog*>(window);
        EXPECT_EQ(dialog->windowTitle(), "Ek");
        auto* list = widget<QListWidget>(window, "LOzellik");
        EXPECT_EQ(list->count(), 1);
        Responder().expectMessage(MessageKind::Big, "Açıklama Girilmesi Zorunludur");
        // Closing with no note is refused with a message, and the dialog is not accepted.
        tap(window, "BtnKapat");
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        tap(window, "BtnEkle");
        tapTab(window, "Pages", 1);
        // After the added feature, typing a space, İ, Y, İ and a backspace gives the note " +Acılı
        // İY".
        for (const char* key : {"BtnBosluk", "harf_İ", "harf_Y", "harf_İ", "BtnGeri"})
            tap(window, key);
        shownNote = widget<QLineEdit>(window, "EAciklama")->text();
        tap(window, "BtnKapat");
        return dialog->result();
    });
    tap(&page, "urun_4");
    EXPECT_EQ(shownNote, " +Acılı İY");
    EXPECT_NEAR(fdm->tAdisyon.value("TOPLAM").toDouble(), 43, 1e-9);

    // The line buttons on the current line.
    EXPECT_EQ(widget<QPushButton>(&buttons, "BtnArtir")->text(), "A&rtır");
    EXPECT_TRUE(widget<QPushButton>(&buttons, "BtnIade")->isEnabled());
    tap(&page, "urun_3");
    // Two increases and one decrease take the new line from 1 to 2 units.
    tap(&buttons, "BtnArtir");
    tap(&buttons, "BtnArtir");
    tap(&buttons, "BtnAzalt");
    EXPECT_NEAR(fdm->tAdsSatir.value("ADET").toDouble(), 2, 1e-9);
    tap(&buttons, "BtnPaket");
    EXPECT_EQ(fdm->tAdsSatir.value("ACIKLAMA").toString(), "+ PAKET");
    // Back to the first line to edit its note.
    ASSERT_TRUE(fdm->tAdsSatir.setRecNo(0));
    Responder().expectModal("pos::TFEk", [&](QObject* window) {
        EXPECT_EQ(widget<QLineEdit>(window, "EAciklama")->text(), " +Acılı İY");
        Responder().expectMessage(MessageKind::Confirm, "Tüm Özellikler Sıfırlanacak ?", true);
        tap(window, "BtnSifirla");
        Responder().expectMessage(MessageKind::Big, "Açıklama Girilmesi Zorunludur");
        // Rejecting the window with the note cleared is refused as well, since the note is
        // compulsory.
        qobject_cast<QDialog*>(window)->reject();
        tap(window, "BtnEkle");
        // A new feature of the product, chosen at once.
        Responder().expectText("Yeni Özellik", QString("Bol Soslu"));
        tap(window, "BtnYeniOzellik");
        auto* list = widget<QListWidget>(window, "LOzellik");
        EXPECT_EQ(list->count(), 2);
        EXPECT_EQ(list->currentItem()->text(), "Bol Soslu");
        tap(window, "BtnKapat");
        return result(window);
    });
    // The window closed with only the first feature added, so the line's note is " +Acılı".
    tap(&buttons, "BtnEkIstek");
    EXPECT_EQ(fdm->tAdsSatir.value("ACIKLAMA").toString(), " +Acılı");
    ASSERT_TRUE(fdm->tAdsSatir.setRecNo(1));
    tap(&buttons, "BtnSil");
    // Six signals: two increases, a decrease, package, extra request and delete; the product taps
    // on the page add none.
    EXPECT_EQ(changed, 6);
    // Only the first line, one unit of product 4, is saved.
    EXPECT_EQ(savedLines(), (QList<QPair<int, double>>{{4, 1}}));
    EXPECT_NEAR(sql("SELECT BIRIMFIYAT FROM ADSSATIR").value().toDouble(), 46, 1e-9);

    // Layouts of the settings.
    WriteParam("Gorunum", "Paket ve Iade Gorunmesin", "1");
    // Hiding package and return leaves the delete button labelled for both.
    buttons.applySettings();
    EXPECT_TRUE(widget<QPushButton>(&buttons, "BtnPaket")->isHidden());
    EXPECT_EQ(widget<QPushButton>(&buttons, "BtnSil")->text(), "İade / Sil");
    WriteParam("Gorunum", "Paket ve Iade Gorunmesin", "0");
    WriteParam("Gorunum", "Mars Komutu Devrede", "1");
    WriteParam("DIL", "English Active", "1");
    // With the Mars command on, the package button becomes Mars and the return button is hidden,
    // and English captions replace the Turkish ones.
    buttons.applySettings();
    EXPECT_EQ(widget<QPushButton>(&buttons, "BtnPaket")->text(), "Mars");
    EXPECT_TRUE(widget<QPushButton>(&buttons, "BtnIade")->isHidden());
    EXPECT_EQ(widget<QPushButton>(&buttons, "BtnArtir")->text(), "Up");
}

POS_DB_TEST_SUITE(LineButtonsTest);

} // namespace
} // namespace pos::test
