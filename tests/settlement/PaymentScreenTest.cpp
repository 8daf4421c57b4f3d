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
        return TFOdaNo::run(*fdm);
    }
};

TEST_P(PaymentScreenTest, ExactCashIsOneTouchAndTheChangeOfTheTenderedMoneyShowsLarge) {
    const PaymentOutcome outcome = onScreen([this](TFOdaNo& screen) {
        EXPECT_EQ(textOf(&screen, "LNet"), "Net: 100,00");
        EXPECT_EQ(screen.EFolyo->text(), "100") << "all on the folio until told otherwise";
        tap(&screen, "BtnPesinAl");
        EXPECT_EQ(screen.EOdaNO->text(), "T9999");
        EXPECT_EQ(screen.ENakit->text(), "100");
        EXPECT_EQ(screen.EFolyo->text(), "");
        EXPECT_FALSE(screen.BtnFolyo->isEnabled()) << "the cash folio takes no room charge";
        tap(&screen, "BtnVerilen100");
        tap(&screen, "BtnVerilen50");
        tap(&screen, "BtnVerilen20");
        EXPECT_EQ(textOf(&screen, "LParaUstu"), "Para Üstü: 70,00");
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
        type(screen.EOdaNO, "101");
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
        type(screen.ENakit, "90");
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

TEST_P(PaymentScreenTest, APayersPricesGoWhenAnotherPayerIsChosenOrTheScreenIsLeft) {
    account(70, "7070", "PERSONEL", "Kemal Aydın", 1000, 10); // standard discount 10 %
    stay({"102", 1, 5000, "AI"});
    // 8 × 10.00 food and 4 × 5.00 all-inclusive drink, opened in the all-inclusive hours.
    const struct {
        const char* name;
        QStringList payers; // room numbers, or "card " + a card number
        QStringList nets;   // shown after each lookup
    } cases[] = {
        {"all-inclusive room, then another room", {"102", "101"}, {"Net: 80,00", "Net: 100,00"}},
        {"staff discount, then a room", {"card 7070", "101"}, {"Net: 90,00", "Net: 100,00"}},
        {"all-inclusive room, then the screen left", {"102"}, {"Net: 80,00"}},
        {"staff discount, then the screen left", {"card 7070"}, {"Net: 90,00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        id = billInstead(id, {{1, 8}, {2, 4}}, QTime(19, 0));
        const PaymentOutcome outcome = onScreen([&c, this](TFOdaNo& screen) {
            for (int i = 0; i < c.payers.size(); ++i) {
                const bool card = c.payers[i].startsWith("card ");
                type(screen.EOdaNO, card ? QString() : c.payers[i]);
                type(screen.EKartNo, card ? c.payers[i].mid(5) : QString());
                tap(&screen, "BtnOdaBul");
                EXPECT_EQ(textOf(&screen, "LNet"), c.nets[i]) << c.payers[i].toStdString();
            }
            tap(&screen, "BtnVazgec");
        });
        EXPECT_EQ(outcome, PaymentOutcome::Left);
        EXPECT_NEAR(sql("SELECT SUM(ADET*BIRIMFIYAT) FROM ADSSATIR WHERE FISCOUNTER=?", {id})
                        .value()
                        .toDouble(),
                    100, 0.001)
            << "the all-inclusive prices are given back";
        EXPECT_NEAR(sql("SELECT INDORAN FROM ADISYON WHERE FISCOUNTER=?", {id}).value().toDouble(),
                    0, 0.001)
            << "the standard discount is given back";
        EXPECT_NEAR(sql("SELECT TOPLAM FROM ADISYON WHERE FISCOUNTER=?", {id}).value().toDouble(),
                    100, 0.001);
    }
}

TEST_P(PaymentScreenTest, LeavingAClosedBillPaidAgainKeepsItAsItWasClosed) {
    WriteParam("Odeme Al", "Kapanmis Cekte Odeme Tekrar Alinamaz", "0");
    pay(100, 0, 0, cashFolio);
    ASSERT_TRUE(close());
    const PaymentOutcome outcome = onScreen([](TFOdaNo& screen) {
        type(screen.EOdaNO, "101");
        tap(&screen, "BtnOdaBul");
        EXPECT_EQ(screen.EFolyo->text(), "100");
        touch(screen.EAdisyonNo);
        tapKeys(&screen, {"7"});
        tap(&screen, "BtnVazgec");
    });
    EXPECT_EQ(outcome, PaymentOutcome::Left);
    const StatementResult stored =
        sql("SELECT MASANO,MKNO,ONAKIT,OACIK,TUR,COALESCE(ADISYONNO,'') FROM ADISYON WHERE "
            "FISCOUNTER=?",
            {id});
    EXPECT_EQ(stored.value(0, 0).toString(), "Z12");
    EXPECT_EQ(int(stored.value(0, 1).toDouble()), cashFolio) << "the payer of the close";
    EXPECT_NEAR(stored.value(0, 2).toDouble(), 100, 0.001);
    EXPECT_NEAR(stored.value(0, 3).toDouble(), 0, 0.001);
    EXPECT_EQ(stored.value(0, 5).toString(), "");
    EXPECT_EQ(payments(), (std::map<QString, double>{{"092", -100}})) << "its postings stand";
    EXPECT_NEAR(folioSum(guestFolio), 0, 0.001);
    EXPECT_EQ(fdm->tAdisyon.value("MKNO").toInt(), cashFolio) << "shown as stored";
}

POS_DB_TEST_SUITE(PaymentScreenTest);

} // namespace
} // namespace pos::test
