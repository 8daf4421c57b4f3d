/*
 * Drives the table service widgets on a live database: the table map view, the TFMasaIslem dialog
 * and the waiter page. Each test writes rows with the TableTest helpers and works the widgets with
 * tap, type, press and choose. Every question the code is expected to ask is registered on the
 * Responder before the call that asks it. The rows written afterwards are then read back to check
 * the result.
 */
#include "core/ParamStore.h"
#include "pos/TFMasaIslem.h"
#include "pos/TableActions.h"
#include "pos/TableMap.h"
#include "pos/TableMapView.h"
#include "pos/WaiterPage.h"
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

class TableWindowsTest : public TableTest {};

// Touching table 5's icon emits tableClicked, and the handler opens that bill. A touch on empty
// canvas asks for the dialog. In placement mode a touch only selects, and a drop is confirmed and
// stored in XPOS/YPOS.
TEST_P(TableWindowsTest, ATouchOnATableIconOpensItsBill) {
    table("1");
    table("5");
    bill("5", 3, "G1", 42);
    TableMapView view;
    view.resize(800, 600);
    view.show();
    view.setEntries(ReadTableMap("01"));
    QStringList clicked;
    QObject::connect(&view, &TableMapView::tableClicked, [&](const QString& t) {
        clicked << t;
        EXPECT_EQ(ClickTable(*fdm, t), TableClick::BillOpened);
    });
    // The icon text holds 3 persons, waiter G1, 1:15 open (20:30 to the fixed 21:45) and the total
    // of 42.
    EXPECT_TRUE(textOf(&view, "masa_5").startsWith("5:(3  G1) Sure:01:15 42,00 TL"));
    tapTable(&view, "5");
    EXPECT_EQ(clicked, QStringList{"5"});
    EXPECT_EQ(fdm->tAdisyon.value("MASANO").toString(), "5");

    // A touch on empty space asks for the table dialog.
    int empty = 0;
    QObject::connect(&view, &TableMapView::emptySpaceClicked, [&empty] { ++empty; });
    QWidget* canvas = widget<QWidget>(&view, "TableMapCanvas");
    // A point 5 pixels inside the canvas's bottom-right corner, where neither icon stands; a press
    // and then a release are sent there as one touch.
    const QPointF corner(canvas->width() - 5, canvas->height() - 5);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent touch(type, corner, canvas->mapToGlobal(corner), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(canvas, &touch);
    }
    EXPECT_EQ(empty, 1);

    // Placement mode: a touch only picks the table; a drop on a free spot is asked and kept,
    // a drop on another icon is refused without a question.
    view.setPlacementMode(true);
    tap(&view, "masa_1");
    // In placement mode the touch does not emit tableClicked, so the list still holds only the
    // earlier "5".
    EXPECT_EQ(clicked.size(), 1);
    EXPECT_EQ(view.selectedTable(), "1");
    int moved = 0;
    QObject::connect(&view, &TableMapView::tableMoved, [&moved] { ++moved; });
    // The drop lands on icon 5 and is refused; no confirmation is registered yet, so any question
    // here would fail.
    EXPECT_FALSE(view.moveTable("1", view.icon("5")->pos() + QPoint(5, 5)));
    Responder().expectMessage(MessageKind::Confirm,
                              "1 Nolu Masa Buraya Taşınacak ; Emin misiniz ?");
    EXPECT_TRUE(view.moveTable("1", QPoint(400, 300)));
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(view.icon("1")->pos(), QPoint(400, 300));
    const StatementResult at = sql("SELECT XPOS,YPOS FROM MASALAR WHERE MASANO='1'");
    EXPECT_EQ(QPoint(at.value(0, 0).toInt(), at.value(0, 1).toInt()), QPoint(400, 300));
    // This time the question is answered no, so the move returns false and XPOS keeps 400.
    Responder().expectMessage(MessageKind::Confirm, "Buraya Taşınacak", false);
    EXPECT_FALSE(view.moveTable("1", QPoint(600, 300)));
    EXPECT_EQ(sql("SELECT XPOS FROM MASALAR WHERE MASANO='1'").value().toInt(), 400);

    // Rebuilt with the stored places: the table stands where it was dropped.
    WriteParam("Menu", "Masaları X Y Pos Gore Yerlestir", "1");
    view.setEntries(ReadTableMap("01"));
    auto* rebuilt = widget<QAbstractButton>(&view, "masa_1");
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt, view.icon("1"));
    EXPECT_EQ(rebuilt->pos(), QPoint(400, 300));

    // The small pictures when the setting asks for them.
    const QSize large = rebuilt->size();
    // The value "0" asks for the small pictures, which are compared against the size measured
    // before.
    WriteParam("Icons", "Masa Resimleri Büyük / Küçük (1/0)", "0");
    view.setEntries(ReadTableMap("01"));
    const QSize small = view.icon("1")->size();
    EXPECT_LT(small.width(), large.width());
    EXPECT_LT(small.height(), large.height());
}

