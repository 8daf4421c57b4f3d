// The working screen's close command with the hotel-mode payment screen, driven by touch.
#include "auth/CardIdentity.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "platform/RawPrint.h"
#include "pos/BillLinesModel.h"
#include "pos/BillPanel.h"
#include "pos/TFMain.h"
#include "pos/TableIcon.h"
#include "pos/TableMapView.h"
#include "pos/bill/TFDM.h"
#include "settlement/TFOdaNo.h"
#include "tests/pos/TFMainLogin.h"
#include "tests/settlement/SettlementTestSupport.h"
#include "tests/support/PrinterListener.h"
#include "tests/support/WindowDriving.h"

#include <QTableView>

namespace pos::test {
namespace {

class TFMainPaymentTest : public PaymentTest {
protected:
    // Builds department 05 with table 12, one food group holding every product except product 3,
    // all ordered to printer 1, and waiter AHMET with card secret 1111. The parameters make
    // department 05 open at login, place tables by their X/Y position, print orders, send no
    // waiter message, and point the department's first group printer at the kitchen listener. The
    // window is then logged in by card at 1280 × 800.
    void AfterStart() override {
        PaymentTest::AfterStart();
        // Closes the bill the base setup left open before its rows are deleted.
        fdm->CloseBillView();
        sql("DELETE FROM ADSSATIR");
        sql("DELETE FROM ADISYON");
        sql("UPDATE DEPART SET YI=1,ISLEMTURU=1 WHERE KODU='05'");
        sql("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU,XPOS,YPOS) VALUES "
            "('05','12',4,0,20,20)");
        sql("INSERT INTO STOKGRUP (KODU,ADI,POSAKTIF) VALUES ('YEMEK','YEMEKLER',1)");
        sql("DELETE FROM STOK WHERE STOKID=3");
        sql("UPDATE STOK SET GRUP='YEMEK',POSTURU='1',SATISKDV=10,HYERI=1,SIPYAZICI=',1,'");
        sql("INSERT INTO GARSON (GKODU,GADI,DEPKODU,GYETKI,GGRUPID) VALUES "
            "('AHMET','AHMET YILMAZ','',NULL,1)");
        EXPECT_TRUE(SetWaiterSecret(
            sql("SELECT ID FROM GARSON WHERE GKODU='AHMET'").value().toInt(), "1111"));
        WriteParam("TESTPC", "POS un Otomatik Acilan Departman Kodu", "05");
        WriteParam("Menu", "Masaları X Y Pos Gore Yerlestir", "1");
        WriteParam("Adisyon", "Departmanlarda Secilen(0)/VASO(1)/LUMA(2)/ Aktif", "0");
        WriteParam("Siparis", "Siparis Cıktıları Verilsin", "1");
        WriteParam("Sipariş", "Gönderince Garsona Mesaj Ver", "0");
        WriteParam("Yazici Ayarlari", "05 Nolu Departman 1.GrupYazicisi", kitchen.address());
        window = std::make_unique<TFMain>(*fdm);
        OpenMainWindowWithCard(*window, "1111", {1280, 800});
    }
    void BeforeStop() override {
        // The window is destroyed first, while the bill model it was built on still exists.
        window.reset();
        PaymentTest::BeforeStop();
    }
    // Touches the table, opens a bill through the table dialog and orders one food (10,00).
    void orderOn(const QString& table) {
        // The table dialog takes 2 persons and waiter AHMET and opens a new bill. The order is
        // then one product from the group "YEMEK".
        Responder().expectModal("pos::TFMasaIslem", [](QObject* dialog) {
            choose(dialog, "CbKisi", "2");
            choose(dialog, "CbGarson", "AHMET", Qt::MatchStartsWith);
            tap(dialog, "BtnYeniCek");
            return result(dialog);
        });
        ASSERT_NE(window->tableMap()->icon(table), nullptr) << table.toStdString();
        window->tableMap()->icon(table)->click();
        ASSERT_TRUE(fdm->hasBill());
        tap(window.get(), "grup_YEMEK");
        tap(window.get(), "urun_1");
        ASSERT_EQ(fdm->tAdsSatir.recordCount(), 1);
    }
    // The line as the grid shows it and, once stored, as it is stored: unsent and unprinted.
    void expectLineUnsent(bool stored = true) {
        // The grid row's background must be UnsentColor. With stored false only the grid is
        // checked, as right after ordering.
        const QAbstractItemModel* grid = window->billPanel()->RDBD->model();
        ASSERT_EQ(grid->rowCount(), 1);
        EXPECT_EQ(grid->index(0, 0).data(Qt::BackgroundRole).value<QColor>(),
                  BillLinesModel::UnsentColor());
        if (!stored)
            return;
        const StatementResult line =
            sql("SELECT COALESCE(SIP,0),COALESCE(YAZ,0) FROM ADSSATIR WHERE FISCOUNTER=?",
                {fdm->billId()});
        ASSERT_TRUE(line.hasRows());
        EXPECT_EQ(line.value(0, 0).toInt(), 0) << "not sent";
        EXPECT_EQ(line.value(0, 1).toInt(), 0) << "not printed";
    }
    // Adds a table of department 05 at x on the row y = 20, where table 12 stands, so each icon
    // has its own place on the map.
    void table(const QString& number, int x) {
        sql("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU,XPOS,YPOS) VALUES ('05',?,4,0,?,20)",
            {number, x});
    }

