/*
 * Drives the payment screen `TFOdaNo` the way a cashier would and checks what the screen shows and
 * what ends up stored. `onScreen` opens the test bill, registers with `Responder` a callback that
 * runs when the screen appears modally, and then runs the screen. That callback taps buttons,
 * types keys, and registers the messages and child windows it expects, each before the tap that
 * raises it. After the screen returns, the tests read the bill row (ADISYON), the payment postings
 * (`payments()`), folio sums and the printer output. Fixture state such as the bill `id`, the cash
 * and guest folios and the printer comes from `PaymentTest`.
 */
#include "settlement/TFOdaNo.h"

#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "platform/RawPrint.h"
#include "pos/bill/PosState.h"
#include "tests/settlement/SettlementTestSupport.h"
#include "tests/support/Screenshots.h"
#include "tests/support/WindowDriving.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

namespace pos::test {
namespace {

class PaymentScreenTest : public PaymentTest {
protected:
    // Opens the payment screen on the bill; `drive` plays the cashier.
    PaymentOutcome onScreen(std::function<void(TFOdaNo&)> drive) {
        // The bill has to be open in `fdm` before the screen runs, because the screen reads its
        // amounts from there.
        EXPECT_TRUE(fdm->OpenBill(QString(), id));
        // This is registered before `run` because `run` blocks on the modal screen. Whatever
        // `drive` leaves in `result()` becomes the screen's answer, and that answer decides the
        // returned `PaymentOutcome`.
        Responder().expectModal("pos::TFOdaNo", [drive](QObject* window) {
            auto* screen = qobject_cast<TFOdaNo*>(window);
            drive(*screen);
            return screen->result();
        });
        return TFOdaNo::run(*fdm);
    }
    // The card type window answers with VISA (K1), confirmed.
    void expectVisa() {
        // Registers the confirmation message and the card type window together. The window is
        // answered by picking the VISA row and confirming with BtnSec, which stores card type K1.
        Responder().expectMessage(MessageKind::Big, "VISA Seçtiniz ; Lütfen Onaylayınız");
        Responder().expectModal("pos::TFKKSec", [](QObject* window) {
            touchRow(widget<QListWidget>(window, "LstKart"), "VISA");
            tap(window, "BtnSec");
            return result(window);
        });
    }
    // The waiters' group may not make a cash sale with "Peşin Al" (a chief may).
    void denyCashSaleRight(int granted = 0) {
        // Deleting first leaves exactly one row for the current waiter group. A `granted` of 0
        // withholds the cash sale right and 1 grants it.
        sql("DELETE FROM GARSONGRUPYETKI WHERE ISLEMADI='PESIN SATIS YAP'");
        sql("INSERT INTO GARSONGRUPYETKI (GGRUPID,ISLEMADI,YETKIVAR) VALUES "
            "(?,'PESIN SATIS YAP',?)",
            {LoginContext::current().WaiterGroupId, granted});
    }
    // The column text is spliced into the SELECT, so callers can also pass expressions such as
    // COALESCE(...).
    QVariant stored(const char* column) {
        return sql(QStringLiteral("SELECT %1 FROM ADISYON WHERE FISCOUNTER=?").arg(column), {id})
            .value();
    }
};

TEST_P(PaymentScreenTest, CashOrCardWithoutARoomClosesAsACashSaleWithoutTheCashSaleRight) {
    // The right is withheld for every case, yet each case still closes on the cash folio because
    // no room was chosen.
    denyCashSaleRight();
    const struct {
        const char* name;
        void (*pay)(TFOdaNo&);
        const char* cardType; // chosen in the card type window
        std::map<QString, double> payments;
    } cases[] = {
        {"Nakit", [](TFOdaNo& screen) { tap(&screen, "BtnNakit"); }, "", {{"092", -100}}},
        {"K.Kartı", [](TFOdaNo& screen) { tap(&screen, "BtnKKarti"); }, "K1", {{"K1", -100}}},
        {"card 30, the rest cash",
         [](TFOdaNo& screen) {
             tap(&screen, "BtnNakit");
             touch(screen.EKKarti);
             tapKeys(&screen, {"3", "0"});
             // With 30 on the card, the remaining-to-cash key fills cash with 100 - 30 = 70.
             tap(&screen, "BtnKalanNakit");
             EXPECT_EQ(screen.ENakit->text(), "70");
         },
         "K1",
         {{"092", -70}, {"K1", -30}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh bill of 8 × product 1 and 4 × product 2, netting 100. FOLYOISL is
        // emptied so the folio sums count only this case's postings.
        id = billInstead(id, {{1, 8}, {2, 4}});
        sql("DELETE FROM FOLYOISL");
        const PaymentOutcome outcome = onScreen([&c, this](TFOdaNo& screen) {
            EXPECT_EQ(screen.EOdaNO->text(), "") << "no room chosen";
            c.pay(screen);
            // Only the card cases open the card type window, so only they register it.
            if (QString(c.cardType) == "K1")
                expectVisa();
            tap(&screen, "BtnYazdirKapat");
        });
        EXPECT_EQ(outcome, PaymentOutcome::Closed);
        // Closing moves the bill off table 12 onto "Z12" and records the cash folio as its payer.
        EXPECT_EQ(stored("MASANO").toString(), "Z12");
        EXPECT_EQ(int(stored("MKNO").toDouble()), cashFolio);
        EXPECT_EQ(stored("COALESCE(KKTURU,'')").toString(), c.cardType);
        // Payment postings are stored negative. A split shows up as one posting per kind, keyed by
        // "092" for cash and by the card type for the card.
        EXPECT_EQ(payments(), c.payments);
        // Card payments also land on the cash folio, so it holds the full 100 in every case and
        // the guest folio holds nothing.
        EXPECT_NEAR(folioSum(cashFolio), 100, 0.001);
        EXPECT_NEAR(folioSum(guestFolio), 0, 0.001);
    }
}

TEST_P(PaymentScreenTest, AnAmountOnTheFolioWithoutARoomSaysThatARoomIsNeeded) {
    const PaymentOutcome outcome = onScreen([](TFOdaNo& screen) {
        // With no room chosen, the whole net still starts on the folio field.
        EXPECT_EQ(screen.EFolyo->text(), "100");
        Responder().expectMessage(MessageKind::Big,
                                  "Folyoya İşlenecek Tutar Var Fakat Oda Seçilmedi; Oda Bulunuz "
                                  "veya Tutarı Nakit ya da Kredi Kartı Olarak Alınız.");
        tap(&screen, "BtnYazdirKapat");
        // No pending expectations left means the message was shown by this tap.
        EXPECT_TRUE(Responder().pendingExpectations().isEmpty()) << "told";
        // A result of 0 means the screen did not close, so BtnVazgec is still needed to leave it.
        EXPECT_EQ(screen.result(), 0) << "still on the screen";
        tap(&screen, "BtnVazgec");
    });
    EXPECT_EQ(outcome, PaymentOutcome::Left);
    // Leaving keeps the bill on table 12 and writes no close rows.
    EXPECT_EQ(stored("MASANO").toString(), "12");
    EXPECT_EQ(rowsOfClose(), 0);
}

TEST_P(PaymentScreenTest, CashSaleKeepsTheTypedAmountsAndItsRightSaysWhatIsNeeded) {
    denyCashSaleRight();
    const PaymentOutcome outcome = onScreen([this](TFOdaNo& screen) {
        // 40 on the card, 60 left on the folio.
        touch(screen.EKKarti);
        tapKeys(&screen, {"4", "0"});
        touch(screen.EFolyo);
        // BtnSil clears the folio's 100 before 60 is typed, so the split becomes 40 card and 60
        // folio.
        tap(&screen, "BtnSil");
        tapKeys(&screen, {"6", "0"});
        // Without the right a chief's card is asked, saying which right and what to do.
        Responder().expectModal("pos::TFKasiyerSifre", [](QObject* window) {
            const QString request = textOf(window, "LBaslik");
            EXPECT_TRUE(request.startsWith("\"PESIN SATIS YAP\" Yetkiniz Yok."))
                << request.toStdString();
            EXPECT_TRUE(request.contains("Kartını Okutunuz veya Şifresini Giriniz"));
            SaveScreenshot(qobject_cast<QWidget*>(window), "cashier-override-cash-sale");
            tap(window, "BtnVazgec");
            return result(window);
        });
        tap(&screen, "BtnPesinAl");
        EXPECT_EQ(screen.EOdaNO->text(), "") << "refused: nothing changed";
        EXPECT_EQ(screen.EKKarti->text(), "40");
        EXPECT_EQ(screen.EFolyo->text(), "60");
        // The right is granted in the database while the screen is open, and the next tap of
        // BtnPesinAl picks it up.
        denyCashSaleRight(1);
        tap(&screen, "BtnPesinAl");
        // The cash sale puts the bill on "T9999" and moves the folio's share into cash.
        EXPECT_EQ(screen.EOdaNO->text(), "T9999");
        EXPECT_EQ(screen.EKKarti->text(), "40") << "the card amount stays";
        EXPECT_EQ(screen.ENakit->text(), "60") << "the folio's part is cash";
        EXPECT_EQ(screen.EFolyo->text(), "");
        // All on the card stays on the card.
        tap(&screen, "BtnKKarti");
        tap(&screen, "BtnPesinAl");
        EXPECT_EQ(screen.ENakit->text(), "");
        EXPECT_EQ(screen.EKKarti->text(), "100");
        // A split typed stays as typed.
        tap(&screen, "BtnNakit");
        touch(screen.EKKarti);
        tapKeys(&screen, {"3", "0"});
        // A typed split of 30 card and 70 cash survives the cash sale unchanged.
        tap(&screen, "BtnKalanNakit");
        tap(&screen, "BtnPesinAl");
        EXPECT_EQ(screen.ENakit->text(), "70");
        EXPECT_EQ(screen.EKKarti->text(), "30");
        expectVisa();
        tap(&screen, "BtnYazdirKapat");
    });
    EXPECT_EQ(outcome, PaymentOutcome::Closed);
    // The close posts the last split, 70 in cash and 30 on the VISA card.
    EXPECT_EQ(payments(), (std::map<QString, double>{{"092", -70}, {"K1", -30}}));
}

TEST_P(PaymentScreenTest, ACardTypeChosenForAStoppedCloseStaysOffABillPaidInCash) {
    // This bill nets 87, as the final cash posting shows.
    id = billInstead(id, {{1, 8}, {3, 1}}); // product 3 has no revenue group yet
    const PaymentOutcome outcome = onScreen([this](TFOdaNo& screen) {
        tap(&screen, "BtnKKarti");
        expectVisa();
        // The close stops on the missing revenue group after the card type has already been
        // written to the bill.
        Responder().expectMessage(MessageKind::Big, "Gelir Grubu Tanımlı Olmayan Ürünler Var");
        tap(&screen, "BtnYazdirKapat");
        EXPECT_EQ(screen.result(), 0) << "still on the screen";
        EXPECT_EQ(stored("KKTURU").toString(), "K1") << "kept for a second try by card";
        // The product gets its revenue group; the guest pays cash after all.
        sql("UPDATE STOK SET GGRUP='01' WHERE STOKID=3");
        tap(&screen, "BtnNakit");
        // Switching to cash and closing again has to clear the stored card type, as the null
        // KKTURU below shows.
        tap(&screen, "BtnYazdirKapat");
    });
    EXPECT_EQ(outcome, PaymentOutcome::Closed);
    EXPECT_TRUE(stored("KKTURU").isNull()) << stored("KKTURU").toString().toStdString();
    EXPECT_EQ(payments(), (std::map<QString, double>{{"092", -87}}));
}

TEST_P(PaymentScreenTest, ExactCashIsOneTouchAndTheChangeOfTheTenderedMoneyShowsLarge) {
    const PaymentOutcome outcome = onScreen([this](TFOdaNo& screen) {
        EXPECT_EQ(textOf(&screen, "LNet"), "Net: 100,00");
        // The net is shown with two decimals, and until another key is pressed it all sits on the
        // folio.
        EXPECT_EQ(screen.EFolyo->text(), "100") << "all on the folio until told otherwise";
        tap(&screen, "BtnPesinAl");
        EXPECT_EQ(screen.EOdaNO->text(), "T9999");
        EXPECT_EQ(screen.ENakit->text(), "100");
        EXPECT_EQ(screen.EFolyo->text(), "");
        // Once the bill is a cash sale on T9999, the folio button stays disabled.
        EXPECT_FALSE(screen.BtnFolyo->isEnabled()) << "the cash folio takes no room charge";
        tap(&screen, "BtnVerilen100");
        // The quick keys add up: 100 + 50 + 20 = 170 tendered, so the change is 170 - 100 = 70.
        tap(&screen, "BtnVerilen50");
        tap(&screen, "BtnVerilen20");
        EXPECT_EQ(textOf(&screen, "LParaUstu"), "Para Üstü: 70,00");
        SaveScreenshot(&screen, "payment-screen-cash");
        tap(&screen, "BtnYazdirKapat");
    });
    EXPECT_EQ(outcome, PaymentOutcome::Closed);
    EXPECT_EQ(sql("SELECT MASANO FROM ADISYON WHERE FISCOUNTER=?", {id}).value().toString(), "Z12");
    // VPARA keeps the full tendered 170, not the net.
    EXPECT_NEAR(sql("SELECT VPARA FROM ADISYON WHERE FISCOUNTER=?", {id}).value().toDouble(), 170,
                0.001);
    EXPECT_EQ(payments(), (std::map<QString, double>{{"092", -100}}));
    // No bill is left on table 12 once it has closed.
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ADISYON WHERE MASANO='12'").value(), 0) << "table free";
    // The receipt printed on close contains the product line, encoded the way the printer expects.
    EXPECT_TRUE(printer.received().contains(EncodeForPrinter(QStringLiteral("Ürün 1"))));
}

TEST_P(PaymentScreenTest, MoneyThatIsNoNumberNegativeOrAbsurdIsRefusedAndTold) {
    const PaymentOutcome outcome = onScreen([this](TFOdaNo& screen) {
        // Resized to a fixed size, likely so the screenshot below has a known size.
        screen.resize(1024, 768);
        tap(&screen, "BtnNakit");
        const struct {
            const char* typed;
            const char* refusal;
        } refused[] = {{"abc", "Verilen Para Sayı Olmalıdır: abc"},
                       {"-5", "Verilen Para Eksi Olamaz."},
                       {"999999999", "Verilen Para En Fazla 1.000 Olabilir."},
                       {"12,345", "Verilen Para En Fazla 2 Ondalık Hane Alabilir."}};
        // Each text is refused only when the close is tapped. The field then goes back to the
        // bill's value and the bill stays open.
        for (const auto& c : refused) {
            screen.EVerilen->clear();
            typeKeys(&screen, "EVerilen", c.typed);
            Responder().expectMessage(MessageKind::Big, c.refusal);
            tap(&screen, "BtnYazdirKapat");
            EXPECT_NE(screen.EVerilen->text(), c.typed) << "the field shows the bill's value";
            EXPECT_TRUE(fdm->hasBill());
        }
        // The quick keys stop at the limit: ten times the bill, at least a thousand.
        tap(&screen, "BtnVerilenSil");
        for (int i = 0; i < 5; ++i)
            tap(&screen, "BtnVerilen200");
        Responder().expectMessage(MessageKind::Big, "Verilen Para En Fazla 1.000 Olabilir.");
        tap(&screen, "BtnVerilen10");
        // The press of 10 is refused and the field keeps 1000.
        EXPECT_EQ(screen.EVerilen->text(), "1000");

        // A card amount above the bill is not kept; a letter in the cash leaves the cash.
        typeKeys(&screen, "EKKarti", "150");
        // 150 on the card is more than the net of 100, so the message comes at the close and the
        // card field is cleared.
        Responder().expectMessage(MessageKind::Big, "Adisyon Toplamı Geçilemez");
        tap(&screen, "BtnYazdirKapat");
        EXPECT_EQ(screen.EKKarti->text(), "");
        touch(screen.ENakit);
        tap(&screen, "BtnT");
        // The room key writes its letter in front of the cash amount, giving "T100". That is not a
        // number, so the close refuses it and cash goes back to 100.
        EXPECT_EQ(screen.ENakit->text(), "T100") << "the room key writes in front";
        Responder().expectMessage(MessageKind::Big, "Nakit Sayı Olmalıdır: T100");
        tap(&screen, "BtnYazdirKapat");
        EXPECT_EQ(screen.ENakit->text(), "100");
        SaveScreenshot(&screen, "payment-screen-refused-money");

        screen.EVerilen->clear();
        typeKeys(&screen, "EVerilen", "150");
        // 150 tendered against a net of 100 gives 50 change.
        EXPECT_EQ(textOf(&screen, "LParaUstu"), "Para Üstü: 50,00");
        tap(&screen, "BtnYazdirKapat");
    });
    EXPECT_EQ(outcome, PaymentOutcome::Closed);
    EXPECT_NEAR(stored("VPARA").toDouble(), 150, 0.001);
    EXPECT_EQ(payments(), (std::map<QString, double>{{"092", -100}}));
    // Every registered message was shown and nothing unregistered came up.
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    EXPECT_TRUE(Responder().unexpected().isEmpty())
        << Responder().unexpected().join(", ").toStdString();
}

TEST_P(PaymentScreenTest, TheRoomFoundTakesTheChargeAndTheKeysSplitIt) {
    const PaymentOutcome outcome = onScreen([this](TFOdaNo& screen) {
        // Room 101 is looked up through the room field and BtnOdaBul. The guest label may show
        // either the full line or a name part, so both are accepted.
        type(screen.EOdaNO, "101");
        tap(&screen, "BtnOdaBul");
        EXPECT_TRUE(screen.LMisafir->text().contains("ŞAHİN ELİF 101") ||
                    screen.LMisafir->text().contains("Elif"))
            << screen.LMisafir->text().toStdString();
        EXPECT_EQ(screen.EFolyo->text(), "100");
        touch(screen.ENakit);
        tapKeys(&screen, {"6", "0", ",", "5"});
        // The remaining-to-folio key puts 100 - 60,5 = 39,5 on the folio.
        tap(&screen, "BtnKalanFolyo");
        EXPECT_EQ(screen.EFolyo->text(), "39,5");
        // The remainder cannot be negative, and no amount goes above the net.
        touch(screen.EKKarti);
        tapKeys(&screen, {"5", "0"});
        // 50 on the card with 60,5 in cash would leave -10,5 for the folio, so the key refuses
        // with the over-total message and empties the folio.
        Responder().expectMessage(MessageKind::Big, "Adisyon Toplamı Geçilemez");
        tap(&screen, "BtnKalanFolyo");
        EXPECT_EQ(screen.EFolyo->text(), "");
        touch(screen.EKKarti);
        tap(&screen, "BtnSil");
        tapKeys(&screen, {"1", "5", "0"});
        Responder().expectMessage(MessageKind::Big, "Kredi Kartı Tutarı En Fazla 100 Olabilir.");
        // The card check runs when editing finishes; 150 is above the net of 100, so it is told
        // and cleared.
        emit screen.EKKarti->editingFinished();
        EXPECT_EQ(screen.EKKarti->text(), "") << "above the net: told and not kept";
        // With the card empty again, the remainder 39,5 goes back on the folio.
        tap(&screen, "BtnKalanFolyo");
        SaveScreenshot(&screen, "payment-screen-split");
        tap(&screen, "BtnYazdirKapat");
    });
    EXPECT_EQ(outcome, PaymentOutcome::Closed);
    // The guest folio takes its 39.5 share and the cash folio its 60.5. Only the cash shows among
    // the payment postings.
    EXPECT_NEAR(folioSum(guestFolio), 39.5, 0.001);
    EXPECT_NEAR(folioSum(cashFolio), 60.5, 0.001);
    EXPECT_EQ(payments(), (std::map<QString, double>{{"092", -60.5}}));
}

TEST_P(PaymentScreenTest, AStoppedCloseKeepsTheScreenAndItsPrintButtonsAndLeavingKeepsTheAmounts) {
    const PaymentOutcome outcome = onScreen([this](TFOdaNo& screen) {
        tap(&screen, "BtnPesinAl");
        // After the cash sale, typing 90 makes the payments fall short of the net of 100, so the
        // close is refused.
        type(screen.ENakit, "90");
        Responder().expectMessage(MessageKind::Big, "Ödeme Tutarı Adisyon Net Tutara Eşit");
        tap(&screen, "BtnYazdirKapat");
        EXPECT_EQ(screen.result(), 0) << "still on the screen";
        // Both print-and-close buttons stay enabled after a stopped close, so the cashier can try
        // again.
        EXPECT_TRUE(screen.BtnYazdirKapat->isEnabled());
        EXPECT_TRUE(screen.BtnYazdirCik->isEnabled());
        tap(&screen, "BtnVazgec");
    });
    EXPECT_EQ(outcome, PaymentOutcome::Left);
    EXPECT_EQ(rowsOfClose(), 0);
    EXPECT_EQ(sql("SELECT MASANO FROM ADISYON WHERE FISCOUNTER=?", {id}).value().toString(), "12");
    // Leaving writes the typed cash amount, 90, to ONAKIT even though the bill was not closed.
    EXPECT_NEAR(sql("SELECT ONAKIT FROM ADISYON WHERE FISCOUNTER=?", {id}).value().toDouble(), 90,
                0.001);
}

TEST_P(PaymentScreenTest, TheSettingsShowAndHideTheScreensParts) {
    WriteParam("Gorunum", "Ara Cıktı Aktif", "1");
    WriteParam("Gorunum", "Hesap Al da Odeme Sekilleri Aktif", "0");
    WriteParam("Odeme", "Tanımlama Butonu Kullan", "0");
    onScreen([](TFOdaNo& screen) {
        // The screen must be shown, because Qt's isVisible is false for every widget of a window
        // that is not shown.
        screen.show();
        EXPECT_TRUE(screen.BtnAraCikti->isVisible());
        EXPECT_FALSE(screen.BtnYazdirCik->isVisible());
        EXPECT_FALSE(screen.GrpOdeme->isVisible());
        EXPECT_FALSE(screen.EKartNo->isVisible());
        EXPECT_TRUE(screen.EOdaNO->isVisible());
        // The interim print prints the bill without closing it, so it stays on table 12.
        tap(&screen, "BtnAraCikti");
    });
    EXPECT_EQ(sql("SELECT MASANO FROM ADISYON WHERE FISCOUNTER=?", {id}).value().toString(), "12");
    EXPECT_TRUE(printer.received().contains(EncodeForPrinter(QStringLiteral("Ürün 1"))));
}

TEST_P(PaymentScreenTest, APayersPricesGoWhenAnotherPayerIsChosenOrTheScreenIsLeft) {
    // Account 70 is reached with card 7070 and gives a standard discount of 10 %. Room 102 holds
    // an all-inclusive stay.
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
        // The bill is opened at 19:00 so it falls in the all-inclusive hours.
        id = billInstead(id, {{1, 8}, {2, 4}}, QTime(19, 0));
        const PaymentOutcome outcome = onScreen([&c, this](TFOdaNo& screen) {
            for (int i = 0; i < c.payers.size(); ++i) {
                const bool card = c.payers[i].startsWith("card ");
                // Only one of the two fields is filled on each lookup, so the lookup finds the
                // intended payer. `mid(5)` drops the "card " prefix.
                type(screen.EOdaNO, card ? QString() : c.payers[i]);
                type(screen.EKartNo, card ? c.payers[i].mid(5) : QString());
                tap(&screen, "BtnOdaBul");
                // Room 101 brings the net back to 100, so the previous payer's prices and discount
                // are dropped as soon as another payer is found.
                EXPECT_EQ(textOf(&screen, "LNet"), c.nets[i]) << c.payers[i].toStdString();
            }
            tap(&screen, "BtnVazgec");
        });
        EXPECT_EQ(outcome, PaymentOutcome::Left);
        // After leaving, the line prices, the bill's discount rate and its total are all back to
        // the undiscounted 100.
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
    // Setting this to 0 lets a closed bill be opened for payment again.
    WriteParam("Odeme Al", "Kapanmis Cekte Odeme Tekrar Alinamaz", "0");
    // The bill is first paid 100 in cash on the cash folio and closed, so it starts as a closed
    // bill.
    pay(100, 0, 0, cashFolio);
    ASSERT_TRUE(close());
    const PaymentOutcome outcome = onScreen([](TFOdaNo& screen) {
        type(screen.EOdaNO, "101");
        tap(&screen, "BtnOdaBul");
        EXPECT_EQ(screen.EFolyo->text(), "100");
        // Moving to room 101 and typing into the bill number field are both changes that leaving
        // has to discard.
        touch(screen.EAdisyonNo);
        tapKeys(&screen, {"7"});
        tap(&screen, "BtnVazgec");
    });
    EXPECT_EQ(outcome, PaymentOutcome::Left);
    const StatementResult stored =
        sql("SELECT MASANO,MKNO,ONAKIT,OACIK,TUR,COALESCE(ADISYONNO,'') FROM ADISYON WHERE "
            "FISCOUNTER=?",
            {id});
    // The stored row still reads as it did when closed: table Z12, cash folio, 100 cash, nothing
    // open, no bill number.
    EXPECT_EQ(stored.value(0, 0).toString(), "Z12");
    EXPECT_EQ(int(stored.value(0, 1).toDouble()), cashFolio) << "the payer of the close";
    EXPECT_NEAR(stored.value(0, 2).toDouble(), 100, 0.001);
    EXPECT_NEAR(stored.value(0, 3).toDouble(), 0, 0.001);
    EXPECT_EQ(stored.value(0, 5).toString(), "");
    EXPECT_EQ(payments(), (std::map<QString, double>{{"092", -100}})) << "its postings stand";
    EXPECT_NEAR(folioSum(guestFolio), 0, 0.001);
    // The bill in memory also reverts to the payer stored at the close.
    EXPECT_EQ(fdm->tAdisyon.value("MKNO").toInt(), cashFolio) << "shown as stored";
}

// "İndirim Seç/Sil": a definition chosen by hand with its reason applies to its revenue group on
// the next payer lookup, its name shows, and "İndirimi Sil" takes it away again.
TEST_P(PaymentScreenTest, AHandChosenDiscountNeedsAReasonAndAppliesOnTheNextPayerLookup) {
    WriteParam("Gorunum", "Manual Indirim Aktif", "1");
    // Together with the setting above, table service mode is expected to make the discount button
    // available.
    PosState::current().TableServiceMode = true;
    // 15 % on the drinks (revenue group 02) of department 05, for guests of a group this guest
    // is not in: only a hand choice gives it.
    sql("INSERT INTO INDTANIM (INDID,INDADI,INDORAN,ONCELIGI,URUNGRUBU,DEPART,POSIND,MISGRUBU) "
        "VALUES (7,'Dost İndirimi',15,0,'02','05',1,'PLATIN')");
    // Definition 8 is for department 06, so only definition 7 is offered for this bill's
    // department 05.
    sql("INSERT INTO INDTANIM (INDID,INDADI,INDORAN,ONCELIGI,URUNGRUBU,DEPART,POSIND) "
        "VALUES (8,'Başka Departman',50,0,'02','06',1)");
    onScreen([this](TFOdaNo& screen) {
        screen.show();
        type(screen.EOdaNO, "101");
        tap(&screen, "BtnOdaBul");
        ASSERT_TRUE(screen.BtnIndirim->isVisible());
        EXPECT_EQ(screen.LIndTanim->text(), "");
        Responder().expectModal("pos::TFIndSec", [this](QObject* window) {
            auto* list = widget<QListWidget>(window, "LstIndirim");
            EXPECT_EQ(list->count(), 1) << "only the definitions of the bill's department";
            touchRow(list, "Dost İndirimi  %15,00");
            // "DOST" has four letters and the reason needs at least six, so the choice is refused
            // and SECINDID stays 0.
            tapKeys(window, {"D", "O", "S", "T"});
            Responder().expectMessage(MessageKind::Big,
                                      "İndirim Sebebini Yazınız \nLütfen En Az 6 Harf Giriniz");
            tap(window, "BtnIndSec");
            EXPECT_EQ(stored("SECINDID").toInt(), 0) << "a short reason chooses nothing";
            // "SİL" deletes the stray X, leaving the seven letters "DOSTLUK".
            tapKeys(window, {"L", "U", "K", "X", "SİL"});
            EXPECT_EQ(textOf(window, "ESebep"), "DOSTLUK");
            SaveScreenshot(qobject_cast<QWidget*>(window), "manual-discount-choice");
            Responder().expectMessage(MessageKind::Big, "Dost İndirimi Seçilmiştir ");
            tap(window, "BtnIndSec");
            return result(window);
        });
        tap(&screen, "BtnIndirim");
        EXPECT_EQ(stored("SECINDID").toInt(), 7);
        EXPECT_EQ(stored("INDSEBEP").toString(), "DOSTLUK");
        // 4 × 5.00 drinks less 15 %: 3.00 off a bill of 100.00.
        EXPECT_EQ(screen.LIndTanim->text(), "Dost İndirimi");
        // 15 % off the 4 × 5.00 = 20.00 of drinks is 3.00, so the net drops from 100 to 97.
        EXPECT_NEAR(header("TOPLAM").toDouble(), 97, 1e-9);
        EXPECT_EQ(screen.EFolyo->text(), "97");

        Responder().expectModal("pos::TFIndSec", [](QObject* window) {
            Responder().expectMessage(MessageKind::Big,
                                      "Adisyonda Önceden Seçilmiş Olan İndirim Silinmiştir");
            // BtnIndSil removes the chosen definition, so SECINDID returns to 0 and the net to
            // 100.
            tap(window, "BtnIndSil");
            return result(window);
        });
        tap(&screen, "BtnIndirim");
        EXPECT_EQ(stored("SECINDID").toInt(), 0);
        EXPECT_EQ(screen.LIndTanim->text(), "");
        EXPECT_NEAR(header("TOPLAM").toDouble(), 100, 1e-9);
        tap(&screen, "BtnVazgec");
    });
    // No bill line is left carrying a discount definition.
    EXPECT_EQ(
        sql("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? AND INDID<>''", {id}).value().toInt(),
        0);
}

// The payer's own definitions win: the hand choice is dropped with a notice and not offered.
TEST_P(PaymentScreenTest, APayersDefinitionHidesTheHandChoice) {
    WriteParam("Gorunum", "Manual Indirim Aktif", "1");
    PosState::current().TableServiceMode = true;
    // Definition 1 applies to revenue group 01 and is the one the payer of room 101 brings in.
    // SECINDID is set to 7 beforehand so that a hand choice already exists.
    sql("INSERT INTO INDTANIM (INDID,INDADI,INDORAN,ONCELIGI,URUNGRUBU,POSIND) "
        "VALUES (1,'Misafir',10,0,'01',0)");
    sql("INSERT INTO INDTANIM (INDID,INDADI,INDORAN,ONCELIGI,URUNGRUBU,DEPART,POSIND,MISGRUBU) "
        "VALUES (7,'Dost İndirimi',15,0,'02','05',1,'PLATIN')");
    sql("UPDATE ADISYON SET SECINDID=7 WHERE FISCOUNTER=?", {id});
    onScreen([this](TFOdaNo& screen) {
        screen.show();
        EXPECT_TRUE(screen.BtnIndirim->isVisible());
        // Finding the room drops the hand choice with this notice. After that the discount button
        // is hidden and the payer's definition is named instead.
        Responder().expectMessage(MessageKind::Big,
                                  "Manual İndirim Uygulanmaz Rezervasyondan Gelen Kullanılacak");
        type(screen.EOdaNO, "101");
        tap(&screen, "BtnOdaBul");
        EXPECT_FALSE(screen.BtnIndirim->isVisible());
        EXPECT_EQ(screen.LIndTanim->text(), "Misafir");
        tap(&screen, "BtnVazgec");
    });
}

POS_DB_TEST_SUITE(PaymentScreenTest);

} // namespace
} // namespace pos::test
