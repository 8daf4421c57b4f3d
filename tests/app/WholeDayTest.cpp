// A whole day of service in hotel mode, driven through the real windows of one terminal while a
// second terminal watches the same database: orders reach their kitchen places, bills print,
// are paid by room, cash and card, a table's second bill is paid on its own, and the day ends
// with the X report and the Z report's archive.
#include "auth/CardIdentity.h"
#include "core/Formatting.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/PasswordHash.h"
#include "core/SqlDialect.h"
#include "core/TZelvoriDB.h"
#include "dayend/ZReport.h"
#include "platform/Clock.h"
#include "platform/FixedClock.h"
#include "platform/RawPrint.h"
#include "pos/TFMain.h"
#include "pos/TableIcon.h"
#include "pos/TableMap.h"
#include "pos/TableMapView.h"
#include "pos/bill/PosState.h"
#include "pos/bill/TFDM.h"
#include "pos/orders/OrderSending.h"
#include "printing/OutputChannel.h"
#include "printing/XReport.h"
#include "settlement/TFOdaNo.h"
#include "tests/pos/TFMainLogin.h"
#include "tests/settlement/SettlementTestSupport.h"
#include "tests/support/PrinterListener.h"
#include "tests/support/RunTask.h"
#include "tests/support/WindowDriving.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <map>

namespace pos::test {
namespace {

const QDate kWholeDay(2026, 3, 10);

// The day's menu: two kitchen places, place 1 the kitchen and place 2 the bar.
struct DayProduct {
    int id;
    const char* name;
    const char* group; // the menu's product group
    double price;
    const char* revenueGroup;
    const char* kind; // POSTURU: "1" food, "2" drink
    int place;
};
const DayProduct kDaySoup{201, "Mercimek Çorbası", "YEMEK", 60, "01", "1", 1};
const DayProduct kDayKofte{202, "Izgara Köfte", "YEMEK", 240, "01", "1", 1};
const DayProduct kDayAyran{203, "Ayran", "ICECEK", 25, "02", "2", 2};
const DayProduct kDayCoffee{204, "Türk Kahvesi", "ICECEK", 45, "02", "2", 2};

QByteArray DayText(const char* text) {
    return EncodeForPrinter(QString::fromUtf8(text));
}

// Hotel department "05" with table service, room 101 in house, the outlets' cash folio and
// desks, a kitchen and a bar printer, the bill printer, and waiter AHMET (card 1111).
class WholeDayTest : public HotelBillTest {
protected:
    void BeforeStart() override {
        // The business date follows the clock; the day runs from noon to midnight.
        auto clock = std::make_unique<FixedClock>(QDateTime(kWholeDay, QTime(12, 0)));
        clock_ = clock.get();
        Clock::install(std::move(clock));
    }
    void AfterStart() override {
        HotelBillTest::AfterStart();
        ASSERT_EQ(ProgramDate(), kWholeDay);
        previousLocale_ = FormatLocale();
        SetFormatLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        StandardOutputKind() = 0;

        // The day sells from its own menu; every product has its revenue group.
        sql("DELETE FROM STOK WHERE STOKID IN (1,2,3)");
        sql("UPDATE DEPART SET YI=1, ISLEMTURU=1, DEPOY='MUTFAK', DEPOI='BAR' WHERE KODU='05'");
        sql("INSERT INTO DEPO (DEPOID, KODU, DEPOADI) VALUES "
            "(7,'MUTFAK','Mutfak'),(9,'BAR','Bar')");
        desksAndFolios();
        cashFolio = sql("SELECT KNO FROM CIN WHERE ODANO='T9999'").value().toInt();
        guestFolio = stay({"101", 2, 5000});
        ASSERT_GT(cashFolio, 0);

        const struct {
            const char* table;
            int x, y;
        } tables[] = {{"10", 20, 20}, {"20", 180, 20}};
        for (const auto& t : tables)
            sql("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU,XPOS,YPOS,MASAGRUP) "
                "VALUES ('05',?,4,0,?,?,'SALON')",
                {t.table, t.x, t.y});
        sql("INSERT INTO STOKGRUP (KODU,ADI,POSAKTIF) VALUES ('YEMEK','YEMEKLER',1),"
            "('ICECEK','İÇECEKLER',1)");
        for (const DayProduct& p : {kDaySoup, kDayKofte, kDayAyran, kDayCoffee})
            sql("INSERT INTO STOK (STOKID,KODU,ADI,GRUP,TURU,SFIYAT1,GGRUP,POSTURU,SATISKDV,"
                "HYERI,SIPYAZICI,SERVIS,ODENMEZ) VALUES (?,?,?,?,'Mamul',?,?,?,10,?,?,1,0)",
                {p.id, QString::number(p.id), QString::fromUtf8(p.name), p.group, p.price,
                 p.revenueGroup, p.kind, p.place, QStringLiteral(",%1,").arg(p.place)});
        sql("INSERT INTO GARSON (GKODU,GADI,DEPKODU,GYETKI,GGRUPID) VALUES "
            "('AHMET','AHMET YILMAZ','',NULL,1)");
        ASSERT_TRUE(SetWaiterSecret(
            sql("SELECT ID FROM GARSON WHERE GKODU='AHMET'").value().toInt(), "1111"));

        WriteParam("Entegrasyon", "Otel/Restoran/Uye (0/1/2)", "0");
        WriteParam("TESTPC", "POS un Otomatik Acilan Departman Kodu", "05");
        WriteParam("Adisyon", "Departmanlarda Secilen(0)/VASO(1)/LUMA(2)/ Aktif", "0");
        WriteParam("Adisyon", "05 Nolu Departmanda VASO Aktif", "1");
        WriteParam("Menu", "Masaları X Y Pos Gore Yerlestir", "1");
        WriteParam("Siparis", "Siparis Cıktıları Verilsin", "1");
        WriteParam("Sipariş", "Gönderince Garsona Mesaj Ver", "0");
        WriteParam("Yazici Ayarlari", "05 Nolu Departman 1.GrupYazicisi", kitchen.address());
        WriteParam("Yazici Ayarlari", "05 Nolu Departman 2.GrupYazicisi", bar.address());
        WriteParam("Yazici Ayarlari", "05 Nolu Departman Adisyon Yazıcısı", billPrinter.address());
        // The bill at payment in its own design, which shows how it was paid.
        WriteParam("Yazdir", "Odeme Al Icin Farkli Adisyon Dizayni Kullan", "1");
        WriteParam("VASO", "X Raporu", HashPassword("4321"));
        window = std::make_unique<TFMain>(*fdm);
    }
    void BeforeStop() override {
        window.reset();
        SetFormatLocale(previousLocale_);
        HotelBillTest::BeforeStop();
        Clock::install(nullptr);
    }

