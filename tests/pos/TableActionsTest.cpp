/*
 * Exercises the table actions against a test database, one action at a time: clicks on tables, new
 * bills from the table dialog, waiter choice and cards, reservations, cash bill numbers, cancels
 * and cleanup on exit. The fixture adds product 1 at 10. Its helpers restore the table dialog's
 * settings, deny a right by leaving the cashier card window unanswered, and answer the waiter card
 * window. Every dialog or message an action shows must be registered with Responder before the
 * call; pendingExpectations being empty proves each one appeared.
 */
#include "pos/TableActions.h"
#include "core/ParamStore.h"
#include "core/SqlServices.h"
#include "core/TZelvoriDB.h"
#include "pos/TableMap.h"
#include "tests/pos/TableTestSupport.h"
#include "tests/support/WindowDriving.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace pos::test {
namespace {

class TableActionsTest : public TableTest {
protected:
    void AfterStart() override {
        TableTest::AfterStart();
        product(1, 10);
    }
    // The table dialog's settings at their defaults.
    static void defaults() {
        WriteParam("Adisyon", "01 Kişi Sayısı Zorunlu", "1");
        WriteParam("Adisyon", "Elle MasaNo Girilebilir", "1");
        WriteParam("Adisyon", "Yeni Çek Aç İşleminde Kullanımda Olan MasaNo Girilemesin", "0");
        WriteStationParam("Garson", "Yeni Adisyon Açarken Garson Seç", "1");
    }
    // Reads a field of the open bill as text.
    QString header(const char* field) { return fdm->tAdisyon.value(field).toString(); }
    // The next check of the operation asks for a cashier's card, which nobody gives.
    void denyRight(const QString& operation) {
        // The old rule row is deleted first, so exactly one row for group 0 denies the operation.
        // Granting it later is just setting YETKIVAR to 1.
        sql("DELETE FROM GARSONGRUPYETKI WHERE ISLEMADI=?", {operation});
        sql("INSERT INTO GARSONGRUPYETKI (GGRUPID,ISLEMADI,YETKIVAR) VALUES (0,?,0)", {operation});
        Responder().expectModal("pos::TFKasiyerSifre", [](QObject*) { return 0; });
    }
    // The waiter card window answered with the card, or cancelled when it is empty.
    static void cardWindow(const QString& card) {
        Responder().expectModal("pos::TFYetkiKontrol", [card](QObject* window) {
            auto* dialog = qobject_cast<QDialog*>(window);
            // An empty card rejects the window without typing anything.
            if (card.isEmpty())
                return int(QDialog::Rejected);
            type(dialog, "ESifre", card);
            tap(dialog, "BtnDevam");
            return dialog->result();
        });
    }
};

TEST_P(TableActionsTest, AClickOpensTheTablesBillOrOffersTheTableDialog) {
    table("5");
    table("6");
    // Table 5 gets a bill with 3 persons and waiter G7.
    bill("5", 3, "G7");
    PosState::current().HappyHourForced = true;
    // A click on a free table offers the table dialog, opens no bill and resets HappyHourForced.
    EXPECT_EQ(ClickTable(*fdm, "6"), TableClick::TableDialog);
    EXPECT_EQ(PosState::current().CurrentTable, "6");
    EXPECT_FALSE(PosState::current().HappyHourForced);
    EXPECT_FALSE(fdm->hasBill());

    EXPECT_EQ(ClickTable(*fdm, "5"), TableClick::BillOpened);
    EXPECT_EQ(header("MASANO"), "5");
    EXPECT_EQ(LoginContext::current().WaiterCode, "G7"); // the bill's waiter works on

    // Another waiter's bill with the ownership rule on.
    fdm->CloseBillView();
    WriteParam("Adisyon", "Garson Sadece Kendi Masasina Mudahele Edebilir", "1");
    LoginContext::current().WaiterCode = "G1";
    Responder().expectMessage(MessageKind::Big,
                              "Bu Masaya Mudahele Yetkiniz Yok.\rYetkili Kodu: K1");
    // With the ownership rule on, waiter G1 is refused on G7's bill, and no bill is opened.
    EXPECT_EQ(ClickTable(*fdm, "5"), TableClick::Refused);
    EXPECT_FALSE(fdm->hasBill());
}

TEST_P(TableActionsTest, SplitBillsAreChosenFromTheListOfTheTable) {
    table("1");
    table("12");
    bill("12/1", 2, "G1", 20);
    const int second = bill("12/2", 3, "G1", 30);
    bill("1", 1);
    QStringList shown;
    // The list dialog records the first word of each row, then picks the second row.
    Responder().expectModal("pos::TFAListe", [&shown](QObject* window) {
        auto* list = widget<QListWidget>(window, "LstAdisyon");
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text().section(' ', 0, 0);
        touchRowAt(list, 1);
        tap(window, "BtnSec");
        return result(window);
    });
    EXPECT_EQ(ClickTable(*fdm, "12"), TableClick::BillOpened);
    // Only 12/1 and 12/2 are listed for table 12, and the pick opens 12/2's bill.
    EXPECT_EQ(shown, QStringList({"12/1", "12/2"}));
    EXPECT_EQ(fdm->billId(), second);

    // Cancelled: nothing opened.
    fdm->CloseBillView();
    Responder().expectModal("pos::TFAListe", [](QObject*) { return int(QDialog::Rejected); });
    EXPECT_EQ(ClickTable(*fdm, "12"), TableClick::Refused);
    EXPECT_FALSE(fdm->hasBill());

    // Table 1 is not a split of 12 nor of 10: its own bill opens at once.
    EXPECT_EQ(ClickTable(*fdm, "1"), TableClick::BillOpened);
    EXPECT_EQ(header("MASANO"), "1");
}

TEST_P(TableActionsTest, TheStationCanAskForTheWaitersCardFirst) {
    WriteStationParam("Garson", "Garson Sifre Sor", "1");
    waiter("G5", "Zeynep", "5555");
    table("5");
    bill("5", 2, "G9");
    // An empty card cancels the card window, so the click is refused and no waiter is set.
    cardWindow({});
    EXPECT_EQ(ClickTable(*fdm, "5"), TableClick::Refused);
    EXPECT_FALSE(fdm->hasBill());
    EXPECT_EQ(LoginContext::current().WaiterCode, "");

    cardWindow("5555");
    EXPECT_EQ(ClickTable(*fdm, "5"), TableClick::BillOpened);
    // The card's waiter works on, not the bill's.
    EXPECT_EQ(LoginContext::current().WaiterCode, "G5");
    const TableDialogSetup setup = ReadTableDialogSetup("01");
    // After the card, the table dialog for department 01 comes up with the card's waiter fixed in
    // it.
    EXPECT_TRUE(setup.waiterLocked);
    EXPECT_EQ(setup.presetWaiter, "G5:Zeynep");
}

TEST_P(TableActionsTest, TheTableDialogStartsBillsOrSaysWhatIsWrong) {
    table("5");
    table("6");
    waiter("G2", "Ayşe", "2222", "01,02");
    waiter("G3", "Burak", "3333", "10");
    waiter("G4", "Cem", "4444");
    // Only waiters allowed in 01 are offered, as "code:name". G3 works only in 10 and is left out.
    // G4 has no department list and is included.
    EXPECT_EQ(TableDialogWaiters("01"), QStringList({"G2:Ayşe", "G4:Cem"}));
    const struct {
        const char* name;
        std::map<QString, QString> settings; // "Adisyon" keys unless "station:"
        const char *table, *persons, *waiter;
        NewBillResult result;
        TableDialogField focus;
        const char* message; // Big, Error or none
        // "0" is expected when no waiter is wanted.
        const char* garson;  // GARSONKODU of the new bill
        // Expected KISI. "persons not compulsory" with nothing typed stores 1.
        int persons_;
    } cases[] = {
        {"no table", {}, "", "2", "", NewBillResult::Refused, TableDialogField::Table, "", "", 0},
        {"no persons",
         {},
         "5",
         "",
         "",
         NewBillResult::Refused,
         TableDialogField::Persons,
         "",
         "",
         0},
        {"persons not compulsory",
         {{"01 Kişi Sayısı Zorunlu", "0"}},
         "5",
         "",
         "G2:Ayşe",
         NewBillResult::ShowMenu,
         TableDialogField::None,
         "",
         "G2",
         1},
        {"unknown table",
         {{"Elle MasaNo Girilebilir", "0"}},
         "99",
         "2",
         "G2:Ayşe",
         NewBillResult::Refused,
         TableDialogField::Table,
         "Masa Numarası Bu Departmanda Tanımlı Değil.Kontrol Ediniz...",
         "",
         0},
        {"a split number is always accepted",
         {{"Elle MasaNo Girilebilir", "0"}},
         "99/1",
         "2",
         "G2:Ayşe",
         NewBillResult::ShowMenu,
         TableDialogField::None,
         "",
         "G2",
         2},
        {"table in use",
         {{"Yeni Çek Aç İşleminde Kullanımda Olan MasaNo Girilemesin", "1"}},
         "6",
         "2",
         "",
         NewBillResult::Refused,
         TableDialogField::Table,
         "Aynı Masa Kullanımda!\r\rFarklı Bir Masa Numarası Giriniz!",
         "",
         0},
        {"too long",
         {},
         "12345678901",
         "2",
         "",
         NewBillResult::Refused,
         TableDialogField::Table,
         "En Fazla 10",
         "",
         0},
        {"persons no number",
         {},
         "5",
         "abc",
         "G2:Ayşe",
         NewBillResult::Refused,
         TableDialogField::Persons,
         "Kişi Sayısı Sayı Olmalıdır: abc",
         "",
         0},
        {"persons below one",
         {},
         "5",
         "-5",
         "G2:Ayşe",
         NewBillResult::Refused,
         TableDialogField::Persons,
         "Kişi Sayısı Eksi Olamaz.",
         "",
         0},
        {"persons above the most",
         {{"Max Kisi Sayisi", "20"}},
         "5",
         "21",
         "G2:Ayşe",
         NewBillResult::Refused,
         TableDialogField::Persons,
         "Kişi Sayısı En Fazla 20 Olabilir.",
         "",
         0},
        {"waiter to choose",
         {},
         "5",
         "1",
         "",
         NewBillResult::ChooseWaiter,
         TableDialogField::None,
         "",
         "",
         1},
        {"no waiter wanted",
         {{"station:Yeni Adisyon Açarken Garson Seç", "0"}},
         "5",
         "4",
         "",
         NewBillResult::ShowMenu,
         TableDialogField::None,
         "",
         "0",
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from table 6's bill by G4 alone, which makes table 6 the table in use.
        sql("DELETE FROM ADISYON");
        bill("6", 2, "G4");
        // Settings are reset in every case, so a case's own settings never reach the next one.
        defaults();
        for (const auto& [key, value] : c.settings) {
            // mid(8) drops the 8 characters of "station:". "station:Yeni Adisyon Açarken Garson
            // Seç" becomes the station key "Yeni Adisyon Açarken Garson Seç".
            if (key.startsWith("station:"))
                WriteStationParam("Garson", key.mid(8), value);
            else
                WriteParam("Adisyon", key, value);
        }
        fdm->CloseBillView();
        // The table-in-use refusal comes as an Error message; the other refusals come as Big
        // messages.
        if (QString(c.message).startsWith("Aynı"))
            Responder().expectMessage(MessageKind::Error, c.message);
        else if (*c.message)
            Responder().expectMessage(MessageKind::Big, c.message);
        const NewBillOutcome outcome = NewBillOnTable(*fdm, c.table, c.persons, c.waiter, "Ece");
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.focus, c.focus);
        EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
        if (c.result == NewBillResult::Refused) {
            EXPECT_FALSE(fdm->hasBill());
            continue;
        }
        EXPECT_EQ(header("MASANO"), c.table);
        if (c.result != NewBillResult::ChooseWaiter) { // else the terminal's waiter till then
            EXPECT_EQ(header("GARSONKODU"), c.garson);
        }
        EXPECT_EQ(fdm->tAdisyon.value("KISI").toInt(), c.persons_);
        EXPECT_EQ(header("ADISYONNO"), "Ece");
        if (c.result == NewBillResult::ChooseWaiter) {
            // The bill waits unsaved in Insert state. A clicked waiter with an empty card then
            // becomes both the bill's waiter and the terminal's waiter.
            EXPECT_EQ(fdm->tAdisyon.state(), TDDSet::State::Insert); // waits for its waiter
            WaiterRow clicked;
            clicked.code = "G3";
            clicked.name = "Burak";
            EXPECT_TRUE(ChooseWaiterForBill(*fdm, clicked, WaiterCard{}));
            EXPECT_EQ(header("GARSONKODU"), "G3");
            EXPECT_EQ(LoginContext::current().WaiterCode, "G3");
        }
        ASSERT_TRUE(fdm->SaveBill());
        // Each accepted case stores exactly one bill on its table, in department 01.
        EXPECT_EQ(count("ADISYON", "MASANO=? AND DEPKODU='01'", {c.table}), 1);
    }
    // An existing bill of the table is opened, not doubled.
    defaults();
    fdm->CloseBillView();
    // Table 6's existing bill opens with its own waiter G4. The G2 passed in is ignored, and no
    // second bill is made.
    EXPECT_EQ(NewBillOnTable(*fdm, "6", "2", "G2:Ayşe", "").result, NewBillResult::ShowMenu);
    EXPECT_EQ(header("GARSONKODU"), "G4");
    EXPECT_EQ(count("ADISYON", "MASANO='6'"), 1);
}

TEST_P(TableActionsTest, ReserveCleanAndCloseSetTheTablesStateWithTheirRights) {
    table("5");
    EXPECT_TRUE(ReserveTable(*fdm, "5", "3", "Ali Veli"));
    StatementResult row = sql("SELECT STATU,ACIKLAMA FROM MASALAR WHERE MASANO='5'");
    // A reservation sets STATU 4 and writes the persons and name into ACIKLAMA, which the map
    // caption shows in brackets.
    EXPECT_EQ(row.value(0, 0).toInt(), 4);
    EXPECT_EQ(row.value(0, 1).toString(), "3 Kişi -> Ali Veli");
    EXPECT_EQ(ReadTableMap("01").front().caption, "5: ( 3 Kişi -> Ali Veli )");

    EXPECT_TRUE(CloseTableForUse(*fdm, "5"));
    row = sql("SELECT STATU,ACIKLAMA FROM MASALAR WHERE MASANO='5'");
    // Closing for use sets STATU 5 and clears ACIKLAMA.
    EXPECT_EQ(row.value(0, 0).toInt(), 5);
    EXPECT_EQ(row.value(0, 1).toString(), "");

    denyRight("MASA TEMIZLE");
    // The right is denied, so the table keeps state 5. Once granted, cleaning returns it to 0.
    EXPECT_FALSE(CleanTable(*fdm, "5"));
    EXPECT_EQ(tableState("5"), 5);
    sql("UPDATE GARSONGRUPYETKI SET YETKIVAR=1 WHERE ISLEMADI='MASA TEMIZLE'");
    EXPECT_TRUE(CleanTable(*fdm, "5"));
    EXPECT_EQ(tableState("5"), 0);

    Responder().expectMessage(MessageKind::Big, "Tanımlı Değil");
    // Table 55 is not defined, so the reservation is refused with a message.
    EXPECT_FALSE(ReserveTable(*fdm, "55", "2", "X"));
    table("5", 4, 0, {}, {}, "02"); // the same number elsewhere is not touched
    EXPECT_TRUE(CloseTableForUse(*fdm, "5"));
    // Only the department-01 table changed to 5, so exactly one row has that state.
    EXPECT_EQ(count("MASALAR", "MASANO='5' AND STATU=5"), 1);
}

TEST_P(TableActionsTest, WaiterCardsAndTheWaiterListOfThePage) {
    waiter("G2", "Ayşe", "2222", "01,02");
    waiter("G3", "Burak", "3333", "10");
    waiter("G4", "Cem", "4444");
    // S1 is in group SEF and is never in the page's list.
    waiter("S1", "Şef", "9999", {}, "SEF");
    auto codes = [](const std::vector<WaiterRow>& rows) {
        QStringList list;
        for (const WaiterRow& w : rows)
            list << w.code;
        return list;
    };
    EXPECT_EQ(codes(WaitersForPage("01")), QStringList({"G2", "G3", "G4"}));
    WriteStationParam("Garson", "Garsonları Sadece Çalıştıkları Deparmanda Göster", "1");
    // With the station setting on, only waiters of department 01, or with no department list, stay
    // in the list.
    EXPECT_EQ(codes(WaitersForPage("01")), QStringList({"G2", "G4"}));
    sql("DELETE FROM GARSON WHERE GKODU IN ('G2','G4')");
    Responder().expectMessage(MessageKind::Plain, "SEF olanlar Görünmüyor");
    // With no plain waiter left the list is empty. A message notes that SEF waiters are not shown.
    EXPECT_TRUE(WaitersForPage("01").empty());

    waiter("G2", "Ayşe", "2222", "01,02");
    const struct {
        const char* card;
        const char* message;
        bool accepted;
    } cards[] = {{"0000", "Kart Onaylanmadı...", false},
                 {"3333", "Bu Departmanda Çalışma İzniniz Yok ...", false},
                 {"2222", "", true}};
    for (const auto& c : cards) {
        if (*c.message)
            Responder().expectMessage(MessageKind::Big, c.message);
        const WaiterCard card = CheckWaiterCard("01", c.card);
        EXPECT_EQ(card.accepted, c.accepted) << c.card;
        EXPECT_TRUE(Responder().pendingExpectations().isEmpty()) << c.card;
    }

    // Without a bill the choice only asks for the work page; with one the accepted card's
    // waiter becomes the bill's, whoever was clicked.
    WaiterRow clicked;
    clicked.code = "G3";
    // Without an open bill the choice changes nothing and returns false.
    EXPECT_FALSE(ChooseWaiterForBill(*fdm, clicked, {}));
    table("5");
    bill("5", 2, "G1");
    ASSERT_TRUE(fdm->OpenBill("5", 0));
    // G3 was clicked, but the accepted card belongs to G2, so G2 becomes the bill's waiter.
    EXPECT_TRUE(ChooseWaiterForBill(*fdm, clicked, CheckWaiterCard("01", "2222")));
    ASSERT_TRUE(fdm->SaveBill());
    EXPECT_EQ(sql("SELECT GARSONKODU FROM ADISYON WHERE MASANO='5'").value().toString(), "G2");
    EXPECT_EQ(LoginContext::current().WaiterCode, "G2");
}

TEST_P(TableActionsTest, CashBillsGetTheNextFreeNumber) {
    ASSERT_TRUE(OpenCashBill(*fdm));
    EXPECT_EQ(header("MASANO"), "P9999");
    // A cash bill has waiter "0" and 1 person.
    EXPECT_EQ(header("GARSONKODU"), "0");
    EXPECT_EQ(fdm->tAdisyon.value("KISI").toInt(), 1);
    ASSERT_TRUE(fdm->NewLine(1) && fdm->tAdsSatir.post());
    // The next cash bill saves the one on screen first.
    ASSERT_TRUE(OpenCashBill(*fdm));
    EXPECT_EQ(header("MASANO"), "P9998");
    // P9999 was stored together with its line before P9998 opened.
    EXPECT_EQ(count("ADISYON", "MASANO='P9999'"), 1);
    EXPECT_EQ(count("ADSSATIR"), 1);
    ASSERT_TRUE(fdm->SaveBill());
    // Prefixing every MASANO with Z frees P9999, and the next cash bill takes it again.
    sql("UPDATE ADISYON SET MASANO='Z'||MASANO");
    ASSERT_TRUE(OpenCashBill(*fdm));
    EXPECT_EQ(header("MASANO"), "P9999");
}

TEST_P(TableActionsTest, CancelRemovesUnsentBillsAndFreesTheTable) {
    table("5");
    PosState& state = PosState::current();
    auto startBill = [this](bool save) {
        EXPECT_EQ(NewBillOnTable(*fdm, "5", "2", "G1:Ali", "").result, NewBillResult::ShowMenu);
        EXPECT_TRUE(fdm->NewLine(1) && fdm->tAdsSatir.post());
        if (save) {
            EXPECT_TRUE(fdm->SaveBill());
            // The map is read before the table's state is checked for 1.
            ReadTableMap("01");
            EXPECT_EQ(tableState("5"), 1);
        }
    };
    auto nothingLeft = [this] {
        EXPECT_EQ(count("ADISYON"), 0);
        EXPECT_EQ(count("ADSSATIR"), 0);
        EXPECT_EQ(tableState("5"), 0);
        EXPECT_FALSE(fdm->hasBill());
    };

    // A stored bill that sent nothing, with order slips on: removed, but its lines only once
    // confirmed (a touch by mistake loses no order).
    state.OrderSlipsOn = true;
    startBill(true);
    // Answered no: the bill, its row and its line all stay.
    Responder().expectMessage(MessageKind::Big, "Vazgeçmek  İstediğinize  \r Emin misiniz ?",
                              false);
    EXPECT_FALSE(CancelBill(*fdm));
    EXPECT_TRUE(fdm->hasBill());
    EXPECT_EQ(count("ADISYON"), 1);
    EXPECT_EQ(count("ADSSATIR"), 1);
    Responder().expectMessage(MessageKind::Big, "Vazgeçmek  İstediğinize  \r Emin misiniz ?");
    // After a yes, the stored bill and its line are removed and the table is freed.
    Responder().expectMessage(MessageKind::Big, "Boş Adisyon Silindi");
    EXPECT_TRUE(CancelBill(*fdm));
    nothingLeft();
    // Without lines it goes at once; so does one with lines when the setting asks nothing.
    for (const char* asks : {"1", "0"}) {
        WriteParam("Adisyon", "Vazgeç tuşunda onay alsın", asks);
        startBill(true);
        // With confirmation on, the line is removed first, so the empty bill goes without a
        // question. With confirmation off, the bill goes with its line.
        if (asks[0] == '1') {
            ASSERT_TRUE(fdm->tAdsSatir.remove());
            ASSERT_TRUE(fdm->SaveBill());
            EXPECT_EQ(count("ADSSATIR"), 0);
        }
        Responder().expectMessage(MessageKind::Big, "Boş Adisyon Silindi");
        EXPECT_TRUE(CancelBill(*fdm));
        nothingLeft();
    }
    WriteParam("Adisyon", "Vazgeç tuşunda onay alsın", "1");

    // The same bill without order slips, and a new bill never saved: after the confirmation
    // the changes are dropped and nothing of the new bill is left.
    state.OrderSlipsOn = false;
    // A new bill that was never saved: after a yes nothing is stored.
    startBill(false);
    Responder().expectMessage(MessageKind::Big, "Vazgeçmek  İstediğinize  \r Emin misiniz ?");
    EXPECT_TRUE(CancelBill(*fdm));
    nothingLeft();

    // Refused confirmation: the bill stays on screen.
    startBill(false);
    Responder().expectMessage(MessageKind::Big, "Vazgeçmek", false);
    EXPECT_FALSE(CancelBill(*fdm));
    EXPECT_TRUE(fdm->hasBill());
    // The bill stays on screen, with its one line still in memory.
    EXPECT_EQ(fdm->tAdsSatir.recordCount(), 1);

    // Keeping the lines writes them.
    state.KeepLinesOnCancel = true;
    Responder().expectMessage(MessageKind::Big, "Vazgeçmek");
    EXPECT_TRUE(CancelBill(*fdm));
    // With KeepLinesOnCancel the line is written, and the table stays busy at state 1.
    EXPECT_EQ(count("ADSSATIR"), 1);
    EXPECT_EQ(tableState("5"), 1);

    // A bill with a sent line is never removed, even with order slips on.
    state.KeepLinesOnCancel = false;
    state.OrderSlipsOn = true;
    sql("UPDATE ADSSATIR SET SIP=1");
    ASSERT_TRUE(fdm->OpenBill("5", 0));
    Responder().expectMessage(MessageKind::Big, "Vazgeçmek");
    // The cancel succeeds, but a bill with a sent line keeps its row and its line.
    EXPECT_TRUE(CancelBill(*fdm));
    EXPECT_EQ(count("ADISYON"), 1);
    EXPECT_EQ(count("ADSSATIR"), 1);

    // Without the right nothing happens.
    ASSERT_TRUE(fdm->OpenBill("5", 0));
    denyRight("CEKTE VAZGEC");
    // Without the right the cancel returns false and the bill stays open.
    EXPECT_FALSE(CancelBill(*fdm));
    EXPECT_TRUE(fdm->hasBill());
}

TEST_P(TableActionsTest, LeavingTheProgramRemovesOnlyEmptyBills) {
    Responder().expectMessage(MessageKind::Big, "Programdan Çıkmak İstediğinize Emin misiniz?",
                              false);
    // Answered no, so leaving is refused.
    EXPECT_FALSE(ConfirmExit());
    // Of the five bills only the empty P9999 is removed. The others differ from it by having a
    // line, a Z prefix, waiter G2 or department 02.
    const int empty = bill("P9999", 1, "G1");
    line(bill("P9998", 1, "G1"));
    bill("ZP9997", 1, "G1");
    bill("P9996", 1, "G2");
    bill("P9995", 1, "G1", 0, "02");
    PosState::current().TableServiceMode = false;
    CleanUpOnExit(*fdm); // setting off
    // With the setting off, nothing is removed.
    EXPECT_EQ(count("ADISYON"), 5);
    WriteParam("Adisyon", "Cikarken Bos Adisyonlari Sil", "1");
    PosState::current().TableServiceMode = true;
    CleanUpOnExit(*fdm); // table service keeps its bills
    EXPECT_EQ(count("ADISYON"), 5);
    PosState::current().TableServiceMode = false;
    ASSERT_TRUE(fdm->OpenBill("P9998", 0));
    CleanUpOnExit(*fdm);
    // The bill on screen is closed by the cleanup.
    EXPECT_FALSE(fdm->hasBill());
    EXPECT_EQ(count("ADISYON"), 4);
    EXPECT_EQ(count("ADISYON", "FISCOUNTER=?", {empty}), 0);
    EXPECT_EQ(count("ADISYON", "MASANO='P9998'"), 1);
}

TEST_P(TableActionsTest, ANewDatabaseGetsFourDepartmentsAndATable) {
    sql("DELETE FROM DEPART");
    sql("DELETE FROM MASALAR");
    EnsureDefaultDepartments(true);
    const StatementResult rows = sql("SELECT KODU,ADI,TUR,YI FROM DEPART ORDER BY KODU");
    ASSERT_EQ(rows.rows.size(), 4);
    const QStringList names{"RESTORAN", "BAR", "LOBBY BAR", "HAVUZ"};
    for (int i = 0; i < 4; ++i) {
        // arg builds the codes "01" to "04" from i+1 = 1 to 4.
        EXPECT_EQ(rows.value(i, 0).toString(), QString("0%1").arg(i + 1));
        EXPECT_EQ(rows.value(i, 1).toString(), names[i]);
        EXPECT_EQ(rows.value(i, 2).toString(), "B");
        EXPECT_EQ(rows.value(i, 3).toInt(), 1);
    }
    // Passing true also adds table 01 in department 01 with 2 persons.
    EXPECT_EQ(count("MASALAR", "MASANO='01' AND DEPART='01' AND KISIS=2"), 1);
    EnsureDefaultDepartments(true); // not empty any more: nothing added
    EXPECT_EQ(count("DEPART"), 4);
    EXPECT_EQ(count("MASALAR"), 1);
    sql("DELETE FROM DEPART");
    sql("DELETE FROM MASALAR");
    EnsureDefaultDepartments(false);
    EXPECT_EQ(count("DEPART"), 4);
    // Passing false adds the four departments but no table.
    EXPECT_EQ(count("MASALAR"), 0);
}

TEST_P(TableActionsTest, ABillRemovedAtAnotherTerminalTakesNoLineFromThisOne) {
    PosState::current().CurrentTable = "12";
    const int id = billWith({{1, 1}});
    TZelvoriDB other("terminal2");
    other.setTarget(program().target());
    ASSERT_TRUE(other.open());
    // The other connection removes the bill while this terminal still has it open.
    ASSERT_TRUE(RemoveUnsentBill(other, id, UnsentBillRemoval::UnsentLines));
    ASSERT_TRUE(fdm->NewLine(1));
    ASSERT_TRUE(fdm->tAdsSatir.post());
    QString error;
    EXPECT_FALSE(fdm->SaveBill(&error));
    // The save fails with an error naming the bill as removed, and the new line is not stored.
    EXPECT_TRUE(error.contains("silinmiş")) << error.toStdString();
    EXPECT_EQ(CountRows("ADSSATIR", ""), 0) << "no line without its bill";
}

POS_DB_TEST_SUITE(TableActionsTest);

} // namespace
} // namespace pos::test