    PrinterListener kitchen;
    std::unique_ptr<TFMain> window;
};

TEST_P(TFMainPaymentTest, ACloseThatStopsLeavesTheOrderUnsentUntilItIsSent) {
    table("13", 160);
    table("14", 300);
    // RefreshTableMap makes the map show tables added after login.
    window->RefreshTableMap();
    const struct {
        const char* table;
        const char* stop; // the message the close stops with
        void (*drive)(QObject* screen);
    } cases[] = {
        {"12", "Oda Seçilmedi", [](QObject*) {}}, // all on the folio, no room
        {"13", "CheckOut Olmuş",
         [](QObject* screen) {
             qobject_cast<TFOdaNo*>(screen)->EOdaNO->setText("101");
             tap(screen, "BtnOdaBul"); // then the guest checks out at the front desk
         }},
        {"14", "Kredi Kartı Türü Seçilmedi",
         [](QObject* screen) {
             tap(screen, "BtnKKarti");
             Responder().expectModal("pos::TFKKSec", [](QObject* types) {
                 tap(types, "BtnVazgec");
                 return result(types);
             });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // Each case gets its own printer listener, so any kitchen output counts only for that
        // case.
        PrinterListener place; // this order's kitchen printer
        WriteParam("Yazici Ayarlari", "05 Nolu Departman 1.GrupYazicisi", place.address());
        orderOn(c.table);
        expectLineUnsent(false);
        Responder().expectModal("pos::TFOdaNo", [&c, this](QObject* screen) {
            c.drive(screen);
            // For table 13 the reservation is marked checked out after the room is found, so the
            // close meets "CheckOut Olmuş".
            if (QString(c.table) == "13")
                sql("UPDATE RES SET DURUM='O' WHERE KNO=?", {guestFolio});
            Responder().expectMessage(MessageKind::Big, c.stop);
            // The close is refused with the case's message, the payment screen stays open, and
            // "Vazgeç" leaves it.
            tap(screen, "BtnYazdirKapat");
            EXPECT_EQ(result(screen), 0) << "the payment screen stays";
            tap(screen, "BtnVazgec");
            return result(screen);
        });
        tap(window.get(), "BtnOdemeAl");
        // The reservation is set back to in-house for the next case.
        sql("UPDATE RES SET DURUM='I' WHERE KNO=?", {guestFolio});
        ASSERT_TRUE(fdm->hasBill()) << "back on the bill";
        expectLineUnsent();
        EXPECT_EQ(place.connections(), 0) << "nothing reached the kitchen";

        // "&Vazgeç" on the main screen asks first: no keeps the order.
        Responder().expectMessage(MessageKind::Big, "Vazgeçmek  İstediğinize", false);
        tap(window.get(), "BtnVazgec");
        ASSERT_TRUE(fdm->hasBill());
        expectLineUnsent();

        // Sent now, the kitchen gets it.
        tap(window.get(), "AraHesap");
        EXPECT_TRUE(place.received().contains(EncodeForPrinter(QStringLiteral("Ürün 1"))));
        EXPECT_EQ(sql("SELECT SIP FROM ADSSATIR A JOIN ADISYON H ON H.FISCOUNTER=A.FISCOUNTER "
                      "WHERE H.MASANO=?",
                      {c.table})
                      .value()
                      .toInt(),
                  1);
        EXPECT_TRUE(Responder().pendingExpectations().isEmpty())
            << Responder().pendingExpectations().join(", ").toStdString();
    }
}

TEST_P(TFMainPaymentTest, ABillOfNoRoomIsClosedInCashByTouchWithoutAChiefsCard) {
    // The waiter's group row for "PESIN SATIS YAP" has YETKIVAR 0. The close in cash still goes
    // through, and no unexpected prompt appears.
    sql("INSERT INTO GARSONGRUPYETKI (GGRUPID,ISLEMADI,YETKIVAR) VALUES (?,'PESIN SATIS YAP',0)",
        {LoginContext::current().WaiterGroupId});
    orderOn("12");
    Responder().expectModal("pos::TFOdaNo", [](QObject* screen) {
        tap(screen, "BtnNakit");
        tap(screen, "BtnYazdirKapat");
        return result(screen);
    });
    tap(window.get(), "BtnOdemeAl");
    EXPECT_FALSE(fdm->hasBill());
    EXPECT_EQ(window->MR->currentIndex(), TFMain::MasaPage);
    // The closed bill is renamed "Z12" and its line is sent and printed at the kitchen. payments()
    // holds one entry, -10 under "092", for the 10,00 food.
    EXPECT_EQ(sql("SELECT MASANO FROM ADISYON").value().toString(), "Z12");
    EXPECT_EQ(sql("SELECT SIP FROM ADSSATIR").value().toInt(), 1);
    EXPECT_TRUE(kitchen.received().contains(EncodeForPrinter(QStringLiteral("Ürün 1"))));
    EXPECT_EQ(payments(), (std::map<QString, double>{{"092", -10}}));
    EXPECT_TRUE(Responder().unexpected().isEmpty())
        << Responder().unexpected().join(", ").toStdString();
}

TEST_P(TFMainPaymentTest, GoingBackFromPaymentAndCancellingAsksBeforeTheBillGoes) {
    orderOn("12");
    Responder().expectModal("pos::TFOdaNo", [](QObject* screen) {
        tap(screen, "BtnVazgec");
        return result(screen);
    });
    tap(window.get(), "BtnOdemeAl");
    expectLineUnsent();
    // No keeps the bill with its line. Yes then reports "Boş Adisyon Silindi", leaves the bill and
    // returns to the table page with no bill or line stored.
    Responder().expectMessage(MessageKind::Big, "Vazgeçmek  İstediğinize", false);
    tap(window.get(), "BtnVazgec");
    ASSERT_TRUE(fdm->hasBill());
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ADSSATIR").value().toInt(), 1);
    Responder().expectMessage(MessageKind::Big, "Vazgeçmek  İstediğinize", true);
    Responder().expectMessage(MessageKind::Big, "Boş Adisyon Silindi");
    tap(window.get(), "BtnVazgec");
    EXPECT_FALSE(fdm->hasBill());
    EXPECT_EQ(window->MR->currentIndex(), TFMain::MasaPage);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ADISYON").value().toInt(), 0);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ADSSATIR").value().toInt(), 0);
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    EXPECT_TRUE(Responder().unexpected().isEmpty())
        << Responder().unexpected().join(", ").toStdString();
}

POS_DB_TEST_SUITE(TFMainPaymentTest);

} // namespace
} // namespace pos::test