    void at(int hour, int minute) { clock_->set(QDateTime(kWholeDay, QTime(hour, minute))); }

    // The terminal login takes the waiter's card typed on its keypad.
    void logInWithCard(const QString& card) { OpenMainWindowWithCard(*window, card, {1280, 800}); }
    TableIcon* icon(const QString& table) { return window->tableMap()->icon(table); }
    int page() const { return window->MR->currentIndex(); }

    // The table dialog: the number typed on its keypad when given, persons and waiter chosen.
    void fillTableDialog(QObject* dialog, const QString& typed, const QString& persons) {
        for (const QChar key : typed)
            tap(dialog, qPrintable(key == '/' ? QStringLiteral("Key_Slash")
                                              : QStringLiteral("Key_") + key));
        choose(dialog, "CbKisi", persons);
        choose(dialog, "CbGarson", "AHMET", Qt::MatchStartsWith);
        tap(dialog, "BtnYeniCek");
    }
    // A free table touched on the map opens its new bill through the table dialog.
    void openTable(const QString& table, const QString& persons) {
        Responder().expectModal("pos::TFMasaIslem", [this, persons](QObject* dialog) {
            fillTableDialog(dialog, QString(), persons);
            return result(dialog);
        });
        tapTable(window.get(), table);
        ASSERT_TRUE(fdm->hasBill());
        ASSERT_EQ(fdm->tAdisyon.value("MASANO").toString(), table);
    }
    // "Masa İşlemleri" / "Yeni Masa": a bill on a number typed on the dialog's keypad.
    void openTypedTable(const QString& number, const QString& persons) {
        Responder().expectModal("pos::TFMasaIslem", [this, number, persons](QObject* dialog) {
            fillTableDialog(dialog, number, persons);
            return result(dialog);
        });
        triggerCaption(window.get(), "Yeni Masa");
        ASSERT_TRUE(fdm->hasBill());
        ASSERT_EQ(fdm->tAdisyon.value("MASANO").toString(), number);
    }
    // Touches a product's group, then the product `times` times.
    void order(const DayProduct& product, int times) {
        tap(window.get(), qPrintable(QStringLiteral("grup_") + product.group));
        for (int i = 0; i < times; ++i)
            tap(window.get(), qPrintable(QStringLiteral("urun_") + QString::number(product.id)));
    }
    // The table of the map with a bill of its own and split bills: the chooser picks one.
    QStringList chooseBill(const QString& table, const QString& number) {
        QStringList offered;
        Responder().expectModal("pos::TFAListe", [&offered, number](QObject* chooser) {
            auto* list = widget<QListWidget>(chooser, "LstAdisyon");
            int row = -1;
            for (int i = 0; i < list->count(); ++i) {
                offered << list->item(i)->text();
                if (list->item(i)->text().startsWith(number + "   "))
                    row = i;
            }
            EXPECT_GE(row, 0) << number.toStdString();
            touchRowAt(list, row);
            tap(chooser, "BtnSec");
            return result(chooser);
        });
        tapTable(window.get(), table);
        return offered;
    }
    // "&Kapat" on the bill on screen; `drive` plays the cashier on the payment screen.
    PaymentOutcome payOnScreen(std::function<void(TFOdaNo&)> drive) {
        PaymentOutcome outcome = PaymentOutcome::Left;
        Responder().expectModal("pos::TFOdaNo", [drive, &outcome](QObject* window) {
            auto* screen = qobject_cast<TFOdaNo*>(window);
            drive(*screen);
            outcome = screen->outcome();
            return screen->result();
        });
        tap(window.get(), "BtnOdemeAl");
        return outcome;
    }
    // What a printer received since the last look, waiting for its `connections`-th job.
    QByteArray newBytes(PrinterListener& printer, int connections) {
        const QByteArray all = printer.received(5000, connections);
        int& seen = seen_[&printer];
        const QByteArray fresh = all.mid(seen);
        seen = int(all.size());
        return fresh;
    }
    double number(const QString& select, const QVariantList& params = {}) {
        return sql(select, params).value().toDouble();
    }
    int count(const QString& from, const QVariantList& params = {}) {
        return sql("SELECT COUNT(*) FROM " + from, params).value().toInt();
    }
    // Every expected line appears in the report, in this order.
    static void expectLines(const XReportResult& r, const QStringList& expected) {
        qsizetype from = 0;
        for (const QString& e : expected) {
            const qsizetype found = r.lines.indexOf(e, from);
            EXPECT_GE(found, 0) << "missing or out of order: \"" << e.toStdString() << "\"\n"
                                << r.text().toStdString();
            if (found >= 0)
                from = found + 1;
        }
    }

