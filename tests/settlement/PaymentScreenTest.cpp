#include "settlement/TFOdaNo.h"

#include "core/ParamStore.h"
#include "platform/RawPrint.h"
#include "tests/settlement/SettlementTestSupport.h"
#include "tests/support/Screenshots.h"
#include "tests/support/WindowDriving.h"

#include <QGroupBox>
#include <QLabel>

namespace pos::test {
namespace {

class PaymentScreenTest : public PaymentTest {
protected:
    // Opens the payment screen on the bill; `drive` plays the cashier.
    PaymentOutcome onScreen(std::function<void(TFOdaNo&)> drive) {
        EXPECT_TRUE(fdm->OpenBill(QString(), id));
        Responder().expectModal("pos::TFOdaNo", [drive](QObject* window) {
            auto* screen = qobject_cast<TFOdaNo*>(window);
            drive(*screen);
            return screen->result();
        });
        return OpenPaymentScreen(*fdm);
    }
    QString text(TFOdaNo& screen, const char* label) {
        return widget<QLabel>(&screen, label)->text();
    }
};

TEST_P(PaymentScreenTest, ExactCashIsOneTouchAndTheChangeOfTheTenderedMoneyShowsLarge) {
    const PaymentOutcome outcome = onScreen([this](TFOdaNo& screen) {
        EXPECT_EQ(text(screen, "LNet"), "Net: 100,00");
        EXPECT_EQ(screen.EFolyo->text(), "100") << "all on the folio until told otherwise";
        tap(&screen, "BtnPesinAl");
        EXPECT_EQ(screen.EOdaNO->text(), "T9999");
        EXPECT_EQ(screen.ENakit->text(), "100");
        EXPECT_EQ(screen.EFolyo->text(), "");
        EXPECT_FALSE(screen.BtnFolyo->isEnabled()) << "the cash folio takes no room charge";
        tap(&screen, "BtnVerilen100");
        tap(&screen, "BtnVerilen50");
        tap(&screen, "BtnVerilen20");
        EXPECT_EQ(text(screen, "LParaUstu"), "Para Üstü: 70,00");
        SaveScreenshot(&screen, "payment-screen-cash");
        tap(&screen, "BtnYazdirKapat");
    });
    EXPECT_EQ(outcome, PaymentOutcome::Closed);
    EXPECT_EQ(sql("SELECT MASANO FROM ADISYON WHERE FISCOUNTER=?", {id}).value().toString(), "Z12");
    EXPECT_NEAR(sql("SELECT VPARA FROM ADISYON WHERE FISCOUNTER=?", {id}).value().toDouble(), 170,
                0.001);
    EXPECT_EQ(payments(), (std::map<QString, double>{{"092", -100}}));
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ADISYON WHERE MASANO='12'").value(), 0) << "table free";
    EXPECT_TRUE(printer.received().contains(EncodeForPrinter(QStringLiteral("Ürün 1"))));
}

TEST_P(PaymentScreenTest, TheRoomFoundTakesTheChargeAndTheKeysSplitIt) {
    const PaymentOutcome outcome = onScreen([this](TFOdaNo& screen) {
        screen.EOdaNO->setText("101");
        tap(&screen, "BtnOdaBul");
        EXPECT_TRUE(screen.LMisafir->text().contains("ŞAHİN ELİF 101") ||
                    screen.LMisafir->text().contains("Elif"))
            << screen.LMisafir->text().toStdString();
        EXPECT_EQ(screen.EFolyo->text(), "100");
        touch(screen.ENakit);
        tapKeys(&screen, {"6", "0", ",", "5"});
        tap(&screen, "BtnKalanFolyo");
        EXPECT_EQ(screen.EFolyo->text(), "39,5");
        // The remainder cannot be negative, and no amount goes above the net.
        touch(screen.EKKarti);
        tapKeys(&screen, {"5", "0"});
        Responder().expectMessage(MessageKind::Big, "Adisyon Toplamı Geçilemez");
        tap(&screen, "BtnKalanFolyo");
        EXPECT_EQ(screen.EFolyo->text(), "");
        touch(screen.EKKarti);
        tap(&screen, "BtnSil");
        tapKeys(&screen, {"1", "5", "0"});
        emit screen.EKKarti->editingFinished();
        EXPECT_EQ(screen.EKKarti->text(), "") << "above the net: not kept";
        tap(&screen, "BtnKalanFolyo");
        SaveScreenshot(&screen, "payment-screen-split");
        tap(&screen, "BtnYazdirKapat");
    });
    EXPECT_EQ(outcome, PaymentOutcome::Closed);
    EXPECT_NEAR(folioSum(guestFolio), 39.5, 0.001);
    EXPECT_NEAR(folioSum(cashFolio), 60.5, 0.001);
    EXPECT_EQ(payments(), (std::map<QString, double>{{"092", -60.5}}));
}

TEST_P(PaymentScreenTest, AStoppedCloseKeepsTheScreenAndItsPrintButtonsAndLeavingKeepsTheAmounts) {
    const PaymentOutcome outcome = onScreen([this](TFOdaNo& screen) {
        tap(&screen, "BtnPesinAl");
        screen.ENakit->setText("90");
        Responder().expectMessage(MessageKind::Big, "Ödeme Tutarı Adisyon Net Tutara Eşit");
        tap(&screen, "BtnYazdirKapat");
        EXPECT_EQ(screen.result(), 0) << "still on the screen";
        EXPECT_TRUE(screen.BtnYazdirKapat->isEnabled());
        EXPECT_TRUE(screen.BtnYazdirCik->isEnabled());
        tap(&screen, "BtnVazgec");
    });
    EXPECT_EQ(outcome, PaymentOutcome::Left);
    EXPECT_EQ(rowsOfClose(), 0);
    EXPECT_EQ(sql("SELECT MASANO FROM ADISYON WHERE FISCOUNTER=?", {id}).value().toString(), "12");
    EXPECT_NEAR(sql("SELECT ONAKIT FROM ADISYON WHERE FISCOUNTER=?", {id}).value().toDouble(), 90,
                0.001);
}

TEST_P(PaymentScreenTest, TheSettingsShowAndHideTheScreensParts) {
    WriteParam("Gorunum", "Ara Cıktı Aktif", "1");
    WriteParam("Gorunum", "Hesap Al da Odeme Sekilleri Aktif", "0");
    WriteParam("Odeme", "Tanımlama Butonu Kullan", "0");
    onScreen([](TFOdaNo& screen) {
        screen.show();
        EXPECT_TRUE(screen.BtnAraCikti->isVisible());
        EXPECT_FALSE(screen.BtnYazdirCik->isVisible());
        EXPECT_FALSE(screen.GrpOdeme->isVisible());
        EXPECT_FALSE(screen.EKartNo->isVisible());
        EXPECT_TRUE(screen.EOdaNO->isVisible());
        tap(&screen, "BtnAraCikti");
    });
    EXPECT_EQ(sql("SELECT MASANO FROM ADISYON WHERE FISCOUNTER=?", {id}).value().toString(), "12");
    EXPECT_TRUE(printer.received().contains(EncodeForPrinter(QStringLiteral("Ürün 1"))));
}

POS_DB_TEST_SUITE(PaymentScreenTest);

} // namespace
} // namespace pos::test
