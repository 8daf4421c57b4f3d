/*
 * Tests the room and card lookup window. A room number shows the board, guest and balance, and a
 * room that matches no stay clears the info and shows a message. An unknown card number is
 * refused, while a known card shows the account title and kind.
 */
#include "settlement/TFOdaNoSorgu.h"

#include "core/ParamStore.h"
#include "tests/settlement/SettlementTestSupport.h"
#include "tests/support/WindowDriving.h"

#include <QLabel>
#include <QLineEdit>

namespace pos::test {
namespace {

class TFOdaNoSorguTest : public HotelBillTest {};

TEST_P(TFOdaNoSorguTest, TheRoomQueryShowsTheGuestAndTheBalance) {
    const int folio = stay({"101", 2, 500, "AI"});
    account(7, "K-7", "PERSONEL", "Ayşe Personel");
    // Two folio rows: 120 for person '1' and 30 for person 'A'. The expected balance of 120,00
    // leaves the 30 out.
    sql("INSERT INTO FOLYOISL (FOLYONO,BORC,KISINO) VALUES (?,120,'1'),(?,30,'A')", {folio, folio});
    WriteParam("POS", "KartGoster de Bakiye Goster ", "1");
    TFOdaNoSorgu window;
    EXPECT_EQ(window.windowTitle(), "Oda No ");
    auto* room = widget<QLineEdit>(&window, "EOdaNo");
    auto* card = widget<QLineEdit>(&window, "EKartNo");
    auto* info = widget<QLabel>(&window, "LBilgi");
    auto* message = widget<QLabel>(&window, "LMesaj");
    type(room, "101");
    tap(&window, "BtnBul");
    EXPECT_TRUE(info->text().contains("Pansiyon : AI")) << info->text().toStdString();
    EXPECT_TRUE(info->text().contains("Misafir : Elif Şahin 101"));
    EXPECT_TRUE(info->text().contains("Bakiye : 120,00"));
    EXPECT_TRUE(message->text().isEmpty());

    // '10' matches no stay, so the earlier guest info is cleared and a message replaces it.
    type(room, "10");
    tap(&window, "BtnBul");
    EXPECT_EQ(message->text(), "Oda Nosunu Yanlış Girdiniz; Lütfen Düzeltiniz...");
    EXPECT_TRUE(info->text().isEmpty());

    // 'K-9' has no account; 'K-7' is the account made above.
    type(card, "K-9");
    tap(&window, "BtnBul");
    EXPECT_EQ(message->text(), "Kart Nosunu Yanlış Girdiniz; Lütfen Düzeltiniz");
    type(card, "K-7");
    tap(&window, "BtnBul");
    EXPECT_TRUE(info->text().contains("Hesap : Ayşe Personel")) << info->text().toStdString();
    EXPECT_TRUE(info->text().contains("Tür : PERSONEL"));
}

POS_DB_TEST_SUITE(TFOdaNoSorguTest);

} // namespace
} // namespace pos::test
