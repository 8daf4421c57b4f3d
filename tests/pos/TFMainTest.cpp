// The working screen driven through its real widgets: login, the table map, the table dialog,
// order entry, cancel, split bills, cash bills and counter sale.
#include "pos/TFMain.h"
#include "auth/CardIdentity.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/SqlDialect.h"
#include "platform/CommandGate.h"
#include "platform/HostInfo.h"
#include "platform/RawPrint.h"
#include "pos/BillLinesModel.h"
#include "pos/BillPanel.h"
#include "pos/MenuPage.h"
#include "pos/TableIcon.h"
#include "pos/TableMapView.h"
#include "pos/bill/PosState.h"
#include "pos/bill/TFDM.h"
#include "printing/PrintSettings.h"
#include "tests/pos/TFMainLogin.h"
#include "tests/support/BillTest.h"
#include "tests/support/DemoTerminal.h"
#include "tests/support/PrinterListener.h"
#include "tests/support/Screenshots.h"
#include "tests/support/WindowDriving.h"
#include "tests/support/WindowFit.h"

#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace pos::test {
namespace {

// Fixture for the working screen on a seeded database. AfterStart fills the tables and parameters
// and only then builds the window; BeforeStop destroys the window before the base class stops.
// GetParam() yields the Backend, and tests use it to name screenshots per engine.
class TFMainTest : public BillTest {
protected:
    // Seeds departments 01 and 05, five tables of department 01 in group SALON, two product groups
    // with one product each, one feature on product 101, and waiter AHMET whose card secret is
    // 1111. The window is made last, after every row and parameter is in place.
    void AfterStart() override {
        BillTest::AfterStart();
        sql("INSERT INTO DEPART (KODU,ADI,TUR,YI,ISLEMTURU) VALUES ('01','RESTORAN','B',1,1)");
        sql("INSERT INTO DEPART (KODU,ADI,TUR,YI,ISLEMTURU) VALUES ('05','KASA','B',1,1)");
        // One row per table: number, map position, STATU and note. Tables 1, 10 and 12 start at
        // state 0. Table 5 has state 4 and a note whose name later shows in its caption, and table
        // 7 has state 5. The first test checks that both states reach the icon unchanged.
        const struct {
            const char* table;
            int x, y, state;
            const char* note;
        } tables[] = {{"1", 20, 20, 0, ""},
                      {"10", 160, 20, 0, ""},
                      {"12", 300, 20, 0, ""},
                      {"5", 20, 160, 4, "4 Kişi -> ŞAHİN"},
                      {"7", 160, 160, 5, ""}};
        // Every table gets capacity 4 and department 01. The note goes through QString::fromUtf8
        // because the literal holds Turkish letters.
        for (const auto& t : tables)
            sql("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU,XPOS,YPOS,MASAGRUP,ACIKLAMA) "
                "VALUES ('01',?,4,?,?,?,'SALON',?)",
                {t.table, t.state, t.x, t.y, QString::fromUtf8(t.note)});
        sql("INSERT INTO STOKGRUP (KODU,ADI,POSAKTIF) VALUES ('CORBA','ÇORBALAR',1)");
        sql("INSERT INTO STOKGRUP (KODU,ADI,POSAKTIF) VALUES ('ICECEK','İÇECEKLER',1)");
        // Product 101 costs 60. Three portions plus a half make 3.5 × 60 = 210, the total the
        // order test expects.
        sql("INSERT INTO STOK (STOKID,KODU,ADI,GRUP,TURU,SFIYAT1,GGRUP,POSTURU,SATISKDV) VALUES "
            "(101,'101','MERCİMEK ÇORBASI','CORBA','Mamul',60,'Y1','1',10)");
        // Product 102 costs 25. Two of them give the total of 50 checked in the limits test, and
        // cancelling both brings it back to 0.
        sql("INSERT INTO STOK (STOKID,KODU,ADI,GRUP,TURU,SFIYAT1,GGRUP,POSTURU,SATISKDV) VALUES "
            "(102,'102','AYRAN','ICECEK','Mamul',25,'I1','2',10)");
        // Feature "Limonlu" at 5 on product 101. Adding it as an extra request raises the line's
        // unit price from 60 to 65.
        sql("INSERT INTO OZELLIK (ADI,FIYATI,STOKID) VALUES ('Limonlu',5,101)");
        // AHMET is in waiter group 1, the GGRUPID that the GARSONGRUPYETKI rows in the
        // order-command test refer to.
        sql("INSERT INTO GARSON (GKODU,GADI,DEPKODU,GYETKI,GGRUPID) VALUES "
            "('AHMET','AHMET YILMAZ','',NULL,1)");
        // The secret is stored against the waiter's ID read back from GARSON. An EXPECT, not an
        // ASSERT, so a failure is reported without stopping the setup.
        EXPECT_TRUE(SetWaiterSecret(
            sql("SELECT ID FROM GARSON WHERE GKODU='AHMET'").value().toInt(), "1111"));
        // Department 01 opens on its own after login. openWithCard writes this again for each
        // test, so "05" can be chosen there.
        WriteParam("TESTPC", "POS un Otomatik Acilan Departman Kodu", "01");
        WriteParam("Adisyon", "Departmanlarda Secilen(0)/VASO(1)/LUMA(2)/ Aktif", "0");
        WriteParam("Adisyon", "05 Nolu Departmanda VASO Aktif", "0");
        WriteParam("Sistem", "Cash Adisyon Paneli Aktif", "1");
        WriteParam("Menu", "Masaları X Y Pos Gore Yerlestir", "1");
        // The window is built on *fdm, so both share the bill that the tests read through
        // fdm->tAdisyon and fdm->tAdsSatir.
        window = std::make_unique<TFMain>(*fdm);
    }
    // The window is reset first so it is gone before the base class stops what it was built on.
    void BeforeStop() override {
        window.reset();
        BillTest::BeforeStop();
    }

