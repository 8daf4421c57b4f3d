/*
 * Drives the waiter page on a TableTest database with three waiters of department 01. A page-size
 * setting splits the waiters into pages of two. Tapping a waiter with no bill open asks for the
 * work page. Once a new bill on table 5 needs a waiter, a card typed into EKart and confirmed with
 * Enter decides which waiter the saved bill gets. Signals are counted through connected lambdas,
 * and refresh() is called again after the bill is opened.
 */
#include "pos/WaiterPage.h"
#include "core/ParamStore.h"
#include "pos/TableActions.h"
#include "pos/TableMap.h"
#include "tests/pos/TableTestSupport.h"
#include "tests/support/WindowDriving.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace pos::test {
namespace {

class WaiterPageTest : public TableTest {};

TEST_P(WaiterPageTest, TheWaiterPageShowsPagesOfWaitersAndTakesACard) {
    waiter("G2", "Ayşe", "2222", "01");
    waiter("G3", "Burak", "3333", "01");
    waiter("G4", "Cem", "4444", "01");
    // A page size of 2 splits the three waiters into G2,G3 and then G4 alone.
    WriteParam("MenuG", "Ileri Geri Tusu Urun Sayısı", "2");
    WaiterPage page(*fdm);
    page.refresh();
    auto shown = [&page] { return buttonNames(&page, "garson_"); };
    EXPECT_EQ(shown(), QStringList({"garson_G2", "garson_G3"}));
    tap(&page, "BtnSonraki");
    EXPECT_EQ(shown(), QStringList({"garson_G4"}));
    // On the last page the next button is disabled, so paging cannot run past G4.
    EXPECT_FALSE(widget<QPushButton>(&page, "BtnSonraki")->isEnabled());

    // Without a bill the work page is asked for.
    int work = 0;
    QObject::connect(&page, &WaiterPage::workPageNeeded, [&work] { ++work; });
    tap(&page, "garson_G4");
    EXPECT_EQ(work, 1);

    // A card of the department: its waiter gets the bill, whoever is touched.
    table("5");
    // Opening the bill on table 5 for 2 persons answers ChooseWaiter; refresh() then lets the page
    // read that state.
    EXPECT_EQ(NewBillOnTable(*fdm, "5", "2", {}, {}).result, NewBillResult::ChooseWaiter);
    page.refresh();
    // The returned line edit is kept so the refused card below is typed into the same field.
    auto* card = type(&page, "EKart", "3333");
    press(&page, "EKart", Qt::Key_Return); // what a reader's Enter gives
    EXPECT_TRUE(page.cardAccepted());
    int chosen = 0;
    QObject::connect(&page, &WaiterPage::waiterChosen, [&chosen] { ++chosen; });
    // G2 is touched, but the accepted card is G3's, so the saved bill carries G3.
    tap(&page, "garson_G2");
    EXPECT_EQ(chosen, 1);
    ASSERT_TRUE(fdm->SaveBill());
    EXPECT_EQ(sql("SELECT GARSONKODU FROM ADISYON WHERE MASANO='5'").value().toString(), "G3");

    // An unknown card is cleared and told.
    Responder().expectMessage(MessageKind::Big, "Kart Onaylanmadı...");
    type(card, "0000");
    press(&page, "EKart", Qt::Key_Return);
    EXPECT_EQ(card->text(), "");
    // The refused card also resets cardAccepted(), not only the text.
    EXPECT_FALSE(page.cardAccepted());
}

POS_DB_TEST_SUITE(WaiterPageTest);

} // namespace
} // namespace pos::test
