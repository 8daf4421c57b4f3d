/*
 * Checks MenuPage, LineButtons and the TFEk extra-request window together on a five-product menu
 * seeded by this fixture. The first two cases walk the groups, the pad, the letter tabs, persons
 * and barcodes. The third opens TFEk through Responder::expectModal, whose callback drives the
 * dialog and returns its result. It then works LineButtons on the current line and reapplies the
 * buttons' settings. Results are read by saving the bill and querying ADSSATIR and ADISYON.
 */
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "pos/LineButtons.h"
#include "pos/MenuPage.h"
#include "pos/OrderEntry.h"
#include "pos/TFEk.h"
#include "pos/bill/PosState.h"
#include "pos/bill/TFDM.h"
#include "tests/support/BillTest.h"
#include "tests/support/WindowDriving.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace pos::test {
namespace {

class MenuWindowsTest : public BillTest {
protected:
    void AfterStart() override {
        BillTest::AfterStart();
        sql("INSERT INTO STOKGRUP (KODU,ADI) VALUES ('10','İçecekler')");
        sql("INSERT INTO STOKGRUP (KODU,ADI) VALUES ('20','Yemekler')");
        product(1, "10", "Kola", 10);
        product(2, "10", "Ayran", 5);
        product(3, "20", "Kebap", 50);
        // Köfte is the only product with ACKZORUNLU 1, which is why TFEk opens as soon as it is
        // added.
        product(4, "20", "Köfte", 40, 1);
        product(5, "20", "Lahmacun", 30);
        sql("INSERT INTO OZELLIK (ADI,FIYATI,STOKID) VALUES ('Acılı',3,4)");
    }
    void product(int id, const QString& grp, const QString& name, double price, int note = 0) {
        sql("INSERT INTO STOK (STOKID,KODU,ADI,TURU,GRUP,SFIYAT1,ACKZORUNLU,BARKOD) "
            "VALUES (?,?,?,'Mamul',?,?,?,?)",
            {id, QString::number(id), name, grp, price, note, QString("86900%1").arg(id)});
    }
    void openBill() {
        ASSERT_TRUE(fdm->NewBill());
        ASSERT_TRUE(fdm->tAdisyon.post());
    }
    // (product, quantity) of the saved lines.
    QList<QPair<int, double>> savedLines() {
        // Saves before reading, so lines still only in the working copy are included, in COUNTER
        // order.
        EXPECT_TRUE(fdm->SaveBill());
        QList<QPair<int, double>> list;
        const StatementResult r = sql("SELECT STOKID,ADET FROM ADSSATIR ORDER BY COUNTER");
        for (int i = 0; i < r.rows.size(); ++i)
            list.append({r.value(i, 0).toInt(), r.value(i, 1).toDouble()});
        return list;
    }
};

TEST_P(MenuWindowsTest, GroupsProductsAndThePadMakeLines) {
    MenuPage page(*fdm);
    int workPage = 0, changed = 0;
    QObject::connect(&page, &MenuPage::needWorkPage, [&] { ++workPage; });
    QObject::connect(&page, &MenuPage::linesChanged, [&] { ++changed; });
    EXPECT_NE(findWidget<QPushButton>(&page, "grup_-99"), nullptr);
    EXPECT_NE(findWidget<QPushButton>(&page, "grup_-98"), nullptr);
    // The waste key stays disabled while table service is on.
    EXPECT_FALSE(widget<QPushButton>(&page, "tus_zayi")->isEnabled()) << "table service";
    const QStringList kinds = {"Hepsi", "Yiyec.", "İçecek", "Diğer"};
    auto* kindTabs = widget<QTabBar>(&page, "TCUrunTur");
    for (int i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(kindTabs->tabText(i), kinds[i]);

    // Without a bill, table service asks for the working page.
    tap(&page, "grup_10");
    tap(&page, "urun_1");
    // No bill in table service: the tap asks for the working page and creates nothing.
    EXPECT_EQ(workPage, 1);
    EXPECT_FALSE(fdm->hasBill());

    openBill();
    EXPECT_EQ(findWidget<QPushButton>(&page, "urun_3"), nullptr) << "another group";
    EXPECT_TRUE(widget<QPushButton>(&page, "urun_1")->text().contains("Kola"));
    EXPECT_TRUE(widget<QPushButton>(&page, "urun_1")->text().contains("10,00"));
    for (int i = 0; i < 3; ++i)
        tap(&page, "urun_1");
    auto* pad = widget<QLineEdit>(&page, "TAdet");
    for (const char* key : {"tus_0", "tus_kusurat", "tus_5"})
        tap(&page, key);
    // The default fraction key writes ".", giving "0.5".
    EXPECT_EQ(pad->text(), "0.5");
    tap(&page, "urun_2");
    EXPECT_TRUE(pad->text().isEmpty());
    tap(&page, "tus_2");
    tap(&page, "tus_sil");
    EXPECT_TRUE(pad->text().isEmpty());
    tap(&page, "tus_025");
    EXPECT_EQ(pad->text(), "0,25");
    tap(&page, "tus_05");
    EXPECT_EQ(pad->text(), "0,50");
    tap(&page, "grup_20");
    tap(&page, "urun_5");
    // The minus key alone leaves "-" in the pad, and the next Lahmacun tap saves as −1.
    tap(&page, "tus_eksi");
    EXPECT_EQ(pad->text(), "-");
    tap(&page, "urun_5");
    // Six linesChanged: three Kola taps, Ayran, then two Lahmacun taps.
    EXPECT_EQ(changed, 6);
    EXPECT_EQ(savedLines(), (QList<QPair<int, double>>{{1, 3}, {2, 0.5}, {5, 0.5}, {5, -1}}));
    // Worked: 3×10 + 0.5×5 + 0.5×30 − 1×30 = 17.5.
    EXPECT_NEAR(sql("SELECT TOPLAM FROM ADISYON").value().toDouble(), 30 + 2.5 + 15 - 30, 1e-9);

    // Counter sale: the waste key works on the current line.
    PosState::current().TableServiceMode = false;
    page.refresh();
    ASSERT_TRUE(widget<QPushButton>(&page, "tus_zayi")->isEnabled());
    // Row 0 is Kola, 3. After the confirmed waste it is saved at 0, with a waste line of 3
    // appended last.
    ASSERT_TRUE(fdm->tAdsSatir.setRecNo(0));
    Responder().expectMessage(MessageKind::Confirm, "Ürün Zayii Olacak. Emin misiniz?", true);
    tap(&page, "tus_zayi");
    EXPECT_EQ(savedLines(),
              (QList<QPair<int, double>>{{1, 0}, {2, 0.5}, {5, 0.5}, {5, -1}, {1, 3}}));
    EXPECT_EQ(sql("SELECT ZAYII FROM ADSSATIR WHERE ADET=3").value().toInt(), 1);
}

TEST_P(MenuWindowsTest, LettersPersonsAndBarcodes) {
    WriteParam("Menu", "Menu Kolon Sayıs", "1");
    WriteParam("Menu", "Menu Satir Sayıs", "1");
    WriteParam("MenuM", "Ileri Geri Tusu Urun Sayısı", "1");
    WriteParam("Gorunum", "Kisi Butonları Acık", "1");
    WriteParam("Görünüm", "Barkod Paneli Aktif", "1");
    WriteParam("DIL", "English Active", "1");
    openBill();
    MenuPage page(*fdm);
    EXPECT_EQ(widget<QTabBar>(&page, "TCUrunTur")->tabText(2), "Bvg");
    tap(&page, "grup_20");
    // One button per page: the first by name, then the letter search moves the list.
    EXPECT_NE(findWidget<QPushButton>(&page, "urun_3"), nullptr);
    auto* letters = widget<QTabBar>(&page, "tbcAra");
    type(&page, "TAdet", "1");
    // The L tab is found through ProductMenu::LetterTabs. After the tap the bar is back at index 0
    // while the pad shows L, so the next letter tap starts fresh.
    tapTab(&page, "tbcAra", ProductMenu::LetterTabs().indexOf("L"));
    EXPECT_EQ(letters->currentIndex(), 0);
    EXPECT_EQ(widget<QLineEdit>(&page, "TAdet")->text(), "L");
    EXPECT_NE(findWidget<QPushButton>(&page, "urun_5"), nullptr);
    EXPECT_EQ(findWidget<QPushButton>(&page, "urun_3"), nullptr);
    tap(&page, "BtnUrunGeri");
    // Back from Lahmacun steps to Köfte (urun_4), the previous product by name.
    EXPECT_NE(findWidget<QPushButton>(&page, "urun_4"), nullptr);
    tap(&page, "BtnUrunIleri");

    // Person 2, and letters in the pad read as quantity 1.
    auto* persons = widget<QTabBar>(&page, "TabKisi");
    EXPECT_FALSE(persons->isHidden());
    tapTab(&page, "TabKisi", 2);
    tap(&page, "urun_5");
    // The pad's "L" counts as quantity 1, and the line belongs to person 2 in column H.
    EXPECT_EQ(fdm->tAdsSatir.value("H").toInt(), 2);
    EXPECT_NEAR(fdm->tAdsSatir.value("ADET").toDouble(), 1, 1e-9);

    // Barcodes: Enter or "Ekle"; the field is emptied for the next one.
    auto* code = widget<QLineEdit>(&page, "EBarkod");
    EXPECT_FALSE(widget<QWidget>(&page, "pnlBarkod")->isHidden());
    EXPECT_TRUE(widget<QPushButton>(&page, "BtnBarkodTanimla")->isHidden());
    // 869001 is product 1. 999 gives the department refusal, and the field empties each time.
    type(code, "869001");
    tap(&page, "BtnBarkodEkle");
    EXPECT_TRUE(code->text().isEmpty());
    type(code, "999");
    Responder().expectMessage(MessageKind::Big, "Barkod Bu Departmanda Tanimli Değil...");
    emit code->returnPressed();
    EXPECT_TRUE(code->text().isEmpty());
    EXPECT_EQ(savedLines(), (QList<QPair<int, double>>{{5, 1}, {1, 1}}));
}

TEST_P(MenuWindowsTest, TheExtraRequestWindowAndTheLineButtons) {
    openBill();
    MenuPage page(*fdm);
    // LineButtons shares the page's OrderEntry, so its keys act on the same current line the page
    // last made.
    LineButtons buttons(*fdm, page.orderEntry());
    int changed = 0;
    QObject::connect(&buttons, &LineButtons::linesChanged, [&] { ++changed; });
    tap(&page, "grup_20");
    // A compulsory note: the window opens at once and will not close without one.
    QString shownNote;
    // The callback runs while TFEk is modal. BtnKapat is refused until a note exists. BtnEkle
    // takes Acılı, the one listed feature. On page 1, space, İ, Y, İ and backspace type " İY", so
    // the note reads " +Acılı İY".
    Responder().expectModal("pos::TFEk", [&](QObject* window) {
        auto* dialog = qobject_cast<QDialog*>(window);
        EXPECT_EQ(dialog->windowTitle(), "Ek");
        auto* list = widget<QListWidget>(window, "LOzellik");
        EXPECT_EQ(list->count(), 1);
        Responder().expectMessage(MessageKind::Big, "Açıklama Girilmesi Zorunludur");
        tap(window, "BtnKapat");
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        tap(window, "BtnEkle");
        tapTab(window, "Pages", 1);
        for (const char* key : {"BtnBosluk", "harf_İ", "harf_Y", "harf_İ", "BtnGeri"})
            tap(window, key);
        shownNote = widget<QLineEdit>(window, "EAciklama")->text();
        tap(window, "BtnKapat");
        return dialog->result();
    });
    tap(&page, "urun_4");
    EXPECT_EQ(shownNote, " +Acılı İY");
    // Worked: Köfte 40 plus Acılı 3 = 43.
    EXPECT_NEAR(fdm->tAdisyon.value("TOPLAM").toDouble(), 43, 1e-9);

    // The line buttons on the current line.
    EXPECT_EQ(widget<QPushButton>(&buttons, "BtnArtir")->text(), "A&rtır");
    // The return key is disabled on this new line.
    EXPECT_FALSE(widget<QPushButton>(&buttons, "BtnIade")->isEnabled());
    tap(&page, "urun_3");
    // Kebap is added as 1, and two increases and one decrease leave 1 + 2 − 1 = 2.
    tap(&buttons, "BtnArtir");
    tap(&buttons, "BtnArtir");
    tap(&buttons, "BtnAzalt");
    EXPECT_NEAR(fdm->tAdsSatir.value("ADET").toDouble(), 2, 1e-9);
    tap(&buttons, "BtnPaket");
    EXPECT_EQ(fdm->tAdsSatir.value("ACIKLAMA").toString(), "+ PAKET");
    // Back on Köfte the window shows the stored note. Reset, after its confirmation, clears the
    // features. Rejecting the dialog then brings the compulsory-note refusal. Ekle adds Acılı
    // again, and the new feature typed as Bol Soslu is listed and made current.
    ASSERT_TRUE(fdm->tAdsSatir.setRecNo(0));
    Responder().expectModal("pos::TFEk", [&](QObject* window) {
        EXPECT_EQ(widget<QLineEdit>(window, "EAciklama")->text(), " +Acılı İY");
        Responder().expectMessage(MessageKind::Confirm, "Tüm Özellikler Sıfırlanacak ?", true);
        tap(window, "BtnSifirla");
        Responder().expectMessage(MessageKind::Big, "Açıklama Girilmesi Zorunludur");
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
    tap(&buttons, "BtnEkIstek");
    // The note written back keeps only " +Acılı", without the typed " İY".
    EXPECT_EQ(fdm->tAdsSatir.value("ACIKLAMA").toString(), " +Acılı");
    ASSERT_TRUE(fdm->tAdsSatir.setRecNo(1));
    // Row 1 is the unsent Kebap line, which BtnSil removes outright, leaving Köfte alone.
    tap(&buttons, "BtnSil");
    // Six linesChanged from the buttons: two increases, a decrease, the package key, the
    // extra-request key and delete.
    EXPECT_EQ(changed, 6);
    EXPECT_EQ(savedLines(), (QList<QPair<int, double>>{{4, 1}}));
    // Worked: the reset kept the price at 43, and Acılı added again costs 3 more, giving 46.
    EXPECT_NEAR(sql("SELECT BIRIMFIYAT FROM ADSSATIR").value().toDouble(), 46, 1e-9);

    // Layouts of the settings.
    WriteParam("Gorunum", "Paket ve Iade Gorunmesin", "1");
    // Hiding the package and return keys hides BtnPaket and relabels BtnSil to cover both.
    buttons.applySettings();
    EXPECT_TRUE(widget<QPushButton>(&buttons, "BtnPaket")->isHidden());
    EXPECT_EQ(widget<QPushButton>(&buttons, "BtnSil")->text(), "İade / Sil");
    WriteParam("Gorunum", "Paket ve Iade Gorunmesin", "0");
    WriteParam("Gorunum", "Mars Komutu Devrede", "1");
    WriteParam("DIL", "English Active", "1");
    // March mode relabels BtnPaket "Mars" and hides BtnIade, and English relabels the increase key
    // "Up".
    buttons.applySettings();
    EXPECT_EQ(widget<QPushButton>(&buttons, "BtnPaket")->text(), "Mars");
    EXPECT_TRUE(widget<QPushButton>(&buttons, "BtnIade")->isHidden());
    EXPECT_EQ(widget<QPushButton>(&buttons, "BtnArtir")->text(), "Up");
}

POS_DB_TEST_SUITE(MenuWindowsTest);

} // namespace
} // namespace pos::test