    // Opens the window: the terminal login takes the card typed on its keypad.
    void openWithCard(const QString& card, const QString& department = "01") {
        // Written before the login so the session lands in the given department. The counter-sale
        // test passes "05".
        WriteParam("TESTPC", "POS un Otomatik Acilan Departman Kodu", department);
        // Opens at 1280×800, unlike the session and limits tests, which use 1024×768.
        OpenMainWindowWithCard(*window, card, {1280, 800});
    }
    // Returns the map's icon for a table number. Callers that may get none check it against
    // nullptr first.
    TableIcon* icon(const QString& table) { return window->tableMap()->icon(table); }
    // Clicks a free table and opens a bill for persons through the table dialog.
    void openNewBill(const QString& table, const QString& persons) {
        // The table dialog is modal, so its handler is registered before the tap that opens it.
        // The handler picks the persons, the first waiter entry starting with AHMET, and the
        // new-bill button.
        Responder().expectModal("pos::TFMasaIslem", [persons](QObject* dialog) {
            choose(dialog, "CbKisi", persons);
            choose(dialog, "CbGarson", "AHMET", Qt::MatchStartsWith);
            tap(dialog, "BtnYeniCek");
            return result(dialog);
        });
        tapTable(window.get(), table);
    }
    // Index of the stacked page MR, compared with TFMain::MasaPage or TFMain::MenuPageIndex.
    int page() const { return window->MR->currentIndex(); }
    // Reads the current bill's lines from the database in COUNTER order, not from fdm's in-memory
    // table. Lines not yet saved are therefore missing, which the limits test relies on.
    StatementResult lines() {
        return sql("SELECT ADET,ACIKLAMA,BIRIMFIYAT FROM ADSSATIR WHERE FISCOUNTER=? ORDER BY "
                   "COUNTER",
                   {fdm->billId()});
    }
    // A saved bill on a table number of department 01.
    void billOn(const QString& table, int persons) {
        // FISCOUNTER is 1000000 + nextId, with nextId starting at 900: the first bill is 1000900,
        // the next 1000901. Each bill has total 100, waiter AHMET and the current time, bound
        // through SqlDialect so both backends accept it.
        sql("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,KISI,GARSONKODU,TOPLAM,ASAATI) "
            "VALUES (?,'01',?,?,'AHMET',100,?)",
            {1000000 + nextId++, table, persons,
             SqlDialect::bindDateTime(QDateTime::currentDateTime())});
    }