    FixedClock* clock_ = nullptr;
    QLocale previousLocale_;
    PrinterListener kitchen, bar, billPrinter;
    std::map<PrinterListener*, int> seen_;
    std::unique_ptr<TFMain> window;
    int cashFolio = 0, guestFolio = 0;
};

TEST_P(WholeDayTest, ADayOfServiceOnTwoTerminalsEndsInTheArchive) {
    // What the day sells, computed by hand:
    //   table 10   (2 persons)  2 soup 120, 2 köfte 480, 2 ayran 50 = 650: cash 150, room 500
    //   table 20   (2 persons)  1 köfte 240, 1 ayran 25            = 265: cash ("Peşin Al")
    //   table 20/2 (1 person)   1 soup 60, 2 coffee 90              = 150: card VISA (K1)
    // cash 415, card 150, room credit 500, total 1,065; food 900, drinks 165.
    const double lunchTotal = 650, dinnerTotal = 265, splitTotal = 150;

    // The second terminal: its own connection and its own data module on the same database.
    TZelvoriDB otherDb(QStringLiteral("terminal-b"));
    otherDb.setTarget(program().target());
    ASSERT_TRUE(otherDb.open());
    TFDM terminalB(&otherDb);

    // ---- 1. Lunch at terminal A: table 10 ------------------------------------------------
    logInWithCard("1111");
    EXPECT_EQ(LoginContext::current().WaiterCode, "AHMET");
    EXPECT_EQ(LoginContext::current().DepartmentCode, "05");
    ASSERT_EQ(page(), TFMain::MasaPage);
    ASSERT_NE(icon("10"), nullptr);
    EXPECT_EQ(icon("10")->entry().icon, kTableFree);

    at(12, 30);
    openTable("10", "2");
    EXPECT_EQ(page(), TFMain::MenuPageIndex);
    EXPECT_EQ(fdm->tAdisyon.value("GARSONKODU").toString(), "AHMET");
    order(kDaySoup, 2);
    order(kDayKofte, 2);
    order(kDayAyran, 2);
    ASSERT_EQ(fdm->tAdsSatir.recordCount(), 3);
    EXPECT_NEAR(fdm->tAdisyon.value("TOPLAM").toDouble(), lunchTotal, 0.001);
    const int lunch = fdm->billId();

    // The order command: each place's slip gets its own products only.
    tap(window.get(), "AraHesap");
    EXPECT_FALSE(fdm->hasBill());
    EXPECT_EQ(page(), TFMain::MasaPage);
    const QByteArray kitchenSlip = newBytes(kitchen, 1);
    const QByteArray barSlip = newBytes(bar, 1);
    EXPECT_TRUE(kitchenSlip.contains(DayText("Mercimek Çorbası"))) << kitchenSlip.toStdString();
    EXPECT_TRUE(kitchenSlip.contains(DayText("Izgara Köfte")));
    EXPECT_FALSE(kitchenSlip.contains(DayText("Ayran")));
    EXPECT_TRUE(barSlip.contains(DayText("Ayran"))) << barSlip.toStdString();
    EXPECT_FALSE(barSlip.contains(DayText("Köfte")) || barSlip.contains(DayText("Çorba")));
    EXPECT_EQ(count("ADSSATIR WHERE FISCOUNTER=? AND SIP=1", {lunch}), 3);
    EXPECT_EQ(icon("10")->entry().icon, kTableOccupied);

    // ---- 2a. Terminal B sees the open table with its order, and keeps it on screen ----------
    ASSERT_TRUE(terminalB.OpenBill("10", 0));
    EXPECT_EQ(terminalB.billId(), lunch);
    EXPECT_EQ(terminalB.tAdsSatir.recordCount(), 3);
    EXPECT_NEAR(terminalB.tAdisyon.value("TOPLAM").toDouble(), lunchTotal, 0.001);

    // The bill is printed at the table; its printer gets every line.
    at(13, 20);
    tapTable(window.get(), "10");
    ASSERT_TRUE(fdm->hasBill());
    ASSERT_EQ(fdm->billId(), lunch);
    tap(window.get(), "btnAdisyon");
    EXPECT_FALSE(fdm->hasBill());
    const QByteArray bill = newBytes(billPrinter, 1);
    for (const char* name : {"Mercimek Çorbası", "Izgara Köfte", "Ayran"})
        EXPECT_TRUE(bill.contains(DayText(name))) << name << "\n" << bill.toStdString();
    EXPECT_TRUE(bill.contains(DayText("T O P L A M :         650,00")));
    EXPECT_EQ(icon("10")->entry().icon, kTablePrinted);
    EXPECT_EQ(kitchen.connections(), 1) << "nothing new for the kitchen";

    // Paid on the payment screen: the room found, 150 in cash, the rest on the room's folio.
    at(13, 40);
    const int billJobs = billPrinter.connections();
    tapTable(window.get(), "10");
    ASSERT_TRUE(fdm->hasBill());
    const PaymentOutcome lunchPaid = payOnScreen([this](TFOdaNo& screen) {
        touch(screen.EOdaNO);
        tapKeys(&screen, {"1", "0", "1"});
        tap(&screen, "BtnOdaBul");
        EXPECT_TRUE(screen.LMisafir->text().contains(
            QStringLiteral("Oda : 101   KNo : %1   Kişi : 1").arg(guestFolio)))
            << screen.LMisafir->text().toStdString();
        EXPECT_EQ(screen.EFolyo->text(), "650");
        touch(screen.ENakit);
        tapKeys(&screen, {"1", "5", "0"});
        tap(&screen, "BtnKalanFolyo");
        EXPECT_EQ(screen.EFolyo->text(), "500");
        tap(&screen, "BtnYazdirKapat");
    });
    EXPECT_EQ(lunchPaid, PaymentOutcome::Closed);
    EXPECT_FALSE(fdm->hasBill());
    EXPECT_EQ(page(), TFMain::MasaPage);
    const StatementResult closedLunch =
        sql("SELECT MASANO, ONAKIT, OKK, OACIK, MKNO, KASIYER FROM ADISYON WHERE FISCOUNTER=?",
            {lunch});
    ASSERT_EQ(closedLunch.rows.size(), 1);
    EXPECT_EQ(closedLunch.value(0, 0).toString(), "Z10");
    EXPECT_NEAR(closedLunch.value(0, 1).toDouble(), 150, 0.001);
    EXPECT_NEAR(closedLunch.value(0, 2).toDouble(), 0, 0.001);
    EXPECT_NEAR(closedLunch.value(0, 3).toDouble(), 500, 0.001);
    EXPECT_EQ(closedLunch.value(0, 4).toInt(), guestFolio);
    EXPECT_EQ(closedLunch.value(0, 5).toString(), "AHMET") << "the card that logged in";
    const QByteArray closingBill = newBytes(billPrinter, billJobs + 1);
    EXPECT_TRUE(closingBill.contains(DayText("Izgara Köfte"))) << closingBill.toStdString();
    EXPECT_TRUE(closingBill.contains(DayText("T O P L A M :         650,00")));
    EXPECT_TRUE(closingBill.contains(DayText("Kasiyer: AHMET YILMAZ")));
    EXPECT_TRUE(closingBill.contains(DayText("H E S A P")));
    EXPECT_TRUE(closingBill.contains(DayText("Masa   : 10 ")));
    EXPECT_TRUE(closingBill.contains(DayText("Nakit       :       150,00")));
    EXPECT_TRUE(closingBill.contains(DayText("Oda No      : 101")));
    EXPECT_TRUE(closingBill.contains(DayText("Odaya       :       500,00")));
    EXPECT_TRUE(closingBill.contains(DayText("İmza        : ")));

    // ---- 2b. Terminal B sees table 10 closed and free -----------------------------------------
    // Its waiter, still showing the bill, adds an ayran: the closed, posted bill refuses it and
    // nothing reaches the bar.
    ASSERT_TRUE(terminalB.NewLine(kDayAyran.id));
    ASSERT_TRUE(terminalB.tAdsSatir.post());
    Responder().expectMessage(MessageKind::Error, "Kapanmış Çekte Değişiklik Yapılamaz.");
    EXPECT_EQ(Finish(SendOrderCommand(terminalB, &otherDb)), OrderCommandResult::Refused);
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty())
        << Responder().pendingExpectations().join(" | ").toStdString();
    terminalB.CloseBillView();
    EXPECT_EQ(count("ADSSATIR WHERE FISCOUNTER=?", {lunch}), 3);
    EXPECT_NEAR(number("SELECT TOPLAM FROM ADISYON WHERE FISCOUNTER=?", {lunch}), lunchTotal,
                0.001);
    EXPECT_EQ(bar.connections(), 1);