// The keypad fills the number, persons and name fields. Confirming without persons leaves the
// dialog open. A full entry returns ShowMenu with a bill that saves with those fields, and
// reserving table 8 writes its ACIKLAMA and asks for the map to be rebuilt.
TEST_P(TableWindowsTest, TheTableDialogsKeypadFillsTheFieldsAndOpensANewBill) {
    table("7");
    waiter("G2", "Ayşe", "2222", "01");
    bool refusedFirst = false;
    Responder().expectModal("pos::TFMasaIslem", [&](QObject* window) {
        auto* dialog = qobject_cast<QDialog*>(window);
        auto* number = widget<QLineEdit>(window, "EMasaNo");
        auto* persons = widget<QComboBox>(window, "CbKisi");
        auto* name = widget<QLineEdit>(window, "EAdi");
        EXPECT_EQ(dialog->windowTitle(), "Masa İşlem");
        EXPECT_EQ(persons->currentText(), ""); // persons are compulsory by default
        // KeySil empties the field: "7" then "/" gives "7/", the clear gives "", and the last 7
        // leaves "7".
        tap(window, QStringList{"Key_7", "Key_Slash", "KeySil", "Key_7"});
        EXPECT_EQ(number->text(), "7");
        tap(window, "BtnYeniCek"); // no persons yet: the dialog stays
        refusedFirst = dialog->result() != QDialog::Accepted;
        tap(window, QStringList{"Key_1", "Key_2", "Key_3", "Key_4", "Key_5"});
        EXPECT_EQ(persons->currentText(), "1234"); // at most four characters
        // The clear empties "1234", so the persons become "3". The Enter moves on, and after the
        // next Enter the letters go to EAdi.
        tap(window, QStringList{"KeySil", "Key_3", "KeyEnter"});
        choose(window, "CbGarson", "G2:Ayşe");
        tap(window, QStringList{"KeyEnter", "Key_A", "Key_L", "Key_I"});
        EXPECT_EQ(name->text(), "ALI");
        tap(window, "BtnYeniCek");
        // The dialog's result is handed back as the modal's outcome.
        return dialog->result();
    });
    EXPECT_EQ(TFMasaIslem::run(*fdm, {}), TableDialogAction::ShowMenu);
    EXPECT_TRUE(refusedFirst);
    // The dialog only prepares the bill in the data module; the row appears once SaveBill runs.
    ASSERT_TRUE(fdm->SaveBill());
    const StatementResult row = sql("SELECT MASANO,KISI,GARSONKODU,ADISYONNO,DEPKODU FROM ADISYON");
    ASSERT_EQ(row.rows.size(), 1);
    EXPECT_EQ(row.value(0, 0).toString(), "7");
    EXPECT_EQ(row.value(0, 1).toInt(), 3);
    EXPECT_EQ(row.value(0, 2).toString(), "G2");
    EXPECT_EQ(row.value(0, 3).toString(), "ALI");
    EXPECT_EQ(row.value(0, 4).toString(), "01");

    // Reserving the table from the dialog: the map is to be rebuilt.
    fdm->CloseBillView();
    table("8");
    Responder().expectModal("pos::TFMasaIslem", [](QObject* window) {
        auto* persons = widget<QComboBox>(window, "CbKisi");
        persons->setEditText("4");
        type(window, "EAdi", "Demir");
        tap(window, "BtnRezerv");
        return result(window);
    });
    // Table 8 is passed in as the chosen table, so the reservation text "4 Kişi -> Demir" is
    // written to its ACIKLAMA.
    EXPECT_EQ(TFMasaIslem::run(*fdm, "8"), TableDialogAction::RefreshMap);
    EXPECT_EQ(sql("SELECT ACIKLAMA FROM MASALAR WHERE MASANO='8'").value().toString(),
              "4 Kişi -> Demir");
}