    std::unique_ptr<TFMain> window;
    // Counter for billOn's FISCOUNTER values. Each call takes the next one, so bills in one test
    // never share an ID.
    int nextId = 900;
};

// The bill on table 10 makes its icon 1 although MASALAR still has STATU 0 for it, so occupancy
// comes from ADISYON. Tables 5 and 7 keep their seeded states 4 and 5.
TEST_P(TFMainTest, AWaiterLogsInWithACardAndSeesTheTablesWithTheirStates) {
    billOn("10", 3);
    openWithCard("1111");
    EXPECT_EQ(LoginContext::current().WaiterCode, "AHMET");
    EXPECT_EQ(LoginContext::current().DepartmentCode, "01");
    EXPECT_EQ(page(), TFMain::MasaPage);
    ASSERT_NE(icon("1"), nullptr);
    EXPECT_EQ(icon("1")->entry().icon, 0);
    EXPECT_EQ(icon("10")->entry().icon, 1) << "a table with a bill is occupied";
    EXPECT_EQ(icon("5")->entry().icon, 4);
    EXPECT_TRUE(icon("5")->entry().caption.contains("ŞAHİN")) << "the reservation note";
    EXPECT_EQ(icon("7")->entry().icon, 5);
    // The screenshot name ends in "sqlite" or "pg". A non-empty return means a file was written.
    EXPECT_FALSE(SaveScreenshot(window.get(), QStringLiteral("table-map-") +
                                                  (GetParam() == Backend::SQLite ? "sqlite" : "pg"))
                     .isEmpty());
}

// A bill opened through the table dialog lives only in memory until it is saved. Cancelling it
// must leave ADISYON and ADSSATIR empty.
TEST_P(TFMainTest, AnOrderIsEnteredOnANewBillAndCancelledWithoutATrace) {
    openWithCard("1111");
    openNewBill("1", "2");
    ASSERT_TRUE(fdm->hasBill());
    EXPECT_EQ(page(), TFMain::MenuPageIndex);
    EXPECT_EQ(fdm->tAdisyon.value("MASANO").toString(), "1");
    EXPECT_EQ(fdm->tAdisyon.value("KISI").toInt(), 2);
    EXPECT_EQ(fdm->tAdisyon.value("GARSONKODU").toString(), "AHMET");

    // Three touches of one product: one line of 3. A half portion: its own line.
    tap(window.get(), "grup_CORBA");
    // Three taps of product 101 merge into one line of 3. After "tus_05" the next tap adds a
    // separate line of 0.5, so two lines and 210 in total.
    for (int i = 0; i < 3; ++i)
        tap(window.get(), "urun_101");
    tap(window.get(), "tus_05");
    tap(window.get(), "urun_101");
    ASSERT_EQ(fdm->tAdsSatir.recordCount(), 2);
    EXPECT_DOUBLE_EQ(fdm->tAdsSatir.valueAt(0, fdm->tAdsSatir.fieldIndex("ADET")).toDouble(), 3);
    EXPECT_DOUBLE_EQ(fdm->tAdsSatir.valueAt(1, fdm->tAdsSatir.fieldIndex("ADET")).toDouble(), 0.5);
    EXPECT_NEAR(fdm->tAdisyon.value("TOPLAM").toDouble(), 210, 0.001);
    // RDBD is the bill panel's grid; its model mirrors fdm->tAdsSatir row for row here.
    auto* grid = window->billPanel()->RDBD;
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "MERCİMEK ÇORBASI");
    // Lines not yet sent to the kitchen are painted with BillLinesModel::UnsentColor().
    EXPECT_EQ(grid->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(),
              BillLinesModel::UnsentColor());
    EXPECT_FALSE(SaveScreenshot(window.get(), QStringLiteral("menu-page-") +
                                                  (GetParam() == Backend::SQLite ? "sqlite" : "pg"))
                     .isEmpty());

    // Decrease the first line, delete the half portion.
    touchRowAt(grid, 0);
    // BtnAzalt acts on the touched row: 3 becomes 2.
    tap(window.get(), "BtnAzalt");
    EXPECT_DOUBLE_EQ(fdm->tAdsSatir.valueAt(0, fdm->tAdsSatir.fieldIndex("ADET")).toDouble(), 2);
    // Touching row 1 and deleting removes the half portion and leaves one line.
    touchRowAt(grid, 1);
    tap(window.get(), "BtnSil");
    ASSERT_EQ(fdm->tAdsSatir.recordCount(), 1);

    // An extra request from the product's features.
    touchRowAt(grid, 0);
    // The extra-request dialog picks the first feature if the list has any, adds it and closes.
    // The line then reads "+Limonlu" at 60 + 5 = 65.
    Responder().expectModal("pos::TFEk", [](QObject* dialog) {
        auto* features = widget<QListWidget>(dialog, "LOzellik");
        if (features && features->count() > 0)
            touchRowAt(features, 0);
        tap(dialog, "BtnEkle");
        tap(dialog, "BtnKapat");
        return result(dialog);
    });
    tap(window.get(), "BtnEkIstek");
    EXPECT_EQ(fdm->tAdsSatir.value("ACIKLAMA").toString().trimmed(), "+Limonlu");
    EXPECT_NEAR(fdm->tAdsSatir.value("BIRIMFIYAT").toDouble(), 65, 0.001);

