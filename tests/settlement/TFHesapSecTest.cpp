/*
 * Tests the account choice window that FindPayer opens when two accounts share card 'K-1'. Both
 * accounts are listed, and picking the second sets the bill's MUSTERIID to 8 and TUR to that
 * account's kind, 'IKRAM'. Cancelling makes FindPayer fail and leaves MUSTERIID at 0, even after
 * the earlier choice.
 */
#include "settlement/TFHesapSec.h"

#include "settlement/PayerLookup.h"
#include "tests/settlement/SettlementTestSupport.h"
#include "tests/support/WindowDriving.h"

#include <QListWidget>

namespace pos::test {
namespace {

class TFHesapSecTest : public HotelBillTest {};

TEST_P(TFHesapSecTest, SeveralAccountsWithTheCardAreChosenInTheAccountWindow) {
    account(7, "K-1", "PERSONEL", "Ayşe Personel");
    account(8, "K-1", "IKRAM", "İkram Hesabı");
    bill({{1, 1}});
    QStringList offered;
    Responder().expectModal("pos::TFHesapSec", [&](QObject* window) {
        EXPECT_EQ(qobject_cast<QWidget*>(window)->windowTitle(), "Hesap Seç");
        auto* list = widget<QListWidget>(window, "LstHesap");
        for (int i = 0; i < list->count(); ++i)
            offered << list->item(i)->text();
        // Row 1 (zero-based) must give account 8, so the list shows account 7 first.
        touchRowAt(list, 1);
        tap(window, "BtnSec");
        return result(window);
    });
    // Only the card number is given in the search. TFHesapSec::choose is the chooser FindPayer is
    // handed.
    ASSERT_TRUE(FindPayer(*fdm, {"", "K-1", ""}, &TFHesapSec::choose).ok);
    EXPECT_EQ(offered.size(), 2);
    EXPECT_EQ(fdm->tAdisyon.value("MUSTERIID").toInt(), 8);
    EXPECT_EQ(fdm->tAdisyon.value("TUR").toString(), "IKRAM");

    Responder().expectModal("pos::TFHesapSec", [](QObject* window) {
        tap(window, "BtnVazgec");
        return result(window);
    });
    const PayerResult cancelled = FindPayer(*fdm, {"", "K-1", ""}, &TFHesapSec::choose);
    EXPECT_FALSE(cancelled.ok);
    EXPECT_EQ(fdm->tAdisyon.value("MUSTERIID").toInt(), 0);
}

POS_DB_TEST_SUITE(TFHesapSecTest);

} // namespace
} // namespace pos::test
