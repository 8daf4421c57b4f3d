/*
 * Drives a real MenuPage by widget object name, as a user would, on the menu that MenuTest seeds:
 * group and product buttons, the quantity pad, the letter search, person tabs, the barcode panel
 * and the waste key. Taps go through the page into the bill held by fdm. Results are read back by
 * saving with savedLines and querying ADISYON, while counters on needWorkPage and linesChanged
 * check what the page signalled.
 */
#include "pos/MenuPage.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "pos/OrderEntry.h"
#include "pos/bill/PosState.h"
#include "pos/bill/TFDM.h"
#include "tests/pos/MenuTestSupport.h"
#include "tests/support/WindowDriving.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace pos::test {
namespace {

class MenuPageTest : public MenuTest {};

TEST_P(MenuPageTest, GroupsProductsAndThePadMakeLines) {
    MenuPage page(*fdm);
    int workPage = 0, changed = 0;
    // needWorkPage is counted for a product tap in table service with no bill, and linesChanged
    // for each line the page makes or changes.
    QObject::connect(&page, &MenuPage::needWorkPage, [&] { ++workPage; });
    QObject::connect(&page, &MenuPage::linesChanged, [&] { ++changed; });
    EXPECT_NE(findWidget<QPushButton>(&page, "grup_-99"), nullptr);
    EXPECT_NE(findWidget<QPushButton>(&page, "grup_-98"), nullptr);
    EXPECT_FALSE(widget<QPushButton>(&page, "tus_zayi")->isEnabled()) << "table service";
    const QStringList kinds = {"Hepsi", "Yiyec.", "İçecek", "Diğer"};
    auto* kindTabs = widget<QTabBar>(&page, "TCUrunTur");
    for (int i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(kindTabs->tabText(i), kinds[i]);

    // Without a bill, table service asks for the working page.
    tap(&page, "grup_10");
    tap(&page, "urun_1");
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
    // The fraction key writes "." by default, so 0, fraction, 5 reads "0.5".
    EXPECT_EQ(pad->text(), "0.5");
    tap(&page, "urun_2");
    EXPECT_TRUE(pad->text().isEmpty());
    tap(&page, "tus_2");
    tap(&page, "tus_sil");
    EXPECT_TRUE(pad->text().isEmpty());
    tap(&page, "tus_025");
    EXPECT_EQ(pad->text(), "0,25");
    // The half key replaces the pad rather than appending to it: "0,25" becomes "0,50".
    tap(&page, "tus_05");
    EXPECT_EQ(pad->text(), "0,50");
    tap(&page, "grup_20");
    tap(&page, "urun_5");
    // Once sent, the half portion can be cancelled.
    ASSERT_TRUE(fdm->tAdsSatir.setValue("SIP", 1));
    // The half Lahmacun line is posted with SIP=1, so the minus entry below has a sent quantity to
    // cancel.
    ASSERT_TRUE(fdm->tAdsSatir.post());
    tap(&page, "tus_eksi");
    EXPECT_EQ(pad->text(), "-");
    for (const char* key : {"tus_0", "tus_kusurat", "tus_5"})
        tap(&page, key);
    tap(&page, "urun_5");
    // Six linesChanged: three Kola taps, then Ayran, Lahmacun and the minus Lahmacun. The first
    // Kola tap, with no bill, emitted needWorkPage instead.
    EXPECT_EQ(changed, 6);
    EXPECT_EQ(savedLines(), (QList<QPair<int, double>>{{1, 3}, {2, 0.5}, {5, 0.5}, {5, -0.5}}));
    // Worked: 3×10 Kola + 0.5×5 Ayran + 0.5×30 Lahmacun − 0.5×30 for the cancelled half = 32.5.
    EXPECT_NEAR(sql("SELECT TOPLAM FROM ADISYON").value().toDouble(), 30 + 2.5 + 15 - 15, 1e-9);

    // Counter sale: the waste key works on the current line.
    PosState::current().TableServiceMode = false;
    page.refresh();
    ASSERT_TRUE(widget<QPushButton>(&page, "tus_zayi")->isEnabled());
    // Row 0 is the Kola line of 3. The waste saves it at 0 and appends a line of 3, the only row
    // with ADET 3, whose ZAYII the last check reads.
    ASSERT_TRUE(fdm->tAdsSatir.setRecNo(0));
    Responder().expectMessage(MessageKind::Confirm, "Ürün Zayii Olacak. Emin misiniz?", true);
    tap(&page, "tus_zayi");
    EXPECT_EQ(savedLines(),
              (QList<QPair<int, double>>{{1, 0}, {2, 0.5}, {5, 0.5}, {5, -0.5}, {1, 3}}));
    EXPECT_EQ(sql("SELECT ZAYII FROM ADSSATIR WHERE ADET=3").value().toInt(), 1);
}

TEST_P(MenuPageTest, LettersPersonsAndBarcodes) {
    // One column and one row give one product button per page, and the page keys step one product
    // at a time. The other settings show the person tabs and the barcode panel and switch labels
    // to English, so kind tab 2 reads "Bvg".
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
    type(&page, "TAdet", "1");
    // With the pad at "1", the letter replaces it instead of being appended. Lahmacun (urun_5)
    // then leads and Kebap leaves the page, and the back key steps to Köfte (urun_4).
    tap(&page, "harf_L");
    EXPECT_EQ(widget<QLineEdit>(&page, "TAdet")->text(), "L");
    EXPECT_NE(findWidget<QPushButton>(&page, "urun_5"), nullptr);
    EXPECT_EQ(findWidget<QPushButton>(&page, "urun_3"), nullptr);
    tap(&page, "BtnUrunGeri");
    EXPECT_NE(findWidget<QPushButton>(&page, "urun_4"), nullptr);
    tap(&page, "BtnUrunIleri");

    // Person 2, and letters in the pad read as quantity 1.
    auto* persons = widget<QTabBar>(&page, "TabKisi");
    EXPECT_FALSE(persons->isHidden());
    tapTab(&page, "TabKisi", 2);
    tap(&page, "urun_5");
    // The pad still shows "L", which is read as quantity 1, and the line goes to person 2 in
    // column H.
    EXPECT_EQ(fdm->tAdsSatir.value("H").toInt(), 2);
    EXPECT_NEAR(fdm->tAdsSatir.value("ADET").toDouble(), 1, 1e-9);

    // Barcodes: Enter or "Ekle"; the field is emptied for the next one.
    auto* code = widget<QLineEdit>(&page, "EBarkod");
    EXPECT_FALSE(widget<QWidget>(&page, "pnlBarkod")->isHidden());
    EXPECT_TRUE(widget<QPushButton>(&page, "BtnBarkodTanimla")->isHidden());
    // 869001 is product 1's barcode as seeded, and 999 belongs to no product. The field is emptied
    // either way.
    type(code, "869001");
    tap(&page, "BtnBarkodEkle");
    EXPECT_TRUE(code->text().isEmpty());
    type(code, "999");
    Responder().expectMessage(MessageKind::Big, "Barkod Bu Departmanda Tanimli Değil...");
    emit code->returnPressed();
    EXPECT_TRUE(code->text().isEmpty());
    EXPECT_EQ(savedLines(), (QList<QPair<int, double>>{{5, 1}, {1, 1}}));
}

POS_DB_TEST_SUITE(MenuPageTest);

} // namespace
} // namespace pos::test