    // Cancel: nothing of the bill reaches the database and the table is free again.
    Responder().expectMessage(MessageKind::Big, "Vazgeçmek", true);
    // The "Vazgeçmek" question is answered yes. The bill is dropped, the map comes back, and table
    // 1 is still STATU 0 with icon 0.
    tap(window.get(), "BtnVazgec");
    EXPECT_FALSE(fdm->hasBill());
    EXPECT_EQ(page(), TFMain::MasaPage);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ADISYON").value().toInt(), 0);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ADSSATIR").value().toInt(), 0);
    EXPECT_EQ(sql("SELECT STATU FROM MASALAR WHERE MASANO='1'").value().toInt(), 0);
    EXPECT_EQ(icon("1")->entry().icon, 0);
}

// Refusals made by touch: bad person counts in the table dialog, bad quantities on the pad,
// cancelling more than was sent, and bad unit prices.
TEST_P(TFMainTest, ThePadThePriceAndThePersonsRefuseNonsenseByTouch) {
    WriteParam("TESTPC", "POS un Otomatik Acilan Departman Kodu", "01");
    OpenMainWindowWithCard(*window, "1111", {1024, 768});
    const QString engine = GetParam() == Backend::SQLite ? "sqlite" : "pg";
    // Persons: -5 is refused and the table dialog stays for a right number.
    Responder().expectModal("pos::TFMasaIslem", [this](QObject* dialog) {
        auto* persons = widget<QComboBox>(dialog, "CbKisi");
        choose(dialog, "CbGarson", "AHMET", Qt::MatchStartsWith);
        // Each refused entry is typed into the combo's editor, and a message holding "Kişi Sayısı"
        // is expected before each tap. The dialog stays open and no bill exists after any of them.
        for (const char* typed : {"-5", "100", "iki"}) {
            type(persons->lineEdit(), typed);
            Responder().expectMessage(MessageKind::Big, "Kişi Sayısı");
            tap(dialog, "BtnYeniCek");
            EXPECT_FALSE(fdm->hasBill()) << typed;
        }
        // "2" is accepted, the dialog closes and the bill opens with KISI 2.
        type(persons->lineEdit(), "2");
        tap(dialog, "BtnYeniCek");
        return result(dialog);
    });
    tapTable(window.get(), "1");
    ASSERT_TRUE(fdm->hasBill());
    EXPECT_EQ(fdm->tAdisyon.value("KISI").toInt(), 2);

    // The pad: nothing, a thousandth, a billion; then two.
    tap(window.get(), "grup_ICECEK");
    // Pad sequences with their refusal messages: "0"; "0" "," "0" "0" "1", that is 0.001; and nine
    // 9s, 999,999,999. Each one must leave the bill without lines.
    const struct {
        QStringList keys;
        const char* refusal;
    } refused[] = {{{"tus_0"}, "Adet Sıfır Olamaz."},
                   {{"tus_0", "tus_kusurat", "tus_0", "tus_0", "tus_1"}, "Adet En Az 0,01"},
                   {QStringList(9, "tus_9"), "Adet En Fazla 999 Olabilir."}};
    for (const auto& c : refused) {
        // "tus_sil" clears the pad first, so one sequence does not run into the next.
        tap(window.get(), "tus_sil");
        tap(window.get(), c.keys);
        Responder().expectMessage(MessageKind::Big, c.refusal);
        tap(window.get(), "urun_102");
        EXPECT_EQ(fdm->tAdsSatir.recordCount(), 0) << c.refusal;
    }
    tap(window.get(), "tus_sil");
    // A quantity of 2 on product 102 gives one line and 2 × 25 = 50.
    tap(window.get(), QStringList{"tus_2", "urun_102"});
    ASSERT_EQ(fdm->tAdsSatir.recordCount(), 1);
    EXPECT_NEAR(fdm->tAdisyon.value("TOPLAM").toDouble(), 50, 0.001);

    // Sent, then opened again: "-" and 5 cancel more than was sent; "-" and 2 cancel it all.
    tap(window.get(), "AraHesap");
    ASSERT_FALSE(fdm->hasBill());
    tapTable(window.get(), "1");
    ASSERT_TRUE(fdm->hasBill());
    tap(window.get(), "grup_ICECEK");
    // "-" and 5 asks to cancel 5 of the 2 that were sent, so it is refused and no line is added.
    tap(window.get(), QStringList{"tus_eksi", "tus_5"});
    Responder().expectMessage(MessageKind::Big, "İptal Adedi Siparişi Verilen Adetten Fazla");
    tap(window.get(), "urun_102");
    EXPECT_EQ(fdm->tAdsSatir.recordCount(), 1);
    // "-" and 2 adds a separate line of −2 described "I P T A L". The total goes 50 − 50 = 0. The
    // database still holds only the saved line, because the new one is not stored yet.
    tap(window.get(), QStringList{"tus_eksi", "tus_2", "urun_102"});
    ASSERT_EQ(lines().rows.size(), 1) << "only the sent line is stored yet";
    ASSERT_EQ(fdm->tAdsSatir.recordCount(), 2);
    EXPECT_NEAR(fdm->tAdsSatir.value("ADET").toDouble(), -2, 1e-9);
    EXPECT_EQ(fdm->tAdsSatir.value("ACIKLAMA").toString(), "I P T A L");
    EXPECT_NEAR(fdm->tAdisyon.value("TOPLAM").toDouble(), 0, 0.001);

    // "F" on the cancellation line: a negative price and one above the limit are refused.
    touchRowAt(window->billPanel()->RDBD, 1);
    // The "Fiyat" prompt is answered with −5 and then 5000. Both are refused, 5000 because the
    // limit is 1000, so the unit price stays 25.
    Responder().expectText("Fiyat", QString("-5"));
    Responder().expectMessage(MessageKind::Big, "Birim Fiyat Eksi Olamaz.");
    tap(window.get(), "BtnFiyat");
    Responder().expectText("Fiyat", QString("5000"));
    Responder().expectMessage(MessageKind::Big, "Birim Fiyat Maximum Tutarı Aştı : 1000");
    tap(window.get(), "BtnFiyat");
    EXPECT_NEAR(fdm->tAdsSatir.value("BIRIMFIYAT").toDouble(), 25, 0.001);
    EXPECT_FALSE(SaveScreenshot(window.get(), "limits-main-" + engine).isEmpty());
    // Every registered expectation was used and no unexpected dialog or message appeared.
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    EXPECT_TRUE(Responder().unexpected().isEmpty())
        << Responder().unexpected().join(", ").toStdString();
}