    EXPECT_FALSE(terminalB.OpenBill("10", 0)) << "no open bill on the table";
    EXPECT_EQ(otherDb.exec("SELECT COUNT(*) FROM ADISYON WHERE MASANO=? AND DEPKODU='05'", {"10"})
                  .value()
                  .toInt(),
              0);
    EXPECT_EQ(
        otherDb.exec("SELECT MASANO FROM ADISYON WHERE FISCOUNTER=?", {lunch}).value().toString(),
        "Z10");
    EXPECT_TRUE(TableBills("05", "10").empty());
    bool mapped = false;
    for (const TableMapEntry& e : ReadTableMap("05")) {
        if (e.table != "10")
            continue;
        mapped = true;
        EXPECT_EQ(e.icon, kTableFree);
        EXPECT_FALSE(e.hasBill);
        EXPECT_EQ(e.state, kTableFree);
    }
    EXPECT_TRUE(mapped);

    // ---- 3. Dinner: table 20 and its second bill 20/2, each paid on its own ----------------
    at(19, 30);
    window->RefreshTableMap();
    EXPECT_EQ(icon("10")->entry().icon, kTableFree);
    openTable("20", "2");
    order(kDayKofte, 1);
    order(kDayAyran, 1);
    const int dinner = fdm->billId();
    tap(window.get(), "AraHesap");
    EXPECT_FALSE(fdm->hasBill());

