/*
 * Tests card types and their picker. Only DEPART rows of group 'KK' count as card types, ordered
 * by name in Turkish order, so 'ŞEHİR KART' falls between 'MASTERCARD' and 'VISA'. A pick needs
 * confirming: the first prompt is declined and the second accepted. Cancelling returns an empty
 * code, and with no card types a message shows and choose also returns an empty code.
 */
#include "settlement/TFKKSec.h"

#include "settlement/CardTypes.h"
#include "tests/settlement/SettlementTestSupport.h"
#include "tests/support/Screenshots.h"
#include "tests/support/WindowDriving.h"

#include <QListWidget>

namespace pos::test {
namespace {

class TFKKSecTest : public HotelBillTest {
protected:
    // Inserts a DEPART row of kind 'K'. Group 'KK' makes it a card type, and an empty group keeps
    // it out of CardTypes().
    void cardType(const QString& code, const QString& name, const QString& group = "KK") {
        sql("INSERT INTO DEPART (KODU,ADI,TUR,GRUBU) VALUES (?,?,'K',?)", {code, name, group});
    }
};

TEST_P(TFKKSecTest, CardTypesAreListedInTurkishOrderAndConfirmedBeforeTheyAreKept) {
    cardType("K1", "VISA");
    cardType("K2", "MASTERCARD");
    cardType("K4", "ŞEHİR KART");
    cardType("K3", "AMEX");
    cardType("93", "BANKA", ""); // a desk, not a card type
    QStringList codes;
    for (const CardType& card : CardTypes())
        codes << card.code;
    // The codes follow the names, not the codes themselves: AMEX (K3), MASTERCARD (K2), ŞEHİR KART
    // (K4), VISA (K1).
    EXPECT_EQ(codes, QStringList({"K3", "K2", "K4", "K1"}));

    QStringList shown;
    // The same confirmation is answered no and then yes, matching the two taps of 'BtnSec' below.
    Responder().expectMessage(MessageKind::Big, "VISA Seçtiniz ; Lütfen Onaylayınız", false);
    Responder().expectMessage(MessageKind::Big, "VISA Seçtiniz ; Lütfen Onaylayınız", true);
    Responder().expectModal("pos::TFKKSec", [&](QObject* window) {
        EXPECT_EQ(qobject_cast<QWidget*>(window)->windowTitle(), "Kredi Kartını Seçiniz");
        auto* list = widget<QListWidget>(window, "LstKart");
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        // Row 3 is VISA in name order, so code K1 comes back.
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
    EXPECT_EQ(TFKKSec::choose(), "");

    sql("DELETE FROM DEPART WHERE GRUBU='KK'");
    Responder().expectMessage(MessageKind::Big, "Kredi Kartı Tanımlı Değil");
    EXPECT_EQ(TFKKSec::choose(), "");
}

POS_DB_TEST_SUITE(TFKKSecTest);

} // namespace
} // namespace pos::test