// Bills named "12/1" and "12/2" belong to table 12. A bill on "P9999", which has no MASALAR row,
// still gets its own icon.
TEST_P(TFMainTest, SplitBillsAreOfferedInTheChooserAndBillsOffTheListAreOnTheMap) {
    billOn("12/1", 2);
    billOn("12/2", 1);
    billOn("P9999", 1);
    billOn("1", 2);
    openWithCard("1111");
    EXPECT_EQ(icon("12")->entry().icon, 1) << "split bills mark their table";
    ASSERT_NE(icon("P9999"), nullptr) << "a bill on a table number that is not defined";
    // The icon of a bill without a defined table is captioned with its number followed by ":(1".
    EXPECT_TRUE(icon("P9999")->entry().caption.startsWith("P9999:(1"));

    QStringList offered;
    // The chooser records every bill it lists, then touches the second row and confirms it, so the
    // bill on "12/2" opens.
    Responder().expectModal("pos::TFAListe", [&](QObject* chooser) {
        auto* list = widget<QListWidget>(chooser, "LstAdisyon");
        for (int i = 0; i < list->count(); ++i)
            offered << list->item(i)->text();
        touchRowAt(list, 1);
        tap(chooser, "BtnSec");
        return result(chooser);
    });
    tapTable(window.get(), "12");
    ASSERT_EQ(offered.size(), 2) << offered.join(" | ").toStdString();
    EXPECT_TRUE(offered[0].contains("12/1"));
    EXPECT_TRUE(offered[1].contains("12/2"));
    // The bill on table 1 must not be offered for table 12.
    EXPECT_FALSE(offered.join(' ').contains("12:")) << "table 1's bill is not table 12's";
    ASSERT_TRUE(fdm->hasBill());
    EXPECT_EQ(fdm->tAdisyon.value("MASANO").toString(), "12/2");
    EXPECT_EQ(page(), TFMain::MenuPageIndex);
}

// The bill button prints to the department's bill printer, closes the bill, and sets table 10 to
// STATU 2, its line to YAZ=1 and its icon to 2.
TEST_P(TFMainTest, TheBillButtonPrintsTheBillAndMarksTheTablePrinted) {
    PrinterListener printer;
    // The printer for department 01 is the listener's address, so the printed bytes can be
    // checked.
    WriteParam("Yazici Ayarlari", "01 Nolu Departman Adisyon Yazıcısı", printer.address());
    openWithCard("1111");
    openNewBill("10", "2");
    tap(window.get(), "grup_CORBA");
    tap(window.get(), "urun_101");
    tap(window.get(), "btnAdisyon");
    EXPECT_FALSE(fdm->hasBill());
    EXPECT_EQ(page(), TFMain::MasaPage);
    const QByteArray bytes = printer.received();
    EXPECT_TRUE(bytes.contains(EncodeForPrinter(QStringLiteral("MERCİMEK ÇORBASI"))))
        << bytes.toStdString();
    EXPECT_EQ(sql("SELECT STATU FROM MASALAR WHERE MASANO='10'").value().toInt(), 2);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ADSSATIR WHERE YAZ=1").value().toInt(), 1);
    EXPECT_EQ(icon("10")->entry().icon, 2) << "printed";
}