    at(19, 45);
    openTypedTable("20/2", "1");
    order(kDaySoup, 1);
    order(kDayCoffee, 2);
    const int split = fdm->billId();
    tap(window.get(), "AraHesap");
    EXPECT_FALSE(fdm->hasBill());
    const QByteArray dinnerKitchen = newBytes(kitchen, 3);
    const QByteArray dinnerBar = newBytes(bar, 3);
    EXPECT_TRUE(dinnerKitchen.contains(DayText("Izgara Köfte")));
    EXPECT_TRUE(dinnerKitchen.contains(DayText("Mercimek Çorbası")));
    EXPECT_FALSE(dinnerKitchen.contains(DayText("Türk Kahvesi")));
    EXPECT_TRUE(dinnerBar.contains(DayText("Türk Kahvesi")));
    EXPECT_TRUE(dinnerBar.contains(DayText("Ayran")));
    EXPECT_FALSE(dinnerBar.contains(DayText("Köfte")));
    EXPECT_TRUE(icon("20")->entry().hasSplitBills);
    EXPECT_TRUE(TableHasSplitBills("05", "20"));

    // The split bill first, by card.
    at(21, 0);
    const QStringList offered = chooseBill("20", "20/2");
    ASSERT_EQ(offered.size(), 2) << offered.join(" | ").toStdString();
    EXPECT_TRUE(offered[0].startsWith("20   2 Kişi"));
    EXPECT_TRUE(offered[1].startsWith("20/2   1 Kişi"));
    ASSERT_TRUE(fdm->hasBill());
    ASSERT_EQ(fdm->billId(), split);
    Responder().expectModal("pos::TFKKSec", [](QObject* window) {
        auto* list = widget<QListWidget>(window, "LstKart");
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == "VISA")
                touchRowAt(list, i);
        tap(window, "BtnSec");
        return result(window);
    });
    Responder().expectMessage(MessageKind::Big, "VISA Seçtiniz ; Lütfen Onaylayınız", true);
    const PaymentOutcome splitPaid = payOnScreen([](TFOdaNo& screen) {
        tap(&screen, "BtnPesinAl");
        EXPECT_EQ(screen.EOdaNO->text(), "T9999");
        tap(&screen, "BtnKKarti");
        EXPECT_EQ(screen.EKKarti->text(), "150");
        EXPECT_EQ(screen.ENakit->text(), "");
        tap(&screen, "BtnYazdirKapat");
    });
    EXPECT_EQ(splitPaid, PaymentOutcome::Closed);
    EXPECT_EQ(sql("SELECT KKTURU FROM ADISYON WHERE FISCOUNTER=?", {split}).value().toString(),
              "K1");
    EXPECT_FALSE(icon("20")->entry().hasSplitBills);

