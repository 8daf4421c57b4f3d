/*
 * Tests the "Satır Sil" window for a line that has already been sent. The fixture points
 * OrderEntry::SentLineCancel at TFSatirSil::Run while a test runs and clears it before stopping.
 * Each test presses BtnSil on LineButtons, answers the window in a Responder callback and then
 * reads the stored lines. A waste adds a negative line at the price plus a zero-price line marked
 * ZAYII. A cancel adds only the negative line.
 */
#include "pos/TFSatirSil.h"

#include "core/ParamStore.h"
#include "core/ProgramFolder.h"
#include "pos/LineButtons.h"
#include "pos/OrderEntry.h"
#include "tests/pos/SentLineTestSupport.h"
#include "tests/support/Screenshots.h"
#include "tests/support/WindowDriving.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>

namespace pos::test {
namespace {

// The bill grid's "Sil" on a line of 3 × 10.00 already sent opens "Satır Sil", as the main
// window wires it.
class TFSatirSilTest : public SentLineTest {
protected:
    void AfterStart() override {
        SentLineTest::AfterStart();
        // The hook captures this, so it is set after the base start has prepared fdm.
        OrderEntry::SentLineCancel() = [this] { return TFSatirSil::Run(*fdm); };
    }
    void BeforeStop() override {
        // Cleared before the base stop so the hook never outlives the fixture it captures.
        OrderEntry::SentLineCancel() = nullptr;
        SentLineTest::BeforeStop();
    }
    QList<QVariantList> lines() {
        // ZAYII is read through COALESCE, so a line without a waste mark compares as 0.
        return storedLines("ADET,BIRIMFIYAT,COALESCE(ZAYII,0),ACIKLAMA");
    }
};

TEST_P(TFSatirSilTest, WasteOfASentLineAddsItsLinesWithTheChosenReason) {
    // Reasons can only be chosen with this setting on. Each line of the file becomes a choice in
    // CSebep.
    WriteParam("Adisyon", "Zayii ve Iptalde Sebep Girilebilsin", "1");
    QFile reasons(ProgramFolder::ensureFolder("Opt") + "AdisyonSatirSilSebep");
    ASSERT_TRUE(reasons.open(QIODevice::WriteOnly));
    reasons.write("YANLIŞ SİPARİŞ\nMÜŞTERİ VAZGEÇTİ\n");
    reasons.close();

    OrderEntry entry(*fdm);
    LineButtons buttons(*fdm, entry);
    Responder().expectMessage(MessageKind::Big, "Iade Adedi Ürün Adedinden Fazla Olamaz");
    Responder().expectModal("pos::TFSatirSil", [](QObject* window) {
        EXPECT_EQ(qobject_cast<QWidget*>(window)->windowTitle(), "Satır Sil");
        EXPECT_EQ(textOf(window, "LUrunAdi"), "Köfte");
        // Before a choice the box still shows its own caption.
        EXPECT_EQ(widget<QComboBox>(window, "CSebep")->currentText(), "İPTAL SEBEBİ");
        tap(window, {"BtnArtir", "BtnArtir", "BtnArtir"}); // the third passes 3
        EXPECT_EQ(widget<QLineEdit>(window, "EAdet")->text(), "3");
        // Two BtnAzalt steps take 3 down to 1.
        tap(window, {"BtnAzalt", "BtnAzalt"});
        EXPECT_EQ(widget<QLineEdit>(window, "EAdet")->text(), "1");
        choose(window, "CSebep", "MÜŞTERİ VAZGEÇTİ");
        qobject_cast<QWidget*>(window)->resize(1024, 768);
        SaveScreenshot(qobject_cast<QWidget*>(window), "cancel-or-waste-of-a-sent-line");
        tap(window, "BtnZayii");
        return result(window);
    });
    tap(&buttons, "BtnSil");
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    const QList<QVariantList> stored = lines();
    ASSERT_EQ(stored.size(), 3);
    // Wasting 1 unit stores −1 at 10.00 with ZAYII 0, then +1 at 0.00 with ZAYII 1. Both lines
    // carry the chosen reason.
    EXPECT_EQ(stored[1], (QVariantList{-1.0, 10.0, 0, "MÜŞTERİ VAZGEÇTİ"}));
    EXPECT_EQ(stored[2], (QVariantList{1.0, 0.0, 1, "MÜŞTERİ VAZGEÇTİ"}));
}

TEST_P(TFSatirSilTest, WithoutReasonsTheCancelTakesTheBoxTextAndATypedQuantityIsChecked) {
    OrderEntry entry(*fdm);
    LineButtons buttons(*fdm, entry);
    Responder().expectMessage(MessageKind::Big,
                              "Iade Adedi Ürün Adedinden Fazla Ya da Eksi / Sıfır Olamaz");
    Responder().expectModal("pos::TFSatirSil", [](QObject* window) {
        // Without the reasons setting the reason box is hidden.
        EXPECT_FALSE(
            widget<QComboBox>(window, "CSebep")->isVisibleTo(qobject_cast<QWidget*>(window)));
        type(window, "EAdet", "5");
        // 5 is more than the line's 3 units. The cancel is refused, and the dialog stays open with
        // result 0.
        tap(window, "BtnIptal");
        EXPECT_EQ(widget<QLineEdit>(window, "EAdet")->text(), "3") << "set back to the line's";
        EXPECT_EQ(result(window), 0);
        tap(window, "BtnIptal");
        return result(window);
    });
    tap(&buttons, "BtnSil");
    const QList<QVariantList> stored = lines();
    ASSERT_EQ(stored.size(), 2);
    // All 3 units are cancelled, with the box's caption stored as the reason.
    EXPECT_EQ(stored[1], (QVariantList{-3.0, 10.0, 0, "İPTAL SEBEBİ"}));
}

POS_DB_TEST_SUITE(TFSatirSilTest);

} // namespace
} // namespace pos::test
