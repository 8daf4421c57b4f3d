/*
 * Drives the table dialog through a modal hook. TFMasaIslem::run opens the dialog, the Responder
 * callback taps its keypad and buttons and returns the dialog's result, and run turns that result
 * into a TableDialogAction. The first run starts a bill on table 7, which SaveBill then stores
 * with the typed fields. The second run reserves table 8 and asks the caller to rebuild the map.
 */
#include "pos/TFMasaIslem.h"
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

class TFMasaIslemTest : public TableTest {};

TEST_P(TFMasaIslemTest, TheTableDialogsKeypadFillsTheFieldsAndOpensANewBill) {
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
        // KeySil clears the whole field, so "7/" becomes empty and the last key leaves "7".
        tap(window, QStringList{"Key_7", "Key_Slash", "KeySil", "Key_7"});
        EXPECT_EQ(number->text(), "7");
        tap(window, "BtnYeniCek"); // no persons yet: the dialog stays
        // Recorded here and checked after run returns, because the dialog must still be open for
        // the later keys.
        refusedFirst = dialog->result() != QDialog::Accepted;
        tap(window, QStringList{"Key_1", "Key_2", "Key_3", "Key_4", "Key_5"});
        EXPECT_EQ(persons->currentText(), "1234"); // at most four characters
        // KeySil empties "1234" and the 3 that follows leaves 3 persons. KeyEnter then moves the
        // keypad on from the persons box.
        tap(window, QStringList{"KeySil", "Key_3", "KeyEnter"});
        choose(window, "CbGarson", "G2:Ayşe");
        // After the second KeyEnter the letters land in EAdi, and that text becomes the bill's
        // ADISYONNO.
        tap(window, QStringList{"KeyEnter", "Key_A", "Key_L", "Key_I"});
        EXPECT_EQ(name->text(), "ALI");
        tap(window, "BtnYeniCek");
        return dialog->result();
    });
    // With no table given, the number typed in the dialog is used. A new bill leads on to the
    // menu.
    EXPECT_EQ(TFMasaIslem::run(*fdm, {}), TableDialogAction::ShowMenu);
    EXPECT_TRUE(refusedFirst);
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
    // A reservation changes the table's state on the map, so run asks for RefreshMap instead of
    // the menu.
    EXPECT_EQ(TFMasaIslem::run(*fdm, "8"), TableDialogAction::RefreshMap);
    // ACIKLAMA joins the persons typed into CbKisi with the name typed into EAdi.
    EXPECT_EQ(sql("SELECT ACIKLAMA FROM MASALAR WHERE MASANO='8'").value().toString(),
              "4 Kişi -> Demir");
}

POS_DB_TEST_SUITE(TFMasaIslemTest);

} // namespace
} // namespace pos::test