    // Then the table's own bill, in cash: with no split left the table opens its bill.
    at(21, 15);
    tapTable(window.get(), "20");
    ASSERT_TRUE(fdm->hasBill());
    ASSERT_EQ(fdm->billId(), dinner);
    const PaymentOutcome dinnerPaid = payOnScreen([](TFOdaNo& screen) {
        tap(&screen, "BtnPesinAl");
        EXPECT_EQ(screen.ENakit->text(), "265");
        tap(&screen, "BtnVerilen200");
        tap(&screen, "BtnVerilen100");
        EXPECT_EQ(textOf(&screen, "LParaUstu"), "Para Üstü: 35,00");
        tap(&screen, "BtnYazdirKapat");
    });
    EXPECT_EQ(dinnerPaid, PaymentOutcome::Closed);
    EXPECT_EQ(count("ADISYON WHERE MASANO NOT LIKE 'Z%'"), 0) << "no bill left open";
    EXPECT_EQ(icon("20")->entry().icon, kTableFree);
    EXPECT_FALSE(terminalB.OpenBill("20", 0));

    // ---- 4. The X report: the day's figures -------------------------------------------------
    at(23, 30);
    Responder().expectText("X Raporu Şifresini Giriniz", QString("4321"));
    const std::optional<XReportMode> mode = AskXReportMode();
    ASSERT_EQ(mode, XReportMode::Full);
    XReportRequest request;
    request.department = "05";
    request.mode = *mode;
    const XReportResult x = BuildXReport(request);
    ASSERT_TRUE(x.ok) << x.error.toStdString();
    EXPECT_TRUE(x.failed.isEmpty()) << x.failed.join(", ").toStdString();
    EXPECT_EQ(x.totals.bills, 3);
    EXPECT_NEAR(x.totals.cash, 415, 0.001);
    EXPECT_NEAR(x.totals.card, 150, 0.001);
    EXPECT_NEAR(x.totals.credit, 500, 0.001);
    EXPECT_NEAR(x.totals.total, lunchTotal + dinnerTotal + splitTotal, 0.001);
    EXPECT_NEAR(x.totals.collected, 565, 0.001); // hotel mode: cash and card
    // clang-format off
    expectLines(x, {
        "            P.TARIH :10.03.2026",
        "RESTORAN ANA SALON",
        "NAKIT      :        415,00   73%", // 150 + 265 of the 565 collected
        "K KARTI    :        150,00   27%",
        "KREDI      :        500,00   88%", // the room's share of table 10
        "ALINAN     :        565,00  100%",
        "TOPLAM     :      1.065,00",
        "KALAN      :        500,00",
        "ODA KREDI              500,00",
        "TL                  415,00 TL",
        "K1                     150,00",    // by the card type's code
        "KISI    :      5       213,00",
        "ADISYON :      3       355,00",
        "SATIS   :      1.065,00  100%",
        "Mercimek Çorba  3,0    180,00",
        "Izgara Köfte    3,0    720,00",
        "Ayran           3,0     75,00",
        "Türk Kahvesi    2,0     90,00",
        "TUKETILEN URUN:      1.065,00",
        "ICECEK                 165,00",    // 75 + 90
        "YIYECEK                900,00",    // 180 + 720
        "TOPLAM:              1.065,00",
    });
    // clang-format on
    // The lunch shift alone: the closing times the terminal stored select table 10 only.
    request.window = XReportTimeWindow{QTime(12, 0), QTime(14, 0)};
    const XReportResult lunchShift = BuildXReport(request);
    ASSERT_TRUE(lunchShift.ok) << lunchShift.error.toStdString();
    EXPECT_EQ(lunchShift.totals.bills, 1);
    expectLines(lunchShift, {
                                "NAKIT      :        150,00  100%",
                                "K KARTI    :          0,00    0%",
                                "TOPLAM     :        650,00",
                                "KALAN      :        500,00",
                            });