// With two waiters per page, G2 and G3 come first, and the next page shows G4 with its next button
// disabled. Without a bill a touch asks for the work page. With a bill awaiting a waiter, an
// accepted card decides the waiter whatever button is touched, and an unknown card is cleared with
// a message.
TEST_P(TableWindowsTest, TheWaiterPageShowsPagesOfWaitersAndTakesACard) {
    waiter("G2", "Ayşe", "2222", "01");
    waiter("G3", "Burak", "3333", "01");
    waiter("G4", "Cem", "4444", "01");
    // Sets the page size to two buttons.
    WriteParam("MenuG", "Ileri Geri Tusu Urun Sayısı", "2");
    WaiterPage page(*fdm);
    page.refresh();
    auto shown = [&page] {
        QStringList names;
        // Only the "garson_" buttons count, so the paging buttons are left out.
        for (QPushButton* b : page.findChildren<QPushButton*>())
            if (b->objectName().startsWith("garson_"))
                names << b->objectName();
        return names;
    };
    EXPECT_EQ(shown(), QStringList({"garson_G2", "garson_G3"}));
    tap(&page, "BtnSonraki");
    EXPECT_EQ(shown(), QStringList({"garson_G4"}));
    EXPECT_FALSE(widget<QPushButton>(&page, "BtnSonraki")->isEnabled());

    // Without a bill the work page is asked for.
    int work = 0;
    QObject::connect(&page, &WaiterPage::workPageNeeded, [&work] { ++work; });
    tap(&page, "garson_G4");
    EXPECT_EQ(work, 1);

    // A card of the department: its waiter gets the bill, whoever is touched.
    table("5");
    // The new bill on table 5 waits for a waiter to be chosen, which is what lets the card take
    // effect.
    EXPECT_EQ(NewBillOnTable(*fdm, "5", "2", {}, {}).result, NewBillResult::ChooseWaiter);
    page.refresh();
    auto* card = type(&page, "EKart", "3333");
    press(&page, "EKart", Qt::Key_Return); // what a reader's Enter gives
    EXPECT_TRUE(page.cardAccepted());
    int chosen = 0;
    QObject::connect(&page, &WaiterPage::waiterChosen, [&chosen] { ++chosen; });
    tap(&page, "garson_G2");
    EXPECT_EQ(chosen, 1);
    ASSERT_TRUE(fdm->SaveBill());
    // Card 3333 belongs to G3, so the saved bill has G3 although G2 was touched.
    EXPECT_EQ(sql("SELECT GARSONKODU FROM ADISYON WHERE MASANO='5'").value().toString(), "G3");

    // An unknown card is cleared and told.
    Responder().expectMessage(MessageKind::Big, "Kart Onaylanmadı...");
    // The same card field returned earlier is reused.
    type(card, "0000");
    press(&page, "EKart", Qt::Key_Return);
    EXPECT_EQ(card->text(), "");
    EXPECT_FALSE(page.cardAccepted());
}

POS_DB_TEST_SUITE(TableWindowsTest);

} // namespace
} // namespace pos::test