// The bill button first runs the order command. Its right is checked, a line of quantity 0 is
// dropped, and the rest is marked sent (SIP=1) before printing.
TEST_P(TFMainTest, TheBillButtonGoesThroughTheOrderCommandFirst) {
    PrinterListener printer;
    WriteParam("Yazici Ayarlari", "01 Nolu Departman Adisyon Yazıcısı", printer.address());
    openWithCard("1111");
    openNewBill("10", "2");
    tap(window.get(), "grup_CORBA");
    tap(window.get(), "urun_101");
    tap(window.get(), "grup_ICECEK");
    tap(window.get(), "urun_102");
    // A line taken back to nothing is not printed and leaves the bill.
    ASSERT_TRUE(fdm->tAdsSatir.locate("STOKID", 102));
    fdm->tAdsSatir.setValue("ADET", 0);
    ASSERT_TRUE(fdm->tAdsSatir.post());
    const int bill = fdm->billId();

    // Without the order command's right nothing goes out.
    sql("INSERT INTO GARSONGRUPYETKI (GGRUPID,ISLEMADI,YETKIVAR) VALUES (1,'ARA HESAP',0)");
    // With the "ARA HESAP" right at 0 for group 1, a cashier password dialog appears. Rejecting it
    // leaves the bill open and the printer never contacted.
    Responder().expectModal("pos::TFKasiyerSifre", [](QObject* window) {
        qobject_cast<QDialog*>(window)->reject();
        return QDialog::Rejected;
    });
    tap(window.get(), "btnAdisyon");
    EXPECT_TRUE(fdm->hasBill());
    EXPECT_EQ(printer.connections(), 0);

    // Once the right is granted, the same tap goes through with no password dialog registered.
    sql("UPDATE GARSONGRUPYETKI SET YETKIVAR=1 WHERE ISLEMADI='ARA HESAP'");
    tap(window.get(), "btnAdisyon");
    EXPECT_FALSE(fdm->hasBill());
    const QByteArray bytes = printer.received();
    EXPECT_TRUE(bytes.contains(EncodeForPrinter(QStringLiteral("MERCİMEK ÇORBASI"))));
    EXPECT_FALSE(bytes.contains(EncodeForPrinter(QStringLiteral("AYRAN"))));
    // Only the soup line is stored for the bill, and it carries SIP=1.
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=?", {bill}).value().toInt(), 1);
    EXPECT_EQ(
        sql("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? AND SIP=1", {bill}).value().toInt(),
        1)
        << "sent before it was printed";
}

// A kitchen printer that cannot be reached asks a single retry question that names it and the
// line. Answering no still prints the bill but keeps the line unsent.
TEST_P(TFMainTest, ADeadKitchenPrinterAsksOnceAndTheBillIsPrintedAllTheSame) {
    PrinterListener billPrinter;
    // The test treats this port as a dead printer, and the question must name this exact address.
    const QString dead = QStringLiteral("127.0.0.1:%1").arg(PrinterListener::closedPort());
    WriteParam("Yazici Ayarlari", "01 Nolu Departman Adisyon Yazıcısı", billPrinter.address());
    // Place 1 of department 01 goes to the dead address, and product 101 is moved to place 1, so
    // its order output goes there.
    StoreDepartmentPlacePrinter(QString(), "01", 1, dead);
    WriteParam("Siparis", "Siparis Cıktıları Verilsin", "1");
    WriteParam("Sipariş", "Gönderince Garsona Mesaj Ver", "0");
    sql("UPDATE STOK SET HYERI=1 WHERE STOKID=101");
    OpenMainWindowWithCard(*window, "1111", {1024, 768});
    openNewBill("10", "2");
    tap(window.get(), "grup_CORBA");
    tap(window.get(), "urun_101");
    const int bill = fdm->billId();
    // Counts the bill's stored lines not yet sent, treating a NULL SIP as 0.
    const auto unsent = [&] {
        return sql("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? AND COALESCE(SIP,0)=0", {bill})
            .value()
            .toInt();
    };

    // "&Adisyon": one question names the printer and the line; "no" prints the bill anyway.
    Responder().expectMessage(MessageKind::Confirm, "Tekrar denensin mi?", false);
    // The retry question is answered "no", so the bill is printed anyway.
    tap(window.get(), "btnAdisyon");
    SaveScreenshot(window.get(), "TFMain-dead-kitchen-printer-1024x768");
    EXPECT_TRUE(billPrinter.received().contains(EncodeForPrinter("MERCİMEK ÇORBASI")));
    const QStringList asked = Responder().messages(MessageKind::Confirm);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().contains(dead) && asked.first().contains("MERCİMEK ÇORBASI"))
        << asked.first().toStdString();
    EXPECT_TRUE(Responder().messages(MessageKind::Error).isEmpty()) << "no box per printer";
    EXPECT_TRUE(Responder().messages(MessageKind::Warning).isEmpty());
    // The soup line stays unsent and the bill stays on screen until the kitchen gets it.
    EXPECT_EQ(unsent(), 1) << "left for the next send";
    EXPECT_TRUE(fdm->hasBill()) << "on screen until the kitchen has it";

    // The printer is back: "&Sipariş" sends the line, once.
    PrinterListener kitchen;
    // The same place now points to a live listener. The next "AraHesap" sends the line with a
    // single connection and asks nothing more.
    StoreDepartmentPlacePrinter(QString(), "01", 1, kitchen.address());
    tap(window.get(), "AraHesap");
    EXPECT_TRUE(kitchen.received().contains(EncodeForPrinter("MERCİMEK ÇORBASI")));
    EXPECT_EQ(unsent(), 0);
    EXPECT_EQ(kitchen.connections(), 1);
    EXPECT_FALSE(fdm->hasBill());
    EXPECT_EQ(Responder().messages(MessageKind::Confirm).size(), 1) << "nothing more asked";
}