    // ---- 5. The Z report archives the day ----------------------------------------------------
    at(23, 45);
    // It stores the whole day's report as it stands when it runs, not the lunch shift's.
    const XReportResult wholeDay = BuildXReport(XReportRequest{"05", XReportMode::Full, {}});
    ASSERT_TRUE(wholeDay.ok) << wholeDay.error.toStdString();
    Responder().expectText("Z Raporu Şifresini Giriniz", QString("735"));
    Responder().expectMessage(MessageKind::Confirm, "Adisyonlarınız Arsivlenecek", true);
    Responder().expectMessage(MessageKind::Info, "Rapor Kaydedildi : ");
    Responder().expectMessage(MessageKind::Big, "Z Raporu Tamamlandı.");
    const ZReportResult z = RunZReport({"05"});
    ASSERT_TRUE(z.ok) << z.error.toStdString();
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty())
        << Responder().pendingExpectations().join(" | ").toStdString();

    // No closed bill stays live; the archive holds the three with their amounts and lines.
    EXPECT_EQ(count("ADISYON"), 0);
    EXPECT_EQ(count("ADSSATIR"), 0);
    const QVariantList bills = {lunch, dinner, split};
    EXPECT_EQ(count("FISARSIV WHERE FISCOUNTER IN (?,?,?)", bills), 3);
    const StatementResult archived =
        sql("SELECT SUM(TOPLAM), SUM(ONAKIT), SUM(OKK), SUM(OACIK) FROM FISARSIV");
    EXPECT_NEAR(archived.value(0, 0).toDouble(), 1065, 0.001);
    EXPECT_NEAR(archived.value(0, 1).toDouble(), 415, 0.001);
    EXPECT_NEAR(archived.value(0, 2).toDouble(), 150, 0.001);
    EXPECT_NEAR(archived.value(0, 3).toDouble(), 500, 0.001);
    EXPECT_EQ(count("FSSTRARV WHERE FISCOUNTER IN (?,?,?) AND STOKID>0", bills), 7);
    EXPECT_NEAR(number("SELECT SUM(ADET*BIRIMFIYAT) FROM FSSTRARV"), 1065, 0.001);
    // One closing number per bill, in the order they were paid.
    const StatementResult numbers = sql("SELECT FISCOUNTER, FISNO FROM FISARSIV ORDER BY FISNO");
    ASSERT_EQ(numbers.rows.size(), 3u);
    EXPECT_EQ(numbers.value(0, 0).toInt(), lunch);
    EXPECT_EQ(numbers.value(1, 0).toInt(), split);
    EXPECT_EQ(numbers.value(2, 0).toInt(), dinner);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(numbers.value(i, 1).toInt(), i + 1);
    EXPECT_NEAR(number("SELECT SUM(ADET) FROM FSSTRARV WHERE STOKID=?", {kDayKofte.id}), 3, 0.001);

    // The day's folio postings: revenue on the room's folio and on the outlets' cash folio,
    // the payments on their desks, all adding up to the bills.
    const QVariant day = SqlDialect::bindDate(kWholeDay);
    const auto revenue = [&](int folio) {
        return number("SELECT COALESCE(SUM(BORC),0) FROM FOLYOISL WHERE FOLYONO=? AND TARIH=? "
                      "AND GELIRGRUBU IS NOT NULL",
                      {folio, day});
    };
    EXPECT_NEAR(revenue(guestFolio), 500, 0.001);
    EXPECT_NEAR(revenue(cashFolio), 415 + 150, 0.001);
    EXPECT_NEAR(
        number("SELECT SUM(BORC) FROM FOLYOISL WHERE TARIH=? AND GELIRGRUBU IS NOT NULL", {day}),
        1065, 0.001);
    std::map<QString, double> payments;
    for (const QVariantList& row :
         sql("SELECT DEPT, BORC FROM FOLYOISL WHERE TARIH=? AND GELIRGRUBU IS NULL", {day}).rows)
        payments[row[0].toString()] += row[1].toDouble();
    ASSERT_EQ(payments.size(), 2u);
    EXPECT_NEAR(payments["092"], -415, 0.001);
    EXPECT_NEAR(payments["K1"], -150, 0.001);
    EXPECT_EQ(count("FOLYOISL WHERE TARIH=? AND ADISYON NOT IN (?,?,?)", QVariantList{day} + bills),
              0);

    // The stock leaves the kitchen's and the bar's depots; the report is kept.
    EXPECT_NEAR(number("SELECT SUM(TTUTAR) FROM DEPOFIS WHERE CDEPOID=7"), 900, 0.001);
    EXPECT_NEAR(number("SELECT SUM(TTUTAR) FROM DEPOFIS WHERE CDEPOID=9"), 165, 0.001);
    EXPECT_EQ(sql("SELECT XRAP FROM XRAP WHERE DEPT='05'").value().toString(), wholeDay.text());
    EXPECT_EQ(z.reportText, wholeDay.text());

    // Hotel mode: the hotel moves the business date, not the Z report.
    EXPECT_FALSE(z.dateMoved);
    EXPECT_EQ(ProgramDate(), kWholeDay);
}

POS_DB_TEST_SUITE(WholeDayTest);

} // namespace
} // namespace pos::test
