/*
 * Drives the guest and account search window through the test responder. Each modal handler types
 * on the letter pad, switches pages of the TabSayfa tab bar, searches and picks a row. The test
 * then checks what choose() returned, or what chooseForBill() wrote into the saved bill's ADISYON
 * row. The last part changes the integration parameter and builds the window directly to read its
 * starting page.
 */
#include "settlement/TFodaSor2.h"

#include "core/ParamStore.h"
#include "settlement/PayerLookup.h"
#include "tests/settlement/SettlementTestSupport.h"
#include "tests/support/WindowDriving.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>
#include <optional>

namespace pos::test {
namespace {

class TFodaSor2Test : public HotelBillTest {};

TEST_P(TFodaSor2Test, TheSearchWindowHandsOverTheChosenGuestOrAccount) {
    // The stay's id is kept because picking room 101 for the bill must later write it into MKNO.
    const int folio = stay({"101", 2});
    stay({"202", 1});
    account(7, "K-7", "PERSONEL", "Şule Işık");
    // Typed on the letter pad: "ŞAH", a wrong letter taken back, then the room page.
    Responder().expectModal("pos::TFodaSor2", [&](QObject* window) {
        EXPECT_EQ(qobject_cast<QWidget*>(window)->windowTitle(), "Oda - Hesap Sor");
        for (const char* letter : {"Ş", "A", "H", "Z"})
            tapKeys(window, {QString::fromUtf8(letter)});
        tapKeys(window, {"SİL"});
        EXPECT_EQ(widget<QLineEdit>(window, "EAra")->text(), "ŞAH");
        tapKeys(window, {"&Ara"});
        auto* grid = widget<QTableWidget>(window, "GrdSonuc");
        EXPECT_EQ(grid->rowCount(), 3) << "two persons of 101 and one of 202";
        // Page 1 is the room page. Searching "10" leaves only room 101's two persons, so row 1 is
        // its second person.
        tapTab(window, "TabSayfa", 1);
        type(window, "EAra", "10");
        tapKeys(window, {"&Ara"});
        EXPECT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(grid->item(1, 0)->text(), "101");
        touchRowAt(grid, 1);
        tap(window, "BtnSec");
        return result(window);
    });
    std::optional<PayerChoice> choice = TFodaSor2::choose();
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->page, PayerSearchPage::Room);
    EXPECT_EQ(choice->candidate.room, "101");
    EXPECT_EQ(choice->candidate.person, "2");

    // Outside the payment screen the choice goes into the open bill.
    const int id = bill({{1, 1}});
    Responder().expectModal("pos::TFodaSor2", [&](QObject* window) {
        tapTab(window, "TabSayfa", 2);
        type(window, "EAra", "şu");
        tapKeys(window, {"&Ara"});
        // The lower-case "şu" still finds the account of "Şule Işık", whose code K-7 is in column
        // 1.
        EXPECT_EQ(widget<QTableWidget>(window, "GrdSonuc")->item(0, 1)->text(), "K-7");
        tap(window, "BtnSec");
        return result(window);
    });
    ASSERT_TRUE(TFodaSor2::chooseForBill(*fdm));
    // MUSTERIID takes the account id 7 given to account() above.
    EXPECT_EQ(sql("SELECT MUSTERIID FROM ADISYON WHERE FISCOUNTER=?", {id}).value().toInt(), 7);
    Responder().expectModal("pos::TFodaSor2", [&](QObject* window) {
        tapTab(window, "TabSayfa", 1);
        type(window, "EAra", "101");
        tapKeys(window, {"&Ara"});
        tap(window, "BtnSec");
        return result(window);
    });
    ASSERT_TRUE(TFodaSor2::chooseForBill(*fdm));
    const StatementResult row = sql("SELECT MKNO,MUSTERIID FROM ADISYON WHERE FISCOUNTER=?", {id});
    // A room choice writes the stay id into MKNO and sets MUSTERIID back to 0, replacing the
    // earlier account choice.
    EXPECT_EQ(row.value(0, 0).toInt(), folio);
    EXPECT_EQ(row.value(0, 1).toInt(), 0);

    // Outside hotel mode only the account page.
    WriteParam("Entegrasyon", "Otel/Restoran/Uye (0/1/2)", "1");
    // With the parameter at 1 the window opens on page 2, the account page, and page 0 is
    // disabled.
    TFodaSor2 window;
    auto* tabs = widget<QTabBar>(&window, "TabSayfa");
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_FALSE(tabs->isTabEnabled(0));
    EXPECT_EQ(window.page(), PayerSearchPage::Account);
}

POS_DB_TEST_SUITE(TFodaSor2Test);

} // namespace
} // namespace pos::test