// While the bill print waits for the printer, the command gate drops menu commands, mouse clicks
// and keys. A close request is only carried out after the print ends.
TEST_P(TFMainTest, WhileThePrinterIsWaitedForNoMenuNoKeyAndNoTouchChangesAnything) {
    PrinterListener printer;
    // The listener holds back its status reply, and the 20,000 ms query time keeps the print
    // waiting until the timer releases it.
    printer.holdStatus(true);
    WriteParam("Yazici Ayarlari", "01 Nolu Departman Adisyon Yazıcısı", printer.address());
    WriteParam("Yazici Ayarlari", "Ağ Yazıcısı Durum Sorgu Süresi (ms)", "20000");
    openWithCard("1111");
    openNewBill("10", "2");
    tap(window.get(), "grup_CORBA");
    tap(window.get(), "urun_101");
    const int bill = fdm->billId();

    bool tried = false;
    // Fires after 300 ms, inside the wait. It tries the department command, a real click on
    // "AraHesap", Escape and close, then releases the printer so the print can finish.
    QTimer::singleShot(300, [&] {
        EXPECT_TRUE(CommandGate::instance().waiting()) << "the bill print waits for the printer";
        // The menu's command would open the terminal login; a touch on the table map and the
        // order key would act on the bill the print is working on. Real mouse and key events:
        // the command gate drops those.
        triggerCaption(window.get(), "Departman Seç");
        QTest::mouseClick(widget<QPushButton>(window.get(), "AraHesap"), Qt::LeftButton);
        QTest::keyClick(window.get(), Qt::Key_Escape);
        window->close();
        tried = true;
        printer.holdStatus(false);
    });
    tap(window.get(), "btnAdisyon");
    EXPECT_TRUE(tried);
    // The print ended as if nothing had been touched.
    EXPECT_FALSE(fdm->hasBill());
    EXPECT_EQ(sql("SELECT STATU FROM MASALAR WHERE MASANO='10'").value().toInt(), 2);
    EXPECT_EQ(
        sql("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? AND YAZ=1", {bill}).value().toInt(),
        1);
    // A single connection shows the dropped "AraHesap" click did not print a second time.
    EXPECT_EQ(printer.connections(), 1) << "the order key did not print a second time";
    // The close asked for during the wait comes once the command has ended.
    QDeadlineTimer deadline(5000);
    while (window->isVisible() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(window->isVisible());
}

// Cash bills take numbers counting down from P9999 while their bills are open. Once no open bill
// starts with P, the next cash bill gets P9999 again.
TEST_P(TFMainTest, CashBillsCountDownWhileOpenAndStartAgainWhenClosed) {
    openWithCard("1111");
    tap(window.get(), "BtnCashAdisyon");
    ASSERT_TRUE(fdm->hasBill());
    EXPECT_EQ(fdm->tAdisyon.value("MASANO").toString(), "P9999");
    tap(window.get(), "grup_ICECEK");
    tap(window.get(), "urun_102");
    tap(window.get(), "AraHesap"); // saved, back to the map
    EXPECT_FALSE(fdm->hasBill());
    EXPECT_NE(icon("P9999"), nullptr);

    tap(window.get(), "BtnCashAdisyon");
    EXPECT_EQ(fdm->tAdisyon.value("MASANO").toString(), "P9998");
    tap(window.get(), "grup_ICECEK");
    tap(window.get(), "urun_102");
    tap(window.get(), "AraHesap");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ADISYON WHERE MASANO IN ('P9999','P9998')").value().toInt(),
              2);

    // Both closed: their numbers are free again.
    sql("UPDATE ADISYON SET MASANO='Z' || MASANO WHERE MASANO LIKE 'P%'");
    tap(window.get(), "BtnCashAdisyon");
    EXPECT_EQ(fdm->tAdisyon.value("MASANO").toString(), "P9999");
}

