/*
 * Tests the settlement windows and the functions behind them: card type choice, currency payment,
 * interim payment, the discount menu and the paper bill number. Each window test queues a
 * Responder expectation before the call that opens the modal. The queued lambda drives the window
 * by widget object name, checks what it shows and returns the window's result. Expected messages
 * are queued the same way, in the order they should appear. After a run, stored reads the saved
 * ADISYON row, which tells a real save apart from an edit of the working copy in fdm->tAdisyon.
 */
#include "settlement/TFANoVer.h"
#include "settlement/TFDovizOdeme.h"
#include "settlement/TFIndMenu.h"
#include "settlement/TFKKSec.h"
#include "settlement/TFOnOdeme.h"

#include "core/ParamStore.h"
#include "pos/LineButtons.h"
#include "pos/OrderEntry.h"
#include "settlement/BillDiscount.h"
#include "settlement/CardTypes.h"
#include "settlement/CurrencyPayment.h"
#include "settlement/InterimPayment.h"
#include "tests/settlement/SettlementTestSupport.h"
#include "tests/support/Screenshots.h"
#include "tests/support/WindowDriving.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

namespace pos::test {
namespace {

class PaymentWindowsTest : public HotelBillTest {
protected:
    // Card types are DEPART rows with TUR "K". The group defaults to "KK", and the "93" row with
    // an empty group is expected to be left out of CardTypes.
    void cardType(const QString& code, const QString& name, const QString& group = "KK") {
        sql("INSERT INTO DEPART (KODU,ADI,TUR,GRUBU) VALUES (?,?,'K',?)", {code, name, group});
    }
    // Writes the rates for ProgramDate with KUR3 and KUR4 at 1. Which column a payment uses
    // depends on the "Odeme Doviz Kuru" setting: KUR1 until it is set to KUR2, as the currency
    // rate test shows.
    void rate(const QString& currency, double kur1, double kur2) {
        sql("INSERT INTO DOVIZISL (TARIH,KODU,KUR1,KUR2,KUR3,KUR4) VALUES (?,?,?,?,1,1)",
            {SqlDialect::bindDate(ProgramDate()), currency, kur1, kur2});
    }
    // A saved bill of product 1 (10.00) with the given payment amounts.
    int paidBill(double quantity, double cash, double card) {
        const int id = bill({{1, quantity}});
        // Cash and card are set on the bill that bill() left in tAdisyon and saved with it. A
        // failed SaveBill only fails the expectation, and the id is returned anyway.
        fdm->tAdisyon.setValue("ONAKIT", cash);
        fdm->tAdisyon.setValue("OKK", card);
        QString error;
        EXPECT_TRUE(fdm->SaveBill(&error)) << error.toStdString();
        return id;
    }
    // Reads the stored value, which can differ from fdm->tAdisyon.value until SaveBill or a
    // window's own save runs.
    QVariant stored(const char* column, int id) {
        return sql(QStringLiteral("SELECT %1 FROM ADISYON WHERE FISCOUNTER=?")
                       .arg(QString::fromLatin1(column)),
                   {id})
            .value();
    }
};

// ---- card types ----

TEST_P(PaymentWindowsTest, CardTypesAreListedInTurkishOrderAndConfirmedBeforeTheyAreKept) {
    cardType("K1", "VISA");
    cardType("K2", "MASTERCARD");
    cardType("K4", "ŞEHİR KART");
    cardType("K3", "AMEX");
    cardType("93", "BANKA", ""); // a desk, not a card type
    QStringList codes;
    for (const CardType& card : CardTypes())
        codes << card.code;
    // The list is expected sorted by name with Turkish collation: AMEX, MASTERCARD, ŞEHİR KART,
    // VISA. The codes therefore come out K3, K2, K4, K1, with the "Ş" name after "M" and before
    // "V".
    EXPECT_EQ(codes, QStringList({"K3", "K2", "K4", "K1"}));

    QStringList shown;
    // Two confirmations are queued in order, the first answered no and the second yes. They match
    // the two taps on BtnSec inside the window.
    Responder().expectMessage(MessageKind::Big, "VISA Seçtiniz ; Lütfen Onaylayınız", false);
    Responder().expectMessage(MessageKind::Big, "VISA Seçtiniz ; Lütfen Onaylayınız", true);
    Responder().expectModal("pos::TFKKSec", [&](QObject* window) {
        EXPECT_EQ(qobject_cast<QWidget*>(window)->windowTitle(), "Kredi Kartını Seçiniz");
        auto* list = widget<QListWidget>(window, "LstKart");
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        // Row 3 of the sorted list is VISA, code K1.
        touchRowAt(list, 3);
        tap(window, "BtnSec");
        EXPECT_EQ(result(window), 0) << "not confirmed: the window stays";
        tap(window, "BtnSec");
        SaveScreenshot(qobject_cast<QWidget*>(window), "payment-card-types");
        return result(window);
    });
    EXPECT_EQ(TFKKSec::choose(), "K1");
    EXPECT_EQ(shown, QStringList({"AMEX", "MASTERCARD", "ŞEHİR KART", "VISA"}));

    Responder().expectModal("pos::TFKKSec", [](QObject* window) {
        tap(window, "BtnVazgec");
        return result(window);
    });
    // Cancelling the window gives an empty code.
    EXPECT_EQ(TFKKSec::choose(), "");

    // With no "KK" rows left, only the message is queued and no modal, so choose is expected to
    // return empty before any list is shown.
    sql("DELETE FROM DEPART WHERE GRUBU='KK'");
    Responder().expectMessage(MessageKind::Big, "Kredi Kartı Tanımlı Değil");
    EXPECT_EQ(TFKKSec::choose(), "");
}

// ---- currency payment ----

TEST_P(PaymentWindowsTest, CurrencyRatesComeFromTheConfiguredColumnAndDivideTheBillsAmounts) {
    rate("USD", 32, 40);
    EXPECT_DOUBLE_EQ(PaymentCurrencyRate("USD").value_or(0), 32);
    EXPECT_FALSE(PaymentCurrencyRate("GBP").has_value()) << "no rate of the day";
    EXPECT_DOUBLE_EQ(PaymentCurrencyRate("TL").value_or(0), 1) << "the home currency";
    // The same USD row gives 40 instead of 32 once the setting names KUR2.
    WriteParam("Adisyon", "Odeme Doviz Kuru", "KUR2");
    EXPECT_DOUBLE_EQ(PaymentCurrencyRate("USD").value_or(0), 40);

    // A bill of 100 with 60 cash and 40 card, plus OACIK 20 on the working copy only. At rate 40
    // the total is 100 / 40 = 2.5, cash 60 / 40 = 1.5, card 40 / 40 = 1.0 and folio 20 / 40 = 0.5.
    // The total comes from the bill, not from the sum of the payments.
    paidBill(10, 60, 40);
    fdm->tAdisyon.setValue("OACIK", 20);
    const CurrencyAmounts a = CurrencyAmountsOf(fdm->tAdisyon, 40);
    EXPECT_NEAR(a.total, 2.5, 1e-9);
    EXPECT_NEAR(a.cash, 1.5, 1e-9);
    EXPECT_NEAR(a.card, 1.0, 1e-9);
    EXPECT_NEAR(a.folio, 0.5, 1e-9);
    const CurrencyPayment p = CurrencyPaymentOf(fdm->tAdisyon, "USD", 40);
    // The currency amount offered for USD equals the cash part, 1.5.
    EXPECT_NEAR(p.amount, 1.5, 1e-9);
    QString error;
    // A rate of 0 is refused with the same message the window shows.
    EXPECT_FALSE(SaveCurrencyPayment(*fdm, {"USD", 1.5, 0}, &error));
    EXPECT_EQ(error, "Döviz Kuru Sıfırdan Büyük Olmalıdır.");
}

TEST_P(PaymentWindowsTest, CurrencyWindowSavesTheChosenTabsAmountOrWhatWasTyped) {
    rate("USD", 32, 0);
    rate("EURO", 40, 0);
    // 1234.5 of product 1 at 10.00 makes 12345, paid as 12000 cash and 345 card.
    const int id = paidBill(1234.5, 12000, 345);
    Responder().expectModal("pos::TFDovizOdeme", [](QObject* window) {
        EXPECT_EQ(qobject_cast<QWidget*>(window)->windowTitle(), "Dövizli Ödeme");
        auto* tabs = widget<QTabBar>(window, "TabDoviz");
        EXPECT_EQ(tabs->count(), 8);
        EXPECT_EQ(tabs->tabText(tabs->currentIndex()), "TL");
        EXPECT_EQ(textOf(window, "LToplam"), "12.345,00");
        tabs->setCurrentIndex(2);
        EXPECT_EQ(tabs->tabText(2), "USD");
        // At USD 32, 12345 / 32 = 385.78, cash 12000 / 32 = 375 and card 345 / 32 = 10.78. The
        // amount field is filled with the cash part, 375.
        EXPECT_EQ(textOf(window, "LToplam"), "385,78");
        EXPECT_EQ(textOf(window, "LNakit"), "375,00");
        EXPECT_EQ(textOf(window, "LKK"), "10,78");
        EXPECT_EQ(widget<QLineEdit>(window, "EDovizToplam")->text(), "375");
        EXPECT_EQ(widget<QComboBox>(window, "CDTuru")->currentText(), "USD");
        EXPECT_EQ(widget<QLineEdit>(window, "EDovizKuru")->text(), "32");
        SaveScreenshot(qobject_cast<QWidget*>(window), "payment-currency");
        tap(window, "BtnOdemeAl");
        return result(window);
    });
    // Taking the payment stores DOVIZTOPLAM, DTURU and DOVIZKURU on the bill row.
    ASSERT_TRUE(TFDovizOdeme::run(*fdm));
    EXPECT_NEAR(stored("DOVIZTOPLAM", id).toDouble(), 375, 1e-9);
    EXPECT_EQ(stored("DTURU", id).toString(), "USD");
    EXPECT_NEAR(stored("DOVIZKURU", id).toDouble(), 32, 1e-9);

    // Typed values; a zero rate is refused; "&Vazgeç" leaves the bill as it was.
    Responder().expectMessage(MessageKind::Big, "Döviz Kuru Sıfırdan Büyük Olmalıdır.");
    Responder().expectModal("pos::TFDovizOdeme", [](QObject* window) {
        auto* tabs = widget<QTabBar>(window, "TabDoviz");
        // The window now opens on USD, the currency just saved. Tab 1 is chosen next, and the last
        // run of this test stores it as EURO.
        EXPECT_EQ(tabs->tabText(tabs->currentIndex()), "USD") << "the bill's currency first";
        tabs->setCurrentIndex(1);
        auto* rate = widget<QLineEdit>(window, "EDovizKuru");
        touch(rate);
        // A typed rate of 0 makes BtnOdemeAl show the queued message and keep the window open with
        // result 0.
        tapKeys(window, {"Sil", "0"});
        tap(window, "BtnOdemeAl");
        EXPECT_EQ(result(window), 0);
        tapKeys(window, {"Sil", "4", "1", ",", "5"});
        touch(widget<QLineEdit>(window, "EDovizToplam"));
        tapKeys(window, {"Sil", "3", "0", "0"});
        tap(window, "BtnVazgec");
        return result(window);
    });
    // Rate 41,5 and amount 300 were typed and then cancelled, so both the working copy and the
    // stored row keep USD.
    EXPECT_FALSE(TFDovizOdeme::run(*fdm));
    EXPECT_EQ(fdm->tAdisyon.value("DTURU").toString(), "USD");
    EXPECT_EQ(stored("DTURU", id).toString(), "USD");

    Responder().expectModal("pos::TFDovizOdeme", [](QObject* window) {
        widget<QTabBar>(window, "TabDoviz")->setCurrentIndex(1);
        touch(widget<QLineEdit>(window, "EDovizKuru"));
        tapKeys(window, {"Sil", "4", "1", ",", "5"});
        touch(widget<QLineEdit>(window, "EDovizToplam"));
        tapKeys(window, {"Sil", "3", "0", "0"});
        // The same typing, now saved. The typed rate and amount replace the tab's own values, so
        // EURO is stored at 41.5 rather than its day rate of 40, with 300 as typed.
        tap(window, "BtnOdemeAl");
        return result(window);
    });
    ASSERT_TRUE(TFDovizOdeme::run(*fdm));
    EXPECT_NEAR(stored("DOVIZTOPLAM", id).toDouble(), 300, 1e-9);
    EXPECT_EQ(stored("DTURU", id).toString(), "EURO");
    EXPECT_NEAR(stored("DOVIZKURU", id).toDouble(), 41.5, 1e-9);
}

TEST_P(PaymentWindowsTest, ACurrencyWithoutTheDaysRateIsTakenOnlyAtARateTheCashierTypes) {
    const int id = paidBill(10, 100, 0);
    // One message is queued for the whole run. The first BtnOdemeAl, with the rate still empty,
    // returns 0 and the window stays open until a rate is typed.
    Responder().expectMessage(MessageKind::Big, "GBP İçin Günün Kuru Girilmemiş");
    Responder().expectModal("pos::TFDovizOdeme", [](QObject* window) {
        auto* tabs = widget<QTabBar>(window, "TabDoviz");
        tabs->setCurrentIndex(int(PaymentCurrencyTabs().indexOf("GBP")));
        // No amount at a rate of 1.
        EXPECT_TRUE(textOf(window, "LToplam").isEmpty());
        EXPECT_TRUE(widget<QLineEdit>(window, "EDovizKuru")->text().isEmpty());
        tap(window, "BtnOdemeAl");
        EXPECT_EQ(result(window), 0);
        touch(widget<QLineEdit>(window, "EDovizKuru"));
        tapKeys(window, {"4", "0"});
        tap(window, "BtnOdemeAl");
        return result(window);
    });
    ASSERT_TRUE(TFDovizOdeme::run(*fdm));
    EXPECT_EQ(stored("DTURU", id).toString(), "GBP");
    EXPECT_NEAR(stored("DOVIZKURU", id).toDouble(), 40, 1e-9);
    // The stored amount is the bill's 100 at the typed rate of 40, which is 2.5.
    EXPECT_NEAR(stored("DOVIZTOPLAM", id).toDouble(), 100.0 / 40, 1e-9);
}

// ---- interim payment ----

TEST(InterimPaymentTest, InterimPaymentMayNotExceedTheBillTotal) {
    struct Case {
        std::array<double, 6> amounts;
        double total;
        bool fits;
    };
    // The six amounts are summed and compared with the total. 33.33 + 33.33 + 33.34 must fit 100
    // despite floating-point sums. 60.01 against 60 and 0.01 against 0 are refused, while all
    // zeros fit a zero total.
    const Case cases[] = {
        {{100, 0, 0, 0, 0, 0}, 100, true},
        {{33.33, 33.33, 33.34, 0, 0, 0}, 100, true}, // no rounding noise refused
        {{10, 10, 10, 10, 10, 10.01}, 60, false},
        {{0, 0, 0, 0, 0, 0.01}, 0, false},
        {{0, 0, 0, 0, 0, 0}, 0, true},
    };
    for (const Case& c : cases) {
        InterimAmounts a;
        a.values = c.amounts;
        EXPECT_EQ(InterimPaymentFits(a, c.total), c.fits) << a.sum() << " of " << c.total;
    }
}

TEST_P(PaymentWindowsTest, InterimPaymentWindowPostsTheBillsOneRow) {
    // The first ticket button takes its caption from this setting. The other two are expected to
    // keep "Ticket" and "Multinet".
    WriteParam("Gorunum", "Ticket 1 Tusun Adi", "Edenred");
    const int id = bill({{1, 10}});
    const auto rows = [&] {
        return sql("SELECT COUNT(*) FROM ADSONODEME WHERE FISCOUNTER=?", {id}).value().toInt();
    };
    Responder().expectMessage(MessageKind::Big,
                              "Ara Ödeme Toplamı Adisyon Toplamından Büyük Olamaz!");
    Responder().expectModal("pos::TFOnOdeme", [&](QObject* window) {
        EXPECT_EQ(qobject_cast<QWidget*>(window)->windowTitle(), "Ara Ödeme");
        EXPECT_EQ(widget<QPushButton>(window, "BtnTicket")->text(), "Edenred");
        EXPECT_EQ(widget<QPushButton>(window, "BtnTicket2")->text(), "Ticket");
        EXPECT_EQ(widget<QPushButton>(window, "BtnTicket3")->text(), "Multinet");
        tapKeys(window, {"6", "0"}); // the cash field first
        tap(window, "BtnTicket");    // the rest on the first ticket
        // The ticket button fills in what is left of the bill's 100 after 60 cash, which is 40.
        EXPECT_EQ(widget<QLineEdit>(window, "ETicket")->text(), "40");
        // Another 0,5 on the second ticket makes 100.5, over the total. Saving is then refused
        // with the queued message, and no ADSONODEME row is written.
        type(window, "ETicket2", "0,5");
        tap(window, "BtnKaydet");
        EXPECT_EQ(result(window), 0);
        EXPECT_EQ(rows(), 0) << "nothing written on a refusal";
        // Clearing the second ticket brings the sum back to 100, which saves.
        type(window, "ETicket2", QString());
        SaveScreenshot(qobject_cast<QWidget*>(window), "payment-interim");
        tap(window, "BtnKaydet");
        return result(window);
    });
    ASSERT_TRUE(TFOnOdeme::run(*fdm));
    StatementResult row =
        sql("SELECT ONAKIT,OKK,OTICKET,OTICKET2 FROM ADSONODEME WHERE FISCOUNTER=?", {id});
    EXPECT_NEAR(row.value(0, 0).toDouble(), 60, 1e-9);
    EXPECT_NEAR(row.value(0, 1).toDouble(), 0, 1e-9);
    EXPECT_NEAR(row.value(0, 2).toDouble(), 40, 1e-9);
    EXPECT_NEAR(row.value(0, 3).toDouble(), 0, 1e-9);

    // The existing row is edited, and "Vazgeç" keeps it as it was.
    Responder().expectModal("pos::TFOnOdeme", [](QObject* window) {
        // The second run loads the saved row into the fields, and changing cash to 50 saves into
        // that same row.
        EXPECT_EQ(widget<QLineEdit>(window, "ENakit")->text(), "60");
        EXPECT_EQ(widget<QLineEdit>(window, "ETicket")->text(), "40");
        type(window, "ENakit", "50");
        tap(window, "BtnKaydet");
        return result(window);
    });
    ASSERT_TRUE(TFOnOdeme::run(*fdm));
    Responder().expectModal("pos::TFOnOdeme", [](QObject* window) {
        // The third run types 5 and cancels. The row count stays at 1 and ONAKIT stays at 50.
        type(window, "ENakit", "5");
        tap(window, "BtnVazgec");
        return result(window);
    });
    EXPECT_FALSE(TFOnOdeme::run(*fdm));
    EXPECT_EQ(rows(), 1);
    EXPECT_NEAR(sql("SELECT ONAKIT FROM ADSONODEME WHERE FISCOUNTER=?", {id}).value().toDouble(),
                50, 1e-9);
    // After the cancel, the interim-payment dataset is expected back in Browse, not left open for
    // editing.
    EXPECT_EQ(fdm->TAdsOnOdeme.state(), TDDSet::State::Browse);

    // A "Z" prefix on MASANO marks the bill as closed, as in the start check. The window is
    // refused with the message, and no modal is queued for it.
    fdm->tAdisyon.setValue("MASANO", "Z12");
    Responder().expectMessage(MessageKind::Big, "Kapanmış Çekte Değişiklik Yapılamaz.");
    EXPECT_FALSE(TFOnOdeme::run(*fdm));
}

// ---- bill discount ----

TEST_P(PaymentWindowsTest, DiscountNeedsAReasonOnlyWhenTheSettingAsksAndThereIsADiscount) {
    bill({{1, 10}});
    struct Case {
        const char* setting;
        double rate;
        const char* reason;
        bool refused;
    };
    // With the setting at "1", a non-zero rate needs a reason. A rate of 0 removes the discount
    // and needs none.
    const Case cases[] = {
        {"0", 10, "", false},
        {"1", 10, "", true},
        {"1", 10, "MÜDÜR", false},
        {"1", 0, "", false}, // taking the discount away
    };
    for (const Case& c : cases) {
        WriteParam("Adisyon", "Ind Varsa Aciklama Zorunlu", c.setting);
        // SetDiscountField parses the typed text into the field. "on" is refused as not a number,
        // while "12,5" is read with a decimal comma.
        ASSERT_TRUE(SetDiscountField(*fdm, "INDORAN", QString::number(c.rate)));
        fdm->tAdisyon.setValue("INDSEBEP", QString::fromUtf8(c.reason));
        QString error;
        EXPECT_EQ(!ApplyDiscount(*fdm, &error), c.refused) << c.setting << " " << c.rate;
        EXPECT_EQ(error, c.refused ? "İndirim Açıklaması Giriniz !" : "");
    }
    EXPECT_FALSE(SetDiscountField(*fdm, "INDORAN", "on"));
    EXPECT_TRUE(SetDiscountField(*fdm, "SERVISORAN", "12,5"));
    EXPECT_NEAR(fdm->tAdisyon.value("SERVISORAN").toDouble(), 12.5, 1e-9);
    // The bill of 100 with INDORAN 0 from the last case and a 12.5 service charge gives 112.5.
    EXPECT_NEAR(fdm->tAdisyon.value("TOPLAM").toDouble(), 112.5, 1e-9);
}

TEST_P(PaymentWindowsTest, DiscountMenuEditsTheBillAndAppliesWithItsReason) {
    WriteParam("Adisyon", "Ind Varsa Aciklama Zorunlu", "1");
    const int id = bill({{1, 10}});
    Responder().expectMessage(MessageKind::Big, "İndirim Açıklaması Giriniz !");
    Responder().expectModal("pos::TFIndMenu", [](QObject* window) {
        EXPECT_EQ(qobject_cast<QWidget*>(window)->windowTitle(), "İndirim Menüsü");
        EXPECT_EQ(textOf(window, "LSatirToplam"), "100,00");
        tap(window, "RbInd10");
        EXPECT_EQ(widget<QComboBox>(window, "CIndOran")->currentText(), "10");
        EXPECT_EQ(widget<QLineEdit>(window, "EIndTutar")->text(), "10");
        // At 10 percent of 100, the discount is 10 and the net is 90.
        EXPECT_EQ(textOf(window, "LNetToplam"), "90,00");
        choose(window, "CServisOran", "5");
        EXPECT_EQ(widget<QLineEdit>(window, "EServisTutar")->text(), "4,5");
        // The 5 percent service is taken on the discounted 90, giving 4.5 and a net of 94.50.
        EXPECT_EQ(textOf(window, "LNetToplam"), "94,50");
        tap(window, "BtnUygula");
        EXPECT_EQ(result(window), 0) << "no reason yet";
        // Keys typed on the pad go to the reason field.
        tapKeys(window, {"D", "O", "S", "T"});
        EXPECT_EQ(widget<QLineEdit>(window, "EIndSebep")->text(), "DOST");
        SaveScreenshot(qobject_cast<QWidget*>(window), "payment-discount");
        tap(window, "BtnUygula");
        return result(window);
    });
    ASSERT_TRUE(TFIndMenu::run(*fdm));
    EXPECT_EQ(fdm->tAdisyon.state(), TDDSet::State::Browse) << "posted to the working copy";
    EXPECT_NEAR(stored("INDORAN", id).toDouble(), 0, 1e-9) << "saved with the bill, not before";
    QString error;
    // SaveBill writes the rate, the service charge, the total of 94.5 and the reason together.
    ASSERT_TRUE(fdm->SaveBill(&error)) << error.toStdString();
    EXPECT_NEAR(stored("INDORAN", id).toDouble(), 10, 1e-9);
    EXPECT_NEAR(stored("SERVISORAN", id).toDouble(), 5, 1e-9);
    EXPECT_NEAR(stored("TOPLAM", id).toDouble(), 94.5, 1e-9);
    EXPECT_EQ(stored("INDSEBEP", id).toString(), "DOST");
}

TEST_P(PaymentWindowsTest, DiscountKeyOpensTheMenuWhoseCancelKeepsTheTypedEdits) {
    WriteParam("Adisyon", "Max Indirim Orani", "20");
    bill({{1, 10}});
    OrderEntry entry(*fdm);
    LineButtons buttons(*fdm, entry);
    // The discount key on the order screen's line buttons opens the discount menu.
    ASSERT_TRUE(widget<QPushButton>(&buttons, "BtnIndirim")->isEnabled());
    Responder().expectMessage(MessageKind::Big, "Maximum İndirim Oranı Aşıldı!..");
    Responder().expectModal("pos::TFIndMenu", [](QObject* window) {
        auto* rate = widget<QLineEdit>(window, "CIndOranEdit");
        touch(rate);
        tapKeys(window, {"Sil", "2"});
        // A rate of 2 on 100 gives a net of 98.
        EXPECT_EQ(textOf(window, "LNetToplam"), "98,00");
        tapKeys(window, {"5"}); // 25: above the limit, cut to it
        EXPECT_EQ(rate->text(), "20");
        EXPECT_EQ(textOf(window, "LNetToplam"), "80,00");
        tap(window, "BtnVazgec");
        return result(window);
    });
    tap(&buttons, "BtnIndirim");
    // After the cancel, the working copy is expected to keep the typed rate of 20 and the total of
    // 80.
    EXPECT_NEAR(fdm->tAdisyon.value("INDORAN").toDouble(), 20, 1e-9);
    EXPECT_NEAR(fdm->tAdisyon.value("TOPLAM").toDouble(), 80, 1e-9);
}

// ---- paper bill number ----

TEST_P(PaymentWindowsTest, PaperBillNumberIsTypedOnThePadAndSaved) {
    const int id = bill({{1, 1}});
    Responder().expectModal("pos::TFANoVer", [](QObject* window) {
        // "SİL" removes the typed "X", leaving "AŞ12". The "ANo ya Yaz" key stores it in ADISYONNO
        // and closes the window with a true result.
        tapKeys(window, {"X", "SİL", "A", "Ş", "1", "2"});
        EXPECT_EQ(widget<QLineEdit>(window, "EANo")->text(), "AŞ12");
        SaveScreenshot(qobject_cast<QWidget*>(window), "payment-paper-number");
        tapKeys(window, {"ANo ya Yaz"});
        return result(window);
    });
    ASSERT_TRUE(TFANoVer::run(*fdm));
    EXPECT_EQ(stored("ADISYONNO", id).toString(), "AŞ12");

    Responder().expectModal("pos::TFANoVer", [](QObject* window) {
        // The window opens with the stored number. Typing "9" and then cancelling leaves both the
        // working copy and the stored row at "AŞ12".
        EXPECT_EQ(widget<QLineEdit>(window, "EANo")->text(), "AŞ12");
        tapKeys(window, {"9"});
        tap(window, "BtnVazgec");
        return result(window);
    });
    EXPECT_FALSE(TFANoVer::run(*fdm));
    EXPECT_EQ(fdm->tAdisyon.value("ADISYONNO").toString(), "AŞ12");
    EXPECT_EQ(stored("ADISYONNO", id).toString(), "AŞ12");

    // With no bill open, run shows the queued message and returns false; no modal is queued.
    fdm->CloseBillView();
    Responder().expectMessage(MessageKind::Big, "Açık Adisyon Yok");
    EXPECT_FALSE(TFANoVer::run(*fdm));
}

POS_DB_TEST_SUITE(PaymentWindowsTest);

} // namespace
} // namespace pos::test
