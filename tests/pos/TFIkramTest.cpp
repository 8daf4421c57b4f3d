/*
 * Gives part of the sent line of 3 × 10.00 free through the bill grid's pop-up menu. The menu's
 * item asks for the complimentary password and a confirmation that the price goes to zero, then
 * opens TFIkram with the line's quantity. The count given free is split off as its own zero-priced
 * line marked "IKRAM".
 */
#include "pos/TFIkram.h"

#include "core/Passwords.h"
#include "pos/LineButtons.h"
#include "pos/OrderEntry.h"
#include "tests/pos/SentLineTestSupport.h"
#include "tests/support/Screenshots.h"
#include "tests/support/WindowDriving.h"

#include <QLineEdit>
#include <QMenu>

namespace pos::test {
namespace {

// The bill grid's pop-up "İkram Et (Fiyatı Sıfırla)" on a line of 3 × 10.00 already sent.
class TFIkramTest : public SentLineTest {
protected:
    void AfterStart() override {
        SentLineTest::AfterStart();
        // Sets "4711" as the password the pop-up's item asks for.
        StoreSettingPassword("Sistem", "Adisyon Ikram Sifresi", "4711");
    }
    QList<QVariantList> lines() {
        // COALESCE turns a null SIP or ACIKLAMA into 0 or "" so the rows compare against fixed
        // values.
        return storedLines("ADET,BIRIMFIYAT,COALESCE(SIP,0),COALESCE(ACIKLAMA,'')");
    }
};

TEST_P(TFIkramTest, OneOfThreeGivenFreeThroughThePopupMenu) {
    OrderEntry entry(*fdm);
    LineButtons buttons(*fdm, entry);
    QStringList captions;
    for (QAction* action : buttons.linesMenu()->actions())
        captions << action->text();
    EXPECT_EQ(captions, (QStringList{"Adedi Artır", "Adedi Azalt", "Sil", "Ek Özellikleri Gir",
                                     "Siparişi Verildi", "İade Et", "İkram Et (Fiyatı Sıfırla)"}));

    Responder().expectText("Adisyon Ikram Sifresi Giriniz", QString("4711"));
    Responder().expectMessage(MessageKind::Confirm, "Bu ürünün fiyatı sıfırlanacaktır", true);
    Responder().expectMessage(MessageKind::Big, "İkram Edilecek Adet Toplam Adetten Fazla Olamaz!");
    Responder().expectModal("pos::TFIkram", [](QObject* window) {
        EXPECT_EQ(qobject_cast<QWidget*>(window)->windowTitle(), "İkram");
        EXPECT_EQ(widget<QLineEdit>(window, "EAdet")->text(), "3");
        // 4 is more than the 3 on the line, so the window shows the message and stays open (result
        // 0). Then 1 is entered with its digit key.
        type(window, "EAdet", "4");
        tap(window, "BtnIkramEt");
        EXPECT_EQ(result(window), 0);
        type(window, "EAdet", "");
        tapDigits(window, "1");
        qobject_cast<QWidget*>(window)->resize(1024, 768);
        SaveScreenshot(qobject_cast<QWidget*>(window), "complimentary-one-of-three");
        tap(window, "BtnIkramEt");
        return result(window);
    });
    trigger(&buttons, "actIkramEt");
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    // One free of three leaves 2 × 10.00 on the original line and 1 × 0.00 marked "IKRAM", both
    // still sent, so the total is 20.00.
    const QList<QVariantList> stored = lines();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0], (QVariantList{2.0, 10.0, 1, ""}));
    EXPECT_EQ(stored[1], (QVariantList{1.0, 0.0, 1, "IKRAM"}));
    EXPECT_NEAR(sql("SELECT TOPLAM FROM ADISYON WHERE FISCOUNTER=?", {id}).value().toDouble(), 20,
                1e-9);
}

POS_DB_TEST_SUITE(TFIkramTest);

} // namespace
} // namespace pos::test