TEST_P(TFMainTest, ACounterSaleStartsItsBillWithTheFirstProduct) {
    // The host user name is replaced with KASA2. The counter-sale bill's table number is the
    // waiter code followed by it: "AHMETKASA2".
    HostInfo host = HostInfo::current();
    host.userName = "KASA2";
    HostInfo::override(host);
    // Department 05 gives counter sale: no table service, the menu page straight away and no
    // "AraHesap" button.
    openWithCard("1111", "05");
    EXPECT_FALSE(PosState::current().TableServiceMode);
    EXPECT_EQ(page(), TFMain::MenuPageIndex) << "no table map in counter sale";
    EXPECT_FALSE(window->billPanel()->AraHesap->isVisible());
    tap(window.get(), "grup_ICECEK");
    tap(window.get(), "urun_102");
    // No bill exists before the first product. Both taps then go to one line of quantity 2.
    tap(window.get(), "urun_102");
    ASSERT_TRUE(fdm->hasBill());
    EXPECT_EQ(fdm->tAdisyon.value("MASANO").toString(), "AHMETKASA2");
    EXPECT_EQ(fdm->tAdsSatir.recordCount(), 1);
    EXPECT_DOUBLE_EQ(fdm->tAdsSatir.value("ADET").toDouble(), 2);
}

POS_DB_TEST_SUITE(TFMainTest);

// The working screen on the demo restaurant, at the terminals' screen sizes: nothing lies outside
// the window or under another control, and every caption fits.
class TFMainDemoTest : public DemoTerminal {
protected:
    // The working screen after a waiter's PIN at the terminal login.
    std::unique_ptr<TFMain> mainWindow() {
        // The demo terminal opens in department 01. The window is opened with the card alone,
        // without the explicit size the other tests pass.
        WriteParam("TESTPC", "POS un Otomatik Acilan Departman Kodu", "01");
        auto window = std::make_unique<TFMain>(*fdm);
        OpenMainWindowWithCard(*window, "1111");
        return window;
    }
};

TEST_F(TFMainDemoTest, TheTableMapShowsEveryTableOrScrollsToItWithAFingerSizedBar) {
    const std::unique_ptr<TFMain> window = mainWindow();
    ASSERT_EQ(window->MR->currentIndex(), TFMain::MasaPage);
    // The demo map has at least ten tables.
    ASSERT_GE(window->tableMap()->entries().size(), 10u);
    // The demo's salon is six tables wide: all of them in view without scrolling sideways.
    ExpectFitsTerminalScreens(window.get(), "TFMain-masa", [&window](const QSize& screen) {
        // Each icon's rectangle, mapped into the scroll area's viewport, must lie wholly inside it
        // at every terminal screen size.
        const QWidget* view = window->findChild<QScrollArea*>("TableMapScroll")->viewport();
        for (const TableMapEntry& table : window->tableMap()->entries()) {
            const TableIcon* icon = window->tableMap()->icon(table.table);
            const QRect shown(icon->mapTo(view, QPoint(0, 0)), icon->size());
            EXPECT_TRUE(view->rect().contains(shown)) << screen.width() << "x" << screen.height()
                                                      << ": table " << table.table.toStdString();
        }
    });
}

TEST_F(TFMainDemoTest, TheMenuPageWithALongBillKeepsItsButtonsOnTheScreen) {
    const std::unique_ptr<TFMain> window = mainWindow();
    // A 25-line bill is put on screen through ShowWorkPage, so the menu page's buttons are checked
    // next to a long grid.
    billWithLines(25);
    window->ShowWorkPage();
    ASSERT_EQ(window->MR->currentIndex(), TFMain::MenuPageIndex);
    ExpectFitsTerminalScreens(window.get(), "TFMain-menu");
}

TEST_F(TFMainDemoTest, TheWaiterPageFits) {
    const std::unique_ptr<TFMain> window = mainWindow();
    billWithLines(2);
    // The waiter page is chosen directly through MR, with a two-line bill open.
    window->MR->setCurrentIndex(TFMain::GarsonPage);
    ExpectFitsTerminalScreens(window.get(), "TFMain-garson");
}

} // namespace
} // namespace pos::test
