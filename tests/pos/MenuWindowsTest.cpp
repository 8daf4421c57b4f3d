#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "pos/LineButtons.h"
#include "pos/MenuPage.h"
#include "pos/OrderEntry.h"
#include "pos/TFEk.h"
#include "pos/bill/PosState.h"
#include "pos/bill/TFDM.h"
#include "tests/support/BillTest.h"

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
    void SetUp() override {
        BillTest::SetUp();
        if (!program_)
            return;
        sql("INSERT INTO STOKGRUP (KODU,ADI) VALUES ('10','İçecekler')");
        sql("INSERT INTO STOKGRUP (KODU,ADI) VALUES ('20','Yemekler')");
        product(1, "10", "Kola", 10);
        product(2, "10", "Ayran", 5);
        product(3, "20", "Kebap", 50);
        product(4, "20", "Köfte", 40, 1);
        product(5, "20", "Lahmacun", 30);
        sql("INSERT INTO OZELLIK (ADI,FIYATI,STOKID) VALUES ('Acılı',3,4)");
    }
    void product(int id, const QString& grp, const QString& name, double price, int note = 0) {
        sql("INSERT INTO STOK (STOKID,KODU,ADI,TURU,GRUP,SFIYAT1,ACKZORUNLU,BARKOD) "
            "VALUES (?,?,?,'Mamul',?,?,?,?)",
            {id, QString::number(id), name, grp, price, note, QString("86900%1").arg(id)});
    }
    template <typename W = QPushButton> W* find(QObject* parent, const QString& name) {
        W* w = parent->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    void click(QObject* parent, const QString& name) {
        if (auto* b = find(parent, name))
            b->click();
    }
    void openBill() {
        ASSERT_TRUE(fdm->NewBill());
        ASSERT_TRUE(fdm->tAdisyon.post());
    }
    // (product, quantity) of the saved lines.
    QList<QPair<int, double>> savedLines() {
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
    EXPECT_NE(page.findChild<QPushButton*>("grup_-99"), nullptr);
    EXPECT_NE(page.findChild<QPushButton*>("grup_-98"), nullptr);
    EXPECT_FALSE(find(&page, "tus_zayi")->isEnabled()) << "table service";
    const QStringList kinds = {"Hepsi", "Yiyec.", "İçecek", "Diğer"};
    auto* kindTabs = find<QTabBar>(&page, "TCUrunTur");
    for (int i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(kindTabs->tabText(i), kinds[i]);

    // Without a bill, table service asks for the working page.
    click(&page, "grup_10");
    click(&page, "urun_1");
    EXPECT_EQ(workPage, 1);
    EXPECT_FALSE(fdm->hasBill());

    openBill();
    EXPECT_EQ(page.findChild<QPushButton*>("urun_3"), nullptr) << "another group";
    EXPECT_TRUE(find(&page, "urun_1")->text().contains("Kola"));
    EXPECT_TRUE(find(&page, "urun_1")->text().contains("10,00"));
    for (int i = 0; i < 3; ++i)
        click(&page, "urun_1");
    auto* pad = find<QLineEdit>(&page, "TAdet");
    for (const char* key : {"tus_0", "tus_kusurat", "tus_5"})
        click(&page, key);
    EXPECT_EQ(pad->text(), "0.5");
    click(&page, "urun_2");
    EXPECT_TRUE(pad->text().isEmpty());
    click(&page, "tus_2");
    click(&page, "tus_sil");
    EXPECT_TRUE(pad->text().isEmpty());
    click(&page, "tus_025");
    EXPECT_EQ(pad->text(), "0,25");
    click(&page, "tus_05");
    EXPECT_EQ(pad->text(), "0,50");
    click(&page, "grup_20");
    click(&page, "urun_5");
    click(&page, "tus_eksi");
    EXPECT_EQ(pad->text(), "-");
    click(&page, "urun_5");
    EXPECT_EQ(changed, 6);
    EXPECT_EQ(savedLines(), (QList<QPair<int, double>>{{1, 3}, {2, 0.5}, {5, 0.5}, {5, -1}}));
    EXPECT_NEAR(sql("SELECT TOPLAM FROM ADISYON").value().toDouble(), 30 + 2.5 + 15 - 30, 1e-9);

    // Counter sale: the waste key works on the current line.
    PosState::current().TableServiceMode = false;
    page.refresh();
    ASSERT_TRUE(find(&page, "tus_zayi")->isEnabled());
    ASSERT_TRUE(fdm->tAdsSatir.setRecNo(0));
    Responder().expectMessage(MessageKind::Confirm, "Ürün Zayii Olacak. Emin misiniz?", true);
    click(&page, "tus_zayi");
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
    EXPECT_EQ(find<QTabBar>(&page, "TCUrunTur")->tabText(2), "Bvg");
    click(&page, "grup_20");
    // One button per page: the first by name, then the letter search moves the list.
    EXPECT_NE(page.findChild<QPushButton*>("urun_3"), nullptr);
    find<QLineEdit>(&page, "TAdet")->setText("1");
    emit find<QLineEdit>(&page, "TAdet")->textEdited("1");
    click(&page, "harf_L");
    EXPECT_EQ(find<QLineEdit>(&page, "TAdet")->text(), "L");
    EXPECT_NE(page.findChild<QPushButton*>("urun_5"), nullptr);
    EXPECT_EQ(page.findChild<QPushButton*>("urun_3"), nullptr);
    click(&page, "BtnUrunGeri");
    EXPECT_NE(page.findChild<QPushButton*>("urun_4"), nullptr);
    click(&page, "BtnUrunIleri");

    // Person 2, and letters in the pad read as quantity 1.
    auto* persons = find<QTabBar>(&page, "TabKisi");
    EXPECT_FALSE(persons->isHidden());
    persons->setCurrentIndex(2);
    click(&page, "urun_5");
    EXPECT_EQ(fdm->tAdsSatir.value("H").toInt(), 2);
    EXPECT_NEAR(fdm->tAdsSatir.value("ADET").toDouble(), 1, 1e-9);

    // Barcodes: Enter or "Ekle"; the field is emptied for the next one.
    auto* code = find<QLineEdit>(&page, "EBarkod");
    EXPECT_FALSE(find<QWidget>(&page, "pnlBarkod")->isHidden());
    EXPECT_TRUE(find(&page, "BtnBarkodTanimla")->isHidden());
    code->setText("869001");
    click(&page, "BtnBarkodEkle");
    EXPECT_TRUE(code->text().isEmpty());
    code->setText("999");
    Responder().expectMessage(MessageKind::Big, "Barkod Bu Departmanda Tanimli Değil...");
    emit code->returnPressed();
    EXPECT_TRUE(code->text().isEmpty());
    EXPECT_EQ(savedLines(), (QList<QPair<int, double>>{{5, 1}, {1, 1}}));
}

TEST_P(MenuWindowsTest, TheExtraRequestWindowAndTheLineButtons) {
    openBill();
    MenuPage page(*fdm);
    LineButtons buttons(*fdm, page.orderEntry());
    int changed = 0;
    QObject::connect(&buttons, &LineButtons::linesChanged, [&] { ++changed; });
    click(&page, "grup_20");
    // A compulsory note: the window opens at once and will not close without one.
    QString shownNote;
    Responder().expectModal("pos::TFEk", [&](QObject* window) {
        auto* dialog = qobject_cast<QDialog*>(window);
        EXPECT_EQ(dialog->windowTitle(), "Ek");
        auto* list = find<QListWidget>(window, "LOzellik");
        EXPECT_EQ(list->count(), 1);
        Responder().expectMessage(MessageKind::Big, "Açıklama Girilmesi Zorunludur");
        click(window, "BtnKapat");
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        click(window, "BtnEkle");
        find<QTabWidget>(window, "Pages")->setCurrentIndex(1);
        for (const char* key : {"BtnBosluk", "harf_İ", "harf_Y", "harf_İ", "BtnGeri"})
            click(window, key);
        shownNote = find<QLineEdit>(window, "EAciklama")->text();
        click(window, "BtnKapat");
        return dialog->result();
    });
    click(&page, "urun_4");
    EXPECT_EQ(shownNote, " +Acılı İY");
    EXPECT_NEAR(fdm->tAdisyon.value("TOPLAM").toDouble(), 43, 1e-9);

    // The line buttons on the current line.
    EXPECT_EQ(find(&buttons, "BtnArtir")->text(), "A&rtır");
    EXPECT_FALSE(find(&buttons, "BtnIade")->isEnabled());
    click(&page, "urun_3");
    click(&buttons, "BtnArtir");
    click(&buttons, "BtnArtir");
    click(&buttons, "BtnAzalt");
    EXPECT_NEAR(fdm->tAdsSatir.value("ADET").toDouble(), 2, 1e-9);
    click(&buttons, "BtnPaket");
    EXPECT_EQ(fdm->tAdsSatir.value("ACIKLAMA").toString(), "+ PAKET");
    ASSERT_TRUE(fdm->tAdsSatir.setRecNo(0));
    Responder().expectModal("pos::TFEk", [&](QObject* window) {
        EXPECT_EQ(find<QLineEdit>(window, "EAciklama")->text(), " +Acılı İY");
        Responder().expectMessage(MessageKind::Confirm, "Tüm Özellikler Sıfırlanacak ?", true);
        click(window, "BtnSifirla");
        Responder().expectMessage(MessageKind::Big, "Açıklama Girilmesi Zorunludur");
        qobject_cast<QDialog*>(window)->reject();
        click(window, "BtnEkle");
        // A new feature of the product, chosen at once.
        Responder().expectText("Yeni Özellik", QString("Bol Soslu"));
        click(window, "BtnYeniOzellik");
        auto* list = find<QListWidget>(window, "LOzellik");
        EXPECT_EQ(list->count(), 2);
        EXPECT_EQ(list->currentItem()->text(), "Bol Soslu");
        click(window, "BtnKapat");
        return qobject_cast<QDialog*>(window)->result();
    });
    click(&buttons, "BtnEkIstek");
    EXPECT_EQ(fdm->tAdsSatir.value("ACIKLAMA").toString(), " +Acılı");
    ASSERT_TRUE(fdm->tAdsSatir.setRecNo(1));
    click(&buttons, "BtnSil");
    EXPECT_EQ(changed, 6);
    EXPECT_EQ(savedLines(), (QList<QPair<int, double>>{{4, 1}}));
    EXPECT_NEAR(sql("SELECT BIRIMFIYAT FROM ADSSATIR").value().toDouble(), 46, 1e-9);

    // Layouts of the settings.
    WriteParam("Gorunum", "Paket ve Iade Gorunmesin", "1");
    buttons.applySettings();
    EXPECT_TRUE(find(&buttons, "BtnPaket")->isHidden());
    EXPECT_EQ(find(&buttons, "BtnSil")->text(), "İade / Sil");
    WriteParam("Gorunum", "Paket ve Iade Gorunmesin", "0");
    WriteParam("Gorunum", "Mars Komutu Devrede", "1");
    WriteParam("DIL", "English Active", "1");
    buttons.applySettings();
    EXPECT_EQ(find(&buttons, "BtnPaket")->text(), "Mars");
    EXPECT_TRUE(find(&buttons, "BtnIade")->isHidden());
    EXPECT_EQ(find(&buttons, "BtnArtir")->text(), "Up");
}

POS_DB_TEST_SUITE(MenuWindowsTest);

} // namespace
} // namespace pos::test
