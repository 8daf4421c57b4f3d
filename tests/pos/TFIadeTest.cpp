/*
 * Drives the line key "İade" on the sent line of 3 × 10.00. The return password opens TFIade, and
 * each quantity typed there is either refused with a message or stored as a new negative line. A
 * refused entry leaves the window open, so a whole list of entries is played through one modal.
 * The bill's total follows the returns, and a return is refused once all returns together would
 * exceed the quantity sold.
 */
#include "pos/TFIade.h"

#include "core/Passwords.h"
#include "pos/LineButtons.h"
#include "pos/OrderEntry.h"
#include "tests/pos/SentLineTestSupport.h"
#include "tests/support/Screenshots.h"
#include "tests/support/WindowDriving.h"

#include <QLineEdit>

namespace pos::test {
namespace {

// The line key "İade" on a line of 3 × 10.00 already sent.
class TFIadeTest : public SentLineTest {
protected:
    // Stores "4711" as the password the return asks for; returnOf types it.
    void AfterStart() override {
        SentLineTest::AfterStart();
        StoreSettingPassword("Sistem", "İade İşlemi", "4711");
    }
    // The window, given `typed` after the password; what it then shows is answered by the
    // caller's expectations.
    void returnOf(const QStringList& typed, const char* screenshot = nullptr) {
        Responder().expectText("İade İşlemi Giriniz", QString("4711"));
        Responder().expectModal("pos::TFIade", [typed, screenshot](QObject* window) {
            EXPECT_EQ(qobject_cast<QWidget*>(window)->windowTitle(), "İade");
            // Each entry is typed and tried in turn, and the first one that closes the window ends
            // the list. If none does, the window is cancelled, after an optional screenshot.
            for (const QString& text : typed) {
                type(window, "EAdet", text);
                tap(window, "BtnIadeEt");
                if (result(window) != 0)
                    return result(window);
            }
            if (screenshot) {
                qobject_cast<QWidget*>(window)->resize(1024, 768);
                SaveScreenshot(qobject_cast<QWidget*>(window), screenshot);
            }
            tap(window, "BtnVazgec");
            return result(window);
        });
    }
    QList<double> quantities() {
        QList<double> list;
        for (const QVariantList& r : storedLines("ADET"))
            list << r[0].toDouble();
        return list;
    }
};

TEST_P(TFIadeTest, AReturnIsAddedAndRefusedPastWhatWasSold) {
    OrderEntry entry(*fdm);
    LineButtons buttons(*fdm, entry);
    Responder().expectMessage(MessageKind::Big, "Iade Adedini Giriniz");
    Responder().expectMessage(MessageKind::Big, "Iade Adedini Rakam Olarak Giriniz");
    Responder().expectMessage(MessageKind::Big, "Iade Adedini Rakam Olarak Giriniz");
    Responder().expectMessage(MessageKind::Big, "Iade Adedi Ürün Adedinden Fazla Olamaz");
    // "" asks for a quantity, "iki" and "9999" ask for digits, and 4 exceeds the 3 sold. 2 is
    // taken: a line of -2 follows the 3, and the total is (3 − 2) × 10.00 = 10.00.
    returnOf({"", "iki", "9999", "4", "2"});
    tap(&buttons, "BtnIade");
    EXPECT_EQ(quantities(), (QList<double>{3, -2}));
    EXPECT_NEAR(sql("SELECT TOPLAM FROM ADISYON WHERE FISCOUNTER=?", {id}).value().toDouble(), 10,
                1e-9);

    // Two more would return 4 of the 3 sold.
    fdm->tAdsSatir.first();
    Responder().expectMessage(MessageKind::Big, "Iade Adedi Ürün Adedinden Fazla Olamaz");
    // The refusal keeps the window open, so returnOf cancels it after the screenshot and no line
    // is added.
    returnOf({"2"}, "return-refused-past-the-sold-quantity");
    tap(&buttons, "BtnIade");
    EXPECT_EQ(quantities(), (QList<double>{3, -2}));
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

POS_DB_TEST_SUITE(TFIadeTest);

} // namespace
} // namespace pos::test
